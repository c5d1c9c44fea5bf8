#include "engine/formats/NumberText.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars refuses a leading '+', which hand-written files do use.
std::string_view withoutPlus(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

template <class Number>
std::string shortestTextOf(Number value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::optional<long long> parseIntegerText(std::string_view text) {
    text = withoutPlus(trimmed(text));
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> parseNumberText(std::string_view text) {
    text = withoutPlus(trimmed(text));
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<float> parseMeasureText(std::string_view text) {
    constexpr double kLimit = 1e9;
    const auto number = parseNumberText(text);
    if (!number || *number < -kLimit || *number > kLimit) return std::nullopt;
    return static_cast<float>(*number);
}

std::string shortestText(float value) { return shortestTextOf(value); }

std::string shortestText(double value) { return shortestTextOf(value); }

}  // namespace engine
