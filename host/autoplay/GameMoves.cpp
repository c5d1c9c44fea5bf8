/*
 * Single moves of the simulated player, each of which touches something and then waits until the
 * game shows the effect. Moves that lead to another screen return it, so a caller chains them:
 * title, stage select, game, result. Anything unexpected, such as a locked stage, a wrong stage
 * number or a missing node, ends in PlayFailure, so a move that returns normally has been checked.
 * findButtonShowing is the exception and reports a missing button as null, leaving the caller to
 * decide.
 */
#include "GameMoves.h"

#include "ClearLayer.h"
#include "Utils/StageNumbers.h"
#include "GameLayer.h"
#include "GameScene.h"
#include "SelectStageLayer.h"
#include "SimulatedPlayer.h"
#include "StrokeSolver.h"
#include "TitleLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace runner {

namespace {

std::string stageName(int stage) { return "stage " + std::to_string(stage); }

// Pages count from 0 and stages from 1, hence the subtraction: with 20 stages to a page, stage 20
// would be on page 0 and stage 21 on page 1.
int pageOf(int stage) { return (stage - 1) / SelectStageLayer::kStagesPerPage; }

bool isMenuEnabled(engine::Node& node) {
    auto* menu = dynamic_cast<engine::Menu*>(&node);
    return menu && menu->isEnabled();
}

}  // namespace

SelectStageLayer& startFromTitle(SimulatedPlayer& player, TitleLayer& title) {
    player.tapChild(title, {TitleLayer::kButtonMenuTag, TitleLayer::kStartButtonTag},
                    "the start button");
    return player.waitForScreen<SelectStageLayer>("the stage select");
}

// Moves one page per arrow tap and picks the direction afresh each time; when the page is already
// in view nothing is touched.
void showPageOf(SimulatedPlayer& player, SelectStageLayer& select, int stage) {
    const int page = pageOf(stage);
    if (page < 0 || page >= select.getPageCount()) {
        throw PlayFailure("the stage select has no page for " + stageName(stage));
    }
    while (select.getPageInView() != page) {
        const bool forward = select.getPageInView() < page;
        const int menuTag = forward ? SelectStageLayer::kRightArrowMenuTag
                                    : SelectStageLayer::kLeftArrowMenuTag;
        const int itemTag = forward ? SelectStageLayer::kRightArrowItemTag
                                    : SelectStageLayer::kLeftArrowItemTag;
        engine::Node& arrowMenu = SimulatedPlayer::child(select, {menuTag}, "a page arrow");
        // Checked before the tap so that a hidden or disabled arrow is reported as such, and not
        // as a slide that never came.
        if (!arrowMenu.isVisible() || !isMenuEnabled(arrowMenu)) {
            throw PlayFailure("the stage select shows no arrow toward the page of " +
                              stageName(stage));
        }
        // Read before the tap, as the wait needs the old page to notice the change. The strip must
        // also have come to rest, or the next tap would be made while the pages are still moving.
        const int before = select.getPageInView();
        player.tapChild(arrowMenu, {itemTag}, forward ? "the right arrow" : "the left arrow");
        engine::Node& strip =
            SimulatedPlayer::child(select, {SelectStageLayer::kStripTag}, "the strip of stage pages");
        player.waitUntil("the stage select to slide to another page", [&] {
            return select.getPageInView() != before && strip.getNumberOfRunningActions() == 0;
        });
    }
}

// Turns no pages itself; showPageOf does that for a stage on another page.
GameScene& startStage(SimulatedPlayer& player, SelectStageLayer& select, int stage) {
    const int rowMenuTag = select.rowMenuTagOfStage(stage);
    // Within its row's menu a button is tagged with the stage number itself.
    engine::Node& button = SimulatedPlayer::child(
        select, {SelectStageLayer::kStripTag, rowMenuTag, stage}, "the button of " + stageName(stage));
    auto* item = dynamic_cast<engine::MenuItem*>(&button);
    if (!item || !item->isEnabled()) throw PlayFailure(stageName(stage) + " is locked");
    player.tapNode(button, "the button of " + stageName(stage));
    GameScene& game = player.waitForScreen<GameScene>(stageName(stage));
    if (game.getStageNumber() != stage) {
        throw PlayFailure("touching the button of " + stageName(stage) + " started " +
                          stageName(game.getStageNumber()));
    }
    return game;
}

