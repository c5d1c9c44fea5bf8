#pragma once
// The harnesses of the formats written as property lists (sprite sheets, particle definitions)
// read their input the way the game reads those files: XML into a property list first.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "FuzzInput.h"
#include "engine/formats/PropertyList.h"

namespace fuzz {

inline std::optional<engine::PlistValue> propertyListOf(const uint8_t* data, size_t size) {
    return engine::parsePropertyList(asText(data, size));
}

}  // namespace fuzz
