#pragma once
// A transparent, screen-sized layer under the board that takes the player's touches: the first
// tap only starts play; afterwards, while play is on, touches go to the touch delegate together
// with a coarse touch status and the movement since the last move.
#include "engine/scene/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
}

class TouchDelegate;

class InputLayer : public engine::Layer {
public:
    enum TouchStatus : int {
        TouchStatusNone = 1,    // no finger down
        TouchStatusLeft = 2,    // finger at x <= half the window width
        TouchStatusRight = 4,   // finger at x > half the window width
    };

    static InputLayer* create();
    bool init() override;

    void setTouchDelegate(TouchDelegate* delegate) { delegate_ = delegate; }
    TouchDelegate* getTouchDelegate() const { return delegate_; }

    // Registers or unregisters the touch listener; asking for the current state changes nothing.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }

    // Play is on: the first tap has been made and the game scene's play has begun and not ended.
    bool isInGame() const;
    // A play brought back after a relaunch had its first tap already.
    void markPlayStarted() { playStarted_ = true; }

    void setTouchStatus(engine::Vec2 location, bool down);
    TouchStatus getTouchStatus() const { return touchStatus_; }
    void setTouchMoved(engine::Vec2 location);

protected:
    InputLayer() = default;
    ~InputLayer() override;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

private:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);

    bool playStarted_ = false;
    TouchStatus touchStatus_ = TouchStatusNone;
    engine::Vec2 lastTouchLocation_;
    TouchDelegate* delegate_ = nullptr;                        // not owned
    bool touchEnabled_ = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;   // while registered
};
