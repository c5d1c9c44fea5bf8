#pragma once
// Checked writes. A full disk or a failing device shows up as a short write or an error from
// write() or close(); both are reported, so that nothing claims to have saved what it did not.
#include <string>
#include <string_view>

namespace engine {

// Writes all of `data` to the open descriptor, going on after interruptions and partial writes.
// False (errno set) when the descriptor takes no more.
bool writeAll(int fd, std::string_view data);

// Creates or truncates the file and writes `data` into it. False, with `error` naming the file and
// the reason, when any byte does not reach it; the file cut short is then removed.
bool writeWholeFile(const std::string& path, std::string_view data, std::string& error);

}  // namespace engine
