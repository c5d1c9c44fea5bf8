#pragma once
// A person at the phone, for the automatic player and the screenshot tour: one finger that touches
// what is on the screen through a touch screen (and so through the game's own listeners and
// menus), and a clock that passes frame by frame while it waits for screens to come, fades to end
// and animations to play out. Whatever does not happen as a person would expect throws PlayFailure,
// saying what was awaited.
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

namespace engine {
class Node;
}

namespace runner {

class TouchScreen;

class PlayFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SimulatedPlayer {
public:
    // The longest a person waits for something to happen on the screen (simulated seconds): far
    // beyond every fade and animation of the game, short enough that a stuck run ends soon.
    static constexpr double kPatienceSeconds = 10;
    // How far the finger travels between two touch moves, one move a frame: a steady drag.
    static constexpr float kFingerStep = 4;
    // A person looks at a screen this long before touching one of its buttons.
    static constexpr double kLookSeconds = 0.5;

    explicit SimulatedPlayer(TouchScreen& screen) : screen_(screen) {}

    void step();                      // one frame of 1/60 s
    void wait(double seconds);
    // Steps frames until `ready` holds; after `timeout` seconds fails with "waited for WHAT".
    void waitUntil(const std::string& what, const std::function<bool()>& ready,
                   double timeout = kPatienceSeconds);

    // The running screen's layer when it is a `Screen` and no fade is under way, else nullptr.
    template <class Screen>
    Screen* screen() const;
    template <class Screen>
    Screen& waitForScreen(const std::string& what, double timeout = kPatienceSeconds);

    // The node reached from `parent` by tags (each the first child with that tag); fails naming
    // `what` when a step is missing.
    static engine::Node& child(engine::Node& parent, std::initializer_list<int> tags,
                               const std::string& what);

    // A finger: down, a frame, up, a frame.
    void tap(engine::Vec2 location);
    // Looks for kLookSeconds, then taps the centre of the node's bounding box, and says so in the
    // trace: "player tap X Y WHAT", in design points.
    void tapNode(const engine::Node& node, const std::string& what);
    void tapChild(engine::Node& parent, std::initializer_list<int> tags, const std::string& what);
    void touchDown(engine::Vec2 location);
    // Drags the finger from where it is to `target` in steps of kFingerStep, one move a frame;
    // `afterMove` (may be empty) is asked after every move whether to stop there.
    void dragTo(engine::Vec2 target, const std::function<bool()>& afterMove = {});
    void touchUp();

    // Draws the screen as it stands into a PNG file.
    void screenshot(const std::string& path);

private:
    TouchScreen& screen_;
    engine::Vec2 finger_;
    bool fingerDown_ = false;
};

template <class Screen>
Screen* SimulatedPlayer::screen() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || dynamic_cast<engine::TransitionFade*>(scene)) return nullptr;
    const auto& children = scene->getChildren();
    return children.empty() ? nullptr : dynamic_cast<Screen*>(children.front());
}

template <class Screen>
Screen& SimulatedPlayer::waitForScreen(const std::string& what, double timeout) {
    waitUntil(what, [this] { return screen<Screen>() != nullptr; }, timeout);
    return *screen<Screen>();
}

}  // namespace runner
