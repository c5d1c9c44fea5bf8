/*
 * Reads the size and object groups of a TMX map and converts object positions from pixels with y
 * down to design points with y up. loadTmxMap fetches the text and parseTmxMap does the rest: it
 * checks the scale and the root element, reads the four map dimensions, then passes each object to
 * readObject. The dimensions must come first, because flipping the y axis needs the map's height
 * in pixels. A bad dimension rejects the whole map, while a bad object number only reads as 0.
 */
#include "engine/formats/TmxMap.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/formats/NumberText.h"
#include "engine/formats/XmlDocument.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kTag = "tmx";
// Far beyond any stage; a bigger value is a broken file, not a map.
constexpr long long kMaxMapDimension = 1 << 16;

// A missing attribute gives 0 and is accepted; one that is present but not an integer from 0 to
// 65536 gives nullopt. The upper limit also makes the cast to int lossless.
std::optional<int> readMapDimension(const XmlElement& map, const char* attribute) {
    const std::string* value = map.findAttribute(attribute);
    if (!value) return 0;
    const auto number = parseIntegerText(*value);
    if (!number || *number < 0 || *number > kMaxMapDimension) {
        ENGINE_LOG_WARN(kTag, "map %s \"%s\" is not a size", attribute, value->c_str());
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

// Object coordinates are pixels that may carry a fraction. A value that is not a number reads as 0,
// like a missing one: the object stays, so that the objects keep their order and count.
float readObjectNumber(const XmlElement& object, const char* attribute) {
    const std::string* value = object.findAttribute(attribute);
    if (!value) return 0;
    const auto number = parseMeasureText(*value);
    if (!number) {
        ENGINE_LOG_WARN(kTag, "object %s \"%s\" is not a number, read as 0", attribute, value->c_str());
        return 0;
    }
    return *number;
}

// For callers to whom a missing attribute and an empty one mean the same.
std::string attributeOrEmpty(const XmlElement& element, const char* attribute) {
    const std::string* value = element.findAttribute(attribute);
    return value ? *value : std::string();
}

TmxObject readObject(const XmlElement& object, double mapHeightInPixels, float scale) {
    TmxObject read;
    if (const XmlElement* list = object.findChild("properties")) {
        for (const XmlElement& property : list->children) {
            if (property.name != "property") continue;
            // Only a missing attribute falls back to the element's text; an empty value attribute
            // is kept as an empty string. When a name is repeated, the last property wins.
            const std::string* value = property.findAttribute("value");
            // Tiled writes multi-line text as the element's content instead of a value attribute.
            read.properties[attributeOrEmpty(property, "name")] = value ? *value : property.text;
        }
    }
    const bool isPoint = object.findChild("point") != nullptr;
    const float x = readObjectNumber(object, "x");
    const float y = readObjectNumber(object, "y");
    const float width = readObjectNumber(object, "width");
    // A point's height attribute is not even looked at, so it cannot shift the flipped y below.
    const float height = isPoint ? 0.0f : readObjectNumber(object, "height");
    read.x = x / scale;
    // The object's y is its top edge measured downwards, so its height is subtracted as well to
    // reach the bottom edge. In a map 640 pixels high, an object with y 100 and height 40 at scale
    // 2 gets (640 - 100 - 40) / 2 = 250.
    read.y = static_cast<float>((mapHeightInPixels - y - height) / scale);
    read.width = width / scale;
    read.height = height / scale;
    read.name = attributeOrEmpty(object, "name");
    read.type = attributeOrEmpty(object, "type");
    return read;
}

}  // namespace

std::optional<TmxMap> parseTmxMap(std::string_view xml, float contentScaleFactor) {
    // The negated comparison also catches NaN. The scale is a divisor for every coordinate, so
    // zero or a non-finite value must not get past this point.
    if (!(contentScaleFactor > 0) || !std::isfinite(contentScaleFactor)) {
        ENGINE_LOG_WARN(kTag, "content scale factor %g unusable, 1 used", contentScaleFactor);
        contentScaleFactor = 1;
    }
    std::string error;
    const std::optional<XmlElement> document = parseXmlDocument(xml, error);
    if (!document) {
        ENGINE_LOG_WARN(kTag, "%s", error.c_str());
        return std::nullopt;
    }
    const XmlElement& mapNode = *document;
    if (mapNode.name != "map") {
        ENGINE_LOG_WARN(kTag, "document is not a map but <%s>", mapNode.name.c_str());
        return std::nullopt;
    }
    const auto width = readMapDimension(mapNode, "width");
    const auto height = readMapDimension(mapNode, "height");
    const auto tileWidth = readMapDimension(mapNode, "tilewidth");
    const auto tileHeight = readMapDimension(mapNode, "tileheight");
    // All four are read before the test, so each bad dimension gets its own log line.
    if (!width || !height || !tileWidth || !tileHeight) return std::nullopt;

    TmxMap map;
    map.width = *width;
    map.height = *height;
    map.tileWidth = *tileWidth;
    map.tileHeight = *tileHeight;
    // Widened before multiplying: two dimensions at the limit of 65536 give 2^32, which does not
    // fit a 32-bit int.
    const double mapHeightInPixels = static_cast<double>(map.height) * map.tileHeight;
    bool offsetReported = false;
    // Only direct children of the map element are looked at, and a group without objects still
    // gets an entry.
    for (const XmlElement& groupNode : mapNode.children) {
        if (groupNode.name != "objectgroup") continue;
        if ((groupNode.findAttribute("offsetx") || groupNode.findAttribute("offsety")) && !offsetReported) {
            ENGINE_LOG_WARN(kTag, "object group offsets are ignored");
            offsetReported = true;
        }
        // The reference points into the vector and holds only until the next emplace_back, which
        // comes no sooner than the next group.
        TmxObjectGroup& group = map.objectGroups.emplace_back();
        group.name = attributeOrEmpty(groupNode, "name");
        for (const XmlElement& object : groupNode.children) {
            if (object.name != "object") continue;
            group.objects.push_back(readObject(object, mapHeightInPixels, contentScaleFactor));
        }
    }
    return map;
}

std::optional<TmxMap> loadTmxMap(const std::string& fileName, float contentScaleFactor) {
    const std::string text = FileUtils::getInstance()->getStringFromFile(fileName);
    // An empty file is treated like one that could not be read.
    if (text.empty()) {
        ENGINE_LOG_WARN(kTag, "cannot read %s", fileName.c_str());
        return std::nullopt;
    }
    auto map = parseTmxMap(text, contentScaleFactor);
    if (!map) ENGINE_LOG_WARN(kTag, "%s is not a tile map", fileName.c_str());
    return map;
}

}  // namespace engine
