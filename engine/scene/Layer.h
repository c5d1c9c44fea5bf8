#pragma once
#include "engine/event/EventListener.h"
#include "engine/scene/Node.h"

namespace engine {

// A screen-sized node. A layer can ask for key events: onKeyReleased is then called for every key
// released while the layer is running.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    void setKeyboardEnabled(bool enabled);
    virtual void onKeyPressed(KeyCode key, EventKeyboard* event) {}
    virtual void onKeyReleased(KeyCode key, EventKeyboard* event) {}

protected:
    ~Layer() override;

private:
    bool keyboardEnabled_ = false;
    RefPtr<EventListenerKeyboard> keyboardListener_;
};

}  // namespace engine
