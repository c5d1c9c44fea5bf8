/*
 * Reads a stage's title and family from the properties of the map element, and answers a file it
 * cannot use with empty labels instead of an error.
 */
#include "MapLabels.h"

#include <fstream>
#include <sstream>

#include "engine/formats/XmlDocument.h"

MapLabels readMapLabels(const std::filesystem::path& stageFile) {
    std::ifstream in(stageFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    const std::optional<engine::XmlElement> map = engine::parseXmlDocument(text.str(), error);
    MapLabels labels;
    if (!map || map->name != "map") return labels;
    const engine::XmlElement* properties = map->findChild("properties");
    if (!properties) return labels;
    for (const engine::XmlElement& property : properties->children) {
        const std::string* name = property.findAttribute("name");
        const std::string* value = property.findAttribute("value");
        // An entry lacking a name or a value is skipped without ending the loop, and when a name
        // occurs twice the later value wins.
        if (property.name != "property" || !name || !value) continue;
        if (*name == "title") labels.title = *value;
        if (*name == "family") labels.family = *value;
    }
    return labels;
}
