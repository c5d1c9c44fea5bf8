#pragma once
// The readable name of a type as the compiler knows it ("engine::Menu", "TitleLayer"): what the
// trace calls a screen, and what the runner's `dump` calls each node.
#include <string>
#include <typeinfo>

namespace engine {

std::string readableTypeName(const std::type_info& type);

}  // namespace engine
