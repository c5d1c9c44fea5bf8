/*
 * Opens the title screen with a clock that the tests set, taps its buttons, sends keys, and
 * compares the recorded trace of calls, the nodes and their places with what is expected. Nodes
 * are found by the tags that TitleLayer publishes. The title takes the best score, the sound
 * switches and the clock into account as it opens, so a test sets these first and opens the title
 * afterwards; opening through the fixture's helper also empties the trace, which leaves only later
 * calls to compare. A second fixture does the same in a sideways window, where buttons and icons
 * are arranged differently. The last test needs no title and checks the release date under several
 * time zones.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "CommonFunction.h"
#include "HelpLayer.h"
#include "PrivateUserDefault.h"
#include "SelectStageLayer.h"
#include "TitleLayer.h"
#include "engine/event/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "support/FrontScreenFixture.h"

namespace {

using Lines = std::vector<std::string>;
using test_support::ClockedTitleLayer;

// The window is upright here. The lookups go through title_, which is null until a title has been
// opened, so no test may use them before that.
class TitleLayerTest : public test_support::FrontScreenFixture {
protected:
    engine::Node* child(int tag) { return title_->getChildByTag(tag); }
    // Gives null when the menu is absent as well as when the entry is absent or no menu item, so a
    // test can assert on the one result.
    engine::MenuItem* item(int menuTag, int itemTag) {
        engine::Node* menu = child(menuTag);
        return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByTag(itemTag)) : nullptr;
    }
    // Looked up anew on each call, so after a second open() it is the new title's switch and not
    // one kept from the title before.
    engine::MenuItemToggle* soundSwitch() {
        return dynamic_cast<engine::MenuItemToggle*>(item(TitleLayer::kIconMenuTag, TitleLayer::kSoundSwitchTag));
    }
    // Opening writes lines of its own, such as the scene and the title music. Clearing them here
    // lets a test compare requests() with the calls of its tap alone.
    void open() {
        title_ = openTitle();
        trace_.clear();
    }
    static void releaseKey(engine::KeyCode key) {
        events()->dispatchKey(key, true);
        events()->dispatchKey(key, false);
    }

    ClockedTitleLayer* title_ = nullptr;
};

TEST_F(TitleLayerTest, FirstRunShowsNoBestScoreAndTheNewMark) {
    // Uses openTitle() and not open(), because the lines written during the opening are what is
    // compared here and open() would wipe them.
    title_ = openTitle();
    EXPECT_EQ(title_->getBestLabel()->getString(), "");
    EXPECT_EQ(requests(), (Lines{"scene test_support::ClockedTitleLayer", "host onSceneEnter 1",
                                 "music play BGM_Title.mp3"}));

    engine::Node* mark = child(TitleLayer::kNewMarkTag);
    ASSERT_NE(mark, nullptr);
    // The tag doubles as the z order, so changing the tag's value also changes what the mark is
    // drawn over.
    EXPECT_EQ(mark->getLocalZOrder(), TitleLayer::kNewMarkTag);
    // The mark's centre sits on the maker's-apps button's top edge, a quarter of its own width
    // (20 points) left of the button's right edge.
    engine::Node* makerApps = item(TitleLayer::kLowerButtonMenuTag, TitleLayer::kMakerAppsButtonTag);
    ASSERT_NE(makerApps, nullptr);
    // This box is in the coordinates of the button's menu, while the mark is a child of the title;
    // adding the menu's position brings both into the same coordinates.
    const engine::Rect button = makerApps->getBoundingBox();
    const engine::Vec2 menu = child(TitleLayer::kLowerButtonMenuTag)->getPosition();
    EXPECT_FLOAT_EQ(mark->getPositionX(), menu.x + button.getMaxX() - 5.0f);
    EXPECT_FLOAT_EQ(mark->getPositionY(), menu.y + button.getMaxY());
}

TEST_F(TitleLayerTest, BestLabelShowsTheFirstBestScoreDirectlyFollowedByStages) {
    const std::pair<int, const char*> cases[] = {{0, ""}, {7, "7stages"}, {12, "12stages"}};
    for (const auto& [best, text] : cases) {
        SCOPED_TRACE(best);
        // Both scores are stored before the title opens. With a first score of 0 the label must be
        // empty: "0stages" would mean that zero is not treated as no score, "3stages" that the
        // second entry was read.
        PrivateUserDefault::setNormalBestScore(1, best);
        PrivateUserDefault::setNormalBestScore(2, 3);   // only the first counts
        open();
        EXPECT_EQ(title_->getBestLabel()->getString(), text);
        EXPECT_EQ(title_->getBestLabel(), child(TitleLayer::kBestLabelTag));
    }
}

TEST_F(TitleLayerTest, NewMarkFollowsTheReleaseDateAndTheTenDayRule) {
    // Asked of the function and not written as a number, since the release is a local midnight and
    // its value shifts with the zone the test runs in.
    const long long release = CommonFunction::getEntryReleaseDate();
    const long long now = 1700000000;
    struct Case {
        const char* name;
        long long lastView;
        long long now;
        bool shown;
    };
    // The mark shows if the last view lies before the release, or if at least 864000 seconds (10 *
    // 86400) have passed since. Either is enough: with a last view at release - 1 and the clock at
    // release + 10 only 11 seconds have passed, yet the mark shows. A clock set back gives a
    // negative age, which hides the mark unless the first condition holds.
    const Case cases[] = {
        {"never opened", 0, now, true},
        {"opened before the release", release - 1, release + 10, true},
        {"exactly ten days ago", now - 864000, now, true},
        {"a second short of ten days", now - 863999, now, false},
        {"opened just now", now, now, false},
        {"clock set back before the last view", now, now - 1000, false},
        {"clock set back, last view before the release", release - 5, release - 100, true},
        // Past 2038-01-19 a 32-bit time wraps negative and would read as before the release.
        {"opened in 2100, looked at a day later", 4102444800, 4102444800 + 86400, false},
        {"opened in 2100, looked at ten days later", 4102444800, 4102444800 + 864000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateUserDefault::setLastViewDateMoreApps(c.lastView);
        // The clock is a static member, so it can be set before the title exists. It has to be, as
        // the presence of the mark is checked straight after the opening.
        ClockedTitleLayer::now = static_cast<std::time_t>(c.now);
        open();
        EXPECT_EQ(child(TitleLayer::kNewMarkTag) != nullptr, c.shown);
    }
}

TEST_F(TitleLayerTest, MakerAppsButtonRemovesTheMarkAtOnceAndSavesTheTime) {
    open();
    ASSERT_NE(child(TitleLayer::kNewMarkTag), nullptr);
    tapNode(item(TitleLayer::kLowerButtonMenuTag, TitleLayer::kMakerAppsButtonTag));
    // Checked on the same title, without opening another: the tap itself must take the mark away.
    EXPECT_EQ(child(TitleLayer::kNewMarkTag), nullptr);
    EXPECT_EQ(requests(),
              (Lines{"effect play SE_Enter.mp3",
                     "host launchWebView "
                     "\"https://appassets.androidplatform.net/appinfo/appinfo_A_ending.html\"",
                     "store Strokelander_LastViewDateMoreApps 1700000000",
                     "host reportFlurryWithEvent \"T_QUORIN_APPS\""}));

    // The tap saved 1700000000 as the last view. At 1700863999 the age is 863999 and a newly
    // opened title has no mark; one second more makes it 864000 and the mark is back.
    ClockedTitleLayer::now += 863999;
    open();
    EXPECT_EQ(child(TitleLayer::kNewMarkTag), nullptr);
    ClockedTitleLayer::now += 1;
    open();
    EXPECT_NE(child(TitleLayer::kNewMarkTag), nullptr);
}

// One switch on the screen stands for two settings. Entry 0 is the speaker and entry 1 the
// speaker-off picture, which also covers the two half-on states.
TEST_F(TitleLayerTest, SoundSwitchStartsOnSpeakerOnlyWhenBothSwitchesAreOn) {
    struct Case {
        bool effects, music;
        unsigned entry;
    };
    for (const Case& c : {Case{true, true, 0}, Case{true, false, 1}, Case{false, true, 1},
                          Case{false, false, 1}}) {
        SCOPED_TRACE(testing::Message() << "effects " << c.effects << ", music " << c.music);
        SoundManager::getInstance()->setSoundEnable(c.effects);
        SoundManager::getInstance()->setBackgroundMusicEnable(c.music);
        open();
        ASSERT_NE(soundSwitch(), nullptr);
        EXPECT_EQ(soundSwitch()->getSelectedIndex(), c.entry);
    }
}

TEST_F(TitleLayerTest, SoundSwitchFromHalfOnTurnsBothOnAndStartsTheTitleMusic) {
    // Set before open(), so that whatever this call writes to the trace is cleared and does not
    // mix with the lines of the tap.
    SoundManager::getInstance()->setBackgroundMusicEnable(false);   // effects on, music off
    open();
    tapNode(soundSwitch());
    EXPECT_EQ(soundSwitch()->getSelectedIndex(), 0u);
    EXPECT_TRUE(SoundManager::getInstance()->isSoundEnable());
    EXPECT_TRUE(SoundManager::getInstance()->isBackgroundMusicEnable());
    // The store holds the switches the other way round: false is written when a sound is turned on
    // and true when it is turned off. The title music needs its own play line after the resume,
    // since this title opened with the music off.
    EXPECT_EQ(requests(), (Lines{"store sound_state false", "store music_state false", "music resume",
                                 "music play BGM_Title.mp3", "host reportFlurryWithEvent \"T_SOUND_ON\""}));
}

TEST_F(TitleLayerTest, SoundSwitchOffStopsTheMusicAndSilencesLaterButtons) {
    open();
    tapNode(soundSwitch());
    EXPECT_EQ(soundSwitch()->getSelectedIndex(), 1u);
    EXPECT_EQ(requests(), (Lines{"store sound_state true", "effect stop-all", "store music_state true",
                                 "music pause", "music stop", "host reportFlurryWithEvent \"T_SOUND_OFF\""}));
    EXPECT_FALSE(SoundManager::getInstance()->isBackgroundMusicPlaying());

    trace_.clear();
    // With sound on the same icon first plays SE_Enter.mp3; here that line must be missing while
    // the calls to the host stay as they were.
    tapNode(item(TitleLayer::kIconMenuTag, TitleLayer::kShareIconTag));
    EXPECT_EQ(requests(), (Lines{"host reportFlurryWithEvent \"T_TWITTER\"",
                                 "host launchTwitter 1 0 \"stages\""}));

    // A new title (a new run reads the same switches) starts silent, on the speaker-off entry.
    trace_.clear();
    open();
    EXPECT_EQ(soundSwitch()->getSelectedIndex(), 1u);
    EXPECT_EQ(count("music play BGM_Title.mp3"), 0u);
}

TEST_F(TitleLayerTest, EveryButtonMakesItsCallsInOrder) {
    // Not zero, so that the share case proves that the score is passed on: 42 has to appear in its
    // launchTwitter line.
    PrivateUserDefault::setNormalBestScore(1, 42);
    struct Case {
        const char* name;
        int menuTag, itemTag;
        Lines requests;
    };
    // Whole lists are compared, so a missing, additional or reordered call fails the case. Help,
    // for one, reports its scene to the host before the button's sound is played.
    const Case cases[] = {
        {"start", TitleLayer::kButtonMenuTag, TitleLayer::kStartButtonTag,
         {"music stop", "effect play SE_Enter.mp3", "host reportFlurryWithEvent \"T_GAME_START\"",
          "scene SelectStageLayer"}},
        {"recommend", TitleLayer::kLowerButtonMenuTag, TitleLayer::kRecommendButtonTag,
         {"effect play SE_Enter.mp3", "host showWallAd",
          "host reportFlurryWithEvent \"T_RECOMMEND_BUTTON\""}},
        {"leaderboard", TitleLayer::kButtonMenuTag, TitleLayer::kRankingButtonTag,
         {"effect play SE_Enter.mp3", "host rankingShowLeaderBoard 1",
          "host reportFlurryWithEvent \"T_WORLD_RANKING\"", "host showOptionalAdRank"}},
        {"share", TitleLayer::kIconMenuTag, TitleLayer::kShareIconTag,
         {"effect play SE_Enter.mp3", "host reportFlurryWithEvent \"T_TWITTER\"",
          "host launchTwitter 1 42 \"stages\""}},
        {"help", TitleLayer::kIconMenuTag, TitleLayer::kHelpIconTag,
         {"host onSceneEnter 3", "effect play SE_Enter.mp3", "host reportFlurryWithEvent \"T_HELP\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new title, because start leads away from the screen and help lays an
        // overlay over it.
        open();
        engine::MenuItem* button = item(c.menuTag, c.itemTag);
        ASSERT_NE(button, nullptr);
        tapNode(button);
        EXPECT_EQ(requests(), c.requests);
    }
}

TEST_F(TitleLayerTest, StartLeadsToStageSelectThroughAFade) {
    open();
    tapNode(item(TitleLayer::kButtonMenuTag, TitleLayer::kStartButtonTag));
    frames(1);
    EXPECT_EQ(count("scene SelectStageLayer"), 1u);
    // Stage select becomes the running scene only once the fade is over, so the test waits it out
    // and then runs one more frame.
    wait(0.8);
    frames(1);
    EXPECT_NE(runningLayer<SelectStageLayer>(), nullptr);
}

TEST_F(TitleLayerTest, HelpIconOpensTheOverlayOverEverything) {
    open();
    tapNode(item(TitleLayer::kIconMenuTag, TitleLayer::kHelpIconTag));
    engine::Node* help = child(TitleLayer::kHelpOverlayTag);
    // The cast yields null both for a missing node and for one of another type, so this one check
    // covers the two.
    ASSERT_NE(dynamic_cast<HelpLayer*>(help), nullptr);
    EXPECT_EQ(help->getLocalZOrder(), TitleLayer::kHelpOverlayTag);
}

TEST_F(TitleLayerTest, BackKeyAsksForTheExitAdAlsoWithHelpOpen) {
    open();
    // The MENU key goes the same way as BACK and must cause no call, which shows that the title
    // tells keys apart.
    releaseKey(engine::KeyCode::MENU);
    EXPECT_TRUE(requests().empty());
    releaseKey(engine::KeyCode::BACK);
    EXPECT_EQ(requests(), (Lines{"host showExitAd"}));

    tapNode(item(TitleLayer::kIconMenuTag, TitleLayer::kHelpIconTag));
    // Drops the lines that opening the help wrote. BACK must then ask for the ad and leave the
    // overlay standing, not close it.
    trace_.clear();
    releaseKey(engine::KeyCode::BACK);
    EXPECT_EQ(requests(), (Lines{"host showExitAd"}));
    EXPECT_NE(child(TitleLayer::kHelpOverlayTag), nullptr);
}

TEST_F(TitleLayerTest, UpperIconsAreShownButNeverHidden) {
    open();
    engine::Node* icons = child(TitleLayer::kIconMenuTag);
    ASSERT_EQ(icons->getChildrenCount(), 3u);
    // One icon is hidden by hand so that both directions show: passing false must neither hide the
    // visible icon nor reveal this one, while passing true brings all of them back.
    icons->getChildren()[1]->setVisible(false);
    title_->allUpperIconMenuVisible(false);
    EXPECT_TRUE(icons->getChildren()[0]->isVisible());
    EXPECT_FALSE(icons->getChildren()[1]->isVisible());
    title_->allUpperIconMenuVisible(true);
    for (engine::Node* icon : icons->getChildren()) EXPECT_TRUE(icon->isVisible());
}

TEST_F(TitleLayerTest, TheLogoBreathesInAndOutEveryEightTenthsOfASecondForever) {
    open();
    const engine::Node* logo = child(TitleLayer::kLogoTag);
    // Scale to (0.95, 0.9) over 0.8 s, back to (1, 1) over 0.8 s, again and again; one frame of
    // slack, as the title's first frame is already behind.
    const struct {
        // A full breath takes 1.6 s, so 8.8 s is five breaths (8.0 s) and 0.8 s more, which is the
        // small end again. The late entry shows that the action keeps repeating.
        double seconds;   // since the title opened
        float x, y;
    } breath[] = {
        {0.4, 0.975f, 0.95f}, {0.8, 0.95f, 0.9f}, {1.2, 0.975f, 0.95f}, {1.6, 1, 1},
        {2.4, 0.95f, 0.9f}, {3.2, 1, 1}, {8.8, 0.95f, 0.9f},
    };
    double now = 0;
    for (const auto& b : breath) {
        // wait() takes a span and the table holds times since the opening, so only the difference
        // to the entry before is waited.
        wait(b.seconds - now);
        now = b.seconds;
        EXPECT_NEAR(logo->getScaleX(), b.x, 0.002) << b.seconds << " s";
        EXPECT_NEAR(logo->getScaleY(), b.y, 0.003) << b.seconds << " s";
    }
}

TEST_F(TitleLayerTest, PortraitLayoutHangsTheBestLabelBelowTheIconRow) {
    open();
    const engine::Size window = director()->getWinSize();
    ASSERT_EQ(window, engine::Size(320, 569));
    EXPECT_EQ(child(TitleLayer::kButtonMenuTag)->getPosition(), engine::Vec2(160, 0.3f * 569));
    EXPECT_EQ(child(TitleLayer::kLowerButtonMenuTag)->getPosition(), engine::Vec2(160, 0.17f * 569));
    EXPECT_EQ(child(TitleLayer::kLogoTag)->getPosition(), engine::Vec2(160, 0.675f * 569));
    // Three 32-point icons 10 apart from x = 10; the row's top 10 below the 50-point ad band.
    const engine::Vec2 icons = child(TitleLayer::kIconMenuTag)->getPosition();
    // The row is 3 * 42 - 10 = 116 points wide and the menu's position is its middle, so x is 10 +
    // 58 = 68.
    EXPECT_FLOAT_EQ(icons.x, 10 + (3 * (32 + 10) - 10) / 2.0f);
    EXPECT_FLOAT_EQ(icons.y, 569 - 15 - 60);
    engine::Node* label = child(TitleLayer::kBestLabelTag);
    // Anchored at its right middle 10 points from the window's right edge, the label grows to the
    // left as the number gets longer.
    EXPECT_EQ(label->getPosition(), engine::Vec2(310, icons.y + 10));
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(1, 0.5f));
    // Both backgrounds stretched to the window.
    EXPECT_FLOAT_EQ(child(TitleLayer::kBackImage1Tag)->getScaleY(), 569.0f / 480.0f);
    EXPECT_FLOAT_EQ(child(TitleLayer::kBackImage2Tag)->getScaleX(), 1.0f);
}

class LandscapeTitleLayerTest : public TitleLayerTest {
protected:
    // Replaces the inherited SetUp() without calling it. The frame has to be chosen before a title
    // opens, because the layout depends on the window.
    void SetUp() override { useFrame(kLandscapePhone); }
};

TEST_F(LandscapeTitleLayerTest, HasNoLeaderboardButtonButALeaderboardIcon) {
    open();
    ASSERT_EQ(director()->getWinSize(), engine::Size(480, 270));
    // Sideways there is no second button menu: its recommend and maker's-apps buttons stand in the
    // main one beside start, and the leaderboard moves to the icons.
    EXPECT_EQ(child(TitleLayer::kLowerButtonMenuTag), nullptr);
    engine::Node* buttons = child(TitleLayer::kButtonMenuTag);
    ASSERT_EQ(buttons->getChildrenCount(), 3u);
    EXPECT_EQ(buttons->getChildByTag(TitleLayer::kRankingButtonTag), nullptr);
    EXPECT_EQ(buttons->getChildren()[0]->getTag(), TitleLayer::kStartButtonTag);
    EXPECT_EQ(buttons->getChildren()[1]->getTag(), TitleLayer::kRecommendButtonTag);
    EXPECT_EQ(buttons->getChildren()[2]->getTag(), TitleLayer::kMakerAppsButtonTag);
    // The new mark goes on the maker's-apps button of the one button menu.
    EXPECT_NE(child(TitleLayer::kNewMarkTag), nullptr);

    engine::Node* icons = child(TitleLayer::kIconMenuTag);
    ASSERT_EQ(icons->getChildrenCount(), 4u);
    EXPECT_EQ(icons->getChildren()[0]->getTag(), TitleLayer::kSoundSwitchTag);
    EXPECT_EQ(icons->getChildren()[1]->getTag(), TitleLayer::kHelpIconTag);
    EXPECT_EQ(icons->getChildren()[2]->getTag(), TitleLayer::kShareIconTag);
    // The fourth icon is taken by its place in the row. Its calls must equal those of the upright
    // title's leaderboard button, in the same order.
    tapNode(icons->getChildren()[3]);
    EXPECT_EQ(requests(), (Lines{"effect play SE_Enter.mp3", "host rankingShowLeaderBoard 1",
                                 "host reportFlurryWithEvent \"T_WORLD_RANKING\"",
                                 "host showOptionalAdRank"}));
}

TEST_F(LandscapeTitleLayerTest, BestLabelStandsAboveTheButtonRow) {
    open();
    // The recommend button is 90 points wide and the start button 40 high.
    engine::Node* label = child(TitleLayer::kBestLabelTag);
    // Comes to (175, 98). From the window's middle at 240, half of the recommend button's 90
    // points and a gap of 20 are taken off; the anchor (1, 0) puts the text's lower right corner
    // there.
    EXPECT_EQ(label->getPosition(), engine::Vec2(240 - 45 - 20, 55.5f + 40 + 2.5f));
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(1, 0));
    EXPECT_EQ(child(TitleLayer::kButtonMenuTag)->getPosition(), engine::Vec2(240, 55.5f));
    EXPECT_EQ(child(TitleLayer::kIconMenuTag)->getPositionY(), label->getPositionY());
    engine::Node* logo = child(TitleLayer::kLogoTag);
    EXPECT_EQ(logo->getAnchorPoint(), engine::Vec2(1, 0.5f));
    // Comes to (455, 162.5), with 135 as half the window's height. The anchor is the right middle,
    // so the logo extends to the left from a point 25 short of the right edge.
    EXPECT_EQ(logo->getPosition(), engine::Vec2(480 - 25, 135 + 0.275f * 100));
}

// Local midnight of 9 September 2013, whatever the time zone.
TEST(CommonFunctionTest, ReleaseDateIsLocalMidnight) {
    const char* saved = std::getenv("TZ");
    // Copied before the first setenv(), which may invalidate the pointer that getenv() returned.
    const std::string previous = saved ? saved : "";
    // In these strings the number is the offset west of Greenwich, so JST-9 lies nine hours ahead
    // and its midnight comes 32400 seconds before that of UTC. The last zone is five hours behind
    // but on daylight time in September, hence 4 * 3600 and not 5.
    const std::pair<const char*, int32_t> zones[] = {
        {"UTC0", 1378684800}, {"JST-9", 1378684800 - 9 * 3600}, {"EST5EDT,M3.2.0,M11.1.0", 1378684800 + 4 * 3600}};
    for (const auto& [zone, expected] : zones) {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        tzset();
        EXPECT_EQ(CommonFunction::getEntryReleaseDate(), expected);
    }
    // TZ belongs to the whole process, so later tests would inherit the last zone. An unset
    // variable is removed again and not set to "", because an empty TZ means UTC and not the
    // system's zone.
    if (saved) {
        setenv("TZ", previous.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    // Makes the C library read the restored variable; until then it may still hold the last zone
    // of the loop.
    tzset();
}

}  // namespace
