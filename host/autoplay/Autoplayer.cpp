/*
 * Plays every stage in turn through a simulated player and turns the outcome into an exit code.
 * playAutomatically wraps playWholeGame, which goes from the title through the stage select into a
 * loop of clearing a stage, checking its result screen and touching the button shown there. Any
 * step that goes otherwise throws PlayFailure, which unwinds to playAutomatically. The two share
 * the stage number by reference, so the failure message can tell where the run stopped.
 */
#include "Autoplayer.h"

#include <cstdio>
#include <filesystem>

#include "ClearLayer.h"
#include "Utils/StageNumbers.h"
#include "GameLayer.h"
#include "GameMoves.h"
#include "GameScene.h"
#include "SelectStageLayer.h"
#include "SimulatedPlayer.h"
#include "StrokeTracer.h"
#include "TitleLayer.h"
#include "engine/core/Trace.h"
#include "engine/scene/Menu.h"

namespace runner {

namespace {

constexpr int kFirstStage = 1;
constexpr int kLastStage = StageNumbers::kLast;
constexpr const char* kNextStageButton = "ending_btn_nextstage.png";
constexpr const char* kTitleButton = "ending_btn_title.png";

// The number is padded to three digits, so stage 7 gives result_007.png and the files sort in
// stage order.
std::string resultScreenshot(const std::string& folder, int stage) {
    char name[32];
    std::snprintf(name, sizeof name, "result_%03d.png", stage);
    return (std::filesystem::path(folder) / name).string();
}

// Expects the stage still at its tap-to-start prompt. The stroke is computed only after that tap,
// and completeness is judged on the game's own stroke model, not on what the tracer believes it
// drew.
void clearStage(SimulatedPlayer& player, GameScene& game, int stage) {
    tapToStart(player, game);
    StrokeTracer tracer(player, strokeForRunningStage(stage));
    tracer.begin();
    tracer.traceRest();
    tracer.lift();
    const GameLayer* board = game.getGameLayer();
    if (!board || !board->getStrokeModel().isComplete()) {
        throw PlayFailure("the whole stroke is traced but the board is not complete");
    }
    engine::trace::emit("autoplay stage " + std::to_string(stage) + " cleared: " +
                        std::to_string(tracer.segmentCount()) + " segments traced");
}

// Plays from the title to the title again, by way of every stage.
void playWholeGame(SimulatedPlayer& player, const std::string& screenshotDir, int& stage) {
    TitleLayer& title = player.waitForScreen<TitleLayer>("the title");
    SelectStageLayer& select = startFromTitle(player, title);
    // Set only once the stage select is reached; until then the caller's 0 marks a failure before
    // the first stage.
    stage = kFirstStage;
    GameScene* game = &startStage(player, select, stage);
    for (;; ++stage) {
        clearStage(player, *game, stage);
        ClearLayer& result = waitForResult(player, stage);
        if (!screenshotDir.empty()) {
            player.screenshot(resultScreenshot(screenshotDir, stage));
        }
        engine::MenuItem* next = findButtonShowing(result, kNextStageButton);
        engine::trace::emit("autoplay result " + std::to_string(stage) +
                            ": animation ended on " + lastClearFrameName(stage) +
                            (next ? ", next-stage button" : ", no next-stage button"));
        // The only way out of the loop apart from a failure. A next-stage button is an error here,
        // while on the earlier stages its absence is.
        if (stage == kLastStage) {
            if (next) throw PlayFailure("the result of the last stage offers a next stage");
            engine::MenuItem* titleButton = findButtonShowing(result, kTitleButton);
            if (!titleButton) throw PlayFailure("the result of the last stage has no title button");
            player.tapNode(*titleButton, "the title button");
            player.waitForScreen<TitleLayer>("the title after the last stage");
            return;
        }
        if (!next) throw PlayFailure("the result screen has no next-stage button");
        player.tapNode(*next, "the next-stage button");
        // The next stage is taken from the screen waited for, so the pointer must be replaced
        // before the loop uses it again.
        game = &player.waitForScreen<GameScene>("stage " + std::to_string(stage + 1));
        if (game->getStageNumber() != stage + 1) {
            throw PlayFailure("the next-stage button started stage " +
                              std::to_string(game->getStageNumber()));
        }
    }
}

}  // namespace

int playAutomatically(SimulatedPlayer& player, const std::string& screenshotDir) {
    int stage = 0;   // the stage being played, once the first has been chosen
    try {
        // Only PlayFailure becomes exit code 1; other exceptions pass through to the caller.
        playWholeGame(player, screenshotDir, stage);
    } catch (const PlayFailure& failure) {
        const std::string message =
            (stage == 0 ? std::string("autoplay failed before the first stage: ")
                        : "autoplay failed at stage " + std::to_string(stage) + ": ") +
            failure.what();
        engine::trace::emit(message);
        std::fprintf(stderr, "strokelander: %s\n", message.c_str());
        return 1;
    }
    engine::trace::emit("autoplay done: stages " + std::to_string(kFirstStage) + " to " +
                        std::to_string(kLastStage) + " cleared, back on the title");
    return 0;
}

}  // namespace runner
