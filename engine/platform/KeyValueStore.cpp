#include "engine/platform/KeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/FileWrite.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "KeyValueStore";
using store_format::kMaxFileBytes;

constexpr int kMaxLinkHops = 40;   // as the kernel allows

// The file a path names once every symbolic link on its last component is followed; relative link
// targets are taken from the link's folder. nullopt for a loop of links.
std::optional<std::string> followLinks(const std::string& path) {
    fs::path current(path);
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code error;
        // A name that does not exist is no link either, so a dangling link resolves to its missing
        // target, which the first save then creates.
        if (!fs::is_symlink(fs::symlink_status(current, error))) return current.string();
        const fs::path target = fs::read_symlink(current, error);
        if (error) return current.string();
        // A link /a/store.txt to data/s.txt leads to /a/data/s.txt.
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return std::nullopt;
}

// Reads a regular file in pieces, handing each to `take` until it returns false. 0, or the errno
// of what failed (ENOENT: there is no file).
int readFile(const std::string& path, const std::function<bool(std::string_view)>& take) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat info {};
    int result = ::fstat(fd, &info) != 0 ? errno : S_ISREG(info.st_mode) ? 0 : EINVAL;
    char buffer[65536];
    while (result == 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) result = errno;
        if (n <= 0 || !take(std::string_view(buffer, static_cast<size_t>(n)))) break;
    }
    ::close(fd);
    return result;
}

// A rename is lasting only once its folder has been synced too; without this a power cut could
// bring the old file back. It is done as far as possible, and errors are not reported.
void syncDirectory(const fs::path& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// For a path whose folder is a file: that file, so that the message names it.
std::string fileInPlaceOfAFolder(const fs::path& path) {
    std::error_code error;
    for (fs::path folder = path.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (fs::exists(folder, error) && !fs::is_directory(folder, error)) return folder.string();
        if (folder == folder.parent_path()) break;
    }
    return path.parent_path().string();
}

}  // namespace

KeyValueStore* KeyValueStore::getInstance() {
    static KeyValueStore instance;
    return &instance;
}

void KeyValueStore::setFilePath(const std::string& path) {
    path_ = path;
    // Forces a reload even when the path is the same, so values are read from the file again at
    // once.
    loaded_ = false;
    ensureLoaded();
}

void KeyValueStore::ensureLoaded() {
    if (loaded_) return;
    if (path_.empty()) {
        const std::string folder = FileUtils::getInstance()->getWritablePath();
        if (!folder.empty()) path_ = folder + "/store.txt";
    }
    values_.clear();
    lock_.release();
    heldElsewhere_ = false;
    blockedReason_.clear();
    writeError_.clear();
    repairedCopy_.clear();
    loadNotice_.clear();
    savePending_ = false;
    loaded_ = true;
    load();
}

void KeyValueStore::load() {
    if (path_.empty()) {
        blockedReason_ = "there is no folder to keep it in";
        return;   // logged by FileUtils
    }
    const std::optional<std::string> followed = followLinks(path_);
    if (!followed) {
        blockedReason_ = "it is a loop of symbolic links";
        ENGINE_LOG_ERROR(kTag, "store: %s is a loop of symbolic links; this run's writes stay in memory",
                         path_.c_str());
        return;
    }
    filePath_ = *followed;
    if (refuseSpecialFile()) return;
    struct stat info {};
    if (::stat(filePath_.c_str(), &info) != 0 && errno != ENOENT) {
        cannotRead(errno);
        return;
    }
    // The lock comes before the read: what is read then is what the last holder saved.
    if (!lock()) return;
    if (!heldElsewhere_) removeLeftoverTemporaries();
    store_format::Parser parser;
    const int error = readFile(filePath_, [&parser](std::string_view piece) {
        parser.feed(piece);
        return !parser.notAStore();
    });
    if (error == ENOENT) return;   // a first run
    if (error != 0) {
        cannotRead(error);
        return;
    }
    parser.finish();
    if (parser.empty()) {
        loadNotice_ = filePath_ + " is empty: the store starts from defaults";
        ENGINE_LOG_WARN(kTag, "store: %s", loadNotice_.c_str());
    } else if (parser.notAStore()) {
        repair("no store header");
    } else {
        values_ = parser.values();
        if (parser.unreadableLines() > 0) {
            repair(std::to_string(parser.unreadableLines()) + " unreadable line(s); the readable entries are kept");
        }
    }
}

