#pragma once
// The stage-select screen: the stages as numbered buttons on pages of five rows of four.
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class SelectStageLayer : public engine::Layer {
public:
    static engine::Scene* scene();
    static SelectStageLayer* create();
    bool init() override;
};
