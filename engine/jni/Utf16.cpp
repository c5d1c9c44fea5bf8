/*
 * Decodes UTF-8 by hand, one sequence at a time. readLead gives the length, payload bits and
 * smallest allowed value; the loop adds the continuation bytes, checks the result and passes it to
 * appendCodePoint, which writes one or two UTF-16 units.
 */
#include "engine/jni/Utf16.h"

#include <cstdint>

namespace engine::jni {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the sequence announced by a lead byte, with the smallest code point it may encode
// (to reject overlong forms); 0 for a byte that cannot lead.
struct Lead {
    int length;
    char32_t minimum;
    char32_t bits;
};

// The minimum is the first code point that a shorter form cannot hold: two bytes reach 0x7FF, so
// three must encode at least 0x800.
Lead readLead(unsigned char byte) {
    if (byte < 0x80) return {1, 0, byte};
    if ((byte & 0xE0) == 0xC0) return {2, 0x80, static_cast<char32_t>(byte & 0x1F)};
    if ((byte & 0xF0) == 0xE0) return {3, 0x800, static_cast<char32_t>(byte & 0x0F)};
    if ((byte & 0xF8) == 0xF0) return {4, 0x10000, static_cast<char32_t>(byte & 0x07)};
    return {0, 0, 0};
}

void appendCodePoint(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    // U+1F600 leaves 0xF600 here; its upper bits 0x3D give 0xD83D and its lower ten bits 0x200
    // give 0xDE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: no sequence yields more units than it has bytes.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const Lead lead = readLead(static_cast<unsigned char>(utf8[i]));
        // The length check comes before the loop reads ahead, so a cut-off sequence never reads
        // past the end.
        if (lead.length == 0 || i + static_cast<size_t>(lead.length) > utf8.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        char32_t cp = lead.bits;
        bool wellFormed = true;
        for (int k = 1; k < lead.length; ++k) {
            const auto byte = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if (!isContinuation(byte)) {
                wellFormed = false;
                break;
            }
            // For C3 A9 the lead gives 3, and (3 << 6) | 0x29 is 0xE9.
            cp = (cp << 6) | (byte & 0x3F);
        }
        const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        if (!wellFormed || cp < lead.minimum || surrogate || cp > 0x10FFFF) {
            out.push_back(kReplacement);
            // Moves on by one byte, not by the announced length, so a valid character right after
            // a bad lead survives. The overlong C0 80 therefore gives two replacements.
            ++i;
            continue;
        }
        appendCodePoint(out, cp);
        i += static_cast<size_t>(lead.length);
    }
    return out;
}

}  // namespace engine::jni
