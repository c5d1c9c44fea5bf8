#pragma once
// What the input layer reports to whoever plays: touches of play and the coarse touch status.
// Every operation does nothing unless overridden.
#include <vector>

#include "InputLayer.h"
#include "engine/core/Geometry.h"

namespace engine {
class Event;
class Touch;
}

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;

    virtual void setTouchStatus(InputLayer::TouchStatus status) {}
    virtual void changeTouchStatus(InputLayer::TouchStatus status) {}
    virtual void changeTouchMoved(engine::Vec2 delta) {}
    virtual void touchBegan(engine::Vec2 location) {}
    virtual void touchMoved(engine::Vec2 location) {}
    virtual void touchEnded(engine::Vec2 location) {}
    // Multi-touch forms, part of the interface but never called by the single-touch input layer.
    virtual void touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {}
    virtual void touchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {}
    virtual void touchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {}
    virtual void touchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) {}
};
