#pragma once
#include "engine/scene/Node.h"

namespace engine {

// The root of one screen. Its content size is the window size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
