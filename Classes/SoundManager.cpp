/*
 * Puts two stored switches between the game and the audio engine. Calls that start or resume sound
 * check their switch first and do nothing while it is off, whereas pausing and stopping go
 * straight through. The setters change the switch, save it, and only then quieten or resume the
 * engine.
 */
#include "SoundManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/platform/KeyValueStore.h"

namespace {

constexpr const char* kMusicStateKey = "music_state";
constexpr const char* kSoundStateKey = "sound_state";

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

}  // namespace

SoundManager* SoundManager::getInstance() {
    // The constructor reads the key-value store, so the store must be usable by the time of the
    // first call.
    static SoundManager* instance = new SoundManager();
    return instance;
}

SoundManager::SoundManager() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // A key that was never written reads as false, so music and effects both start out on.
    musicOff_ = store->getBoolForKey(kMusicStateKey, false);
    soundOff_ = store->getBoolForKey(kSoundStateKey, false);
}

unsigned SoundManager::playSound(const std::string& file) { return playSound(file, false); }

unsigned SoundManager::playSound(const std::string& file, bool loop) {
    if (soundOff_) return 0;
    return audio()->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void SoundManager::pauseAllSound() { audio()->pauseAllEffects(); }

void SoundManager::resumeAllSound() {
    if (soundOff_) return;
    audio()->resumeAllEffects();
}

void SoundManager::stopAllSound() { audio()->stopAllEffects(); }

void SoundManager::playBackgroundMusic(const std::string& file, bool loop) {
    if (musicOff_) return;
    audio()->playBackgroundMusic(file, loop);
}

void SoundManager::pauseBackgroundMusic() { audio()->pauseBackgroundMusic(); }

void SoundManager::resumeBackgroundMusic() {
    if (musicOff_) return;
    audio()->resumeBackgroundMusic();
}

void SoundManager::stopBackgroundMusic() { audio()->stopBackgroundMusic(); }

bool SoundManager::isBackgroundMusicPlaying() const { return audio()->isBackgroundMusicPlaying(); }

void SoundManager::pauseAll() {
    pauseBackgroundMusic();
    pauseAllSound();
}

void SoundManager::resumeAll() {
    // Each call checks its own switch: with effects off and music on, only the music comes back.
    resumeAllSound();
    resumeBackgroundMusic();
}

void SoundManager::setSoundEnable(bool on) {
    soundOff_ = !on;
    saveSoundState();
    if (!on) stopAllSound();
}

void SoundManager::saveSoundState() {
    engine::KeyValueStore::getInstance()->setBoolForKey(kSoundStateKey, soundOff_);
}

bool SoundManager::setBackgroundMusicEnable(bool on) {
    musicOff_ = !on;
    saveBackgroundMusicState();
    if (on) {
        // musicOff_ is already false here; otherwise the check in resumeBackgroundMusic would
        // return at once.
        resumeBackgroundMusic();
        return isBackgroundMusicPlaying();
    }
    // Paused rather than stopped, so that switching on again has something to resume.
    if (isBackgroundMusicPlaying()) pauseBackgroundMusic();
    return false;
}

void SoundManager::saveBackgroundMusicState() {
    engine::KeyValueStore::getInstance()->setBoolForKey(kMusicStateKey, musicOff_);
}
