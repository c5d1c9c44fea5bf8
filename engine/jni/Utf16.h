#pragma once
// Text conversion for host strings. The JVM's NewStringUTF only accepts "modified UTF-8" (no
// embedded NUL, no 4-byte sequences) and aborts the VM on anything else, so host strings are built
// from UTF-16 instead; this is the conversion.
#include <string>
#include <string_view>

namespace engine::jni {

// Decodes UTF-8 into UTF-16. Every byte that does not start a well-formed sequence (stray
// continuation bytes, truncated or overlong sequences, encoded surrogates, values above U+10FFFF)
// becomes U+FFFD, and decoding resumes at the next byte. Embedded NULs are kept.
std::u16string utf8ToUtf16(std::string_view utf8);

}  // namespace engine::jni
