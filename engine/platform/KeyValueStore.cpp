/*
 * Keeps integers and booleans by key in memory and mirrors them to a text file with a header and
 * one "type key value" line per entry. The first access loads the file; setters go through write,
 * which changes the map and calls save, and save replaces the whole file by way of a temporary
 * one. While a WriteGroup is open, save only marks itself pending. A file with unreadable content
 * is renamed aside before a new one takes its place; if that fails, blockedReason_ stops later
 * saves and the values live in memory only.
 */
#include "engine/platform/KeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/FileWrite.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "KeyValueStore";
constexpr const char* kHeader = "# strokelander store v1";
constexpr size_t kMaxFileSize = 1 << 20;   // far above any real store; anything bigger is not ours
// Lines made by save stay well below this: "int ", a key of 256 bytes, a space and the 20
// characters of the smallest int64_t come to 281.
constexpr size_t kMaxLineLength = 1024;
constexpr size_t kMaxKeyLength = 256;

bool isValidKey(const std::string& key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    // Spaces and control characters would break the line format, which separates fields by single
    // spaces and entries by newlines. The unsigned type matters: bytes from 0x80 up, as in UTF-8
    // keys, would be negative in a signed char and be refused.
    for (unsigned char ch : key) {
        if (ch <= 0x20 || ch == 0x7f) return false;
    }
    return true;
}

std::optional<int64_t> parseInt(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "12x" stops before the end, and an empty or overflowing
    // value sets error. All of these give nullopt.
    if (error != std::errc() || next != end) return std::nullopt;
    return value;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= makes the text after the last newline a line too, even when empty: "a\n" gives "a"
    // and "". So there is always at least one line, and load may call front().
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Accepts files saved with Windows line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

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

// Reads a whole regular file through an open descriptor; nullopt when it is none or fails.
std::optional<std::string> readRegularFile(const std::string& path, size_t maxSize) {
    // O_NONBLOCK keeps the open from hanging if the name has become a FIFO without a writer. The
    // fstat below then checks the file actually opened, not whatever the name stood for earlier.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        text.emplace();
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                text.reset();
                break;
            }
            if (n == 0) break;
            text->append(buffer, static_cast<size_t>(n));
            // Ends the reading of a file that goes on growing.
            if (text->size() > maxSize) break;
        }
    }
    ::close(fd);
    return text;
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
        // Only an unset path gets the default location; one given to setFilePath stays.
        path_ = FileUtils::getInstance()->getWritablePath() + "/store.txt";
    }
    values_.clear();
    // Everything tied to the former file is cleared before load, because load may itself set
    // blockedReason_ or, through save, writeError_.
    blockedReason_.clear();
    writeError_.clear();
    savePending_ = false;
    loaded_ = true;
    load();
}

void KeyValueStore::load() {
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
    if (::stat(filePath_.c_str(), &info) != 0) {
        // Any other error means that something may be there that cannot be examined. It is moved
        // aside, or writing is blocked if that fails too.
        if (errno != ENOENT) keepAside(std::string("not a readable file: ") + std::strerror(errno));
        return;   // ENOENT: a first run
    }
    if (static_cast<uintmax_t>(info.st_size) > kMaxFileSize) {
        keepAside("too large");
        return;
    }
    const std::optional<std::string> read = readRegularFile(filePath_, kMaxFileSize);
    if (!read) {
        keepAside("cannot be opened");
        return;
    }
    const std::string& text = *read;
    // An empty file holds nothing worth keeping aside, so it counts as a new store.
    if (text.empty()) {
        return;
    }
    const std::vector<std::string> lines = splitLines(text);
    // The header must match exactly, so a foreign file or another format is set aside whole and
    // none of its lines is taken over.
    if (lines.front() != kHeader) {
        keepAside("no store header");
        return;
    }
    size_t unreadable = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] == '#') continue;
        if (line.size() > kMaxLineLength) {
            ++unreadable;
            continue;
        }
        const size_t first = line.find(' ');
        // If there is no first space, second becomes npos as well, and the single test below
        // catches both cases. A third space also makes the line unreadable.
        const size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
        if (second == std::string::npos || line.find(' ', second + 1) != std::string::npos) {
            ++unreadable;
            continue;
        }
        const std::string type = line.substr(0, first);
        // For "int score 42" the spaces are at 3 and 9, so the key starts at 4 and has 9 - 3 - 1 =
        // 5 characters.
        const std::string key = line.substr(first + 1, second - first - 1);
        const std::string value = line.substr(second + 1);
        if (!isValidKey(key)) {
            ++unreadable;
        } else if (type == "int") {
            if (auto number = parseInt(value)) {
                // If a key occurs twice, the later line wins.
                values_[key] = Value{false, *number};
            } else {
                ++unreadable;
            }
        } else if (type == "bool" && (value == "true" || value == "false")) {
            values_[key] = Value{true, value == "true" ? 1 : 0};
        } else {
            ++unreadable;
        }
    }
    if (unreadable > 0) {
        // Once the damaged file has its new name, save writes the readable entries under the old
        // one. If the move fails, nothing is saved and the original stays untouched.
        if (keepAside(std::to_string(unreadable) + " unreadable line(s); the readable entries are kept")) {
            save();
        }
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

// Moves the file out of the way so that nothing in it is lost when the store is written next.
bool KeyValueStore::keepAside(const std::string& reason) {
    std::error_code error;
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = filePath_ + ".corrupt-" + std::to_string(n);
        // symlink_status also sees dangling links, which a plain existence check would miss and
        // the rename would then overwrite. With .corrupt-1 taken, .corrupt-2 is tried.
        if (fs::exists(fs::symlink_status(aside, error))) continue;
        fs::rename(filePath_, aside, error);
        if (error) break;
        ENGINE_LOG_ERROR(kTag, "store: unreadable %s (%s), kept as %s", filePath_.c_str(), reason.c_str(),
                         aside.c_str());
        return true;
    }
    blockedReason_ = "the unreadable file cannot be kept aside";
    ENGINE_LOG_ERROR(kTag, "store: unreadable %s (%s), and it cannot be kept aside (%s): it is left as it is "
                     "and this run's writes stay in memory",
                     filePath_.c_str(), reason.c_str(), error ? error.message().c_str() : "no free name");
    return false;
}

