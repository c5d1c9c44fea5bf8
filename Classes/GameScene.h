#pragma once
// One play of one stage: the heads-up display (stage number, pause, undo and restart buttons), the
// puzzle board, the tap-to-start overlay, pausing through the pause overlay, and, once the figure
// is complete, the saving and reporting of the result and the hand-over to the result screen.
#include <string>
#include <vector>

#include "GameMode.h"
#include "PauseDelegate.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Menu;
class Ref;
class Scene;
}

class GameLayer;
class InputLayer;

class GameScene : public engine::Layer, public PauseDelegate {
public:
    enum ChildTag {
        kTagGameLayer = 1,
        kTagHudBar = 6,
        kTagStageCaption = 7,
        kTagScoreLabel = 8,
        kTagHudMenu = 11,
        kTagTapDimLayer = 12,
        kTagTapPrompt = 200,
        kTagRulesPicture = 302,
        kTagPauseLayer = 303,
    };
    static constexpr float kClearDelay = 1.0f;
    static constexpr float kResultFadeDuration = 0.3f;
    static constexpr float kTitleFadeDuration = 0.8f;

    static engine::Scene* sceneWithGameMode(GameMode mode, int stage);
    static GameScene* createWithGameMode(GameMode mode, int stage);
    // The game scene that is alive, or none.
    static GameScene* sharedGameScene();
    static int getBestPoint(GameMode mode, int rank);
    static void setBestPoint(GameMode mode, int rank, int value);
    // Puts a cleared score into the mode's three best points, best first; answers whether anything
    // was written (and so flushed).
    static bool insertBestPoint(GameMode mode, int score);

    bool init(GameMode mode, int stage);

    virtual GameMode getGameMode() const { return gameMode_; }
    virtual int getStageNumber() const { return stageNumber_; }
    virtual void setStageNumber(unsigned stage) { stageNumber_ = static_cast<int>(stage); }
    void restartTouched() override;
    void titleTouched() override;
    void moreAppsTouched() override;
    virtual int getScore() const { return score_; }
    virtual void setScore(int score) { score_ = score; }
    virtual bool getIsGameStart() const { return isGameStart_; }
    virtual void setIsGameStart(bool started) { isGameStart_ = started; }
    virtual bool getIsGameOver() const { return isGameOver_; }
    virtual void setIsGameOver(bool over) { isGameOver_ = over; }

    void updateScore(int value);
    void gameStart();
    void gameEnd(bool unused);
    void pauseGame();
    // A play brought back after a relaunch in another layout (ScreenState.h), before the scene
    // enters: begun (no tap-to-start), with the points its stroke went through, and paused under
    // its overlay once it has entered.
    void restorePlay(const std::vector<int>& stroke, bool paused);

    GameLayer* getGameLayer() const;
    InputLayer* getInputLayer() const;
    engine::Label* getScoreLabel() const;
    engine::Menu* getPauseMenu() const;

    void onEnter() override;
    void update(float dt) override;
    // P or Space pauses, U or Backspace undoes the last segment, R restarts the stroke.
    void onKeyReleased(engine::KeyCode key, engine::EventKeyboard* event) override;

protected:
    GameScene() = default;
    ~GameScene() override;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

private:
    void layOutHud();
    // Upright: the band across the top. Sideways: the column at the right edge (BoardMapping.h).
    void layOutHudBand();
    void layOutHudColumn();
    engine::Menu* addHudMenu();
    engine::Label* addHudLabel(const std::string& text, engine::Vec2 anchor, int tag);
    void fitScoreLabel();
    void gameTapStart();
    void gameClear();
    void clockUpdate(float dt);
    // From the last traced segment on, the buttons must not change what is being saved.
    bool isBoardComplete() const;

    void pauseTouched(engine::Ref* sender);
    void undoTouched(engine::Ref* sender);
    void resetTouched(engine::Ref* sender);

    GameMode gameMode_ = GameModeNormal;
    int stageNumber_ = 1;
    int score_ = 0;
    bool isGameStart_ = false;
    bool isGameOver_ = false;
    bool pauseOnEnter_ = false;
};
