#include "AppDelegate.h"

#include "platform/Application.h"
#include "screens/main/ViewController.h"

int main(int argc, char **argv)
{
    return platform::Application::main(argc, argv, QStringLiteral("Vindemark"), [] {
        return std::make_unique<AppDelegate>([] { return new ViewController; });
    });
}
