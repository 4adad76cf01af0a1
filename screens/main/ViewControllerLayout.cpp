// The main screen's views: made once when it loads, with fixed frames from the screen's
// size and device class; the gauge and the altitude scale are made again after a unit
// change.
#include "ViewController.h"

#include "AppDelegate.h"
#include "ArcDialView.h"
#include "DDScaleLines.h"
#include "MainScreenGeometry.h"
#include "Theme.h"

#include "platform/BuildSettings.h"
#include "platform/Button.h"
#include "platform/CountingLabel.h"
#include "platform/Fonts.h"
#include "platform/Format.h"
#include "platform/ImageView.h"
#include "platform/Localization.h"
#include "platform/Screen.h"

using platform::Localization;
using platform::Screen;

namespace {
// Height of the band that holds the high/low text, shared by the lower views and the
// relative-altitude block so that their rows line up.
constexpr qreal kLabelHlHeight = 60;
const QColor kWhite(Qt::white);

struct GaugeRange
{
    float minValue;
    float maxValue;
    float divisions;
    float subdivisions;
};

// The gauge's minimum, maximum, divisions and subdivisions for each pressure unit. Millibar and
// hectopascal share 600 to 1200, and any unit code not listed falls to 60 to 120.
GaugeRange gaugeRangeForUnit(PressureUnitCode unit)
{
    switch (unit) {
    case PressureUnitMBar:
    case PressureUnitHPa:
        return {600, 1200, 6, 10};
    case PressureUnitInHG:
        return {15, 40, 5, 5};
    case PressureUnitMmHG:
        return {450, 900, 9, 5};
    case PressureUnitAtm:
        return {0, 2, 2, 5};
    case PressureUnitPsi:
        return {8, 18, 10, 1};
    default:
        return {60, 120, 6, 10};
    }
}

// A one-point-high white separator at 20% opacity; its frame's height sets its thickness.
platform::View *makeLine(const QRectF &frame, QWidget *parent)
{
    auto *line = new platform::View(frame, parent);
    line->setBackgroundColor(kWhite);
    line->setAlpha(0.2);
    return line;
}

// A label in the system font; wrapping ones break words over any number of lines.
template <typename LabelType = platform::Label>
LabelType *makeLabel(const QRectF &frame, QWidget *parent, qreal size, const QColor &color,
                     qreal alpha = 1, bool wraps = false)
{
    auto *label = new LabelType(frame, parent);
    label->setFont(platform::Fonts::system(size));
    label->setTextColor(color);
    label->setAlpha(alpha);
    label->setTextAlignment(Qt::AlignHCenter);
    if (wraps) {
        label->setWordWrap(true);
        label->setNumberOfLines(0);
    }
    return label;
}

// A number label that starts at "0", shows two decimals, and takes half a second to count from one
// value to the next.
platform::CountingLabel *makeCountingLabel(const QRectF &frame, QWidget *parent, qreal size,
                                           const QColor &color)
{
    auto *label = makeLabel<platform::CountingLabel>(frame, parent, size, color);
    label->setFormat(QStringLiteral("%0.2f"));
    label->setAnimationDuration(0.5);
    label->setText(QStringLiteral("0"));
    return label;
}
} // namespace

// The order of the steps below is needed. The buttons come first because the ring and the gauge
// stack under the settings button. The ring must exist before its texts, and the gauge before the
// source-line frames, which depend on its scale ticks. The altitude scale is placed from the
// gauge's height, and the lower views from the scale's height. Without an altimeter the
// relative-altitude block is never made, so its two buttons stay null.
void ViewController::createUI()
{
    const QRectF bounds = Screen::main().bounds();
    setGeometry(QRect(QPoint(0, 0), bounds.size().toSize()));
    createButtons();

    const auto deviceClass = MainScreenGeometry::deviceClass(Screen::main());
    m_gaugeRing =
        new platform::View(MainScreenGeometry::ringFrame(deviceClass, bounds.width()), this);
    const qreal R = m_gaugeRing->frame().height();
    // The corner radius is half the height, which makes the bordered ring round when its frame is
    // square.
    m_gaugeRing->setBorder(4, kWhite, R / 2);
    m_gaugeRing->stackUnder(m_btnSettings); // the lowest of the three buttons
    createRingTexts();

    createGraphicPressure();
    // The source lines keep inside the scale's numbers, wrapping and shrinking their text
    // (whatever it says, in any language) to the room left there.
    const qreal clear = MainScreenGeometry::scaleClearRadius(m_graphPressure->scaleTicks()) *
                        m_graphPressure->height();
    // These frames replace the provisional ones that createRingTexts gave the two source labels.
    const auto sourceLines = MainScreenGeometry::sourceLineFrames(R, clear);
    m_pressureSourceLabel->setFrame(sourceLines.pressure);
    m_airPressureSeaSource->setFrame(sourceLines.sea);
    const qreal W = bounds.width();
    // Separator 29 points below the ring, inset 35 points on each side like every line on this
    // screen.
    makeLine(QRectF(35, R + 29, W - 70, 1), this);
    // This first build runs before createLowerViews has made m_labelNOGPS, so the new scale's
    // accuracy line starts visible.
    createGraphicAltitude();
    createLowerViews();
    if (AppDelegate::shared()->altimeterIsSupoorted)
        createRelativeAltitudeBlock();

    // Tab follows the reading order: the top row from left to right, then down the screen.
    QWidget::setTabOrder(m_btnGraph, m_btnSettings);
    QWidget::setTabOrder(m_btnSettings, m_btnCamera);
    QWidget::setTabOrder(m_btnCamera, m_btnResetRelativealtitude);
    QWidget::setTabOrder(m_btnResetRelativealtitude, m_btnEditRelativealtitude);
}

