#pragma once
// XML read into a plain tree, so that the format readers (property lists, tile maps) stay the same
// whatever parses the text: pugixml in the native build, the browser's own parser in the web build.
// Only what the readers use is kept: element names, attributes in document order, and the
// element's text (its first run of character data that is not only white space, as pugixml's
// default parse keeps it). Comments, processing instructions and the doctype are dropped.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<XmlElement> children;

    const std::string* findAttribute(std::string_view attribute) const;   // nullptr when missing
    const XmlElement* findChild(std::string_view childName) const;        // the first so named
    // The tree in one line, for tests and logs: name[a=1,b=2]"text"(child child).
    std::string describe() const;
};

// The document's root element, or nullopt with `error` saying what is wrong (no log line: the
// caller knows which file it was).
std::optional<XmlElement> parseXmlDocument(std::string_view xml, std::string& error);

}  // namespace engine
