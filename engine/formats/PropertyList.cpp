/*
 * Turns property list XML into a tree of PlistValue objects that callers can read leniently.
 * loadPropertyList fetches the text and hands it to parsePropertyList, which has it parsed into
 * XmlElement nodes and walks them from the root value. readValue handles one element and passes
 * containers to readDict or readArray, which call it again for their children one level deeper. An
 * unreadable child is logged and dropped while its container stays, so the result is nullopt only
 * when the text cannot be read, the XML does not parse, or the root value is missing or itself
 * unreadable.
 */
#include "engine/formats/PropertyList.h"

#include <cctype>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/formats/NumberText.h"
#include "engine/formats/XmlDocument.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kTag = "plist";
// Sheets and particle files nest three levels deep; anything far deeper is not ours and would only
// exhaust the stack of the recursive reader below.
constexpr int kMaxDepth = 64;

// Declared ahead because readDict and readArray call it and it calls them.
std::optional<PlistValue> readValue(const XmlElement& node, int depth);

// Keys and values are siblings in the XML, so pairing rests on their order: a key element is held
// until the next element that is not a key, which becomes its value.
std::optional<PlistValue> readDict(const XmlElement& node, int depth) {
    PlistValue::Dict dict;
    std::optional<std::string> key;   // the key waiting for its value
    for (const XmlElement& child : node.children) {
        if (child.name == "key") {
            if (key) ENGINE_LOG_WARN(kTag, "key \"%s\" without a value skipped", key->c_str());
            key = child.text;
            continue;
        }
        if (!key) {
            ENGINE_LOG_WARN(kTag, "dict value <%s> without a key skipped", child.name.c_str());
            continue;
        }
        if (auto value = readValue(child, depth + 1)) {
            // When a key occurs twice, the later readable value replaces the earlier one.
            dict.insert_or_assign(*key, std::move(*value));
        } else {
            ENGINE_LOG_WARN(kTag, "key \"%s\" with an unreadable value skipped", key->c_str());
        }
        // The key is used up even when its value was unreadable; otherwise the next value would be
        // stored under the wrong name.
        key.reset();
    }
    if (key) ENGINE_LOG_WARN(kTag, "key \"%s\" without a value skipped", key->c_str());
    return PlistValue(std::move(dict));
}

// A skipped element leaves no gap: if the second of three is unreadable, the third ends up at
// index 1.
std::optional<PlistValue> readArray(const XmlElement& node, int depth) {
    PlistValue::Array array;
    for (const XmlElement& item : node.children) {
        if (auto value = readValue(item, depth + 1)) {
            array.push_back(std::move(*value));
        } else {
            ENGINE_LOG_WARN(kTag, "array element <%s> skipped", item.name.c_str());
        }
    }
    return PlistValue(std::move(array));
}

std::optional<PlistValue> readValue(const XmlElement& node, int depth) {
    // The root has depth 0, so a value at depth 64 is still read and one at 65 is refused. Only
    // that value is lost, because the container holding it skips it like any other unreadable
    // child.
    if (depth > kMaxDepth) {
        ENGINE_LOG_WARN(kTag, "values nested deeper than %d levels", kMaxDepth);
        return std::nullopt;
    }
    const std::string& name = node.name;
    if (name == "dict") return readDict(node, depth);
    if (name == "array") return readArray(node, depth);
    if (name == "string") return PlistValue(node.text);
    if (name == "true") return PlistValue(true);
    if (name == "false") return PlistValue(false);
    if (name == "integer") {
        if (auto integer = parseIntegerText(node.text)) return PlistValue(*integer);
        ENGINE_LOG_WARN(kTag, "bad integer \"%s\"", node.text.c_str());
        return std::nullopt;
    }
    if (name == "real") {
        if (auto real = parseNumberText(node.text)) return PlistValue(*real);
        ENGINE_LOG_WARN(kTag, "bad real \"%s\"", node.text.c_str());
        return std::nullopt;
    }
    ENGINE_LOG_WARN(kTag, "unsupported value <%s>", name.c_str());
    return std::nullopt;
}

