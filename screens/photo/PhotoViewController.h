#pragma once

#include "PhotoImageView.h"
#include "platform/BarButtonItem.h"
#include "platform/PhotoAlbum.h"
#include "platform/ScreenController.h"
#include "platform/ScrollView.h"

#include <QImage>
#include <QPointer>

// Shows the stamped picture so the user can look at it, zoom into it, save it to the
// Pictures folder or pass it on. Presented inside a navigation controller of its own; its
// Cancel button closes it.
class PhotoViewController : public platform::ScreenController
{
    Q_OBJECT
public:
    explicit PhotoViewController(const QImage &image, QWidget *parent = nullptr);

    QImage imageBkgShare() const { return m_imageBkgShare; }
    PhotoImageView *imgPhoto() const { return m_imgPhoto; }
    platform::ScrollView *scrollView() const { return m_scrollView; }
    platform::BarButtonItem *btnSave() const { return m_btnSave; }
    platform::BarButtonItem *btnShare() const { return m_btnShare; }
    QWidget *toolbar() const { return m_toolbar; }

    static constexpr int kToolbarHeight = 44;

public slots:
    void closeNav();
    void saveCameraRoll();
    void shareAction();
    void setupScales();
    void centerScrollViewContents();
    // Tap locations are in the picture's own pixels.
    void scrollViewDoubleTapped(const QPointF &location);
    void scrollViewTwoFingerTapped(const QPointF &location);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createUI();
    void imageDidFinishSaving(const platform::PhotoAlbum::SaveResult &result);
    void layoutViews();

    QImage m_imageBkgShare;
    QPointer<PhotoImageView> m_imgPhoto;
    QPointer<platform::ScrollView> m_scrollView;
    QPointer<platform::BarButtonItem> m_btnSave;
    QPointer<platform::BarButtonItem> m_btnShare;
    QPointer<QWidget> m_toolbar;
    QPointer<QWidget> m_saveButton;
    QPointer<QWidget> m_shareButton;
};
