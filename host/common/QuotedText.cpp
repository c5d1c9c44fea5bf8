/*
 * Makes text fit for a one-line message: printable ASCII stays, other bytes and the backslash
 * become hex escapes, so a newline shows as \x0a.
 */
#include "QuotedText.h"

#include <cstdio>

namespace runner {

std::string quoted(std::string_view text) {
    std::string shown = "'";
    for (size_t i = 0; i < text.size() && i < kMaxQuotedBytes; ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch >= 0x20 && ch < 0x7f && ch != '\\') {
            shown += static_cast<char>(ch);
        } else {
            // Room for the backslash, the x, two hex digits and the closing zero.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", ch);
            shown += escaped;
        }
    }
    shown += "'";
    // The limit counts bytes of the input, not the longer escaped form.
    if (text.size() > kMaxQuotedBytes) {
        shown += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return shown;
}

}  // namespace runner
