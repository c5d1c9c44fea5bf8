#pragma once
// XML property lists (the Apple plist format): dict, array, string, integer, real, true, false.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PlistValue {
public:
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    explicit PlistValue(std::string s) : value_(std::move(s)) {}
    explicit PlistValue(long long i) : value_(i) {}
    explicit PlistValue(double d) : value_(d) {}
    explicit PlistValue(bool b) : value_(b) {}
    explicit PlistValue(Dict d) : value_(std::make_shared<Dict>(std::move(d))) {}
    explicit PlistValue(Array a) : value_(std::make_shared<Array>(std::move(a))) {}

    bool isDict() const { return std::holds_alternative<std::shared_ptr<Dict>>(value_); }
    bool isString() const { return std::holds_alternative<std::string>(value_); }
    bool isNumber() const;
    bool isBool() const { return std::holds_alternative<bool>(value_); }

    // Lenient readers: a wrong type gives the fallback (numbers written as strings are read).
    double asNumber(double fallback = 0) const;
    bool asBool(bool fallback = false) const;
    std::string asString(const std::string& fallback = "") const;
    const Dict* asDict() const;     // nullptr when not a dict
    const Array* asArray() const;   // nullptr when not an array
    const PlistValue* find(const std::string& key) const;   // dict lookup, nullptr when absent

private:
    std::variant<std::monostate, std::string, long long, double, bool, std::shared_ptr<Dict>,
                 std::shared_ptr<Array>> value_;
};

// nullopt (and a log line) for malformed XML or a document without a top-level value.
std::optional<PlistValue> parsePropertyList(std::string_view xml);
std::optional<PlistValue> loadPropertyList(const std::string& fileName);   // via FileUtils

}  // namespace engine
