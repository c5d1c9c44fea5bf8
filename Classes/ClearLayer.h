#pragma once
// The result screen after a cleared stage: the clear animation over its background, the play
// counted and handed to the host for an interstitial ad, the result music once the screen is fully
// in, and buttons for the next stage, stage select, the title and the recommended-apps wall.
#include "GameMode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Animation;
class Label;
class Ref;
class Scene;
class Sprite;
}

class ClearLayer : public engine::Layer {
public:
    enum ChildTag {
        kTagBackground = 1,
        kTagDetailPanel = 4,
        kTagSmallPanel = 5,
        kTagMoreAppsButton = 22,
        kTagSelectButton = 23,
        kTagSecondMenu = 24,
        kTagFirstMenu = 25,
        kTagEffectSprite = 26,
    };
    static constexpr float kFrameDelay = 0.2f;
    static constexpr float kAnimationStartDelay = 0.1f;
    static constexpr float kLeaveFadeDuration = 0.8f;

    // Adds the sheets of the result of `stage` to the sprite-frame cache. The layer does so when it
    // is built; the game scene does so as soon as its stage is complete, so that their images are
    // decoded during the wait before the result (they stay in the cache either way).
    static void addSheets(int stage);
    static engine::Scene* sceneWithResult(GameMode mode, int score);
    static ClearLayer* createWithResult(GameMode mode, int score);
    // The result shown again after a relaunch in another layout (ScreenState.h): the play was
    // counted and reported when it was first shown, and the animation stands at its last frame.
    static engine::Scene* sceneWithResultShownAgain(GameMode mode, int score);
    bool initWithResult(GameMode mode, int score, bool shownAgain = false);

    virtual GameMode getGameMode() const { return gameMode_; }
    virtual bool getIsPortrait() const { return isPortrait_; }
    virtual int getScorePoint() const { return scorePoint_; }
    virtual void setScorePoint(int score) { scorePoint_ = score; }
    // The result screen shows no figures: these stay empty.
    virtual engine::Label* getScoreLabel() const { return nullptr; }
    virtual engine::Label* getScorePtLabel() const { return nullptr; }
    virtual engine::Label* getBestLabel() const { return nullptr; }
    virtual engine::Label* getBestPtLabel() const { return nullptr; }
    virtual engine::Label* getRankingTitleLabel() const { return nullptr; }
    virtual engine::Sprite* getNewRecord() const { return nullptr; }

    void setBasicMenu(bool portrait, int unused);
    // A one-shot animation of the frames "<name>_<i>.png" for i from first to last.
    static engine::Animation* createAnimation(const std::string& name, int first, int last, float delay);
    void showInterstitialAd();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onKeyReleased(engine::KeyCode key, engine::EventKeyboard* event) override;

    void moreAppsTouched(engine::Ref* sender);
    void selectTouched(engine::Ref* sender);
    void titleTouched(engine::Ref* sender);
    void retryTouched(engine::Ref* sender);

protected:
    ClearLayer() = default;
    ~ClearLayer() override = default;

private:
    bool isLastStage_ = false;
    GameMode gameMode_ = GameModeNormal;
    bool isPortrait_ = true;
    int scorePoint_ = 0;
};
