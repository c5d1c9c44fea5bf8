#include "engine/platform/KeyValueStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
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
constexpr size_t kMaxLineLength = 1024;
constexpr size_t kMaxKeyLength = 256;

bool isValidKey(const std::string& key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    for (unsigned char ch : key) {
        if (ch <= 0x20 || ch == 0x7f) return false;
    }
    return true;
}

std::optional<int> parseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || next != end) return std::nullopt;
    return value;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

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
    loaded_ = false;
    ensureLoaded();
}

void KeyValueStore::ensureLoaded() {
    if (loaded_) return;
    if (path_.empty()) {
        path_ = FileUtils::getInstance()->getWritablePath() + "/store.txt";
    }
    values_.clear();
    writesBlocked_ = false;
    loaded_ = true;
    load();
}

void KeyValueStore::load() {
    std::error_code error;
    if (!fs::exists(path_, error)) {
        return;   // a first run
    }
    if (fs::is_directory(path_, error)) {
        // Not ours to move: the store lives in memory for this run and the folder stays as it is.
        ENGINE_LOG_ERROR(kTag, "store: %s is a folder; this run's writes stay in memory", path_.c_str());
        writesBlocked_ = true;
        return;
    }
    const auto size = fs::file_size(path_, error);
    if (error) {
        keepAside("not a readable file");
        return;
    }
    if (size > kMaxFileSize) {
        keepAside("too large");
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        keepAside("cannot be opened");
        return;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (text.empty()) {
        return;
    }
    const std::vector<std::string> lines = splitLines(text);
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
        const size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
        if (second == std::string::npos || line.find(' ', second + 1) != std::string::npos) {
            ++unreadable;
            continue;
        }
        const std::string type = line.substr(0, first);
        const std::string key = line.substr(first + 1, second - first - 1);
        const std::string value = line.substr(second + 1);
        if (!isValidKey(key)) {
            ++unreadable;
        } else if (type == "int") {
            if (auto number = parseInt(value)) {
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
        if (keepAside(std::to_string(unreadable) + " unreadable line(s); the readable entries are kept")) {
            save();
        }
    }
}

// Moves the file out of the way so that nothing in it is lost when the store is written next.
bool KeyValueStore::keepAside(const std::string& reason) {
    std::error_code error;
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = path_ + ".corrupt-" + std::to_string(n);
        if (fs::exists(aside, error)) continue;
        fs::rename(path_, aside, error);
        if (error) break;
        ENGINE_LOG_ERROR(kTag, "store: unreadable %s (%s), kept as %s", path_.c_str(), reason.c_str(),
                         aside.c_str());
        return true;
    }
    ENGINE_LOG_ERROR(kTag, "store: unreadable %s (%s), and it cannot be kept aside (%s): it is left as it is "
                     "and this run's writes stay in memory",
                     path_.c_str(), reason.c_str(), error ? error.message().c_str() : "no free name");
    writesBlocked_ = true;
    return false;
}

void KeyValueStore::save() {
    if (writesBlocked_) {
        return;
    }
    std::string content = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values_) {
        content += value.isBool ? "bool " + key + (value.number ? " true\n" : " false\n")
                                : "int " + key + " " + std::to_string(value.number) + "\n";
    }
    const fs::path path(path_);
    std::error_code error;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), error);
    }
    const std::string temporary = path_ + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        ENGINE_LOG_ERROR(kTag, "store: cannot write %s: %s", temporary.c_str(), std::strerror(errno));
        return;
    }
    const bool written = writeAll(fd, content) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path_.c_str()) != 0) {
        ENGINE_LOG_ERROR(kTag, "store: cannot write %s: %s", path_.c_str(),
                         std::strerror(written ? errno : savedErrno));
        ::unlink(temporary.c_str());
        return;
    }
    syncDirectory(path.parent_path());
}

void KeyValueStore::write(const std::string& key, Value value, const std::string& shownValue) {
    if (!isValidKey(key)) {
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
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.number;
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    write(key, Value{false, value}, std::to_string(value));
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.number != 0;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    write(key, Value{true, value ? 1 : 0}, value ? "true" : "false");
}

bool KeyValueStore::hasKey(const std::string& key) {
    ensureLoaded();
    return values_.count(key) != 0;
}

void KeyValueStore::flush() {
    // Every write is already on disk.
}

}  // namespace engine
