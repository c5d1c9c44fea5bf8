/*
 * Decodes in one forward pass: the lead byte gives the sequence length and the top bits, each
 * continuation byte adds six more, and a final range check decides whether the result stands.
 */
#include "engine/formats/Utf8.h"

namespace engine {

std::u32string decodeUtf8(const std::string& text) {
    std::u32string result;
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t codePoint = 0;
        if (byte < 0x80) {
            length = 1;
            codePoint = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            length = 2;
            codePoint = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            codePoint = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            codePoint = byte & 0x07;
        }
        // The length is checked against the end of the text first, so the loop cannot read past
        // it.
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            // The bytes E2 82 AC give 0x2, then 0x82, then 0x20AC.
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Smallest code point that needs each length, indexed by length. C0 80 decodes to 0, below
        // 0x80, and is refused as overlong.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (codePoint < kSmallest[length] || codePoint > 0x10FFFF ||
                      (codePoint >= 0xD800 && codePoint <= 0xDFFF))) {
            valid = false;
        }
        result.push_back(valid ? codePoint : U'\uFFFD');
        i += valid ? static_cast<size_t>(length) : 1;
    }
    return result;
}

}  // namespace engine
