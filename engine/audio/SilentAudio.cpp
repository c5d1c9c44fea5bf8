/*
 * Commands go into a bounded log and move a small music state machine, with no sound behind it.
 * Play leads to Playing from any state, pause and resume only swap Playing and Paused, and stop
 * leads to Stopped.
 */
#include "engine/audio/SilentAudio.h"

#include <utility>

namespace engine {

void SilentAudio::record(std::string call) {
    // Dropping the oldest entry before the push keeps the limit exact: call 4097 pushes out call
    // 1.
    if (calls_.size() == kMaxRecordedCalls) calls_.pop_front();
    calls_.push_back(std::move(call));
}

void SilentAudio::doPreloadMusic(const std::string& fullPath) {
    record("preloadMusic " + fullPath);
}

void SilentAudio::doPlayMusic(const std::string& fullPath, bool loop) {
    record("playMusic " + fullPath + (loop ? " loop" : ""));
    currentMusic_ = fullPath;
    musicState_ = MusicState::Playing;
}

void SilentAudio::doPauseMusic() {
    record("pauseMusic");
    // Pausing stopped music is recorded but changes nothing, so a later resume cannot start it.
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void SilentAudio::doResumeMusic() {
    record("resumeMusic");
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

void SilentAudio::doStopMusic() {
    record("stopMusic");
    musicState_ = MusicState::Stopped;
}

void SilentAudio::doPreloadEffect(const std::string& fullPath) {
    record("preloadEffect " + fullPath);
}

unsigned SilentAudio::doPlayEffect(const std::string& fullPath, bool loop, float pitch, float pan,
                                   float gain) {
    record("playEffect " + fullPath + (loop ? " loop" : ""));
    return ++lastEffectId_;
}

void SilentAudio::doPauseAllEffects() { record("pauseAllEffects"); }
void SilentAudio::doResumeAllEffects() { record("resumeAllEffects"); }
void SilentAudio::doStopAllEffects() { record("stopAllEffects"); }

}  // namespace engine
