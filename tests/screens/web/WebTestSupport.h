#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QWidget>

// Lines written to the system log while the web engine runs (the log goes through qInfo).
// Unlike LogCapture it keeps only info lines, takes them from any thread and passes every
// message on. Install from initTestCase: Qt Test sets its own handler when it starts.
class LogLines
{
public:
    static void install() { s_previous = qInstallMessageHandler(&LogLines::handle); }
    static QStringList lines()
    {
        QMutexLocker lock(&s_mutex);
        return s_lines;
    }
    static void clear()
    {
        QMutexLocker lock(&s_mutex);
        s_lines.clear();
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtInfoMsg) {
            QMutexLocker lock(&s_mutex);
            s_lines.append(text);
        }
        if (s_previous)
            s_previous(type, context, text);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QMutex s_mutex;
    static inline QStringList s_lines;
};

// Whether a grab of `widget` shows anything but white (a painted web page).
inline bool showsContent(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}

// The web engine in a headless test: the context sharing it wants before the application
// exists, as the app's entry sets it. The module itself has the view drawn in software.
inline void prepareWebEngineTest()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The offscreen platform has no GL.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
}
