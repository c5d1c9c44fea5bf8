// The host's answers drawn in the scene, on the real title: what each card says, how it is
// answered, and that nothing beneath it takes input while it is up.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HostAnswerLayer.h"
#include "PrivateUserDefault.h"
#include "SceneHost.h"
#include "TitleLayer.h"
#include "engine/event/Touch.h"
#include "engine/scene/Label.h"
#include "support/FrontScreenFixture.h"

namespace {

using Lines = std::vector<std::string>;

// What the platform was asked, with answers the test sets.
struct FakePlatform {
    // The answers start as refusals. The three "takes" flags are read when a service is called, so
    // a test may change them at any time; hasShareSheet is read only while services() runs.
    bool browserTakes = false;
    bool clipboardTakes = false;
    bool hasShareSheet = false;
    bool shareSheetTakes = false;
    Lines opened, copied, shared;
    int quits = 0;

    // The lambdas capture this, so the FakePlatform has to outlive whatever holds the returned
    // services.
    HostServices services() {
        HostServices services;
        services.shippedPage = [](const std::string& url) { return "file:///shipped" + url.substr(url.rfind('/')); };
        services.openPage = [this](const std::string& url) {
            opened.push_back(url);
            return browserTakes;
        };
        services.copyText = [this](const std::string& text) {
            copied.push_back(text);
            return clipboardTakes;
        };
        services.quit = [this] { ++quits; };
        // Without a share sheet the share member is left unset, which is different from a sheet
        // that is there and returns false.
        if (hasShareSheet) {
            services.share = [this](const std::string& text) {
                shared.push_back(text);
                return shareSheetTakes;
            };
        }
        return services;
    }
};

class SceneHostTest : public test_support::FrontScreenFixture {
protected:
    // The host is registered before the title opens, and the trace is cleared last so that lines
    // written during the opening don't count in a test.
    void SetUp() override {
        FrontScreenFixture::SetUp();
        host_ = std::make_unique<SceneHost>(platform_.services());
        setNativeHost(host_.get());
        title_ = openTitle();
        trace_.clear();
    }
    void TearDown() override {
        // The host is unregistered while host_ still owns it, as the fixture's members are
        // destroyed only after TearDown.
        setNativeHost(nullptr);
        FrontScreenFixture::TearDown();
    }

    // Finds the card among the running scene's children, where its z-order value also serves as
    // its tag. Returns null when no card is up, which the tests use to check that one has closed.
    static HostAnswerLayer* card() {
        return dynamic_cast<HostAnswerLayer*>(runningScene()->getChildByTag(HostAnswerLayer::kZOrder));
    }
    // Needs a card on screen, since card() is dereferenced unchecked; tests assert that it isn't
    // null first.
    static engine::Node* button(int tag) {
        return card()->getChildByTag(HostAnswerLayer::kTagButtons)->getChildByTag(tag);
    }
    engine::Node* titleButton(int menuTag, int itemTag) {
        return title_->getChildByTag(menuTag)->getChildByTag(itemTag);
    }
    static void pressKey(engine::KeyCode key) {
        events()->dispatchKey(key, true);
        events()->dispatchKey(key, false);
    }
    Lines overlayLines() const { return trace_.withPrefix("overlay "); }

