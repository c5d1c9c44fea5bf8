// Sprite sheets: any property list gives a sheet or nothing.
#include "PropertyListInput.h"
#include "engine/formats/SpriteSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto plist = fuzz::propertyListOf(data, size);
    if (!plist) return 0;
    engine::parseSpriteSheet(*plist, "images/fuzz.plist");
    return 0;
}
