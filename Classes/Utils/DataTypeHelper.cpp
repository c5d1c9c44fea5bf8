#include "Utils/DataTypeHelper.h"

#include <cctype>
#include <climits>

namespace {

struct ParsedInt {
    long long value = 0;
    bool hasDigits = false;
    bool overflow = false;
    size_t end = 0;   // index of the first character after the number
};

ParsedInt parseLeadingInt(const std::string& text) {
    ParsedInt result;
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate as a negative number so that INT_MIN stays representable; stop growing once the
    // value is beyond the int range (the digits are still consumed).
    long long magnitude = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        result.hasDigits = true;
        if (!result.overflow) {
            magnitude = magnitude * 10 + (text[i] - '0');
            if (magnitude > static_cast<long long>(INT_MAX) + 1) result.overflow = true;
        }
        ++i;
    }
    if (!negative && magnitude > INT_MAX) result.overflow = true;
    result.end = i;
    if (result.overflow) {
        result.value = negative ? INT_MIN : INT_MAX;
    } else {
        result.value = negative ? -magnitude : magnitude;
    }
    return result;
}

}  // namespace

int DataTypeHelper::intFromString(const std::string& text) {
    const ParsedInt parsed = parseLeadingInt(text);
    if (!parsed.hasDigits || parsed.overflow || parsed.end != text.size()) return 0;
    return static_cast<int>(parsed.value);
}

int DataTypeHelper::leadingIntFromString(const std::string& text) {
    const ParsedInt parsed = parseLeadingInt(text);
    return parsed.hasDigits ? static_cast<int>(parsed.value) : 0;
}
