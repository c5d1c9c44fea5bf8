/*
 * Reads numbers strictly from text and writes floating-point values as briefly as an exact round
 * trip allows. Each reader trims the text, drops one leading plus, converts, and checks that the
 * conversion used up the whole text. parseMeasureText() builds on parseNumberText() and narrows
 * its range.
 */
#include "engine/formats/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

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
    // A lone "+" and "+-5" keep their plus, so the conversion refuses them.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

// The C++ library of the web build (emscripten's libc++) has std::from_chars and std::to_chars
// for integers only; for floating point it gets the C library's conversions, held to the same
// rules: no hexadecimal, no second sign, and the fewest digits that read back exactly.
#if defined(__EMSCRIPTEN__)
template <class Number>
Number readBack(const char* text, char** end) {
    if constexpr (std::is_same_v<Number, float>) return std::strtof(text, end);
    return std::strtod(text, end);
}

template <class Number>
std::string shortestTextOf(Number value) {
    char buffer[48];
    // 12.5 prints as "1e+01", then "12", then "12.5", the first that reads back equal.
    // max_digits10 digits are enough for any finite value, so the loop cannot run out too early.
    for (int digits = 1; digits <= std::numeric_limits<Number>::max_digits10; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (readBack<Number>(buffer, nullptr) == value) break;
    }
    return buffer;
}

bool readFloating(std::string_view text, double& value) {
    if (text.empty() || text.front() == '+' || text.find_first_of("xX") != std::string_view::npos) return false;
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    value = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size();
}
#else
template <class Number>
std::string shortestTextOf(Number value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so result.ptr gives the length.
    return std::string(buffer, result.ptr);
}

bool readFloating(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character it cannot use, so "3.5px" is caught
    // only by comparing end.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}
#endif

}  // namespace

std::optional<long long> parseIntegerText(std::string_view text) {
    text = withoutPlus(trimmed(text));
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value too large for long long comes back as an error, so it is refused, not clipped.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> parseNumberText(std::string_view text) {
    text = withoutPlus(trimmed(text));
    double value = 0;
    // The conversions accept "inf" and "nan" as text, hence the finite test.
    if (!readFloating(text, value) || !std::isfinite(value)) return std::nullopt;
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
