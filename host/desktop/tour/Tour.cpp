#include "Tour.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ClearLayer.h"
#include "HostAnswerLayer.h"
#include "Utils/StageNumbers.h"
#include "GameMoves.h"
#include "GameScene.h"
#include "HeadlessRun.h"
#include "HeadlessTouchScreen.h"
#include "PauseLayer.h"
#include "PrivateUserDefault.h"
#include "RunnerOptions.h"
#include "SelectStageLayer.h"
#include "SimulatedPlayer.h"
#include "StoreNotice.h"
#include "StrokeTracer.h"
#include "TitleLayer.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/scene/Menu.h"

namespace runner {

namespace {

// Long enough for entry animations and fading overlays to settle before a screenshot.
constexpr double kSettleSeconds = 1.0;
constexpr double kPromptShownSeconds = 0.3;
constexpr const char* kUnlockKey = "Stage_number_unlock";
constexpr const char* kTitleButton = "ending_btn_title.png";

// The title's buttons that ask the host for something, by what they show (either orientation's).
constexpr const char* kLeaderboardButtons[] = {"title_btn_worldranking.png", "title_icon_worldranking_android.png"};
constexpr const char* kShareButton = "title_icon_share.png";
// What the tour writes in place of a store to have it repaired.
constexpr const char* kDamagedStore = "this is not a store\n";

struct Orientation {
    std::string name;
    int width;
    int height;
};

// Writes the screenshots of one orientation and says where each went.
class Shots {
public:
    Shots(std::string folder, std::string orientation)
        : folder_(std::move(folder)), orientation_(std::move(orientation)) {}
    void take(SimulatedPlayer& player, const std::string& name) {
        const std::string path =
            (std::filesystem::path(folder_) / (orientation_ + "_" + name + ".png")).string();
        player.screenshot(path);
        std::printf("%s\n", path.c_str());
    }

private:
    std::string folder_;
    std::string orientation_;
};

// The store of a player who has cleared every stage below `unlocked`, one play each, or with
// `damaged` a file that is not a store at all. Says why it could not be written, or "".
std::string seedStore(const std::string& path, int unlocked, bool damaged) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    if (damaged) {
        std::ofstream file(path, std::ios::binary);
        file << kDamagedStore;
        return file.flush() ? "" : "cannot write " + path;
    }
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setFilePath(path);
    if (unlocked > 1) {
        engine::KeyValueStore::WriteGroup progress;
        PrivateUserDefault::setValue(kUnlockKey, unlocked);
        PrivateUserDefault::setPlayCount(unlocked - 1);
        for (int rank = 1; rank <= 3; ++rank) {
            PrivateUserDefault::setNormalBestScore(rank, std::max(0, unlocked - rank));
        }
    }
    return store->writeError();
}

void settle(SimulatedPlayer& player) { player.wait(kSettleSeconds); }

engine::Node& pauseButton(GameScene& game) {
    const auto& buttons =
        SimulatedPlayer::child(game, {GameScene::kTagHudMenu}, "the HUD menu").getChildren();
    if (buttons.empty()) throw PlayFailure("the HUD menu has no pause button");
    return *buttons.front();
}

// The title with its help, stage 1 from the stage select through every state of a play, its
// result, and the title again with the best score.
void tourFirstRun(SimulatedPlayer& player, Shots& shots) {
    TitleLayer& title = player.waitForScreen<TitleLayer>("the title");
    settle(player);
    shots.take(player, "01_title_first_run");

    player.tapChild(title, {TitleLayer::kIconMenuTag, TitleLayer::kHelpIconTag}, "the help icon");
    player.waitUntil("the help overlay",
                     [&] { return title.getChildByTag(TitleLayer::kHelpOverlayTag) != nullptr; });
    settle(player);
    shots.take(player, "02_help");
    player.tapChild(title, {TitleLayer::kHelpOverlayTag}, "the help overlay");
    player.waitUntil("the help overlay to close",
                     [&] { return title.getChildByTag(TitleLayer::kHelpOverlayTag) == nullptr; });

    SelectStageLayer& select = startFromTitle(player, title);
    shots.take(player, "03_select_page_1");

    GameScene& game = startStage(player, select, 1);
    player.waitUntil("the tap-to-start prompt",
                     [&] { return game.getChildByTag(GameScene::kTagTapPrompt) != nullptr; });
    // The prompt blinks from the start of the fade on; a moment later it is fully shown.
    player.wait(kPromptShownSeconds);
    shots.take(player, "04_game_tap_to_start");

    tapToStart(player, game);
    StrokeTracer tracer(player, strokeForRunningStage(1));
    tracer.begin();
    tracer.traceNext();
    tracer.moveTowardNext(0.6f);
    shots.take(player, "05_game_mid_stroke");
    tracer.lift();

    player.tapNode(pauseButton(game), "the pause button");
    player.waitUntil("the pause overlay",
                     [&] { return game.getChildByTag(GameScene::kTagPauseLayer) != nullptr; });
    shots.take(player, "06_game_paused");
    player.tapChild(game,
                    {GameScene::kTagPauseLayer, PauseLayer::kTagUpperMenu, PauseLayer::kTagBackToGame},
                    "the back-to-game button");
    player.waitUntil("the pause overlay to close",
                     [&] { return game.getChildByTag(GameScene::kTagPauseLayer) == nullptr; });

    tracer.touchAgain();
    tracer.traceRest();
    tracer.lift();
    ClearLayer& result = waitForResult(player, 1);
    shots.take(player, "07_result_stage_1");

    engine::MenuItem* titleButton = findButtonShowing(result, kTitleButton);
    if (!titleButton) throw PlayFailure("the result screen has no title button");
    player.tapNode(*titleButton, "the title button");
    player.waitForScreen<TitleLayer>("the title after the result");
    settle(player);
    shots.take(player, "08_title_best_score");
}

// The last page of the stage select, some of it still locked.
void tourLastPage(SimulatedPlayer& player, Shots& shots) {
    TitleLayer& title = player.waitForScreen<TitleLayer>("the title");
    SelectStageLayer& select = startFromTitle(player, title);
    showPageOf(player, select, StageNumbers::kLast);
    shots.take(player, "09_select_page_5");
}

// The last stage, played from the stage select, and the result that ends the game.
void tourLastStage(SimulatedPlayer& player, Shots& shots) {
    TitleLayer& title = player.waitForScreen<TitleLayer>("the title");
    SelectStageLayer& select = startFromTitle(player, title);
    showPageOf(player, select, StageNumbers::kLast);
    GameScene& game = startStage(player, select, StageNumbers::kLast);
    tapToStart(player, game);
    StrokeTracer tracer(player, strokeForRunningStage(StageNumbers::kLast));
    tracer.begin();
    tracer.traceRest();
    tracer.lift();
    waitForResult(player, StageNumbers::kLast);
    shots.take(player, "10_result_stage_100");
}

engine::Scene& runningScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) throw PlayFailure("no screen is running");
    return *scene;
}

