#pragma once
// One music channel and any number of effects. The public calls write a trace line
// ("music play BGM_Title.mp3", "effect play SE_Kira.mp3", "effect pause-all", ...) and then hand the
// call to the backend: SDL_mixer when a sound device is wanted, the silent backend otherwise (it
// only records). Files are found through the search paths; a missing file plays nothing.
#include <memory>
#include <string>

namespace engine {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    static AudioEngine* getInstance();                       // the silent backend until one is set
    static void setInstance(std::unique_ptr<AudioEngine> backend);   // nullptr: silent again

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();          // keeps the loaded file
    bool isBackgroundMusicPlaying() const;
    // For a host whose files come after the launch (a browser): the music last asked for, if its
    // file was missing then and nothing has stopped or replaced it since, plays now, paused if it was
    // paused meanwhile.
    void playMusicWhoseFileHasCome();

    void preloadEffect(const std::string& file);
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

protected:
    virtual void doPreloadMusic(const std::string& fullPath) = 0;
    virtual void doPlayMusic(const std::string& fullPath, bool loop) = 0;
    virtual void doPauseMusic() = 0;
    virtual void doResumeMusic() = 0;
    virtual void doStopMusic() = 0;
    virtual bool doIsMusicPlaying() const = 0;
    virtual void doPreloadEffect(const std::string& fullPath) = 0;
    virtual unsigned doPlayEffect(const std::string& fullPath, bool loop, float pitch, float pan,
                                  float gain) = 0;
    virtual void doPauseAllEffects() = 0;
    virtual void doResumeAllEffects() = 0;
    virtual void doStopAllEffects() = 0;

private:
    struct MissingMusic {
        std::string file;   // empty: none waits
        bool loop = false;
        bool paused = false;
    };
    MissingMusic missingMusic_;
};

}  // namespace engine
