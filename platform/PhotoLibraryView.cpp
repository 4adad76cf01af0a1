#include "PhotoLibraryView.h"

#include "KineticScrolling.h"

#include "PhotoLibraryModel.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace platform {

namespace {

constexpr int kSpacing = 2;
constexpr int kMinimumTile = 100;
constexpr int kMinimumColumns = 3;
const QColor kTint(0, 122, 255);
const QColor kLoadingTile(229, 229, 234);
const QColor kUnreadableTile(199, 199, 204);
const QColor kNoPreviewMark(142, 142, 147);

// Paints a tile: the thumbnail filling it, a plain tile while it is being made, a picture
// frame with the file's name for a photo too large to preview, or, for a file that cannot be
// read, a crossed tile with the file's name.
class ThumbnailDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Each tile fills its grid cell: the view's icon size and the spacing around it.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return option.decorationSize + QSize(kSpacing, kSpacing);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // Half the spacing on each side of every tile: an even gap between them.
        const int half = kSpacing / 2;
        const QRect tile = option.rect.adjusted(half, half, -half, -half);
        const auto state =
            PhotoLibraryModel::State(index.data(PhotoLibraryModel::StateRole).toInt());
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->setRenderHint(QPainter::Antialiasing);
        if (state == PhotoLibraryModel::State::Ready) {
            painter->drawImage(tile, index.data(Qt::DecorationRole).value<QImage>());
        } else if (state == PhotoLibraryModel::State::Loading) {
            painter->fillRect(tile, kLoadingTile);
        } else if (state == PhotoLibraryModel::State::NoPreview) {
            // A photo that can be chosen, too large to decode for a thumbnail: a frame
            // standing for a picture, and its name.
            painter->fillRect(tile, kLoadingTile);
            const QRect mark(tile.center() - QPoint(14, 22), QSize(28, 22));
            painter->setPen(QPen(kNoPreviewMark, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->drawRoundedRect(mark, 3, 3);
            painter->drawPolyline(
                QPolygon({mark.bottomLeft() + QPoint(4, -4), mark.center() + QPoint(-2, 1),
                          mark.bottomRight() + QPoint(-4, -4)}));
            drawName(painter, option, index, tile, kNoPreviewMark);
        } else {
            painter->fillRect(tile, kUnreadableTile);
            const QRect mark(tile.center() - QPoint(12, 20), QSize(24, 24));
            painter->setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
            painter->drawLine(mark.topLeft(), mark.bottomRight());
            painter->drawLine(mark.topRight(), mark.bottomLeft());
            drawName(painter, option, index, tile, Qt::white);
        }
        if (option.state & QStyle::State_Selected) {
            painter->setPen(QPen(kTint, 4));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(tile.adjusted(2, 2, -2, -2));
        }
        painter->restore();
    }

private:
    // The file's name on the lower half of a tile without a thumbnail.
    static void drawName(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index, const QRect &tile, const QColor &colour)
    {
        QFont small = option.font;
        small.setPointSizeF(small.pointSizeF() * 0.8);
        painter->setFont(small);
        painter->setPen(colour);
        const QRect line = tile.adjusted(4, tile.height() / 2 + 12, -4, -4);
        painter->drawText(
            line, Qt::AlignHCenter | Qt::AlignTop,
            QFontMetrics(small).elidedText(index.data().toString(), Qt::ElideMiddle, line.width()));
    }
};

} // namespace

PhotoLibraryView::PhotoLibraryView(const QString &folder, const Texts &texts, QWidget *parent)
    : QWidget(parent), m_model(new PhotoLibraryModel(this)), m_bar(new QWidget(this)),
      m_title(new QLabel(texts.title, m_bar)), m_cancel(new QPushButton(texts.cancel, m_bar)),
      m_grid(new QListView(this)), m_empty(new QLabel(texts.empty, this))
{
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("photoLibrary"));
    setStyleSheet(
        QStringLiteral(
            "#photoLibrary { background: white; }"
            "#photoLibraryBar { background: rgb(247, 247, 247); border-bottom: 1px solid #c8c7cc; }"
            "#photoLibraryBar QPushButton { border: none; color: %1; font-size: 17px; }"
            "#photoLibraryBar QLabel { font-size: 17px; font-weight: 600; }"
            "QListView { border: none; background: white; }"
            "#photoLibraryEmpty { color: #8e8e93; font-size: 17px; }")
            .arg(kTint.name()));
    m_bar->setObjectName(QStringLiteral("photoLibraryBar"));
    m_bar->setAttribute(Qt::WA_StyledBackground);
    m_title->setObjectName(QStringLiteral("photoLibraryTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_empty->setObjectName(QStringLiteral("photoLibraryEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->hide();

    m_grid->setObjectName(QStringLiteral("photoGrid"));
    m_grid->setViewMode(QListView::IconMode);
    m_grid->setMovement(QListView::Static);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setUniformItemSizes(true);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Scrolled as a phone's grid is, by flicking (and the wheel and keys): a scroll bar would
    // take a strip of the width, which the list keeps free even while it is hidden.
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    KineticScrolling::enable(m_grid->viewport(), QScroller::TouchGesture);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->setItemDelegate(new ThumbnailDelegate(m_grid));
    m_grid->viewport()->installEventFilter(this);
    m_grid->setModel(m_model);

    // A tap chooses, as on a phone; Enter chooses the selected photo. A double click's
    // second press is already a choice made, so activation from the mouse is left out.
    connect(m_grid, &QListView::clicked, this, &PhotoLibraryView::choose);
    connect(m_grid, &QListView::activated, this, [this](const QModelIndex &index) {
        if (QApplication::mouseButtons() == Qt::NoButton)
            choose(index);
    });
    connect(m_cancel, &QPushButton::clicked, this, &PhotoLibraryView::cancelled);
    connect(m_model, &PhotoLibraryModel::listed, this, [this] {
        const bool empty = m_model->rowCount() == 0;
        m_empty->setVisible(empty);
        m_grid->setVisible(!empty);
        if (!empty)
            m_grid->setCurrentIndex(m_model->index(0));
    });
    m_model->setFolder(folder);
    m_grid->setFocus();
}

void PhotoLibraryView::choose(const QModelIndex &index)
{
    if (index.isValid())
        emit photoChosen(index.data(PhotoLibraryModel::PathRole).toString());
}

void PhotoLibraryView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_bar->setGeometry(0, 0, width(), kBarHeight);
    m_cancel->setGeometry(8, 0, m_cancel->sizeHint().width() + 8, kBarHeight);
    const int side = m_cancel->width() + 16;
    m_title->setGeometry(side, 0, qMax(0, width() - 2 * side), kBarHeight);
    const QRect below(0, kBarHeight, width(), qMax(0, height() - kBarHeight));
    m_grid->setGeometry(below);
    m_empty->setGeometry(below.adjusted(24, 0, -24, 0));
}

void PhotoLibraryView::layoutGrid()
{
    // As many columns of square tiles as fit, at least three, filling the width (the list
    // wraps a tile that would reach its last pixel column).
    const int room = m_grid->viewport()->width() - 1;
    const int columns = qMax(kMinimumColumns, room / kMinimumTile);
    const int cell = qMax(1, room / columns);
    m_grid->setGridSize(QSize(cell, cell));
    m_grid->setIconSize(QSize(cell - kSpacing, cell - kSpacing));
}

bool PhotoLibraryView::eventFilter(QObject *watched, QEvent *event)
{
    // The tiles are sized again to fit whenever the viewport's width changes.
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        layoutGrid();
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
