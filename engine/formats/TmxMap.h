#pragma once
// Reads TMX tile maps as the Tiled editor writes them (XML). Only the map size and the object
// groups are read; layers and tile sets are ignored. Each object's property map holds "x" and "y"
// converted to design points with the y axis up (x / content scale, (map height in pixels - y -
// object height) / content scale), "width" and "height" in design points, "name", "type" and every
// custom property, all as text (numbers in their shortest exact form, "160", "12.5"). Point objects
// (a <point/> child) have height 0. Object-group offsets are ignored.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using TmxProperties = std::map<std::string, std::string>;

struct TmxObjectGroup {
    std::string name;
    std::vector<TmxProperties> objects;   // file order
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
// Finds the file through the search paths and uses the director's content scale factor.
std::optional<TmxMap> loadTmxMap(const std::string& fileName);

}  // namespace engine