bool answerShown() { return runningScene().getChildByTag(HostAnswerLayer::kZOrder) != nullptr; }

// Waits for the host's answer card, lets it settle and takes it, then closes it with its button
// `button` (HostAnswerLayer's tag: the accepting or the dismissing one).
void takeAnswer(SimulatedPlayer& player, Shots& shots, const std::string& name, int button) {
    player.waitUntil("the card of " + name, answerShown);
    settle(player);
    shots.take(player, name);
    player.tapChild(runningScene(), {HostAnswerLayer::kZOrder, HostAnswerLayer::kTagButtons, button},
                    "the button that closes " + name);
    player.waitUntil("the card of " + name + " to close", [] { return !answerShown(); });
}

engine::MenuItem& titleButton(TitleLayer& title, std::initializer_list<const char*> frames) {
    for (const char* frame : frames) {
        if (engine::MenuItem* button = findButtonShowing(title, frame)) return *button;
    }
    throw PlayFailure(std::string("the title has no button showing ") + *frames.begin());
}

// The cards the game draws where a phone's host would answer, over the title of a player with
// results: the quit prompt of the back key, the leaderboard, and the notice of a page that no
// browser opens (sharing, in a run that has none).
void tourHostAnswers(SimulatedPlayer& player, Shots& shots) {
    TitleLayer& title = player.waitForScreen<TitleLayer>("the title");
    settle(player);
    engine::EventDispatcher* keys = engine::Director::getInstance()->getEventDispatcher();
    keys->dispatchKey(engine::KeyCode::BACK, true);
    keys->dispatchKey(engine::KeyCode::BACK, false);
    takeAnswer(player, shots, "11_quit_prompt", HostAnswerLayer::kTagDismiss);

    player.tapNode(titleButton(title, {kLeaderboardButtons[0], kLeaderboardButtons[1]}), "the leaderboard button");
    takeAnswer(player, shots, "12_leaderboard", HostAnswerLayer::kTagAccept);

    player.tapNode(titleButton(title, {kShareButton}), "the share button");
    takeAnswer(player, shots, "13_no_browser", HostAnswerLayer::kTagAccept);
}

