#pragma once
// The audio backend with no device: used headless and in tests. It plays nothing but keeps the
// state a player would have (is the music playing, paused or stopped), so that game code reading it
// behaves as it would with sound, and it records every call it receives.
#include <cstddef>
#include <deque>
#include <string>

#include "engine/audio/AudioEngine.h"

namespace engine {

class SilentAudio : public AudioEngine {
public:
    // The most recent calls, one entry each, with the full path where the call names a file:
    // "playMusic /res/sounds/BGM_Title.mp3 loop", "playEffect /res/sounds/SE_Kira.mp3", "stopMusic".
    // Only the latest ones are kept, so that a long session does not grow without end.
    static constexpr size_t kMaxRecordedCalls = 4096;
    const std::deque<std::string>& getCalls() const { return calls_; }
    const std::string& getCurrentMusic() const { return currentMusic_; }

protected:
    void doPreloadMusic(const std::string& fullPath) override;
    void doPlayMusic(const std::string& fullPath, bool loop) override;
    void doPauseMusic() override;
    void doResumeMusic() override;
    void doStopMusic() override;
    bool doIsMusicPlaying() const override { return musicState_ == MusicState::Playing; }
    void doPreloadEffect(const std::string& fullPath) override;
    unsigned doPlayEffect(const std::string& fullPath, bool loop, float pitch, float pan,
                          float gain) override;
    void doPauseAllEffects() override;
    void doResumeAllEffects() override;
    void doStopAllEffects() override;

private:
    enum class MusicState { Stopped, Playing, Paused };
    void record(std::string call);
    std::deque<std::string> calls_;
    std::string currentMusic_;
    MusicState musicState_ = MusicState::Stopped;
    unsigned lastEffectId_ = 0;
};

}  // namespace engine
