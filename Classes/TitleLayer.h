#pragma once
// The title screen: the first screen of the game and the one every "title" button returns to.
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class TitleLayer : public engine::Layer {
public:
    static engine::Scene* scene();
    static TitleLayer* create();
    bool init() override;
};
