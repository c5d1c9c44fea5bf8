// Property lists (the XML of sprite sheets and particle definitions): any bytes give a value or
// nothing, and every value can be walked with the lenient readers.
#include "PropertyListInput.h"

namespace {

void walk(const engine::PlistValue& value, int depth) {
    value.asNumber();
    value.asBool();
    value.asString();
    if (depth > 64) return;
    if (const auto* dict = value.asDict()) {
        for (const auto& [key, child] : *dict) {
            walk(child, depth + 1);
            if (value.find(key) == nullptr) __builtin_trap();
        }
    }
    if (const auto* array = value.asArray()) {
        for (const auto& child : *array) walk(child, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const auto plist = fuzz::propertyListOf(data, size)) walk(*plist, 0);
    return 0;
}
