#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class QCamera;
class QImageCapture;
class QLabel;
class QMediaCaptureSession;
class QPushButton;
class QVideoWidget;

// The live viewfinder of the default camera, with a shutter and a cancel button. The camera
// runs while the view exists.
class CameraView : public QWidget
{
    Q_OBJECT
public:
    CameraView(const QString &cancelTitle, const QString &noCameraText,
               std::function<void(const QImage &)> captured, std::function<void()> cancelled,
               QWidget *parent = nullptr);
    ~CameraView() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void shoot();
    void showProblem(const QString &text);

    std::function<void(const QImage &)> m_captured;
    std::function<void()> m_cancelled;
    QCamera *m_camera = nullptr;
    QMediaCaptureSession *m_session = nullptr;
    QImageCapture *m_capture = nullptr;
    QVideoWidget *m_viewfinder = nullptr;
    QPushButton *m_shutter = nullptr;
    QPushButton *m_cancel = nullptr;
    QLabel *m_problem = nullptr;
};
