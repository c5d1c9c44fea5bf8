#pragma once
// Test fixtures shared by the game's tests: a fresh key-value store file, a trace recorder, and a
// recording silent audio backend.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SilentAudio.h"
#include "engine/core/Trace.h"
#include "engine/platform/KeyValueStore.h"

namespace test_support {

// Points the store at a new, empty file for the life of the object; the file is deleted after.
class ScopedStoreFile {
public:
    ScopedStoreFile() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("strokelander-test-store-" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter++) + ".txt");
        std::filesystem::remove(path_);
        engine::KeyValueStore::getInstance()->setFilePath(path_.string());
    }
    ~ScopedStoreFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
        std::filesystem::remove(path_.string() + ".lock", ignored);
    }
    ScopedStoreFile(const ScopedStoreFile&) = delete;
    ScopedStoreFile& operator=(const ScopedStoreFile&) = delete;

    std::string path() const { return path_.string(); }
    // Reads the file again, as a new run would.
    void reload() const { engine::KeyValueStore::getInstance()->setFilePath(path_.string()); }

private:
    std::filesystem::path path_;
};

// Collects every trace line while alive.
class TraceRecorder {
public:
    TraceRecorder() {
        engine::trace::setSink([this](const std::string& line) { lines_.push_back(line); });
    }
    ~TraceRecorder() { engine::trace::setSink({}); }
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // The lines that start with the prefix ("host ", "music ", "effect "), in order.
    std::vector<std::string> withPrefix(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : lines_) {
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        }
        return found;
    }

private:
    std::vector<std::string> lines_;
};

// A silent backend that also keeps the pitch, pan and gain of the last effect played.
class RecordingAudio : public engine::SilentAudio {
public:
    float lastPitch = 0, lastPan = -1, lastGain = 0;

protected:
    unsigned doPlayEffect(const std::string& fullPath, bool loop, float pitch, float pan,
                          float gain) override {
        lastPitch = pitch;
        lastPan = pan;
        lastGain = gain;
        return SilentAudio::doPlayEffect(fullPath, loop, pitch, pan, gain);
    }
};

// Installs a new RecordingAudio as the engine's audio backend and gives access to it.
inline RecordingAudio& installRecordingAudio() {
    auto backend = std::make_unique<RecordingAudio>();
    RecordingAudio& ref = *backend;
    engine::AudioEngine::setInstance(std::move(backend));
    return ref;
}

}  // namespace test_support
