// The audio engine's public calls: the trace lines they write, the files they hand on, the silent
// backend's playing state, and the SDL_mixer backend on SDL's dummy sound device.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SdlMixerAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// One second of a 440 Hz tone, 16-bit mono PCM.
void writeToneWav(const fs::path& path) {
    // With as many samples as the rate, the tone lasts one second: 22050 samples of 2 bytes make
    // 44100 bytes of sound. The two helpers below copy a value's bytes as they lie in memory,
    // which gives the little-endian fields WAV requires on a little-endian machine.
    constexpr uint32_t rate = 22050, samples = rate;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF length leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and
    // 8 for the data chunk's header make 36, so this writes 36 + 44100 = 44136 for a file of 44144
    // bytes.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    // In order: the fmt chunk's length, PCM, one channel, samples a second, bytes a second (22050
    // * 2 = 44100), bytes per sample frame, bits per sample. They must agree with the data written
    // below.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) {
        // The peak of 8000 stays well inside the 16-bit range. The value goes through int16_t
        // first because converting a negative double straight to an unsigned type is undefined.
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate))));
    }
}

// Gives each test a sound folder of its own, holding one playable file and one that cannot be
// decoded, and a silent backend whose record of calls shows what the engine handed on.
class AudioEngineTest : public engine_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("strokelander-audio-" + std::to_string(::getpid()));
        fs::create_directories(root / "sounds");
        writeToneWav(root / "sounds" / "tone.wav");
        std::ofstream(root / "sounds" / "garbage.mp3") << "not a sound at all";
        files()->setResourceRoot(root.string());
        files()->setSearchPaths({"sounds"});
        auto backend = std::make_unique<engine::SilentAudio>();
        // The pointer is taken before the move, since the engine owns the backend from then on. A
        // test that sets another backend must not use it afterwards.
        silent = backend.get();
        engine::AudioEngine::setInstance(std::move(backend));
    }
    void TearDown() override {
        // Undone in reverse: the backend goes before the files it was given, and the base fixture
        // is torn down last.
        engine::AudioEngine::setInstance(nullptr);
        files()->setSearchPaths({});
        files()->setResourceRoot("");
        fs::remove_all(root);
        EngineTest::TearDown();
    }
    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
    std::string fullPath(const std::string& name) const {
        // Unlike canonical, weakly_canonical accepts a path whose file does not exist, which
        // late.wav needs, as its path is asked for before it is written.
        return fs::weakly_canonical(root / "sounds" / name).string();
    }
    std::vector<std::string> traceWithPrefix(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : trace) {
            // Searching backwards from position 0 can match only at the start of the line.
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        }
        return found;
    }

    fs::path root;
    engine::SilentAudio* silent = nullptr;
};

TEST_F(AudioEngineTest, EveryPublicCallIsTracedWithTheNameAsGiven) {
    audio()->preloadBackgroundMusic("tone.wav");
    audio()->playBackgroundMusic("tone.wav", true);
    audio()->pauseBackgroundMusic();
    audio()->resumeBackgroundMusic();
    audio()->stopBackgroundMusic();
    audio()->preloadEffect("tone.wav");
    audio()->playEffect("tone.wav", false, 1, 0, 1);
    audio()->pauseAllEffects();
    audio()->resumeAllEffects();
    audio()->stopAllEffects();

    const std::vector<std::string> expected = {
        "music preload tone.wav", "music play tone.wav", "music pause", "music resume",
        "music stop", "effect preload tone.wav", "effect play tone.wav", "effect pause-all",
        "effect resume-all", "effect stop-all"};
    // Music lines are gathered first, then effect lines, so the order is checked within each group
    // but not between the two.
    std::vector<std::string> sound = traceWithPrefix("music ");
    for (const std::string& line : traceWithPrefix("effect ")) sound.push_back(line);
    EXPECT_EQ(sound, expected);

    // The backend gets the file found through the search paths.
    const std::vector<std::string> handedOn(silent->getCalls().begin(), silent->getCalls().end());
    EXPECT_EQ(handedOn, (std::vector<std::string>{
                            "preloadMusic " + fullPath("tone.wav"),
                            "playMusic " + fullPath("tone.wav") + " loop", "pauseMusic",
                            "resumeMusic", "stopMusic", "preloadEffect " + fullPath("tone.wav"),
                            "playEffect " + fullPath("tone.wav"), "pauseAllEffects",
                            "resumeAllEffects", "stopAllEffects"}));
}

