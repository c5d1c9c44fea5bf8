#pragma once
// Strict readers for numbers written as text in asset files, and the shortest text of a float.
// A reader takes the whole text (surrounding white space allowed) or nothing: "12a", "", "1e999"
// and "nan" give nullopt, so that a broken file is noticed instead of read as a silent zero.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::optional<long long> parseIntegerText(std::string_view text);
std::optional<double> parseNumberText(std::string_view text);   // finite values only
// A number for a coordinate or size: within +-1e9, so that any arithmetic on it stays finite and a
// float holds it.
std::optional<float> parseMeasureText(std::string_view text);

// The shortest text that reads back as exactly the same float ("160", "12.5", "0.1").
std::string shortestText(float value);
std::string shortestText(double value);

}  // namespace engine
