/*
 * Lookups and a text dump for the parsed XML tree. Both lookups scan in document order, return the
 * first match, and hand out pointers into the tree, which must outlive them.
 */
#include "engine/formats/XmlDocument.h"

namespace engine {

const std::string* XmlElement::findAttribute(std::string_view attribute) const {
    for (const auto& [key, value] : attributes) {
        if (key == attribute) return &value;
    }
    return nullptr;
}

const XmlElement* XmlElement::findChild(std::string_view childName) const {
    for (const XmlElement& child : children) {
        if (child.name == childName) return &child;
    }
    return nullptr;
}

// Recurses through the children. Quotes and brackets inside values are not escaped, so the line
// cannot be parsed back reliably.
std::string XmlElement::describe() const {
    std::string line = name;
    for (size_t i = 0; i < attributes.size(); ++i) {
        line += (i == 0 ? "[" : ",") + attributes[i].first + "=" + attributes[i].second;
    }
    if (!attributes.empty()) line += "]";
    if (!text.empty()) line += "\"" + text + "\"";
    for (size_t i = 0; i < children.size(); ++i) line += (i == 0 ? "(" : " ") + children[i].describe();
    if (!children.empty()) line += ")";
    return line;
}

}  // namespace engine
