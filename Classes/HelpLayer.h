#pragma once
// The help overlay: the rules as one picture over the title; a touch anywhere closes it.
#include "engine/scene/Layer.h"

class HelpLayer : public engine::Layer {
public:
    static HelpLayer* create();
    bool init() override;
};
