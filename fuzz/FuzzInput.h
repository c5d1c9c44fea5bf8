#pragma once
// What every harness shares: the input as text, and a folder of the harness's own for inputs that
// must be files. FuzzInput.cpp, linked into each, keeps the engine's log lines out of the fuzzer's
// output (a malformed input logs on every run).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/TemporaryFolder.h"

namespace fuzz {

inline std::string_view asText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A fresh folder under the temporary folder, made once per process and removed at exit.
inline const std::filesystem::path& scratchFolder() {
    static const engine::TemporaryFolder folder("strokelander-fuzz");
    if (folder.path().empty()) std::abort();
    return folder.path();
}

}  // namespace fuzz
