/*
 * Turns a person's actions into touches and frames on the touch screen. Waits, taps and drags pass
 * time through step(), so the game advances frame by frame under their control. The touch methods
 * share finger_ and fingerDown_: a drag starts where the finger last was, and a lift happens at
 * that same place. An expectation that fails leaves as PlayFailure, which ends the action midway.
 */
#include "SimulatedPlayer.h"

#include <cmath>
#include <cstdio>

#include "ClassName.h"
#include "FrameRate.h"
#include "NodeLookup.h"
#include "TouchScreen.h"
#include "engine/core/Trace.h"
#include "engine/scene/Node.h"

namespace runner {

namespace {

// Used for the failure text of waitUntil. The fade is tested before the children because a
// transition is itself the running scene.
std::string describeRunningScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return "no scene";
    if (dynamic_cast<engine::TransitionFade*>(scene)) return "a fade between screens";
    const auto& children = scene->getChildren();
    return children.empty() ? "an empty scene" : className(*children.front());
}

}  // namespace

void SimulatedPlayer::step() { screen_.step(); }

// Rounds to whole frames: 0.5 s at 60 frames a second is 30 steps, and less than half a frame is
// none.
void SimulatedPlayer::wait(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrameSeconds));
    for (int frame = 0; frame < frames; ++frame) step();
}

void SimulatedPlayer::waitUntil(const std::string& what, const std::function<bool()>& ready,
                                double timeout) {
    const int limit = static_cast<int>(std::ceil(timeout / kFrameSeconds));
    // The condition is asked before the first step, so one that already holds costs no frame. With
    // 10 s the limit is 600 frames, and the condition is asked once more after the last of them.
    for (int frame = 0; !ready(); ++frame) {
        if (frame >= limit) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", timeout);
            throw PlayFailure("waited " + std::string(seconds) + " s for " + what +
                              ", but the screen shows " + describeRunningScreen());
        }
        step();
    }
}

engine::Node& SimulatedPlayer::child(engine::Node& parent, std::initializer_list<int> tags,
                                     const std::string& what) {
    engine::Node* node = &parent;
    // An empty tag list gives back the parent itself.
    for (int tag : tags) {
        engine::Node* next = node->getChildByTag(tag);
        if (!next) {
            throw PlayFailure("cannot find " + what + ": no child with tag " +
                              std::to_string(tag) + " under " + className(*node));
        }
        node = next;
    }
    return *node;
}

void SimulatedPlayer::tap(engine::Vec2 location) {
    touchDown(location);
    step();
    touchUp();
    step();
}

void SimulatedPlayer::tapNode(const engine::Node& node, const std::string& what) {
    wait(kLookSeconds);
    // Taken after the look, so that a node that moved meanwhile is touched where it now is. The
    // node must outlive that wait.
    const engine::Vec2 centre = worldCentre(node);
    char where[64];
    std::snprintf(where, sizeof where, "player tap %g %g ", centre.x, centre.y);
    engine::trace::emit(where + what);
    tap(centre);
}

void SimulatedPlayer::tapChild(engine::Node& parent, std::initializer_list<int> tags,
                               const std::string& what) {
    tapNode(child(parent, tags, what), what);
}

void SimulatedPlayer::touchDown(engine::Vec2 location) {
    // There is one finger, so a touch still down is ended first, at its last place.
    if (fingerDown_) touchUp();
    finger_ = location;
    fingerDown_ = true;
    screen_.touchDown(location);
}

void SimulatedPlayer::dragTo(engine::Vec2 target, const std::function<bool()>& afterMove) {
    if (!fingerDown_) throw PlayFailure("a drag without the finger down");
    for (engine::Vec2 place : engine::dragSteps(finger_, target, kFingerStep)) {
        // Kept up to date before the move is sent, so that after an early stop the lift or the
        // next drag starts from the place really reached.
        finger_ = place;
        screen_.touchMove(finger_);
        step();
        if (afterMove && afterMove()) return;
    }
}

void SimulatedPlayer::touchUp() {
    if (!fingerDown_) return;
    fingerDown_ = false;
    screen_.touchUp(finger_);
}

void SimulatedPlayer::screenshot(const std::string& path) {
    if (!screen_.saveScreenshot(path)) throw PlayFailure("cannot write the screenshot " + path);
}

}  // namespace runner
