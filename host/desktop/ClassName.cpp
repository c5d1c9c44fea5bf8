/*
 * Gives the name of a node's actual class in readable form.
 */
#include "ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/scene/Node.h"

namespace runner {

std::string className(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter; on failure
    // the mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace runner
