// Sprite sheets: any property list gives a sheet or nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzInput.h"
#include "engine/formats/PropertyList.h"
#include "engine/formats/SpriteSheet.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto plist = engine::parsePropertyList(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!plist) return 0;
    engine::parseSpriteSheet(*plist, "images/fuzz.plist");
    return 0;
}
