#pragma once
// A layer that, while it is on the screen, claims and swallows every touch that nothing drawn
// above it takes: whatever lies beneath sees none.
#include "engine/scene/Layer.h"

namespace engine {
class Ref;
class Touch;
}

class ModalLayer : public engine::Layer {
public:
    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(engine::Touch* touch);
    // Removes the layer from its parent.
    virtual void menuCloseCallBack(engine::Ref* sender);

protected:
    ModalLayer() = default;
    ~ModalLayer() override;

private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;   // while on the screen
    void removeTouchListener();
};
