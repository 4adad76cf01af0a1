/*
 * Shows a white panel with two centred, wrapping labels: a bold heading in the theme colour and a
 * grey message, both given their localized text once, at construction. The constructor does not
 * place the labels. Each resize computes their frames again from the two static frame functions,
 * and the message's frame is always worked out from the heading's.
 */
#include "WebLoadFailureView.h"

#include "Theme.h"

#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/Localization.h"

namespace {
constexpr qreal kMargin = 24;
constexpr qreal kTitleHeight = 56;
constexpr qreal kMessageHeight = 80;
constexpr qreal kGap = 0;
} // namespace

WebLoadFailureView::WebLoadFailureView(QWidget *parent)
    : QWidget(parent), m_title(new platform::Label({}, this)),
      m_message(new platform::Label({}, this))
{
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);

    m_title->setFont(platform::Fonts::boldSystem(19));
    m_title->setTextColor(Theme::themeColor());
    m_title->setTextAlignment(Qt::AlignHCenter);
    m_title->setWordWrap(true);
    // The heading is held to two lines and shrinks its font to fit the width, so a long
    // translation does not spill past its fixed 56-point frame.
    m_title->setNumberOfLines(2);
    m_title->setAdjustsFontSizeToFitWidth(true);
    m_title->setText(platform::Localization::localized("webLoadFailedTitle"));

    m_message->setFont(platform::Fonts::system(15));
    m_message->setTextColor(QColor(0x55, 0x55, 0x55));
    m_message->setTextAlignment(Qt::AlignHCenter);
    m_message->setWordWrap(true);
    m_message->setNumberOfLines(0);
    m_message->setAdjustsFontSizeToFitWidth(true);
    m_message->setText(platform::Localization::localized("webLoadFailedText"));
}

// The heading's bottom edge sits at a third of the height. For a 400 x 600 size: width 400 - 48 =
// 352, top 600 / 3 - 56 = 144, giving (24, 144, 352, 56). qMax keeps the width at zero when the
// size is narrower than the two margins.
QRectF WebLoadFailureView::titleFrame(const QSizeF &size)
{
    const qreal width = qMax<qreal>(0, size.width() - 2 * kMargin);
    return QRectF(kMargin, size.height() / 3 - kTitleHeight, width, kTitleHeight);
}

// Because this is built from titleFrame, the message always shares the heading's left edge and
// width. With kGap at zero it starts right at the heading's bottom, for example (24, 200, 352, 80)
// for 400 x 600.
QRectF WebLoadFailureView::messageFrame(const QSizeF &size)
{
    const QRectF title = titleFrame(size);
    return QRectF(title.left(), title.bottom() + kGap, title.width(), kMessageHeight);
}

void WebLoadFailureView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_title->setFrame(titleFrame(size()));
    m_message->setFrame(messageFrame(size()));
}