void KeyValueStore::saveFailed(const std::string& message) {
    ENGINE_LOG_ERROR(kTag, "store: %s", message.c_str());
    // Keeps the first failure since the load, as later ones often just follow from it; all of them
    // are logged.
    if (writeError_.empty()) writeError_ = message;
}

void KeyValueStore::save() {
    // The content is built from the whole map, so one save at the end of the group covers every
    // write made in it.
    if (openGroups_ > 0) {
        savePending_ = true;
        return;
    }
    if (blockedReason_.empty()) refuseSpecialFile();   // it may have become one since the load
    if (!blockedReason_.empty()) {
        saveFailed("cannot write " + path_ + ": " + blockedReason_);
        return;
    }
    std::string content = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values_) {
        // Booleans are held as 1 or 0 in number; isBool only decides how the entry is written and
        // so how it is read back.
        content += value.isBool ? "bool " + key + (value.number ? " true\n" : " false\n")
                                : "int " + key + " " + std::to_string(value.number) + "\n";
    }
    const fs::path path(filePath_);
    std::error_code error;
    if (path.has_parent_path()) {
        // The error is not looked at here: if the folder is missing, the open below fails and
        // reports it.
        fs::create_directories(path.parent_path(), error);
    }
    // The temporary file is made afresh: whatever had its name (a link, a FIFO) is not written to.
    const std::string temporary = filePath_ + ".tmp";
    ::unlink(temporary.c_str());
    // O_EXCL makes the open fail if something takes the name again after the unlink, so only a
    // file created here is written.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        saveFailed("cannot write " + temporary + ": " + std::strerror(errno));
        return;
    }
    // The data must reach the disk before the rename. Otherwise a crash could leave the real name
    // on an empty or partial file.
    const bool written = writeAll(fd, content) && ::fsync(fd) == 0;
    // Saved at once, because close may overwrite errno.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    const int closeErrno = errno;
    // The short circuit lets the rename happen only after a full write and a clean close, so on
    // failure the former store is still whole. The message takes the errno of the first step that
    // failed.
    if (!written || !closed || ::rename(temporary.c_str(), filePath_.c_str()) != 0) {
        saveFailed("cannot write " + filePath_ + ": " +
                   std::strerror(!written ? writeErrno : !closed ? closeErrno : errno));
        ::unlink(temporary.c_str());
        return;
    }
    syncDirectory(path.parent_path());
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
    if (!isValidKey(key)) {
        ENGINE_LOG_ERROR(kTag, "store: refused key \"%s\": keys are single words of printable characters",
                         key.c_str());
        return;
    }
    // Must come before the assignment: a first load afterwards would clear the map and lose the
    // new value. It also keeps entries already in the file, since save writes out the whole map.
    ensureLoaded();
    values_[key] = value;
    trace::emit("store " + key + " " + shownValue);
    // The value is in the map by now, so it can be read for the rest of the run even if saving
    // fails.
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