platform::Button *ViewController::makeImageButton(const QRectF &frame, const char *image,
                                                  void (ViewController::*action)())
{
    auto *button = new platform::Button(frame, this);
    // The image is requested already tinted white, and the click is connected to the given member
    // function.
    button->setImage(AppDelegate::imageNamed(QString::fromLatin1(image), kWhite));
    button->setShowsTouchWhenHighlighted(true);
    connect(button, &platform::Button::clicked, this, action);
    return button;
}

void ViewController::createButtons()
{
    const qreal W = Screen::main().bounds().width();
    m_btnSettings = makeImageButton(QRectF(W - 38, 30, 28, 28), "ic_settings.png",
                                    &ViewController::openSettings);
    // Negative insets widen the touch area beyond the 28-point frame; the values for the
    // right-hand settings button mirror those for the two left-hand buttons.
    m_btnSettings->setHitTestEdgeInsets({-10, -20, -20, -10});
    m_btnGraph =
        makeImageButton(QRectF(10, 30, 28, 28), "ic_graph.png", &ViewController::openGraph);
    m_btnGraph->setHitTestEdgeInsets({-20, -10, -10, -20});
    m_btnCamera = makeImageButton(QRectF(10, 68, 28, 28), "ic_btn_camera.png",
                                  &ViewController::takeOrChoosePhoto);
    m_btnCamera->setHitTestEdgeInsets({-20, -10, -10, -20});
}

// Every label here is a child of the ring, so its frame is in the ring's coordinates. With x = R/2
// − 100, each 200-wide label is centred when the ring is R wide; for R = 300, x is 50 and the
// labels span 50 to 250. The offsets a and b move the absolute-pressure and sea-level groups
// separately for each screen.
void ViewController::createRingTexts()
{
    const qreal R = m_gaugeRing->frame().height();
    const qreal a = MainScreenGeometry::absoluteTextsOffset(Screen::main());
    const qreal b = MainScreenGeometry::seaTextsOffset(Screen::main());
    const qreal x = R / 2 - 100;
    const QColor sea = Theme::seaLevelColor();
    QWidget *ring = m_gaugeRing;

    m_airPressureTitleLabel =
        makeLabel(QRectF(x, R - 66 + a, 200, 8), ring, 9.5, kWhite, 0.6, true);
    m_airPressureTitleLabel->setText(Localization::localized("txtAbsolutePressure"));
    m_airPressureLabel = makeCountingLabel(QRectF(x, R - 58 + a, 200, 32), ring, 32, kWhite);
    m_airPressureUnitLabel = makeLabel(QRectF(x, R - 27 + a, 200, 14), ring, 14, kWhite);
    m_airPressureSeaTitleLabel =
        makeLabel(QRectF(x, R - 116 + b, 200, 8), ring, 9.5, sea, 0.6, true);
    m_airPressureSeaTitleLabel->setText(Localization::localized("txtSeaPressure"));
    m_airPressureSeaLabel = makeCountingLabel(QRectF(x, R - 106 + b, 200, 18), ring, 18, sea);
    m_airPressureSeaUnitLabel = makeLabel(QRectF(x, R - 87 + b, 200, 11), ring, 11, sea);
    m_pressureSourceLabel = makeLabel(QRectF(x, R / 2 - 84, 200, 24), ring, 8.5, kWhite, 0.5, true);
    m_pressureSourceLabel->setAdjustsFontSizeToFitWidth(true);
    m_airPressureSeaSource = makeLabel(QRectF(x, R / 2 - 64, 200, 24), ring, 8.5, sea, 0.5, true);
    m_airPressureSeaSource->setAdjustsFontSizeToFitWidth(true);
    m_airPressureSeaSource->setText(getCurrentSeaSourceText());
}

