#pragma once

namespace platform {

class Application;

// What the application loop tells the app about its life.
class ApplicationDelegate
{
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunching(Application *application) = 0;
    virtual void willResignActive(Application *) {}
    virtual void didEnterBackground(Application *) {}
    virtual void willEnterForeground(Application *) {}
    virtual void didBecomeActive(Application *) {}
    virtual void willTerminate(Application *) {}
};

} // namespace platform
