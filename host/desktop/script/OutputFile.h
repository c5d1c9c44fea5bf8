#pragma once
// A file the runner writes as it goes (the trace, a recording): each piece goes straight to the
// file with checked writes, so that a full disk or a failing device is an error that names the
// file rather than a file cut short and a run that reports success.
#include <memory>
#include <string>
#include <string_view>

namespace runner {

class OutputFile {
public:
    // Creates (or empties) the file; nullptr and `error` when it cannot. `what` names it in
    // errors ("the trace").
    static std::unique_ptr<OutputFile> create(const std::string& path, const std::string& what,
                                              std::string& error);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Nothing more is written after the first failure, which error() then tells.
    void write(std::string_view text);
    const std::string& error() const { return error_; }

private:
    OutputFile(int fd, std::string path, std::string what)
        : fd_(fd), path_(std::move(path)), what_(std::move(what)) {}
    int fd_;
    std::string path_;
    std::string what_;
    std::string error_;
};

}  // namespace runner
