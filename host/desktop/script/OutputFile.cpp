/*
 * Owns a file descriptor from create() to destruction and remembers the first failed write.
 */
#include "OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/FileWrite.h"

namespace runner {

std::unique_ptr<OutputFile> OutputFile::create(const std::string& path, const std::string& what,
                                               std::string& error) {
    // O_TRUNC discards what an earlier run left under this path; O_CLOEXEC keeps the descriptor
    // out of programs the process starts.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + what + " " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<OutputFile>(new OutputFile(fd, path, what));
}

OutputFile::~OutputFile() { ::close(fd_); }

void OutputFile::write(std::string_view text) {
    if (!error_.empty()) return;
    if (!engine::writeAll(fd_, text)) {
        // errno is read straight after the failed write, before another call can change it.
        error_ = "cannot write " + what_ + " " + path_ + ": " + std::strerror(errno);
    }
}

}  // namespace runner
