// The browser's parser behind parseXmlDocument: DOMParser reads the text, and the tree crosses
// into C++ as one string of records. The separators are control characters that XML 1.0 does not
// allow in a document, so no name, value or text can contain them:
//   \x01 name            an element begins
//   \x02 name \x03 value an attribute of the element just begun
//   \x04 text            its text (the first run of character data that is not only white space)
//   \x05                 the element ends
//   \x06 message         (alone) the document does not parse
#include <emscripten.h>

#include <cstdlib>

#include "engine/formats/XmlDocument.h"

namespace engine {

namespace {

// (EM_JS bodies travel as JSON, so the separators are made from their codes, not written as
// escapes.)
EM_JS(char*, browserParseXml, (const char* text, int length), {
    const mark = (code) => String.fromCharCode(code);
    const isBlank = (data) => [...data].every((c) => c === " " || c === mark(9) || c === mark(10) || c === mark(13));
    const source = UTF8ToString(text, length);
    const documentNode = new DOMParser().parseFromString(source, "application/xml");
    const failure = documentNode.getElementsByTagName("parsererror")[0];
    let out;
    if (failure || !documentNode.documentElement) {
        out = mark(6) + (failure ? failure.textContent : "document without an element");
    } else {
        const parts = [];
        const visit = (element) => {
            parts.push(mark(1), element.nodeName);
            for (const attribute of element.attributes) parts.push(mark(2), attribute.name, mark(3), attribute.value);
            for (const child of element.childNodes) {
                if (child.nodeType === 4 || (child.nodeType === 3 && !isBlank(child.data))) {
                    parts.push(mark(4), child.data);
                    break;
                }
            }
            for (const child of element.children) visit(child);
            parts.push(mark(5));
        };
        visit(documentNode.documentElement);
        out = parts.join("");
    }
    const size = lengthBytesUTF8(out) + 1;
    const result = _malloc(size);
    stringToUTF8(out, result, size);
    return result;
});

// Reads the records from `at` into `element`; returns where the element's end record was.
size_t readElement(const std::string& records, size_t at, XmlElement& element) {
    auto field = [&records](size_t from) {
        const size_t end = records.find_first_of("\x01\x02\x03\x04\x05", from);
        return end == std::string::npos ? records.size() : end;
    };
    size_t end = field(at);
    element.name = records.substr(at, end - at);
    at = end;
    while (at < records.size()) {
        const char kind = records[at++];
        if (kind == '\x05') return at;
        if (kind == '\x01') {
            at = readElement(records, at, element.children.emplace_back());
            continue;
        }
        end = field(at);
        std::string value = records.substr(at, end - at);
        at = end;
        if (kind == '\x02' && at < records.size() && records[at] == '\x03') {
            end = field(++at);
            element.attributes.emplace_back(std::move(value), records.substr(at, end - at));
            at = end;
        } else if (kind == '\x04') {
            element.text = std::move(value);
        }
    }
    return at;
}

}  // namespace

std::optional<XmlElement> parseXmlDocument(std::string_view xml, std::string& error) {
    char* encoded = browserParseXml(xml.data(), static_cast<int>(xml.size()));
    const std::string records = encoded ? encoded : "\x06no parser";
    std::free(encoded);
    if (records.empty() || records[0] != '\x01') {
        error = "malformed XML: " + (records.empty() ? std::string() : records.substr(1));
        return std::nullopt;
    }
    XmlElement root;
    readElement(records, 1, root);
    return root;
}

}  // namespace engine
