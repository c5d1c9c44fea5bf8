/*
 * Turns the store's values into text and back. The text is a header line, then one "type key
 * value" line for each entry. Parser takes the file in pieces of any size: feed() gathers bytes
 * into line_ until a line break, endLine() judges the line, and readEntry() stores its value or
 * counts it as unreadable. finish() must follow the last piece, or a last line without a line
 * break is lost.
 */
#include "engine/platform/StoreFormat.h"

#include <charconv>
#include <optional>

namespace engine::store_format {

namespace {

// The whole text must be one number that fits 64 bits: "12x", "+5" and an empty text give nullopt.
std::optional<int64_t> parseInt(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || next != end) return std::nullopt;
    return value;
}

}  // namespace

bool isValidKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    // Unsigned, so that bytes from 0x80 up (UTF-8) pass; as negative chars they would count as
    // control characters.
    for (unsigned char ch : key) {
        if (ch <= 0x20 || ch == 0x7f) return false;
    }
    return true;
}

std::string format(const Values& values) {
    std::string content = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values) {
        content += value.isBool ? "bool " + key + (value.number ? " true\n" : " false\n")
                                : "int " + key + " " + std::to_string(value.number) + "\n";
    }
    return content;
}

void Parser::feed(std::string_view piece) {
    while (!piece.empty() && !notAStore()) {
        const size_t end = piece.find('\n');
        const std::string_view part = piece.substr(0, end);
        pending_ = true;
        // One byte more than the limit for a line's CR; anything beyond is dropped, not kept.
        if (!overlong_ && line_.size() + part.size() <= kMaxLineLength + 1) {
            line_.append(part);
        } else {
            overlong_ = true;
        }
        if (end == std::string_view::npos) return;
        endLine();
        piece.remove_prefix(end + 1);
    }
}

void Parser::finish() {
    if (pending_) endLine();
}

void Parser::endLine() {
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    // A line one byte over the limit passes only if that byte was the CR just removed.
    if (overlong_ || line_.size() > kMaxLineLength) {
        overlong_ = true;
    }
    ++lines_;
    if (lines_ == 1) {
        headerSeen_ = !overlong_ && line_ == kHeader;
        // Counts accepted lines as format() would write them, line break included, so that a
        // repaired store stays within kMaxFileBytes.
        acceptedBytes_ = kHeader.size() + 1;
    } else if (overlong_) {
        ++unreadable_;
    } else if (!line_.empty() && line_[0] != '#') {
        readEntry(line_);
    }
    line_.clear();
    overlong_ = false;
    pending_ = false;
}

void Parser::readEntry(const std::string& line) {
    const size_t first = line.find(' ');
    const size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    // Exactly two spaces: "int a" and "int a 5 6" are both unreadable.
    if (second == std::string::npos || line.find(' ', second + 1) != std::string::npos ||
        acceptedBytes_ + line.size() + 1 > kMaxFileBytes) {
        ++unreadable_;
        return;
    }
    const std::string_view text(line);
    const std::string_view type = text.substr(0, first);
    const std::string key(text.substr(first + 1, second - first - 1));
    const std::string_view value = text.substr(second + 1);
    std::optional<Value> read;
    if (isValidKey(key) && type == "int") {
        if (auto number = parseInt(value)) read = Value{false, *number};
    } else if (isValidKey(key) && type == "bool" && (value == "true" || value == "false")) {
        read = Value{true, value == "true" ? 1 : 0};
    }
    if (!read) {
        ++unreadable_;
        return;
    }
    values_[key] = *read;
    acceptedBytes_ += line.size() + 1;
}

}  // namespace engine::store_format
