#pragma once
// Starts the real runner executable, as a person or CI would, and collects its exit code and what
// it printed on standard error.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace runner_test {

struct ProcessResult {
    int exitCode = -1;
    std::string errors;   // standard error
};

// `command` is a shell command line in which RUNNER stands for the runner executable; standard
// error is collected through `scratch`.
inline ProcessResult runShell(const std::string& command, const std::filesystem::path& scratch) {
    std::string line = command;
    for (size_t at = line.find("RUNNER"); at != std::string::npos; at = line.find("RUNNER", at)) {
        line.replace(at, 6, STROKELANDER_RUNNER);
    }
    const auto errors = scratch / "stderr.txt";
    const int status = std::system((line + " 2>" + errors.string() + " >/dev/null").c_str());
    ProcessResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream file(errors);
    std::ostringstream text;
    text << file.rdbuf();
    result.errors = text.str();
    return result;
}

}  // namespace runner_test
