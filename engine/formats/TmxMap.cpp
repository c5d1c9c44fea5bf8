#include "engine/formats/TmxMap.h"

#include <cmath>
#include <cstring>
#include <pugixml.hpp>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/formats/NumberText.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kTag = "tmx";
// Far beyond any stage; a bigger value is a broken file, not a map.
constexpr long long kMaxMapDimension = 1 << 16;

std::optional<int> readMapDimension(const pugi::xml_node& map, const char* attribute) {
    const pugi::xml_attribute value = map.attribute(attribute);
    if (!value) return 0;
    const auto number = parseIntegerText(value.value());
    if (!number || *number < 0 || *number > kMaxMapDimension) {
        ENGINE_LOG_WARN(kTag, "map %s \"%s\" is not a size", attribute, value.value());
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

// Object coordinates are pixels that may carry a fraction. A value that is not a number reads as 0,
// like a missing one: the object stays, so that the objects keep their order and count.
float readObjectNumber(const pugi::xml_node& object, const char* attribute) {
    const pugi::xml_attribute value = object.attribute(attribute);
    if (!value) return 0;
    const auto number = parseMeasureText(value.value());
    if (!number) {
        ENGINE_LOG_WARN(kTag, "object %s \"%s\" is not a number, read as 0", attribute, value.value());
        return 0;
    }
    return *number;
}

TmxProperties readObject(const pugi::xml_node& object, double mapHeightInPixels, float scale) {
    TmxProperties properties;
    for (const pugi::xml_node& property : object.child("properties").children("property")) {
        const pugi::xml_attribute value = property.attribute("value");
        // Tiled writes multi-line text as the element's content instead of a value attribute.
        properties[property.attribute("name").value()] = value ? value.value() : property.child_value();
    }
    const bool isPoint = static_cast<bool>(object.child("point"));
    const float x = readObjectNumber(object, "x");
    const float y = readObjectNumber(object, "y");
    const float width = readObjectNumber(object, "width");
    const float height = isPoint ? 0.0f : readObjectNumber(object, "height");
    // The object's own attributes win over custom properties of the same name.
    properties["x"] = shortestText(x / scale);
    properties["y"] = shortestText(static_cast<float>((mapHeightInPixels - y - height) / scale));
    properties["width"] = shortestText(width / scale);
    properties["height"] = shortestText(height / scale);
    properties["name"] = object.attribute("name").value();
    properties["type"] = object.attribute("type").value();
    return properties;
}

}  // namespace

std::optional<TmxMap> parseTmxMap(std::string_view xml, float contentScaleFactor) {
    if (!(contentScaleFactor > 0) || !std::isfinite(contentScaleFactor)) {
        ENGINE_LOG_WARN(kTag, "content scale factor %g unusable, 1 used", contentScaleFactor);
        contentScaleFactor = 1;
    }
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result) {
        ENGINE_LOG_WARN(kTag, "malformed XML at offset %td: %s", result.offset, result.description());
        return std::nullopt;
    }
    const pugi::xml_node mapNode = document.document_element();
    if (std::strcmp(mapNode.name(), "map") != 0) {
        ENGINE_LOG_WARN(kTag, "document is not a map but <%s>", mapNode.name());
        return std::nullopt;
    }
    const auto width = readMapDimension(mapNode, "width");
    const auto height = readMapDimension(mapNode, "height");
    const auto tileWidth = readMapDimension(mapNode, "tilewidth");
    const auto tileHeight = readMapDimension(mapNode, "tileheight");
    if (!width || !height || !tileWidth || !tileHeight) return std::nullopt;

    TmxMap map;
    map.width = *width;
    map.height = *height;
    map.tileWidth = *tileWidth;
    map.tileHeight = *tileHeight;
    const double mapHeightInPixels = static_cast<double>(map.height) * map.tileHeight;
    bool offsetReported = false;
    for (const pugi::xml_node& groupNode : mapNode.children("objectgroup")) {
        if ((groupNode.attribute("offsetx") || groupNode.attribute("offsety")) && !offsetReported) {
            ENGINE_LOG_WARN(kTag, "object group offsets are ignored");
            offsetReported = true;
        }
        TmxObjectGroup& group = map.objectGroups.emplace_back();
        group.name = groupNode.attribute("name").value();
        for (const pugi::xml_node& object : groupNode.children("object")) {
            group.objects.push_back(readObject(object, mapHeightInPixels, contentScaleFactor));
        }
    }
    return map;
}

std::optional<TmxMap> loadTmxMap(const std::string& fileName) {
    const std::string text = FileUtils::getInstance()->getStringFromFile(fileName);
    if (text.empty()) {
        ENGINE_LOG_WARN(kTag, "cannot read %s", fileName.c_str());
        return std::nullopt;
    }
    auto map = parseTmxMap(text, Director::getInstance()->getContentScaleFactor());
    if (!map) ENGINE_LOG_WARN(kTag, "%s is not a tile map", fileName.c_str());
    return map;
}

}  // namespace engine
