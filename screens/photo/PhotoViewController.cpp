/*
 * A screen that shows the stamped picture in a zoomable scroll view above a bottom toolbar with
 * Save and Share. createUI builds the widgets once, from viewDidLoad. Appearing and resizing lay
 * them out, and appearing also resets the zoom to fit. The scroll view's zoom and tap signals
 * reach slots that take their scales from PhotoZoom and recentre the picture. Save writes the
 * shown image to the photo album and reports the result in an alert; Share hands the image to the
 * share sheet.
 */
#include "PhotoViewController.h"

#include "PhotoZoom.h"

#include "AppDelegate.h"
#include "Theme.h"

#include "PhotoImageView.h"
#include "PhotoTexts.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/BarButton.h"
#include "platform/BarButtonItem.h"
#include "platform/Localization.h"
#include "platform/NavigationItem.h"
#include "platform/ScrollView.h"
#include "platform/ShareSheet.h"

using platform::Localization;

namespace {

// The grouped table's background: a light grey.
const QColor kGroupedBackground(239, 239, 244);

} // namespace

// Only the image is stored here; the views are made from it in createUI.
PhotoViewController::PhotoViewController(const QImage &image, QWidget *parent)
    : ScreenController(parent), m_imageBkgShare(image)
{
}

void PhotoViewController::viewDidLoad()
{
    createUI();
}

void PhotoViewController::viewWillAppear(bool animated)
{
    ScreenController::viewWillAppear(animated);
    // The shared application may be absent, so the call is guarded; the style changes without
    // animation.
    if (auto *app = platform::Application::shared())
        app->setStatusBarStyle(platform::Application::StatusBarStyle::LightContent, false);
    // Layout comes first: the fit scale is taken from the scroll view's bounds, which layoutViews
    // sets.
    layoutViews();
    setupScales();
}

void PhotoViewController::createUI()
{
    setStyleSheet(
        QStringLiteral("PhotoViewController { background: %1; }").arg(kGroupedBackground.name()));
    setTitle(Localization::localized("titlePicture"));
    auto *navigationItem = platform::NavigationItem::of(this);
    navigationItem->setLeftBarButtonItem(new platform::BarButtonItem(
        platform::BarButtonItem::SystemItem::Cancel, [this] { closeNav(); }));

    // Toolbar: flexible space, save, flexible space, share, flexible space.
    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    // A plain QWidget paints a style-sheet background only with this attribute.
    m_toolbar->setAttribute(Qt::WA_StyledBackground);
    m_toolbar->setStyleSheet(
        QStringLiteral("#toolbar { background: %1; }").arg(Theme::themeColor().name()));
    m_btnSave = new platform::BarButtonItem(
        platform::BarButtonItem::systemTitle(platform::BarButtonItem::SystemItem::Save),
        [this] { saveCameraRoll(); }, this);
    m_btnSave->setImage(AppDelegate::imageNamed(QStringLiteral("ic_nav_save.png"), Qt::white));
    auto *save = new platform::BarButton(m_btnSave, m_toolbar);
    save->setBarTint(Qt::white);
    m_saveButton = save;
    m_btnShare = new platform::BarButtonItem(
        platform::BarButtonItem::SystemItem::Action, [this] { shareAction(); }, this);
    auto *share = new platform::BarButton(m_btnShare, m_toolbar);
    share->setBarTint(Qt::white);
    m_shareButton = share;

    m_imgPhoto = new PhotoImageView(m_imageBkgShare);
    m_imgPhoto->setBackgroundColor(Qt::black);
    // Sized to the image's own size in points, so zoom scale 1 shows it at that size with its
    // proportions.
    m_imgPhoto->resize(m_imgPhoto->imageSize().toSize());
    m_scrollView = new platform::ScrollView(this);
    // The picture is no Tab stop: Tab goes from Cancel to Save and Share, as they are read.
    m_scrollView->setFocusPolicy(Qt::ClickFocus);
    m_scrollView->setStyleSheet(
        QStringLiteral("QAbstractScrollArea, QWidget#qt_scrollarea_viewport { background: %1; }")
            .arg(kGroupedBackground.name()));
    m_scrollView->setZoomingView(m_imgPhoto);
    // The content size is the unzoomed view's size.
    m_scrollView->setContentSize(m_imgPhoto->size());
    connect(m_scrollView, &platform::ScrollView::didZoom, this,
            &PhotoViewController::centerScrollViewContents);
    connect(m_scrollView, &platform::ScrollView::doubleTapped, this,
            &PhotoViewController::scrollViewDoubleTapped);
    connect(m_scrollView, &platform::ScrollView::twoFingerTapped, this,
            &PhotoViewController::scrollViewTwoFingerTapped);
    // Made while the screen is being shown: children added now must be shown themselves.
    m_scrollView->show();
    m_toolbar->show();
    m_toolbar->raise();
    // Laid out now as well, since viewWillAppear may not run again before the first paint.
    layoutViews();
}

