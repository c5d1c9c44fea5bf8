/*
 * Checks how the sound manager turns its two on/off switches into audio requests and stored
 * values. A test makes a manager of its own over a scoped store file and a recording audio engine,
 * calls it, and compares the traced lines in order. The store keeps the off state: true under
 * sound_state or music_state means silent. A switch preset through the store therefore has to be
 * written before the manager is made, because later writes do not reach it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "support/GameTestEnvironment.h"

namespace {

using Lines = std::vector<std::string>;
using test_support::RecordingAudio;
using test_support::ScopedStoreFile;
using test_support::TraceRecorder;

// A manager made now, reading the switches from the store as the first getInstance() of a run does.
class FreshSoundManager : public SoundManager {};

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

// Keeps the lines that start with "music " or "effect ", in their traced order; rfind with
// position 0 can match only at the start. Store writes share the same trace, so "store sound_state
// true" followed by "effect stop-all" comes back as just "effect stop-all".
Lines soundLines(const TraceRecorder& trace) {
    Lines lines;
    for (const std::string& line : trace.lines()) {
        if (line.rfind("music ", 0) == 0 || line.rfind("effect ", 0) == 0) lines.push_back(line);
    }
    return lines;
}

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setResourceRoot(STROKELANDER_RESOURCES);
        engine::FileUtils::getInstance()->setSearchPaths({"sounds"});
    }
    // Members are constructed before SetUp runs and in this order, so the store file is in place
    // before the recording audio is installed, and both exist before a test body makes its
    // manager.
    ScopedStoreFile file;
    RecordingAudio& audio = test_support::installRecordingAudio();
};

TEST_F(SoundManagerTest, FirstRunHasBothSwitchesOnAndPlaysAtUnitPitchAndGain) {
    FreshSoundManager sound;
    EXPECT_TRUE(sound.isSoundEnable());
    EXPECT_TRUE(sound.isBackgroundMusicEnable());

    TraceRecorder trace;
    // A played effect gives a non-zero id. Zero is the answer of a manager whose effects are
    // switched off.
    EXPECT_NE(sound.playSound("SE_Enter.mp3"), 0u);
    EXPECT_FLOAT_EQ(audio.lastPitch, 1.0f);
    EXPECT_FLOAT_EQ(audio.lastPan, 0.0f);
    EXPECT_FLOAT_EQ(audio.lastGain, 1.0f);
    sound.playBackgroundMusic("BGM_Title.mp3", true);
    EXPECT_EQ(soundLines(trace), (Lines{"effect play SE_Enter.mp3", "music play BGM_Title.mp3"}));
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, SwitchesAreReadOnceAtCreation) {
    store()->setBoolForKey("sound_state", true);
    FreshSoundManager sound;
    // Later store changes by anyone else do not reach the manager.
    store()->setBoolForKey("sound_state", false);
    // Both values now contradict what the manager read: the store says effects on and music off,
    // while the manager still has effects off and music on. Had it read the store again, the
    // expectations below would come out reversed.
    store()->setBoolForKey("music_state", true);

    TraceRecorder trace;
    EXPECT_FALSE(sound.isSoundEnable());
    EXPECT_TRUE(sound.isBackgroundMusicEnable());
    EXPECT_EQ(sound.playSound("SE_Enter.mp3"), 0u);
    EXPECT_EQ(sound.playSound("SE_Kira.mp3", true), 0u);
    sound.playBackgroundMusic("BGM_InGame.mp3", true);
    EXPECT_EQ(soundLines(trace), (Lines{"music play BGM_InGame.mp3"}));
}

// The two flags are the raw stored values, so true means that the switch is off.
struct SwitchCase {
    bool soundOff;
    bool musicOff;
    Lines resumeLines;   // what resumeAll asks of the audio engine after pauseAll
};

TEST_F(SoundManagerTest, ResumeAllAfterPauseAllResumesOnlyWhatTheSwitchesAllow) {
    const SwitchCase cases[] = {
        {false, false, {"effect resume-all", "music resume"}},
        {true, false, {"music resume"}},
        {false, true, {"effect resume-all"}},
        {true, true, {}},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound off " << c.soundOff << ", music off " << c.musicOff);
        store()->setBoolForKey("sound_state", c.soundOff);
        store()->setBoolForKey("music_state", c.musicOff);
        // Made inside the loop and after the two store writes, since a manager reads its switches
        // only once.
        FreshSoundManager sound;
        // Played before the recorder exists, so this request stays out of the compared lines. With
        // music off it plays nothing, yet pauseAll still asks for the music pause.
        sound.playBackgroundMusic("BGM_InGame.mp3", true);

        TraceRecorder trace;
        sound.pauseAll();   // pausing ignores the switches
        EXPECT_EQ(soundLines(trace), (Lines{"music pause", "effect pause-all"}));
        trace.clear();
        sound.resumeAll();
        EXPECT_EQ(soundLines(trace), c.resumeLines);
    }
}

TEST_F(SoundManagerTest, SwitchingOffSavesStopsEffectsAndPausesPlayingMusic) {
    FreshSoundManager sound;
    sound.playBackgroundMusic("BGM_Title.mp3", true);

    TraceRecorder trace;
    sound.setSoundEnable(false);
    // The result tells whether the call set music playing again. It is false when switching off,
    // and also false when switching on after a stop.
    EXPECT_FALSE(sound.setBackgroundMusicEnable(false));
    EXPECT_EQ(soundLines(trace), (Lines{"effect stop-all", "music pause"}));
    EXPECT_EQ(trace.withPrefix("store "), (Lines{"store sound_state true", "store music_state true"}));
    EXPECT_FALSE(sound.isSoundEnable());
    EXPECT_FALSE(sound.isBackgroundMusicEnable());

    // Music that is not playing is not paused again.
    trace.clear();
    sound.stopBackgroundMusic();
    EXPECT_FALSE(sound.setBackgroundMusicEnable(false));
    EXPECT_EQ(soundLines(trace), (Lines{"music stop"}));
}

TEST_F(SoundManagerTest, TheTitleSwitchTurnsBothOffThenOnAndTheMusicStartsAgain) {
    FreshSoundManager sound;
    sound.playBackgroundMusic("BGM_Title.mp3", true);
    TraceRecorder trace;

    sound.setSoundEnable(false);
    sound.setBackgroundMusicEnable(false);
    sound.stopBackgroundMusic();
    sound.resumeBackgroundMusic();   // silent while off
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());

    trace.clear();
    // Switching effects on writes the store but asks nothing of the audio engine, so the first
    // sound line expected below comes from the music switch.
    sound.setSoundEnable(true);
    // The music was stopped, so resuming finds nothing to play.
    EXPECT_FALSE(sound.setBackgroundMusicEnable(true));
    sound.playBackgroundMusic("BGM_Title.mp3", true);
    EXPECT_EQ(soundLines(trace), (Lines{"music resume", "music play BGM_Title.mp3"}));
    EXPECT_EQ(trace.withPrefix("store "),
              (Lines{"store sound_state false", "store music_state false"}));
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, SwitchingMusicOnResumesPausedMusicAndReportsIt) {
    FreshSoundManager sound;
    sound.playBackgroundMusic("BGM_InGame.mp3", true);
    sound.pauseBackgroundMusic();
    // The switch is already on here. Setting it again still resumes the paused music, so the call
    // is not skipped for an unchanged value.
    EXPECT_TRUE(sound.setBackgroundMusicEnable(true));
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, SwitchesSurviveARestart) {
    {
        FreshSoundManager sound;
        sound.setSoundEnable(false);
        sound.setBackgroundMusicEnable(false);
    }
    // The reload stands between the two managers, so the second can only learn the switches from
    // what the first one saved.
    file.reload();
    FreshSoundManager nextRun;
    EXPECT_FALSE(nextRun.isSoundEnable());
    EXPECT_FALSE(nextRun.isBackgroundMusicEnable());
    TraceRecorder trace;
    nextRun.playBackgroundMusic("BGM_Title.mp3", true);
    EXPECT_EQ(nextRun.playSound("SE_Enter.mp3"), 0u);
    EXPECT_TRUE(soundLines(trace).empty());
}

}  // namespace
