#pragma once
// The key-value store's file format, apart from the files themselves:
//     # strokelander store v1
//     int Stage_number_unlock 2
//     bool sound_state false
// The writer and the reader share one size limit, so that the writer never makes a file that the
// reader would not take whole.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>

namespace engine::store_format {

inline constexpr std::string_view kHeader = "# strokelander store v1";
// Far above any real store (a few hundred bytes); the reader takes this many bytes of entries and
// the writer refuses a save that would need more.
inline constexpr size_t kMaxFileBytes = size_t{1} << 20;
inline constexpr size_t kMaxKeyLength = 256;
// The reader's limit per line; a longer line is no entry of ours and is set aside alone.
inline constexpr size_t kMaxLineLength = 1024;
static_assert(sizeof("int ") + kMaxKeyLength + std::numeric_limits<int64_t>::digits10 + 2 <= kMaxLineLength,
              "the longest line the writer makes must be one the reader takes");

struct Value {
    bool isBool = false;
    int64_t number = 0;
};
using Values = std::map<std::string, Value>;

// A key is a single word of printable characters: anything else would break the line format.
bool isValidKey(std::string_view key);

// The whole file for these values.
std::string format(const Values& values);

// Reads a store's text in pieces of any size, keeping no more than one line's limit of a line in
// memory, so that a line of any length costs only itself.
class Parser {
public:
    void feed(std::string_view piece);
    void finish();   // the text has ended: a last line without a line break counts

    bool empty() const { return lines_ == 0; }
    // The first line is not the header: the text is not a store, and nothing more needs feeding.
    bool notAStore() const { return lines_ > 0 && !headerSeen_; }
    const Values& values() const { return values_; }
    size_t unreadableLines() const { return unreadable_; }

private:
    void endLine();
    void readEntry(const std::string& line);
    std::string line_;
    bool overlong_ = false;
    bool pending_ = false;   // bytes of a line not ended yet
    size_t lines_ = 0;
    bool headerSeen_ = false;
    size_t acceptedBytes_ = 0;
    size_t unreadable_ = 0;
    Values values_;
};

}  // namespace engine::store_format
