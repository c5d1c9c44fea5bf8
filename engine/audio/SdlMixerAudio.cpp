#include "engine/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "SdlMixerAudio";
constexpr int kSampleRate = 44100;
constexpr int kChunkSize = 1024;
constexpr int kEffectChannels = 16;

// Callers' numbers are clamped into range; one that is not a number at all counts as `fallback`.
float clampedOr(float value, float low, float high, float fallback) {
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

Uint8 toByte(float unit) { return static_cast<Uint8>(std::lround(unit * 255)); }

// While SDL looks for a sound device, ALSA and the sound servers print their own complaints to
// standard error, eight lines and more on a machine without one. Standard error is closed to them
// for that moment; the one line that matters is logged after.
class QuietStandardError {
public:
    QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0) ::dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) ::close(nowhere);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open() {
    const bool startAudio = SDL_WasInit(SDL_INIT_AUDIO) == 0;
    std::string failure;
    {
        QuietStandardError quiet;
        if (startAudio && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
        } else {
            Mix_Init(MIX_INIT_MP3);
            if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
                failure = Mix_GetError();
                Mix_Quit();
                if (startAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
    }
    if (!failure.empty()) {
        ENGINE_LOG_WARN(kTag, "no sound device (%s): the game plays silent", failure.c_str());
        return nullptr;
    }
    Mix_AllocateChannels(kEffectChannels);
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio(startAudio));
}

SdlMixerAudio::~SdlMixerAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Decoded sounds go while the device and the decoders that SDL_mixer loaded are still there.
    chunks_.clear();
    music_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A file that cannot be decoded is remembered as such, so that it is logged once, not on every play.
Mix_Music* SdlMixerAudio::music(const std::string& fullPath) {
    auto found = music_.find(fullPath);
    if (found != music_.end()) return found->second.get();
    MusicPtr decoded(Mix_LoadMUS(fullPath.c_str()));
    if (!decoded) ENGINE_LOG_ERROR(kTag, "cannot decode %s: %s", fullPath.c_str(), Mix_GetError());
    return (music_[fullPath] = std::move(decoded)).get();
}

Mix_Chunk* SdlMixerAudio::chunk(const std::string& fullPath) {
    auto found = chunks_.find(fullPath);
    if (found != chunks_.end()) return found->second.get();
    ChunkPtr decoded(Mix_LoadWAV(fullPath.c_str()));
    if (!decoded) ENGINE_LOG_ERROR(kTag, "cannot decode %s: %s", fullPath.c_str(), Mix_GetError());
    return (chunks_[fullPath] = std::move(decoded)).get();
}

void SdlMixerAudio::doPreloadMusic(const std::string& fullPath) { music(fullPath); }

void SdlMixerAudio::doPlayMusic(const std::string& fullPath, bool loop) {
    Mix_HaltMusic();
    Mix_Music* decoded = music(fullPath);
    if (decoded && Mix_PlayMusic(decoded, loop ? -1 : 0) != 0) {
        ENGINE_LOG_ERROR(kTag, "cannot play %s: %s", fullPath.c_str(), Mix_GetError());
    }
}

void SdlMixerAudio::doPauseMusic() { Mix_PauseMusic(); }
void SdlMixerAudio::doResumeMusic() { Mix_ResumeMusic(); }
void SdlMixerAudio::doStopMusic() { Mix_HaltMusic(); }

bool SdlMixerAudio::doIsMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SdlMixerAudio::doPreloadEffect(const std::string& fullPath) { chunk(fullPath); }

// The pitch is not supported by SDL_mixer and is ignored.
unsigned SdlMixerAudio::doPlayEffect(const std::string& fullPath, bool loop, float pitch, float pan,
                                     float gain) {
    Mix_Chunk* decoded = chunk(fullPath);
    if (!decoded) return 0;
    const int channel = Mix_PlayChannel(-1, decoded, loop ? -1 : 0);
    if (channel < 0) {
        ENGINE_LOG_DEBUG(kTag, "no free channel for %s", fullPath.c_str());
        return 0;
    }
    // pan -1 is all left, +1 all right; the far side fades as the sound moves away from it.
    const float balance = clampedOr(pan, -1.0f, 1.0f, 0.0f);
    Mix_SetPanning(channel, toByte(std::min(1.0f, 1.0f - balance)),
                   toByte(std::min(1.0f, 1.0f + balance)));
    const float volume = clampedOr(gain, 0.0f, 1.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    return ++lastEffectId_;
}

void SdlMixerAudio::doPauseAllEffects() { Mix_Pause(-1); }
void SdlMixerAudio::doResumeAllEffects() { Mix_Resume(-1); }
void SdlMixerAudio::doStopAllEffects() { Mix_HaltChannel(-1); }

}  // namespace engine
