/*
 * Gives a test an empty folder and a fresh trace, and puts the engine back afterwards. A derived
 * fixture calls this SetUp before its own work and this TearDown after it. Log switch and trace
 * sink belong to the engine, not to the fixture, so whatever TearDown left set would carry over
 * into the next test.
 */
#pragma once
// The fixture of the runner's own tests: trace lines go to a vector, the log stays off standard
// error, a per-test scratch folder, and the engine torn down after each test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Trace.h"

namespace runner_test {

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStandardError(false);
        engine::trace::setSink([this](const std::string& line) { trace.push_back(line); });
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name keep tests running side by side out of each other's
        // folders.
        scratch = std::filesystem::temp_directory_path() /
                  ("strokelander-runner-" + std::to_string(::getpid()) + "-" +
                   info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
    }

    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to go before the fixture does.
        engine::trace::setSink({});
        engine::Director::reset();
        engine::AutoreleasePool::getInstance().drain();
        engine::setLogToStandardError(true);
        std::filesystem::remove_all(scratch);
    }

    // A file that cannot be opened reads as an empty string, so readLines gives no lines for it.
    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream file(path);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    static std::vector<std::string> readLines(const std::filesystem::path& path) {
        std::istringstream text(readFile(path));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }

    std::vector<std::string> trace;
    std::filesystem::path scratch;
};

}  // namespace runner_test
