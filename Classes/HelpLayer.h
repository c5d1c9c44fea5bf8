#pragma once
// The help overlay: the rules as one picture over the title. Its back image covers the window and
// takes every touch; lifting the finger on it fades the overlay out, removes it and tells the host
// that the title shows again.
#include "engine/scene/Layer.h"

namespace engine {
class Ref;
}

class HelpLayer : public engine::Layer {
public:
    static constexpr int kBackMenuTag = 1;
    static constexpr int kPictureTag = 2;

    static HelpLayer* create();
    bool init() override;

    void closeHelp(engine::Ref* sender);
    void removeHelp();
};
