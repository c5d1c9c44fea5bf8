#pragma once
#include <string>

namespace engine {

// Decodes UTF-8 text into code points. A byte that does not start a well-formed sequence (a stray
// continuation byte, a truncated or overlong sequence, an encoded surrogate, a value above
// U+10FFFF) reads as U+FFFD, and decoding goes on at the next byte.
std::u32string decodeUtf8(const std::string& text);

}  // namespace engine