    // Declared before host_ and so destroyed after it, which keeps the flags and lists alive for
    // the lambdas the host was given.
    FakePlatform platform_;
    std::unique_ptr<SceneHost> host_;
    TitleLayer* title_ = nullptr;
};

// Each case opens the prompt with the back key, answers it one way, and compares the closing trace
// line and the number of quits. Cancelling must leave quits at 0, accepting must raise it to
// exactly 1.
TEST_F(SceneHostTest, TheBackKeyOnTheTitleAsksWhetherToQuitAndOnlyQuitEndsTheGame) {
    struct Case {
        const char* answer;
        std::function<void()> give;
        const char* closing;
        int quits;
    };
    const Case cases[] = {
        {"the back key", [] { pressKey(engine::KeyCode::BACK); }, "overlay dismiss quit-prompt", 0},
        {"Cancel", [] { tapNode(button(HostAnswerLayer::kTagDismiss)); }, "overlay dismiss quit-prompt", 0},
        {"Enter", [] { pressKey(engine::KeyCode::ENTER); }, "overlay accept quit-prompt", 1},
        {"Quit", [] { tapNode(button(HostAnswerLayer::kTagAccept)); }, "overlay accept quit-prompt", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        platform_.quits = 0;
        trace_.clear();
        pressKey(engine::KeyCode::BACK);
        ASSERT_NE(card(), nullptr);
        c.give();
        frames(1);
        EXPECT_EQ(card(), nullptr);
        EXPECT_EQ(overlayLines(), (Lines{"overlay show quit-prompt \"Quit Strokelander?\" "
                                         "\"Your progress is kept.\"",
                                         c.closing}));
        EXPECT_EQ(platform_.quits, c.quits);
        // In the first case the back key is pressed twice, yet the title may ask only once: the
        // second press belongs to the card.
        EXPECT_EQ(trace_.withPrefix("host showExitAd").size(), 1u) << "the back key reached the title";
    }
}

TEST_F(SceneHostTest, WhileACardIsUpNoTouchOrKeyReachesTheScreenBeneathNowOrAfterwards) {
    tapNode(titleButton(TitleLayer::kButtonMenuTag, TitleLayer::kRankingButtonTag));
    ASSERT_NE(card(), nullptr);
    // Drops the line that recorded the leaderboard being shown, so that only the dismissal is left
    // to find at the end.
    trace_.clear();
    // The start button lies under the veil; the menu key and a stray key are swallowed too.
    tapNode(titleButton(TitleLayer::kButtonMenuTag, TitleLayer::kStartButtonTag));
    tap({5, 5});
    pressKey(engine::KeyCode::MENU);
    pressKey(engine::KeyCode::KEY_P);
    frames(2);
    EXPECT_EQ(requests(), Lines{}) << "the title answered a touch or key made under the card";
    ASSERT_NE(card(), nullptr);

    pressKey(engine::KeyCode::BACK);
    // A full second passes after the card closes, giving a touch or key that had merely been held
    // back time to show up in requests().
    wait(1.0);
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(overlayLines(), Lines{"overlay dismiss leaderboard"});
    EXPECT_EQ(requests(), Lines{}) << "the back key that closed the card also asked to quit, or a "
                                      "touch made under it ran afterwards";
}

// A best score of 0 stands for an empty rank and is shown as a dash, so 12, 8, 0 gives "1.  Stage
// 12", "2.  Stage 8", "3.  -". The texts are checked both in the trace and in the labels on the
// card.
TEST_F(SceneHostTest, TheLeaderboardShowsTheThreeBestStagesAndTheGamesPlayed) {
    struct Case {
        int best[3];
        int played;
        Lines shown;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, {"1.  -", "2.  -", "3.  -", "Games played: 0"}},
        {{12, 8, 0}, 5, {"1.  Stage 12", "2.  Stage 8", "3.  -", "Games played: 5"}},
        {{100, 99, 98}, 1234, {"1.  Stage 100", "2.  Stage 99", "3.  Stage 98", "Games played: 1234"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        // Ranks count from 1 and the array from 0, hence the minus one.
        for (int rank = 1; rank <= 3; ++rank) PrivateUserDefault::setNormalBestScore(rank, c.best[rank - 1]);
        PrivateUserDefault::setPlayCount(c.played);
        trace_.clear();
        rankingShowLeaderBoard(1);
        ASSERT_NE(card(), nullptr);
        std::string expected = "overlay show leaderboard \"Your best stages\"";
        for (const std::string& line : c.shown) expected += " \"" + line + "\"";
        EXPECT_EQ(overlayLines(), Lines{expected});
        for (size_t i = 0; i < c.shown.size(); ++i) {
            // The labels carry consecutive tags from kTagFirstLine on, so line i is found at that
            // tag plus i. The cast gives null if the child is missing or isn't a label.
            auto* label = dynamic_cast<engine::Label*>(
                card()->getChildByTag(HostAnswerLayer::kTagFirstLine + static_cast<int>(i)));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), c.shown[i]);
        }
        // Closes this card so that the next case starts without one.
        pressKey(engine::KeyCode::ENTER);
        frames(1);
    }
}

TEST_F(SceneHostTest, APageThatNothingOpensIsToldWithItsAddressAndCopiedWhereThereIsAClipboard) {
    // 20 characters of address plus 200 letters make 220, more than the three rows of 34 that the
    // card shows. The first row thus holds the 20 and 14 of the letters, and the last one ends in
    // three dots.
    const std::string longPage = "https://example.org/" + std::string(200, 'a');
    struct Case {
        const char* name;
        std::string url;
        bool browser, clipboard;
        Lines opened;
        Lines notice;   // the card's lines, none when no card
    };
    const Case cases[] = {
        {"a browser takes it", "https://example.org/x", true, false, {"https://example.org/x"}, {}},
        {"no browser, a clipboard", "https://example.org/x", false, true, {"https://example.org/x"},
         {"Its address, now on the clipboard:", "https://example.org/x"}},
        {"neither", "http://example.org/x", false, false, {"http://example.org/x"},
         {"Its address:", "http://example.org/x"}},
        {"a shipped page, through the platform's copy", kMakerAppInfoPageUrl, false, false,
         {"file:///shipped/appinfo_A_ending.html"},
         {"Its address:", "file:///shipped/appinfo_A_ending.h", "tml"}},
        {"a long address is cut, whole on the clipboard", longPage, false, true, {longPage},
         {"Its address, now on the clipboard:", longPage.substr(0, 34), longPage.substr(34, 34),
          longPage.substr(68, 34) + "..."}},
        {"not a web page: nothing at all", "javascript:alert(1)", true, true, {}, {}},
        {"a file: nothing at all", "file:///etc/passwd", true, true, {}, {}},
    };
    // Addresses that aren't http or https must reach neither the browser nor the clipboard, even
    // with both willing. For web pages the browser is asked first, and the card appears only when
    // it refuses.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform_.browserTakes = c.browser;
        platform_.clipboardTakes = c.clipboard;
        platform_.opened.clear();
        platform_.copied.clear();
        trace_.clear();
        launchWebView(c.url.c_str());
        EXPECT_EQ(platform_.opened, c.opened);
        if (c.notice.empty()) {
            EXPECT_EQ(card(), nullptr);
            EXPECT_EQ(platform_.copied, Lines{});
            continue;
        }
        ASSERT_NE(card(), nullptr);
        // The clipboard is offered the same address the browser was, uncut even where the card
        // shortens it. It is recorded in the "neither" case too, because the fake notes the text
        // before it refuses.
        EXPECT_EQ(platform_.copied, c.opened);
        std::string expected = "overlay show notice \"No browser to open the page\"";
        for (const std::string& line : c.notice) expected += " \"" + line + "\"";
        EXPECT_EQ(overlayLines(), Lines{expected});
        tapNode(button(HostAnswerLayer::kTagAccept));
        frames(1);
        EXPECT_EQ(card(), nullptr);
    }
}

