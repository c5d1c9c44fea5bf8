// The native parser behind parseXmlDocument.
#include <pugixml.hpp>

#include "engine/formats/XmlDocument.h"

namespace engine {

namespace {

// Stage files and sheets nest a few levels; the depth limit of the readers sits above this one.
constexpr int kMaxDepth = 256;

XmlElement copyElement(const pugi::xml_node& node, int depth) {
    XmlElement element;
    element.name = node.name();
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        element.attributes.emplace_back(attribute.name(), attribute.value());
    }
    element.text = node.child_value();
    if (depth >= kMaxDepth) return element;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element) element.children.push_back(copyElement(child, depth + 1));
    }
    return element;
}

}  // namespace

std::optional<XmlElement> parseXmlDocument(std::string_view xml, std::string& error) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result) {
        error = "malformed XML at offset " + std::to_string(result.offset) + ": " + result.description();
        return std::nullopt;
    }
    const pugi::xml_node root = document.document_element();
    if (!root) {
        error = "document without an element";
        return std::nullopt;
    }
    // pugixml reads on past the root element; XML (and the browser's parser) allows only one.
    for (pugi::xml_node next = root.next_sibling(); next; next = next.next_sibling()) {
        if (next.type() == pugi::node_element) {
            error = "malformed XML: a second root element <" + std::string(next.name()) + ">";
            return std::nullopt;
        }
    }
    return copyElement(root, 0);
}

}  // namespace engine
