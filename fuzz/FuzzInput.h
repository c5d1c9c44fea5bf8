#pragma once
// What every harness shares: the engine's log lines stay out of the fuzzer's output (a malformed
// input logs on every run), and a folder of the harness's own for the inputs that must be files.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {

inline void quietEngine() { engine::setLogToStandardError(false); }

// A fresh folder under the temporary folder, made once per process and removed at exit.
inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "strokelander-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchFolder(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

}  // namespace fuzz