// For R = 300 and S = 100, the top line is at 500, the arrow spans 506 to 556, the text spans 501
// to 561, and the bottom line is at 561.
void ViewController::createLowerViews()
{
    const qreal W = Screen::main().bounds().width();
    const qreal R = m_gaugeRing->frame().height();
    const qreal S = m_graphAltitude->frame().height();
    const qreal H = kLabelHlHeight;

    makeLine(QRectF(35, R + S + 100, W - 70, 1), this);
    m_imgHLPressure = new platform::ImageView(QRectF(35, R + S + 106, 50, 50), this);
    m_arrowHigh = AppDelegate::imageNamed(QStringLiteral("ic_arrow_hl_pressure.png"), kWhite);
    // The low arrow is the high arrow flipped vertically, and its ratio is set to the high arrow's
    // so that both draw at the same size.
    m_arrowLow = m_arrowHigh.mirrored(false, true);
    m_arrowLow.setDevicePixelRatio(m_arrowHigh.devicePixelRatio());
    m_labelHlPressure = makeLabel(QRectF(95, R + S + 101, W - 130, H), this, 14, kWhite, 1, true);
    m_labelHlPressure->setTextAlignment(Qt::AlignLeft);
    m_labelHlPressure->setAdjustsFontSizeToFitWidth(true);
    // This label has the same frame as the high/low text and starts hidden, so the two take turns
    // in one place.
    m_labelNOGPS = makeLabel(QRectF(95, R + S + 101, W - 130, H), this, 10, kWhite, 1, true);
    m_labelNOGPS->setTextAlignment(Qt::AlignLeft);
    m_labelNOGPS->setAdjustsFontSizeToFitWidth(true);
    m_labelNOGPS->setText(Localization::localized("txtNoGPS"));
    m_labelNOGPS->hide();
    makeLine(QRectF(35, R + S + H + 101, W - 70, 1), this);
}

void ViewController::createRelativeAltitudeBlock()
{
    const qreal W = Screen::main().bounds().width();
    // This adds up the heights above the block; its rows at top + 105 and below sit just under the
    // separator that createLowerViews draws at top + 101.
    const qreal top =
        m_gaugeRing->frame().height() + m_graphAltitude->frame().height() + kLabelHlHeight;
    const qreal c = MainScreenGeometry::relativeCaptionWidth(Screen::main());

    m_relativeAltitudeCaption = makeLabel(QRectF(35, top + 105, c, 30), this, 12, kWhite, 0.6);
    m_relativeAltitudeCaption->setTextAlignment(Qt::AlignLeft);
    m_relativeAltitudeCaption->setWordWrap(true);
    m_relativeAltitudeCaption->setNumberOfLines(2);
    m_relativeAltitudeCaption->setAdjustsFontSizeToFitWidth(true);
    m_relativeAltitudeCaption->setText(Localization::localized("txtTitRelAltitude"));

    // The right-hand controls are placed from the screen width. The value spans W − 207 to W −
    // 147, the unit W − 149 to W − 131, Reset W − 123 to W − 70, and the edit button W − 61 to W −
    // 35, which ends at the same 35-point margin as the separators.
    m_valueRelativeAltitudeLabel =
        makeCountingLabel(QRectF(W - 207, top + 106, 60, 30), this, 22, kWhite);
    m_valueRelativeAltitudeLabel->setTextAlignment(Qt::AlignRight);
    m_valueRelativeAltitudeLabel->setAdjustsFontSizeToFitWidth(true);
    // The label starts from the relative altitude stored in the settings, narrowed from double to
    // float.
    m_valueRelativeAltitudeLabel->setValue(
        float(AppDelegate::shared()->currentSettings().getRelativeAltitudeDoubleValue()));

    m_unitRelativeAltitudeLabel = makeLabel(QRectF(W - 149, top + 109, 18, 30), this, 15, kWhite);
    m_unitRelativeAltitudeLabel->setTextAlignment(Qt::AlignRight);

    m_btnResetRelativealtitude = new platform::Button(QRectF(W - 123, top + 109, 53, 26), this);
    m_btnResetRelativealtitude->setFont(platform::Fonts::system(14));
    m_btnResetRelativealtitude->setText(Localization::localized("txtBtnReset"));
    m_btnResetRelativealtitude->setBorder(1, kWhite);
    m_btnResetRelativealtitude->setShowsTouchWhenHighlighted(true);
    connect(m_btnResetRelativealtitude, &platform::Button::clicked, this,
            &ViewController::restartAltimeter);

    m_btnEditRelativealtitude = makeImageButton(QRectF(W - 61, top + 106, 26, 26), "ic_mod.png",
                                                &ViewController::openSettingsEditRelAltitude);
    m_btnEditRelativealtitude->setHitTestEdgeInsets({-10, -20, -20, -10});
}