TEST_F(AudioEngineTest, MusicAskedForBeforeItsFileCamePlaysWhenItComesUnlessStoppedOrReplaced) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing: audio() is
        // static.
        void (*meanwhile)();
        std::vector<std::string> handedOnWhenItComes;
    };
    const std::string late = fullPath("late.wav");
    const std::vector<Case> cases = {
        {"nothing else", [] {}, {"playMusic " + late + " loop"}},
        {"paused meanwhile", [] { audio()->pauseBackgroundMusic(); }, {"playMusic " + late + " loop", "pauseMusic"}},
        {"paused and resumed", [] { audio()->pauseBackgroundMusic(); audio()->resumeBackgroundMusic(); },
         {"playMusic " + late + " loop"}},
        {"stopped", [] { audio()->stopBackgroundMusic(); }, {}},
        {"other music played", [] { audio()->playBackgroundMusic("tone.wav", false); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left the file in place. It has to be gone, and the names found so far
        // forgotten, for the music to be asked for too early again.
        fs::remove(root / "sounds" / "late.wav");
        files()->forgetResolvedNames();
        audio()->playBackgroundMusic("late.wav", true);
        c.meanwhile();
        writeToneWav(root / "sounds" / "late.wav");
        files()->forgetResolvedNames();
        // Only calls made from here on are compared, so a pause or stop handed on in the meantime
        // does not count.
        const auto before = static_cast<std::ptrdiff_t>(silent->getCalls().size());
        audio()->playMusicWhoseFileHasCome();
        audio()->playMusicWhoseFileHasCome();   // once only
        EXPECT_EQ(std::vector<std::string>(silent->getCalls().begin() + before, silent->getCalls().end()),
                  c.handedOnWhenItComes);
        // Ends whatever this case left playing or paused, so that the next one starts from stopped
        // music.
        audio()->stopBackgroundMusic();
    }
}

TEST_F(AudioEngineTest, SilentMusicStateFollowsPlayPauseResumeStop) {
    struct Step { void (*call)(); bool playing; };
    const std::vector<Step> steps = {
        {[] { audio()->resumeBackgroundMusic(); }, false},   // nothing to resume yet
        {[] { audio()->playBackgroundMusic("tone.wav", false); }, true},
        {[] { audio()->pauseBackgroundMusic(); }, false},
        {[] { audio()->resumeBackgroundMusic(); }, true},
        {[] { audio()->stopBackgroundMusic(); }, false},
        {[] { audio()->resumeBackgroundMusic(); }, false},  // a stopped piece stays stopped
        {[] { audio()->playBackgroundMusic("tone.wav", true); }, true},
    };
    // Each step starts from the state the one before left, so their order matters.
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].call();
        EXPECT_EQ(audio()->isBackgroundMusicPlaying(), steps[i].playing) << "step " << i;
    }
    EXPECT_EQ(silent->getCurrentMusic(), fullPath("tone.wav"));
    // The same file played twice gets two different ids.
    EXPECT_NE(audio()->playEffect("tone.wav", false, 1, 0, 1),
              audio()->playEffect("tone.wav", false, 1, 0, 1));
}

TEST_F(AudioEngineTest, AMissingFileIsTracedButPlaysNothing) {
    audio()->playBackgroundMusic("tone.wav", true);
    audio()->playBackgroundMusic("missing.mp3", true);
    EXPECT_TRUE(traceHas("music play missing.mp3"));
    // The music asked for is not there, and the old one does not go on in its place.
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // An id of 0 means that no effect was started.
    EXPECT_EQ(audio()->playEffect("missing.mp3", false, 1, 0, 1), 0u);
    audio()->preloadEffect("missing.mp3");
    audio()->preloadBackgroundMusic("../outside.mp3");
    // The whole record is searched, preloads included: neither name may have reached the backend
    // in any call.
    for (const std::string& call : silent->getCalls()) {
        EXPECT_EQ(call.find("missing"), std::string::npos) << call;
        EXPECT_EQ(call.find("outside"), std::string::npos) << call;
    }
}

TEST_F(AudioEngineTest, WithoutABackendSetTheEngineIsSilent) {
    engine::AudioEngine::setInstance(nullptr);
    ASSERT_NE(dynamic_cast<engine::SilentAudio*>(audio()), nullptr);
    audio()->playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, SdlMixerPlaysPausesAndStopsOnTheDummyDevice) {
    // Named here rather than left to the environment: the test must never reach a real device.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // The driver hint is read when the audio subsystem starts, so it has to be set before this.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    {
        auto mixer = engine::SdlMixerAudio::open();
        ASSERT_TRUE(mixer) << "no sound device, even the dummy one";
        engine::AudioEngine::setInstance(std::move(mixer));

        audio()->preloadBackgroundMusic("tone.wav");
        audio()->playBackgroundMusic("tone.wav", true);
        EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
        audio()->pauseBackgroundMusic();
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
        audio()->resumeBackgroundMusic();
        EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
        audio()->stopBackgroundMusic();
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
        // Stopping keeps the decoded file: it plays again at once.
        audio()->playBackgroundMusic("tone.wav", false);
        EXPECT_TRUE(audio()->isBackgroundMusicPlaying());

        // Values outside the usual range must still start an effect with an id of its own, not
        // make the call fail.
        const unsigned first = audio()->playEffect("tone.wav", false, 1.5f, -1, 0.5f);
        const unsigned second = audio()->playEffect("tone.wav", true, 1, 2, NAN);   // clamped
        EXPECT_NE(first, 0u);
        EXPECT_NE(second, 0u);
        EXPECT_NE(first, second);
        audio()->pauseAllEffects();
        audio()->resumeAllEffects();
        audio()->stopAllEffects();

        // A file that is not a sound plays nothing, however often it is asked for.
        EXPECT_EQ(audio()->playEffect("garbage.mp3", false, 1, 0, 1), 0u);
        EXPECT_EQ(audio()->playEffect("garbage.mp3", false, 1, 0, 1), 0u);
        // The tone started above is still the current music; asking for a file that cannot be
        // decoded ends it too.
        audio()->playBackgroundMusic("garbage.mp3", true);
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
        // The mixer has to be gone before the audio subsystem it plays through is shut down below.
        engine::AudioEngine::setInstance(nullptr);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
