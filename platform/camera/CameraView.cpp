/*
 * Builds a camera screen: a viewfinder above a bottom bar with a round shutter and a cancel
 * button, and a hidden label over the viewfinder for problems. The constructor opens the default
 * video input at once and wires it through a capture session to both the viewfinder and an image
 * capture. Without a device, the shutter stays disabled and the no-camera text shows instead. The
 * shutter is enabled only while the capture says it is ready. A captured image stops the camera
 * and goes to `captured`; cancel stops it and calls `cancelled`.
 */
#include "CameraView.h"

#include <QCamera>
#include <QImageCapture>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPushButton>
#include <QVideoWidget>

namespace {
constexpr int kBarHeight = 96;
// Border-radius 33 in the shutter's style sheet is half of this, which keeps the button round;
// change both together.
constexpr int kShutterSize = 66;
} // namespace

CameraView::CameraView(const QString &cancelTitle, const QString &noCameraText,
                       std::function<void(const QImage &)> captured,
                       std::function<void()> cancelled, QWidget *parent)
    : QWidget(parent), m_captured(std::move(captured)), m_cancelled(std::move(cancelled))
{
    // Without this attribute, a plain QWidget subclass does not paint its style sheet background.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("CameraView { background: black; }"));
    m_viewfinder = new QVideoWidget(this);
    m_problem = new QLabel(this);
    m_problem->setAlignment(Qt::AlignCenter);
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: white;"));
    m_problem->hide();

    m_shutter = new QPushButton(this);
    m_shutter->setStyleSheet(QStringLiteral(
        "QPushButton { background: white; border: 4px solid #bbb; border-radius: 33px; }"
        "QPushButton:pressed { background: #ddd; }"
        "QPushButton:disabled { background: #777; }"));
    m_cancel = new QPushButton(cancelTitle, this);
    m_cancel->setFlat(true);
    m_cancel->setStyleSheet(QStringLiteral("QPushButton { color: white; font-size: 17px; }"));
    // The camera is null when no device was found, hence the check.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_camera)
            m_camera->stop();
        if (m_cancelled)
            m_cancelled();
    });
    connect(m_shutter, &QPushButton::clicked, this, &CameraView::shoot);

    // The device is opened now that the user asked for the camera.
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    // The view stays up, but camera, session and capture remain null; shoot, cancel and the
    // destructor all check for that.
    if (device.isNull()) {
        m_shutter->setEnabled(false);
        showProblem(noCameraText);
        return;
    }
    m_camera = new QCamera(device, this);
    m_session = new QMediaCaptureSession(this);
    m_capture = new QImageCapture(this);
    m_session->setCamera(m_camera);
    m_session->setImageCapture(m_capture);
    m_session->setVideoOutput(m_viewfinder);
    // The shutter follows the capture's readiness, so it cannot be pressed while a shot is in
    // progress.
    connect(m_capture, &QImageCapture::readyForCaptureChanged, m_shutter, &QPushButton::setEnabled);
    connect(m_capture, &QImageCapture::imageCaptured, this, [this](int, const QImage &image) {
        // The camera stops before the callback runs, so one image ends the session.
        m_camera->stop();
        if (m_captured)
            m_captured(image);
    });
    connect(m_capture, &QImageCapture::errorOccurred, this,
            [this](int, QImageCapture::Error, const QString &text) { showProblem(text); });
    connect(m_camera, &QCamera::errorOccurred, this,
            [this](QCamera::Error, const QString &text) { showProblem(text); });
    // Disabled until the capture first reports that it is ready.
    m_shutter->setEnabled(false);
    m_camera->start();
}

CameraView::~CameraView()
{
    if (m_camera)
        m_camera->stop();
}

void CameraView::shoot()
{
    // Readiness is checked again because it may change between enabling and the click.
    if (m_capture && m_capture->isReadyForCapture())
        m_capture->capture();
}

void CameraView::showProblem(const QString &text)
{
    // A later problem replaces an earlier one's text. Raise keeps the label above the viewfinder.
    m_problem->setText(text);
    m_problem->show();
    m_problem->raise();
}

void CameraView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Viewfinder and problem label take everything above the bar. For example, a height of 800
    // gives barTop 704, the shutter at y 719 and the 44-tall cancel button at y 730.
    const int barTop = height() - kBarHeight;
    m_viewfinder->setGeometry(0, 0, width(), barTop);
    m_problem->setGeometry(20, 0, width() - 40, barTop);
    m_shutter->setGeometry((width() - kShutterSize) / 2, barTop + (kBarHeight - kShutterSize) / 2,
                           kShutterSize, kShutterSize);
    m_cancel->setGeometry(12, barTop + (kBarHeight - 44) / 2, 90, 44);
}