void ViewController::createGraphicPressure()
{
    const auto deviceClass = MainScreenGeometry::deviceClass(Screen::main());
    const QRectF frame =
        MainScreenGeometry::gaugeFrame(deviceClass, Screen::main().bounds().width());
    auto *gauge = new ArcDialView(frame.toRect(), this);
    // The gauge lets touches pass through it to whatever lies beneath.
    gauge->setAttribute(Qt::WA_TransparentForMouseEvents);
    const GaugeRange range =
        gaugeRangeForUnit(AppDelegate::shared()->currentSettings().pressureUnit);
    gauge->setMinValue(range.minValue);
    gauge->setMaxValue(range.maxValue);
    gauge->setScaleDivisions(range.divisions);
    gauge->setScaleSubdivisions(range.subdivisions);

    // The scale starts at 60 degrees and ends at 300 degrees.
    gauge->setScaleStartAngle(60);
    gauge->setScaleEndAngle(300);
    gauge->setShowInnerRim(false);
    gauge->setShowInnerBackground(false);
    gauge->setShowScale(true);
    gauge->setInnerBackgroundStyle(1);
    gauge->setShowScaleShadow(false);
    gauge->setScaleFont(platform::Fonts::named(QStringLiteral("AvenirNext-UltraLight"), 0.053));
    gauge->setScalesubdivisionsAligment(1);
    gauge->setScaleSubdivisionsWidth(0.002f);
    gauge->setScaleSubdivisionsLength(0.04f);
    gauge->setScaleDivisionsWidth(0.007f);
    gauge->setScaleDivisionsLength(0.07f);
    gauge->setNeedleStyle(1);
    gauge->setNeedleWidth(0.012f);
    gauge->setNeedleHeight(0.4f);
    gauge->setNeedleScrewStyle(1);
    gauge->setNeedleScrewRadius(0.05f);
    gauge->setScaleDivisionColor(kWhite);
    gauge->setScaleSubDivisionColor(kWhite);
    gauge->setRangeLabelsFontColor(kWhite);

    m_graphPressure = gauge;
    // This gauge has not been given any needle value yet, so both remembered values are cleared;
    // the next refresh then moves both needles even if the readings are unchanged.
    m_needleShown.reset();
    m_needleSeaShown.reset();
    gauge->stackUnder(m_btnSettings);
    gauge->show();
}

void ViewController::createGraphicAltitude()
{
    const qreal W = Screen::main().bounds().width();
    // The scale sits 75 points below the gauge's height, which counts as 0 when there is no gauge.
    const qreal G = m_graphPressure ? m_graphPressure->height() : 0;
    const qreal S = MainScreenGeometry::scaleHeight(Screen::main());
    auto *scale = new DDScaleLines(QRectF(35, G + 75, W - 70, S),
                                   AppDelegate::shared()->currentSettings().altitudeUnit, this);
    m_graphAltitude = scale;
    // A scale made while location use is not permitted keeps its accuracy line hidden.
    scale->txtGpsAccuray()->setVisible(!m_labelNOGPS || m_labelNOGPS->isHidden());
    // A rebuilt scale is a newer sibling; raising it keeps it above the views around it.
    scale->raise();
    scale->show();
}

QString ViewController::getCurrentSeaSourceText() const
{
    // No service has sent anything and nothing was typed: say so rather than name one.
    if (m_seaLevelIsStandard)
        return Localization::localized("seaSourceStandard");
    QString name;
    // Any service type not named here falls to the default name. The OpenWeatherMap name comes
    // from a build setting.
    switch (AppDelegate::shared()->currentSettings().seaServiceType) {
    case SeaServiceWorldWeatherOnline:
        name = QStringLiteral("World Weather Online");
        break;
    case SeaServiceOpenWeatherMap:
        name = platform::BuildSettings::value(u"OWM_NAME");
        break;
    default:
        name = QStringLiteral("Yahoo! Meteo");
        break;
    }
    // The service name is placed into the localized template.
    return platform::Format::string(Localization::localized("seaSourceLabel"), {name});
}
