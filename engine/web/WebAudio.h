#pragma once
// The browser's audio backend: Web Audio, with the MP3s decoded by the browser. The voices live on
// the JavaScript side (engine/web/WebAudio.js, loaded before the game); this class only passes
// the engine's calls on. A file still decoding when it is played starts as soon as it is ready,
// unless it has been stopped or paused by then (paused, it starts from its beginning on resume).
#include "engine/audio/AudioEngine.h"

namespace engine {

class WebAudio : public AudioEngine {
protected:
    void doPreloadMusic(const std::string& fullPath) override;
    void doPlayMusic(const std::string& fullPath, bool loop) override;
    void doPauseMusic() override;
    void doResumeMusic() override;
    void doStopMusic() override;
    bool doIsMusicPlaying() const override;
    void doPreloadEffect(const std::string& fullPath) override;
    unsigned doPlayEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) override;
    void doPauseAllEffects() override;
    void doResumeAllEffects() override;
    void doStopAllEffects() override;
};

}  // namespace engine
