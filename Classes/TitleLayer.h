#pragma once
// The title screen: the first screen of the game and the one every "title" button returns to. It
// leads to the stage select, opens the help overlay and hands requests to the host (leaderboard,
// the maker's page, the recommended-apps wall, Twitter).
#include <ctime>

#include "GameMode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Ref;
class Scene;
}  // namespace engine

class TitleLayer : public engine::Layer {
public:
    // Children of the layer (z-order and tag alike) and items found again by tag.
    // The title's own sheet (the four shared ones come with the launch).
    static constexpr const char* kSheet = "title_gameimage.plist";
    static constexpr int kBackImage1Tag = 1;
    static constexpr int kBackImage2Tag = 2;
    static constexpr int kLogoTag = 6;
    static constexpr int kButtonMenuTag = 7;
    static constexpr int kLowerButtonMenuTag = 8;
    static constexpr int kIconMenuTag = 11;
    static constexpr int kStartButtonTag = 14;
    static constexpr int kRankingButtonTag = 15;
    static constexpr int kRecommendButtonTag = 17;
    static constexpr int kMakerAppsButtonTag = 18;
    static constexpr int kSoundSwitchTag = 19;
    static constexpr int kShareIconTag = 20;
    static constexpr int kHelpIconTag = 22;
    static constexpr int kNewMarkTag = 23;
    static constexpr int kBestLabelTag = 26;
    static constexpr int kHelpOverlayTag = 28;

    // The maker's page counts as new again this long after it was last opened.
    static constexpr long long kNewMarkInterval = 864000;   // 10 days, in seconds

    static engine::Scene* scene();
    static TitleLayer* create();

    TitleLayer();
    ~TitleLayer() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool init() override;
    void onKeyReleased(engine::KeyCode key, engine::EventKeyboard* event) override;

    void gameStart(GameMode mode);
    engine::Label* getBestLabel() const;
    // Shows every hidden item of the icon menu when asked to; never hides one.
    void allUpperIconMenuVisible(bool visible);
    void setNewBadge();

    void startTouched(engine::Ref* sender);
    void moreAppsTouched(engine::Ref* sender);
    void rankingTouched(engine::Ref* sender);
    void quorinMoreAppsTouched(engine::Ref* sender);
    void soundTouched(engine::Ref* sender);
    void helpTouched(engine::Ref* sender);
    // The help overlay over the title, as the help icon opens it, without the icon's sound and
    // reports (a title brought back after a relaunch, ScreenState.h); nothing when it is open.
    void showHelp();
    bool isHelpShown() const { return getChildByTag(kHelpOverlayTag) != nullptr; }
    void twitterTouched(engine::Ref* sender);

protected:
    // The clock of the new mark and of the maker's-page visit (tests replace it).
    virtual std::time_t secondsSinceEpoch() const;

private:
    bool portrait_ = true;
};
