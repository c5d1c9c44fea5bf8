#pragma once
// The audio backend on a real sound device, through SDL_mixer: one music stream and a pool of
// effect channels. Decoded files are kept per full path, so a preloaded file starts at once and a
// file played twice is decoded once.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/render/SdlHandles.h"

namespace engine {

class SdlMixerAudio : public AudioEngine {
public:
    // Opens the default sound device, starting SDL's audio subsystem when it is not running (and
    // stopping it again with the backend); nullptr and one log line when there is no device.
    static std::unique_ptr<SdlMixerAudio> open();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

protected:
    void doPreloadMusic(const std::string& fullPath) override;
    void doPlayMusic(const std::string& fullPath, bool loop) override;
    void doPauseMusic() override;
    void doResumeMusic() override;
    void doStopMusic() override;
    bool doIsMusicPlaying() const override;
    void doPreloadEffect(const std::string& fullPath) override;
    unsigned doPlayEffect(const std::string& fullPath, bool loop, float pitch, float pan,
                          float gain) override;
    void doPauseAllEffects() override;
    void doResumeAllEffects() override;
    void doStopAllEffects() override;

private:
    explicit SdlMixerAudio(bool startedAudio) : startedAudio_(startedAudio) {}
    _Mix_Music* music(const std::string& fullPath);   // nullptr when it cannot be decoded
    Mix_Chunk* chunk(const std::string& fullPath);

    // A null handle: the file cannot be decoded. The destructor frees them before the device closes.
    std::map<std::string, MusicPtr> music_;
    std::map<std::string, ChunkPtr> chunks_;
    unsigned lastEffectId_ = 0;
    bool startedAudio_;   // open() started SDL's audio subsystem
};

}  // namespace engine
