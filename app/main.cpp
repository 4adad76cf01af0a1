#include "AppDelegate.h"

#include "platform/Application.h"
#include "screens/main/ViewController.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    // The web page module, loaded later, shares GL contexts with the app's windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return platform::Application::main(argc, argv, QStringLiteral("Vindemark"), [] {
        return std::make_unique<AppDelegate>([] { return new ViewController; });
    });
}