// A score of 12 is named in the text, while a score of 0 switches to a sentence without a number.
// The text travels in the query percent-encoded: a space is %20, a colon %3A, an exclamation mark
// %21.
TEST_F(SceneHostTest, ShareOpensTheSharePageWithTheBestScore) {
    platform_.browserTakes = true;
    launchTwitter(1, 12, "stages");
    launchTwitter(1, 0, "stages");
    EXPECT_EQ(platform_.opened,
              (Lines{"https://twitter.com/intent/tweet?text=My%20best%20in%20Strokelander%3A%2012%20"
                     "stages%21%20Every%20line%20in%20one%20stroke.",
                     "https://twitter.com/intent/tweet?text=I%20am%20playing%20Strokelander%3A%20"
                     "every%20line%20in%20one%20stroke%21"}));
}

TEST_F(SceneHostTest, ShareGoesToThePlatformsShareSheetFirstAndToTheSharePageWhereItTakesNothing) {
    platform_.browserTakes = true;
    platform_.hasShareSheet = true;
    const std::string text = "My best in Strokelander: 12 stages! Every line in one stroke.";
    for (const bool takes : {true, false}) {
        platform_.shareSheetTakes = takes;
        platform_.opened.clear();
        // The host is built anew because services() adds the share function only if hasShareSheet
        // is set when it runs, and SetUp ran before that. The assignment destroys the host
        // registered earlier, so the new one must be registered before launchTwitter is called.
        host_ = std::make_unique<SceneHost>(platform_.services());
        setNativeHost(host_.get());
        launchTwitter(1, 12, "stages");
        // The sheet receives plain text; percent-encoding belongs to the share page alone. That
        // page is opened once if the sheet returns false, and not at all if it returns true.
        EXPECT_EQ(platform_.shared.back(), text);
        EXPECT_EQ(platform_.opened.size(), takes ? 0u : 1u);
    }
}

// Five lines go in and four come out: "e" is missing from the trace, no child has the tag just
// past the last line, and exactly one log line tells of the cut.
TEST_F(SceneHostTest, ANoticeWithMoreLinesThanTheCardHoldsShowsTheFirstAndSaysSo) {
    HostAnswerLayer::showNotice("Saving failed", {"a", "b", "c", "d", "e"});
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(overlayLines(),
              Lines{"overlay show notice \"Saving failed\" \"a\" \"b\" \"c\" \"d\""});
    EXPECT_EQ(card()->getChildByTag(HostAnswerLayer::kTagFirstLine + HostAnswerLayer::kMaxLines),
              nullptr);
    EXPECT_EQ(trace_.withPrefix("log HostAnswerLayer").size(), 1u);
}

}  // namespace
