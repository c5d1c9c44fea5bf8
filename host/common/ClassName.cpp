/*
 * Names a node by its runtime class; typeid needs Node's full definition to look behind the
 * reference.
 */
#include "ClassName.h"

#include <typeinfo>

#include "engine/core/TypeName.h"
#include "engine/scene/Node.h"

namespace runner {

std::string className(const engine::Node& node) { return engine::readableTypeName(typeid(node)); }

}  // namespace runner