// Takes the store's lock, making its folder first. False when the folder cannot be made: nothing
// could be saved in it.
bool KeyValueStore::lock() {
    const fs::path folder = fs::path(filePath_).parent_path();
    std::error_code made;
    if (!folder.empty()) fs::create_directories(folder, made);
    if (made) {
        blockedReason_ = "its folder cannot be made (" + made.message() + ")";
        ENGINE_LOG_ERROR(kTag, "store: cannot make the folder %s (%s): this run's writes stay in memory",
                         folder.c_str(), made.message().c_str());
        return false;
    }
    const std::string lockFile = filePath_ + ".lock";
    std::string error;
    switch (lock_.acquire(lockFile, error)) {
    case FileLock::Outcome::Held:
        break;
    case FileLock::Outcome::HeldElsewhere:
        heldElsewhere_ = true;
        blockedReason_ = "another game has it open, and this run's progress stayed in memory";
        ENGINE_LOG_ERROR(kTag, "store: %s is in use by another game: this run's progress stays in memory "
                         "and is not saved",
                         filePath_.c_str());
        break;
    case FileLock::Outcome::Unavailable:
        ENGINE_LOG_WARN(kTag, "store: cannot lock %s (%s): a second game on this store could overwrite "
                        "its saves",
                        lockFile.c_str(), error.c_str());
        break;
    }
    return true;
}

// A file that is there but cannot be read (no permission, an I/O error, a file in place of a
// folder) is not damaged: it is left as it is, for the player to put right.
void KeyValueStore::cannotRead(int error) {
    const std::string why = error == ENOTDIR ? fileInPlaceOfAFolder(filePath_) + " is a file, not a folder"
                                             : std::strerror(error);
    blockedReason_ = "it cannot be read (" + why + ")";
    ENGINE_LOG_ERROR(kTag, "store: cannot read %s (%s): it is left as it is and this run's writes stay in "
                     "memory",
                     filePath_.c_str(), why.c_str());
}

// Keeps a copy of the damaged file, then saves what could be read over it: at no moment is there
// no store, and a kill between the two leaves both the damaged file and its copy.
void KeyValueStore::repair(const std::string& reason) {
    if (heldElsewhere_) {
        ENGINE_LOG_ERROR(kTag, "store: unreadable %s (%s); the game that has it open keeps it as it is",
                         filePath_.c_str(), reason.c_str());
        return;
    }
    if (keepAside(reason)) save();
}

// Old saves that a kill interrupted; only the lock's holder saves, so none of them is in use.
void KeyValueStore::removeLeftoverTemporaries() const {
    const fs::path file(filePath_);
    const std::string prefix = file.filename().string() + ".tmp";
    std::error_code error;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name == prefix || name.rfind(prefix + "-", 0) == 0) ::unlink(it->path().c_str());
    }
}

// A folder, device, FIFO or socket where the file should be is not ours to read, move or replace
// (as root, --store /dev/null must leave /dev/null alone): this run's writes stay in memory.
bool KeyValueStore::refuseSpecialFile() {
    struct stat info {};
    // stat follows links, so the target is judged. When it fails, the answer is false and the
    // caller meets the error in its own next step.
    if (::stat(filePath_.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return false;
    const char* kind = S_ISDIR(info.st_mode)    ? "a folder"
                       : S_ISCHR(info.st_mode)  ? "a character device"
                       : S_ISBLK(info.st_mode)  ? "a block device"
                       : S_ISFIFO(info.st_mode) ? "a FIFO"
                       : S_ISSOCK(info.st_mode) ? "a socket"
                                                : "not a regular file";
    // This stays set until the next load, so saves go on being refused even if a regular file
    // appears there later.
    blockedReason_ = std::string("it is ") + kind + ", not a regular file";
    ENGINE_LOG_ERROR(kTag, "store: %s is %s, not a regular file: it is left as it is and this run's "
                     "writes stay in memory",
                     filePath_.c_str(), kind);
    return true;
}

// Copies the file to a free "<file>.corrupt-<n>" so that nothing in it is lost when it is repaired.
bool KeyValueStore::keepAside(const std::string& reason) {
    std::string why = "no free name";
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = filePath_ + ".corrupt-" + std::to_string(n);
        const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            why = std::strerror(errno);
            break;
        }
        int failure = 0;
        const int readError = readFile(filePath_, [fd, &failure](std::string_view piece) {
            if (!writeAll(fd, piece)) failure = errno;
            return failure == 0;
        });
        if (failure == 0) failure = readError;
        if (failure == 0 && ::fsync(fd) != 0) failure = errno;
        if (::close(fd) != 0 && failure == 0) failure = errno;
        if (failure != 0) {
            why = std::strerror(failure);
            ::unlink(aside.c_str());
            break;
        }
        repairedCopy_ = aside;
        loadNotice_ = "unreadable " + filePath_ + " (" + reason + "), kept as " + aside;
        ENGINE_LOG_ERROR(kTag, "store: %s", loadNotice_.c_str());
        return true;
    }
    blockedReason_ = "the unreadable file cannot be copied aside";
    ENGINE_LOG_ERROR(kTag, "store: unreadable %s (%s), and it cannot be copied aside (%s): it is left as it "
                     "is and this run's writes stay in memory",
                     filePath_.c_str(), reason.c_str(), why.c_str());
    return false;
}

