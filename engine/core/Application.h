#pragma once
// The game's application object derives from this. The platform host creates it, then calls
// applicationDidFinishLaunching once and the background / foreground callbacks as the system asks.
namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();    // the one created last, or nullptr

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
