/*
 * Carries the engine's audio calls over to the page's audio object. The class's overrides hand a
 * path or a fixed operation word to a small EM_JS function, which turns the C string into a
 * JavaScript one and calls Module["webAudio"]. That object must therefore be in place before the
 * first call. No playback state is kept on this side, so whether music is playing is asked of the
 * page each time.
 */
#include "engine/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

EM_JS(void, webAudioPreload, (const char* path), { Module["webAudio"].load(UTF8ToString(path)); });
EM_JS(void, webAudioPlayMusic, (const char* path, int loop), {
    Module["webAudio"].playMusic(UTF8ToString(path), loop !== 0);
});
EM_JS(void, webAudioMusic, (const char* operation), { Module["webAudio"].music(UTF8ToString(operation)); });
EM_JS(int, webAudioIsMusicPlaying, (), { return Module["webAudio"].isMusicPlaying() ? 1 : 0; });
EM_JS(unsigned, webAudioPlayEffect, (const char* path, int loop, float pitch, float pan, float gain), {
    return Module["webAudio"].playEffect(UTF8ToString(path), loop !== 0, pitch, pan, gain);
});
EM_JS(void, webAudioEffects, (const char* operation), { Module["webAudio"].effects(UTF8ToString(operation)); });

// Callers' numbers are clamped into range; one that is not a number at all counts as `fallback`.
float clampedOr(float value, float low, float high, float fallback) {
    // The finite test comes first because std::clamp would let a NaN through. Infinity takes the
    // fallback too, so an infinite pitch plays at 1 and not at 4.
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

}  // namespace

void WebAudio::doPreloadMusic(const std::string& fullPath) { webAudioPreload(fullPath.c_str()); }
void WebAudio::doPlayMusic(const std::string& fullPath, bool loop) { webAudioPlayMusic(fullPath.c_str(), loop); }
void WebAudio::doPauseMusic() { webAudioMusic("pause"); }
void WebAudio::doResumeMusic() { webAudioMusic("resume"); }
void WebAudio::doStopMusic() { webAudioMusic("stop"); }
bool WebAudio::doIsMusicPlaying() const { return webAudioIsMusicPlaying() != 0; }
void WebAudio::doPreloadEffect(const std::string& fullPath) { webAudioPreload(fullPath.c_str()); }

unsigned WebAudio::doPlayEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) {
    // A pitch of 8 goes out as 4, a pan of -3 as -1, and a NaN gain as 1.
    return webAudioPlayEffect(fullPath.c_str(), loop, clampedOr(pitch, 0.25f, 4, 1), clampedOr(pan, -1, 1, 0),
                              clampedOr(gain, 0, 1, 1));
}

void WebAudio::doPauseAllEffects() { webAudioEffects("pause"); }
void WebAudio::doResumeAllEffects() { webAudioEffects("resume"); }
void WebAudio::doStopAllEffects() { webAudioEffects("stop"); }

}  // namespace engine