// Waits for the prompt to appear, taps it, then waits both for play to have begun and for the
// prompt to be gone, so that a stroke made afterwards starts on a running board.
void tapToStart(SimulatedPlayer& player, GameScene& game) {
    player.waitUntil("the tap-to-start prompt",
                     [&] { return game.getChildByTag(GameScene::kTagTapPrompt) != nullptr; });
    player.tapChild(game, {GameScene::kTagTapPrompt}, "the tap-to-start prompt");
    player.waitUntil("play to begin after the first tap", [&] {
        return game.getIsGameStart() && !game.getChildByTag(GameScene::kTagTapPrompt);
    });
}

// Solves the board of the scene that is running now; the stage number serves only the messages.
// The result lists point numbers in the order to trace them, and is never empty, since an empty
// answer from the solver throws.
std::vector<int> strokeForRunningStage(int stage) {
    const GameScene* game = GameScene::sharedGameScene();
    const GameLayer* board = game ? game->getGameLayer() : nullptr;
    if (!board) throw PlayFailure(stageName(stage) + " has no board");
    std::vector<int> stroke = solveStroke(board->getStrokeModel().table());
    if (stroke.empty()) throw PlayFailure("the solver finds no stroke that clears " + stageName(stage));
    return stroke;
}

// The last stage ends on the game-clear animation, the others on the stage-clear one.
std::string lastClearFrameName(int stage) {
    return stage >= StageNumbers::kLast ? "ending_effect_gameclear_13.png"
                                           : "ending_effect_stageclear_12.png";
}

// The result's score point is compared with the stage number, so clearing stage 7 must show 7. The
// frame is looked at only once the effect has no running actions, because before that it may be
// any frame of the animation.
ClearLayer& waitForResult(SimulatedPlayer& player, int stage) {
    ClearLayer& result = player.waitForScreen<ClearLayer>("the result of " + stageName(stage));
    if (result.getScorePoint() != stage) {
        throw PlayFailure("clearing " + stageName(stage) + " showed the result of " +
                          stageName(result.getScorePoint()));
    }
    auto* effect = dynamic_cast<engine::Sprite*>(
        &SimulatedPlayer::child(result, {ClearLayer::kTagEffectSprite}, "the clear animation"));
    if (!effect) throw PlayFailure("the clear animation of " + stageName(stage) + " is no sprite");
    player.waitUntil("the clear animation of " + stageName(stage) + " to end",
                     [&] { return effect->getNumberOfRunningActions() == 0; });
    const std::string lastFrame = lastClearFrameName(stage);
    const engine::SpriteFrame* expected =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(lastFrame);
    // Frames are compared by address, so the sprite must show the very object held in the cache; a
    // name the cache does not know fails too.
    if (!expected || effect->getSpriteFrame() != expected) {
        throw PlayFailure("the clear animation of " + stageName(stage) + " did not end on " +
                          lastFrame);
    }
    return result;
}

// Searches the tree depth first and returns the first sprite button whose normal image shows the
// cached frame. A button is thus known by its picture, not by a tag. Null means that no button
// matches or that the frame is not in the cache. The item still belongs to the screen, so the
// pointer must not outlive it.
engine::MenuItem* findButtonShowing(engine::Node& screen, const std::string& frameName) {
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) return nullptr;
    for (engine::Node* child : screen.getChildren()) {
        if (auto* item = dynamic_cast<engine::MenuItemSprite*>(child)) {
            const auto* image = dynamic_cast<const engine::Sprite*>(item->getNormalImage());
            if (image && image->getSpriteFrame() == frame) return item;
        }
        if (engine::MenuItem* found = findButtonShowing(*child, frameName)) return found;
    }
    return nullptr;
}

}  // namespace runner