// The word must be given in lower case, since only the text is lowered. The cast matters because
// tolower is undefined for negative char values.
bool equalsIgnoringCase(const std::string& text, const char* word) {
    if (text.size() != std::strlen(word)) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    }
    return true;
}

}  // namespace

bool PlistValue::isNumber() const {
    return std::holds_alternative<long long>(value_) || std::holds_alternative<double>(value_);
}

// A bool is not treated as a number here and gives the fallback, as do dicts, arrays and text that
// does not parse.
double PlistValue::asNumber(double fallback) const {
    if (const auto* integer = std::get_if<long long>(&value_)) return static_cast<double>(*integer);
    if (const auto* real = std::get_if<double>(&value_)) return *real;
    if (const auto* text = std::get_if<std::string>(&value_))
        return parseNumberText(*text).value_or(fallback);
    return fallback;
}

bool PlistValue::asBool(bool fallback) const {
    if (const auto* flag = std::get_if<bool>(&value_)) return *flag;
    // Any number other than zero is true, but as text only "1" and "0" count: the integer 2 gives
    // true, the string "2" the fallback.
    if (isNumber()) return asNumber() != 0;
    if (const auto* text = std::get_if<std::string>(&value_)) {
        if (equalsIgnoringCase(*text, "true") || equalsIgnoringCase(*text, "yes") || *text == "1")
            return true;
        if (equalsIgnoringCase(*text, "false") || equalsIgnoringCase(*text, "no") || *text == "0")
            return false;
    }
    return fallback;
}

std::string PlistValue::asString(const std::string& fallback) const {
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    if (const auto* integer = std::get_if<long long>(&value_)) return std::to_string(*integer);
    if (const auto* real = std::get_if<double>(&value_)) return shortestText(*real);
    if (const auto* flag = std::get_if<bool>(&value_)) return *flag ? "true" : "false";
    return fallback;
}

// The dict stays owned by this value, which shares it with its copies through the shared_ptr. The
// pointer must not be used after the last of them is gone.
const PlistValue::Dict* PlistValue::asDict() const {
    const auto* dict = std::get_if<std::shared_ptr<Dict>>(&value_);
    return dict ? dict->get() : nullptr;
}

const PlistValue::Array* PlistValue::asArray() const {
    const auto* array = std::get_if<std::shared_ptr<Array>>(&value_);
    return array ? array->get() : nullptr;
}

const PlistValue* PlistValue::find(const std::string& key) const {
    const Dict* dict = asDict();
    if (!dict) return nullptr;
    auto it = dict->find(key);
    return it == dict->end() ? nullptr : &it->second;
}

std::optional<PlistValue> parsePropertyList(std::string_view xml) {
    std::string error;
    const std::optional<XmlElement> document = parseXmlDocument(xml, error);
    if (!document) {
        ENGINE_LOG_WARN(kTag, "%s", error.c_str());
        return std::nullopt;
    }
    const XmlElement* root = &*document;
    // The plist wrapper is optional: a document whose root is directly a dict is read as well.
    // Inside a wrapper only the first child counts, and an empty wrapper has no value to give.
    if (root->name == "plist") root = root->children.empty() ? nullptr : &root->children.front();
    if (!root) {
        ENGINE_LOG_WARN(kTag, "document without a value");
        return std::nullopt;
    }
    return readValue(*root, 0);
}

std::optional<PlistValue> loadPropertyList(const std::string& fileName) {
    const std::string text = FileUtils::getInstance()->getStringFromFile(fileName);
    // An empty file and a failed read look the same here, so both are reported as unreadable.
    if (text.empty()) {
        ENGINE_LOG_WARN(kTag, "cannot read %s", fileName.c_str());
        return std::nullopt;
    }
    auto plist = parsePropertyList(text);
    if (!plist) ENGINE_LOG_WARN(kTag, "%s is not a property list", fileName.c_str());
    return plist;
}

}  // namespace engine