void KeyValueStore::saveFailed(const std::string& message) {
    ENGINE_LOG_ERROR(kTag, "store: %s", message.c_str());
    // Keeps the first failure since the load, as later ones often just follow from it; all of them
    // are logged.
    if (writeError_.empty()) writeError_ = message;
}

void KeyValueStore::save() {
    if (openGroups_ > 0) {
        savePending_ = true;
        return;
    }
    if (blockedReason_.empty()) refuseSpecialFile();   // it may have become one since the load
    if (!blockedReason_.empty()) {
        saveFailed("cannot write " + (path_.empty() ? std::string("the store") : path_) + ": " + blockedReason_);
        return;
    }
    const std::string content = store_format::format(values_);
    if (content.size() > kMaxFileBytes) {
        saveFailed("cannot write " + path_ + ": it would be " + std::to_string(content.size()) +
                   " bytes, more than the " + std::to_string(kMaxFileBytes) +
                   " a store is read back with; the file keeps its last save and this run's writes stay "
                   "in memory");
        return;
    }
    const fs::path path(filePath_);
    std::error_code error;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), error);
    }
    std::string temporary;
    const int fd = createTemporary(temporary);
    if (fd < 0) {
        saveFailed("cannot write " + temporary + ": " + std::strerror(errno));
        return;
    }
    const bool written = writeAll(fd, content) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    const int closeErrno = errno;
    if (!written || !closed || ::rename(temporary.c_str(), filePath_.c_str()) != 0) {
        saveFailed("cannot write " + filePath_ + ": " +
                   std::strerror(!written ? writeErrno : !closed ? closeErrno : errno));
        ::unlink(temporary.c_str());
        return;
    }
    syncDirectory(path.parent_path());
}

// A temporary file of this save's own beside the store, made afresh: whatever has a name already
// (a link, a FIFO, another process's save) is not written to. The descriptor, or -1 with errno.
int KeyValueStore::createTemporary(std::string& temporary) {
    const std::string base = filePath_ + ".tmp-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 1000; ++attempt) {
        temporary = base + std::to_string(temporaryCount_++);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Groups may nest, as the count is shared by the one store.
KeyValueStore::WriteGroup::WriteGroup() { ++getInstance()->openGroups_; }

KeyValueStore::WriteGroup::~WriteGroup() {
    KeyValueStore* store = getInstance();
    // Only the outermost group saves, and only if something was written. With two nested groups
    // the inner end takes the count from 2 to 1 and returns; the outer end takes it to 0 and saves
    // once.
    if (--store->openGroups_ > 0 || !store->savePending_) return;
    store->savePending_ = false;
    store->save();
}

void KeyValueStore::write(const std::string& key, Value value, const std::string& shownValue) {
    if (!store_format::isValidKey(key)) {
        ENGINE_LOG_ERROR(kTag, "store: refused key \"%s\": keys are single words of printable characters",
                         key.c_str());
        return;
    }
    ensureLoaded();
    values_[key] = value;
    trace::emit("store " + key + " " + shownValue);
    save();
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    const int64_t value = getInteger64ForKey(key, defaultValue);
    // A stored 3000000000 does not fit an int and gives the default, not a truncated number.
    return value < INT_MIN || value > INT_MAX ? defaultValue : static_cast<int>(value);
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    setInteger64ForKey(key, value);
}

int64_t KeyValueStore::getInteger64ForKey(const std::string& key, int64_t defaultValue) {
    ensureLoaded();
    auto it = values_.find(key);
    // The type is not checked: a boolean entry reads as 1 or 0, just as getBoolForKey takes any
    // nonzero integer for true.
    return it == values_.end() ? defaultValue : it->second.number;
}

void KeyValueStore::setInteger64ForKey(const std::string& key, int64_t value) {
    write(key, Value{false, value}, std::to_string(value));
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.number != 0;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    // Replaces the whole entry, so a key that held an integer is saved as a bool from now on.
    write(key, Value{true, value ? 1 : 0}, value ? "true" : "false");
}

// Tells a stored value from a missing one, which the getters cannot do when the value equals the
// default.
bool KeyValueStore::hasKey(const std::string& key) {
    ensureLoaded();
    return values_.count(key) != 0;
}

void KeyValueStore::flush() {
    // Every write is already on disk, or waits for the end of its group.
}

}  // namespace engine
