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

}  // namespace engine
