#pragma once
// Conversions of stage-file text to numbers.
#include <string>

class DataTypeHelper {
public:
    // The whole text as a decimal integer (leading white space and a sign allowed). Empty text,
    // anything after the number, or a value outside the int range gives 0.
    static int intFromString(const std::string& text);

    // The leading decimal integer of the text: optional white space, an optional sign, then digits
    // up to the first other character. No digits give 0; values beyond the int range saturate.
    static int leadingIntFromString(const std::string& text);
};
