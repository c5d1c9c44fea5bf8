#pragma once
// Sprite sheets as texture packers write them: a property list of frames (formats 2 and 3) and the
// name of the texture image beside it. Frames that do not make sense (a bad rectangle, one outside
// the texture, a negative size) are skipped with a log line; a sheet without a frames dictionary or
// of an unknown format gives nullopt.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class PlistValue;

struct SpriteSheetFrame {
    std::string name;
    Rect rect;              // pixels in the texture, top-left origin, the image's upright size
    bool rotated = false;   // stored a quarter turn clockwise: it covers rect.height x rect.width
    Vec2 offset;            // pixels from the original's centre to the trimmed image's centre, y up
    Size sourceSize;        // the untrimmed image, pixels
};

struct SpriteSheet {
    std::string textureFileName;   // relative to the sheet's folder
    Size textureSize;              // pixels, as the sheet states it; (0, 0) when it does not
    std::vector<SpriteSheetFrame> frames;
};

// `sheetName` names the sheet in log lines and gives the texture name when the metadata lacks one
// ("a/b.plist" -> "b.png").
std::optional<SpriteSheet> parseSpriteSheet(const PlistValue& plist, const std::string& sheetName);

}  // namespace engine
