#pragma once
// Text from outside (a script's token, an option's value) as the runner's error lines show it: in
// single quotes, every byte that is not printable ASCII written as \xNN (so that no control
// sequence reaches the terminal), and a long text cut, with its full length said.
#include <string>
#include <string_view>

namespace runner {

// Bytes shown before a long text is cut.
constexpr size_t kMaxQuotedBytes = 40;

std::string quoted(std::string_view text);

}  // namespace runner
