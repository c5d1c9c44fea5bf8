/*
 * Starts the opener as a child process for each address and collects its result later. open adds
 * the child to `running_`; takeFailures has to be called from time to time, since it is what reaps
 * the ended children and reports the failed ones.
 */
#include "BrowserLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace runner {

namespace {

constexpr const char* kLogTag = "BrowserLauncher";
constexpr const char* kOpener = "xdg-open";

}  // namespace

bool BrowserLauncher::open(const std::string& url) {
    posix_spawn_file_actions_t silenced;
    posix_spawn_file_actions_init(&silenced);
    // Standard input reads from /dev/null, and output and errors are written to it.
    for (int descriptor : {0, 1, 2}) {
        posix_spawn_file_actions_addopen(&silenced, descriptor, "/dev/null",
                                         descriptor == 0 ? O_RDONLY : O_WRONLY, 0);
    }
    // The argument array wants writable char pointers, so both strings are copied into locals that
    // outlive the call.
    std::string opener = kOpener;
    std::string address = url;
    char* arguments[] = {opener.data(), address.data(), nullptr};
    pid_t child = 0;
    // glibc's posix_spawnp reports an opener missing from PATH as the call's own error.
    const int error = posix_spawnp(&child, kOpener, &silenced, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&silenced);
    // posix_spawnp returns the error number itself, so strerror is given that and not errno.
    if (error != 0) {
        engine::logPrint(engine::LogPriority::Warn, kLogTag, "cannot start %s: %s", kOpener,
                         std::strerror(error));
        return false;
    }
    running_.emplace_back(child, url);
    return true;
}

std::vector<std::string> BrowserLauncher::takeFailures() {
    std::vector<std::string> failed;
    for (auto it = running_.begin(); it != running_.end();) {
        int status = 0;
        // With WNOHANG, 0 means that the child is still running; it stays in the list for the next
        // call.
        if (waitpid(it->first, &status, WNOHANG) == 0) {
            ++it;
            continue;
        }
        // Death by a signal counts as a failure just as a non-zero exit code does.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            engine::logPrint(engine::LogPriority::Warn, kLogTag, "%s could not open %s", kOpener,
                             it->second.c_str());
            failed.push_back(it->second);
        }
        it = running_.erase(it);
    }
    return failed;
}

}  // namespace runner