void PhotoViewController::resizeEvent(QResizeEvent *event)
{
    ScreenController::resizeEvent(event);
    layoutViews();
}

void PhotoViewController::layoutViews()
{
    // Does nothing until createUI has made the toolbar, for instance on a resize before the view
    // loads.
    if (!m_toolbar)
        return;
    const int w = width();
    const int h = height();
    // The toolbar is pinned to the bottom edge and the scroll view fills the height above it.
    m_toolbar->setGeometry(0, h - kToolbarHeight, w, kToolbarHeight);
    m_scrollView->setGeometry(0, 0, w, h - kToolbarHeight);
    // Three flexible spaces share what the two items leave.
    const QSize save(kToolbarHeight, kToolbarHeight);
    // Share is at least as wide as the toolbar is high, or wider if its hint asks for more.
    const QSize share = m_shareButton->sizeHint().expandedTo(QSize(kToolbarHeight, 0));
    // For example, with w 375 and both items 44 wide, gap is 95: Save sits at 95, Share at 234,
    // and the remaining 97 (including the division's remainder) is left on the right.
    const int gap = (w - save.width() - share.width()) / 3;
    m_saveButton->setGeometry(gap, 0, save.width(), kToolbarHeight);
    m_shareButton->setGeometry(2 * gap + save.width(), 0, share.width(), kToolbarHeight);
}

void PhotoViewController::setupScales()
{
    if (!m_scrollView)
        return;
    // The fit is taken from the picture's own size, so it is the same however zoomed the
    // screen was when it was last left.
    const qreal fit = PhotoZoom::fitScale(m_scrollView->boundsSize(), m_imgPhoto->imageSize());
    m_scrollView->setMinimumZoomScale(fit);
    m_scrollView->setMaximumZoomScale(1.0);
    // The zoom is set after the minimum, so the fit lies in range; centring follows because the
    // zoomed frame has changed.
    m_scrollView->setZoomScale(fit);
    centerScrollViewContents();
}

void PhotoViewController::centerScrollViewContents()
{
    QRectF frame = m_scrollView->zoomingFrame();
    // The size stays as the zoom made it, and only the origin moves.
    frame.moveTopLeft(PhotoZoom::centredOrigin(m_scrollView->boundsSize(), frame.size()));
    m_scrollView->setZoomingFrame(frame);
}

void PhotoViewController::scrollViewDoubleTapped(const QPointF &location)
{
    // For example, at 0.4 with a maximum of 1 it steps to 0.6; at 0.8 it is capped at 1.0; at the
    // maximum it stays there.
    const qreal scale =
        PhotoZoom::doubleTapScale(m_scrollView->zoomScale(), m_scrollView->maximumZoomScale());
    m_scrollView->zoomToRect(PhotoZoom::doubleTapRect(location, m_scrollView->boundsSize(), scale),
                             true);
}

void PhotoViewController::scrollViewTwoFingerTapped(const QPointF &)
{
    // The tap location is ignored. The scale is divided by the step and floored at the minimum, so
    // 0.6 goes to 0.4; the change is animated.
    m_scrollView->setZoomScale(
        PhotoZoom::twoFingerTapScale(m_scrollView->zoomScale(), m_scrollView->minimumZoomScale()),
        true);
}

void PhotoViewController::closeNav()
{
    dismissViewController(true);
}

void PhotoViewController::saveCameraRoll()
{
    // The shown view's image is saved, and the callback reports the outcome.
    platform::PhotoAlbum::writeImageToSavedPhotosAlbum(
        m_imgPhoto->image(), this,
        [this](const platform::PhotoAlbum::SaveResult &result) { imageDidFinishSaving(result); });
}

void PhotoViewController::imageDidFinishSaving(const platform::PhotoAlbum::SaveResult &result)
{
    // A failure says why, where the reason is one the user can mend (a read-only folder, a
    // full disk).
    const bool ok = result.ok();
    // The alert has no delegate. Its single button reads OK on success and Cancel on failure.
    auto *alert = new platform::AlertView(
        Localization::localized(ok ? "saveImgOKTit" : "saveImgKOTit"),
        ok ? Localization::localized("saveImgOKTxt") : PhotoTexts::saveFailure(result.failure),
        nullptr, Localization::localized(ok ? "saveImgOKBtn" : "btnCancel"));
    alert->showInView(this);
}

void PhotoViewController::shareAction()
{
    platform::ShareSheet::present(this, m_imgPhoto->image(), PhotoTexts::share());
}
