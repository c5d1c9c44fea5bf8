#pragma once
// Finds a node of the running scene by a script path and tells where to tap it.
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace runner {

struct PathStep {
    bool byIndex = false;   // `#K`: the K-th child in draw order; otherwise the first child with tag
    int value = 0;
};

// Follows `path` from `root`; nullptr and `error` (which step failed, under which node) when a step
// finds nothing.
engine::Node* findNode(engine::Node* root, const std::vector<PathStep>& path, std::string& error);

// The centre of the node's bounding box, in world design points.
engine::Vec2 worldCentre(const engine::Node& node);

}  // namespace runner