// The notice of a store that had to be repaired, as a window tells it once the title takes input.
void tourStoreNotice(SimulatedPlayer& player, Shots& shots) {
    player.waitForScreen<TitleLayer>("the title");
    StoreNotice notice;
    notice.check();
    takeAnswer(player, shots, "14_store_repaired", HostAnswerLayer::kTagAccept);
}

struct Visit {
    const char* name;
    int unlocked;   // the seeded store: every stage below this one cleared
    bool damagedStore;   // in place of it, a file that is not a store
    std::function<void(SimulatedPlayer&, Shots&)> play;
};

const Visit kVisits[] = {
    {"a first run", 1, false, tourFirstRun},
    {"the last page of the stage select", 95, false, tourLastPage},
    {"the last stage", StageNumbers::kLast, false, tourLastStage},
    {"the host's answers", 95, false, tourHostAnswers},
    {"a damaged store", 1, true, tourStoreNotice},
};

int playVisit(const RunnerOptions& options, const Orientation& orientation, const Visit& visit,
              const std::string& storeFolder) {
    RunnerOptions visitOptions = options;
    visitOptions.tourDir.clear();
    visitOptions.frameWidth = orientation.width;
    visitOptions.frameHeight = orientation.height;
    visitOptions.storeFile =
        (std::filesystem::path(storeFolder) / (orientation.name + "_store.txt")).string();
    if (const std::string failure = seedStore(visitOptions.storeFile, visit.unlocked, visit.damagedStore); !failure.empty()) {
        std::fprintf(stderr, "strokelander: the store: %s\n", failure.c_str());
        return 1;
    }

    Shots shots(options.tourDir, orientation.name);
    return runHeadless(visitOptions, [&](GameControls& controls, engine::SdlRenderer& renderer) {
        HeadlessTouchScreen screen(controls, renderer, false);
        SimulatedPlayer player(screen);
        try {
            visit.play(player, shots);
        } catch (const PlayFailure& failure) {
            std::fprintf(stderr, "strokelander: tour of %s (%s) failed: %s\n", visit.name,
                         orientation.name.c_str(), failure.what());
            return 1;
        }
        return 0;
    });
}

}  // namespace

int runTour(const RunnerOptions& options) {
    std::error_code failure;
    std::filesystem::create_directories(options.tourDir, failure);
    if (failure) {
        std::fprintf(stderr, "strokelander: cannot make the tour folder %s: %s\n",
                     options.tourDir.c_str(), failure.message().c_str());
        return 1;
    }
    // A folder of its own for the tour's stores, removed when the tour ends.
    const engine::TemporaryFolder stores("strokelander-tour");
    if (stores.path().empty()) {
        std::fprintf(stderr, "strokelander: cannot make a temporary folder for the tour's stores\n");
        return 1;
    }
    const int shortSide = std::min(options.frameWidth, options.frameHeight);
    const int longSide = std::max(options.frameWidth, options.frameHeight);
    // A square frame has no other orientation to turn to: it is toured once.
    const std::vector<Orientation> orientations =
        shortSide == longSide ? std::vector<Orientation>{{"square", shortSide, longSide}}
                              : std::vector<Orientation>{{"portrait", shortSide, longSide},
                                                         {"landscape", longSide, shortSide}};
    for (const Orientation& orientation : orientations) {
        for (const Visit& visit : kVisits) {
            if (const int code = playVisit(options, orientation, visit, stores.path().string()); code != 0) {
                return code;
            }
        }
    }
    return 0;
}

}  // namespace runner
