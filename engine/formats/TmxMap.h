#pragma once
// Reads TMX tile maps as the Tiled editor writes them (XML). Only the map size and the object
// groups are read; layers and tile sets are ignored. Each object comes as numbers where the file
// has numbers: its place and size in design points with the y axis up (x / content scale, (map
// height in pixels - y - object height) / content scale), and as text where the file has text: its
// name, its type and its custom properties. Point objects (a <point/> child) have height 0.
// Object-group offsets are ignored.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Custom properties by name, as written (Tiled's int and bool properties too).
using TmxProperties = std::map<std::string, std::string>;

struct TmxObject {
    std::string name;
    std::string type;
    float x = 0;            // design points from the left edge
    float y = 0;            // design points from the bottom edge, to the object's bottom
    float width = 0;
    float height = 0;
    TmxProperties properties;
};

struct TmxObjectGroup {
    std::string name;
    std::vector<TmxObject> objects;   // file order
};

struct TmxMap {
    int width = 0;          // tiles
    int height = 0;
    int tileWidth = 0;      // pixels
    int tileHeight = 0;
    std::vector<TmxObjectGroup> objectGroups;   // file order
};

// nullopt (and a log line) for malformed XML or a file that is not a map.
std::optional<TmxMap> parseTmxMap(std::string_view xml, float contentScaleFactor);
// Finds the file through the search paths.
std::optional<TmxMap> loadTmxMap(const std::string& fileName, float contentScaleFactor);

}  // namespace engine
