#pragma once
// The readable class name of a node's dynamic type ("engine::Menu", "TitleLayer").
#include <string>

namespace engine {
class Node;
}

namespace runner {

std::string className(const engine::Node& node);

}  // namespace runner
