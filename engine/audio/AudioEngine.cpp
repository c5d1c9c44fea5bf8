/*
 * Turns requests for music and effects by file name into backend calls on full paths, with one
 * installed backend shared by the whole process. A name that resolves to nothing never reaches the
 * backend's play or preload hooks. Music whose file was missing is remembered in missingMusic_,
 * follows later pauses and resumes, and starts on a retry once the file is found.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SilentAudio.h"
#include "engine/core/Trace.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

std::unique_ptr<AudioEngine>& installedBackend() {
    static std::unique_ptr<AudioEngine> backend;
    return backend;
}

// "" when the file is found nowhere (FileUtils logs it).
std::string resolve(const std::string& file) {
    return FileUtils::getInstance()->fullPathForFilename(file);
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    auto& backend = installedBackend();
    if (!backend) backend = std::make_unique<SilentAudio>();
    return backend.get();
}

// The previous backend is destroyed here: pointers got earlier from getInstance dangle, and a
// waiting music request is lost with the object that stores it.
void AudioEngine::setInstance(std::unique_ptr<AudioEngine> backend) {
    installedBackend() = std::move(backend);
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    trace::emit("music preload " + file);
    if (const std::string path = resolve(file); !path.empty()) doPreloadMusic(path);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    trace::emit("music play " + file);
    const std::string path = resolve(file);
    // Written for a found file too: the empty name cancels an older waiting request. If a.mp3 was
    // missing and b.mp3 then plays, a later retry starts nothing.
    missingMusic_ = MissingMusic{path.empty() ? file : "", loop};
    if (path.empty()) {
        // The caller asked for other music: the old one must not go on in its place.
        doStopMusic();
        return;
    }
    doPlayMusic(path, loop);
}

// While the file is still missing the request stays untouched, so this can be called repeatedly.
void AudioEngine::playMusicWhoseFileHasCome() {
    if (missingMusic_.file.empty()) return;
    const std::string path = resolve(missingMusic_.file);
    if (path.empty()) return;
    doPlayMusic(path, missingMusic_.loop);
    // The pause must follow the play, which would otherwise leave the music running.
    if (missingMusic_.paused) doPauseMusic();
    missingMusic_ = {};
}

void AudioEngine::pauseBackgroundMusic() {
    trace::emit("music pause");
    missingMusic_.paused = true;
    doPauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    trace::emit("music resume");
    missingMusic_.paused = false;
    doResumeMusic();
}

void AudioEngine::stopBackgroundMusic() {
    trace::emit("music stop");
    missingMusic_ = {};
    doStopMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const { return doIsMusicPlaying(); }

void AudioEngine::preloadEffect(const std::string& file) {
    trace::emit("effect preload " + file);
    if (const std::string path = resolve(file); !path.empty()) doPreloadEffect(path);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    trace::emit("effect play " + file);
    const std::string path = resolve(file);
    // 0 tells the caller that no effect was started.
    if (path.empty()) return 0;
    return doPlayEffect(path, loop, pitch, pan, gain);
}

void AudioEngine::pauseAllEffects() {
    trace::emit("effect pause-all");
    doPauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    trace::emit("effect resume-all");
    doResumeAllEffects();
}

void AudioEngine::stopAllEffects() {
    trace::emit("effect stop-all");
    doStopAllEffects();
}

}  // namespace engine
