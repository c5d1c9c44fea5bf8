#pragma once
// The one way the game plays music and effects. Two switches, effects off and music off, are read
// from the store when the manager is created, saved at once on every change ("sound_state",
// "music_state": true means off) and honoured by every later call.
#include <string>

// Every sound file of the game, found through the search paths.
namespace SoundFile {
inline constexpr const char* TitleMusic = "BGM_Title.mp3";
inline constexpr const char* InGameMusic = "BGM_InGame.mp3";
inline constexpr const char* ResultMusic = "BGM_Result.mp3";
inline constexpr const char* Enter = "SE_Enter.mp3";     // buttons
inline constexpr const char* Kira = "SE_Kira.mp3";       // a segment traced
inline constexpr const char* Back = "SE_Back.mp3";       // undo and restart
inline constexpr const char* Jump = "SE_Jump.mp3";       // preloaded, never played
inline constexpr const char* Coin = "SE_Coin.mp3";       // preloaded, never played
inline constexpr const char* ClearJingle = "Jingle_Clear.mp3";   // preloaded, never played
}  // namespace SoundFile

class SoundManager {
public:
    static SoundManager* getInstance();   // created on first use, never destroyed
    virtual ~SoundManager() = default;

    bool isSoundEnable() const { return !soundOff_; }
    bool isBackgroundMusicEnable() const { return !musicOff_; }

    // The engine's identifier of the playing effect; 0 (and silence) while effects are off.
    unsigned playSound(const std::string& file);
    unsigned playSound(const std::string& file, bool loop);
    void pauseAllSound();
    void resumeAllSound();    // only while effects are on
    void stopAllSound();

    void playBackgroundMusic(const std::string& file, bool loop);   // only while music is on
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();   // only while music is on
    void stopBackgroundMusic();     // keeps the loaded file
    bool isBackgroundMusicPlaying() const;

    void pauseAll();
    void resumeAll();

    void setSoundEnable(bool on);                 // switching off also stops every effect
    void saveSoundState();
    // Switching on resumes the music and answers whether it is now playing; switching off pauses
    // it and answers false.
    bool setBackgroundMusicEnable(bool on);
    void saveBackgroundMusicState();

protected:
    SoundManager();   // reads both switches; tests make fresh instances to read a store again

private:
    bool musicOff_ = false;
    bool soundOff_ = false;
};
