#pragma once
// An advisory lock (flock) on a small file of its own, held until release() or the end of the
// process: the kernel drops it with the descriptor, so a killed process never leaves it behind.
// The lock is not taken on the guarded file itself, which a save replaces by a rename.
#include <string>

namespace engine {

class FileLock {
public:
    enum class Outcome {
        Held,            // this process holds it
        HeldElsewhere,   // another process holds it
        Unavailable,     // the lock file cannot be opened or locked; the error says why
    };
    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock on `path` (made if missing) without waiting.
    Outcome acquire(const std::string& path, std::string& error);
    void release();

private:
    int fd_ = -1;
};

}  // namespace engine
