/*
 * Carries the player's place across a relaunch as plain values, with no pointers into the old
 * scene. capture recognises the screen by the type of a layer directly under the scene, and
 * restore builds that screen afresh and replaces the running scene. An unrecognised or absent
 * scene keeps the defaults, which mean the title without help.
 */
#include "ScreenState.h"

#include "ClearLayer.h"
#include "GameLayer.h"
#include "GameScene.h"
#include "HostBridge.h"
#include "SelectStageLayer.h"
#include "TitleLayer.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

namespace {

// The first child of `scene` that is a `Screen` layer, or nullptr.
template <class Screen>
Screen* screenOf(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* screen = dynamic_cast<Screen*>(child)) return screen;
    }
    return nullptr;
}

}  // namespace

ScreenState ScreenState::capture() {
    ScreenState state;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // A fade is itself the running scene, so the screen has to be looked for in the scene it
    // holds.
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene)) scene = fade->getInScene();
    if (const auto* title = screenOf<TitleLayer>(scene)) {
        state.helpShown_ = title->isHelpShown();
    } else if (const auto* select = screenOf<SelectStageLayer>(scene)) {
        state.screen_ = Screen::StageSelect;
        state.page_ = select->getPageInView();
    } else if (const auto* game = screenOf<GameScene>(scene)) {
        state.screen_ = Screen::Game;
        state.mode_ = game->getGameMode();
        state.stage_ = game->getStageNumber();
        state.started_ = game->getIsGameStart();
        state.paused_ = game->getChildByTag(GameScene::kTagPauseLayer) != nullptr;
        if (const GameLayer* board = game->getGameLayer(); board && board->isStrokeStarted()) {
            state.stroke_ = board->getPathStack();
            // The stack lacks the point the stroke now stands on, so it is added last: a stack of
            // 3, 5 with current point 8 is kept as 3, 5, 8. Without a stroke the list stays empty.
            state.stroke_.push_back(board->getCurrentPoint());
        }
    } else if (const auto* result = screenOf<ClearLayer>(scene)) {
        state.screen_ = Screen::Result;
        state.mode_ = result->getGameMode();
        state.stage_ = result->getScorePoint();
    }
    return state;
}

void ScreenState::restore() const {
    engine::Director* director = engine::Director::getInstance();
    switch (screen_) {
        case Screen::Title:
            // The launch already runs the title, so only the help is added and no scene is
            // replaced.
            if (auto* title = screenOf<TitleLayer>(director->getRunningScene()); title && helpShown_) {
                onSceneEnter(SceneCode::Help);
                title->showHelp();
            }
            return;
        case Screen::StageSelect: {
            engine::Scene* scene = SelectStageLayer::scene();
            // The page is set before the scene is shown; showPage clamps a number outside the
            // range.
            if (auto* select = screenOf<SelectStageLayer>(scene)) select->showPage(page_);
            director->replaceScene(scene);
            return;
        }
        case Screen::Game: {
            engine::Scene* scene = GameScene::sceneWithGameMode(mode_, stage_);
            // Before the first tap there is nothing to replay, so the new scene is left as built.
            if (auto* game = screenOf<GameScene>(scene); game && started_) game->restorePlay(stroke_, paused_);
            director->replaceScene(scene);
            return;
        }
        case Screen::Result:
            director->replaceScene(ClearLayer::sceneWithResultShownAgain(mode_, stage_));
            return;
    }
}
