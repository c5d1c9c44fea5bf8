#pragma once
// The fixture of the game-play tests: a fresh engine with a 640 x 1280 pixel portrait view (a
// window of 320 x 640 design points, so that board positions equal the stage files' reader
// positions), the small stage fixtures of tests/data/stages as resources, sprite frames of known
// sizes in place of the sheets, a fresh store, a recording audio backend and the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameLauncher.h"
#include "GameLayer.h"
#include "GameMode.h"
#include "GameScene.h"
#include "InputLayer.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "GameTestEnvironment.h"

namespace test_support {

inline constexpr float kFrame = 1.0f / 60.0f;
// A spot of the board where no fixture stage has a point and no button lies.
inline constexpr engine::Vec2 kEmptySpot{300, 20};

// Sprite frames of the game's screens with sizes that the layout tests rely on (pixels; design
// points are half).
struct FrameSize {
    const char* name;
    float width, height;
};
inline constexpr FrameSize kGameFrames[] = {
    {"main_back_1.png", 640, 1280},        {"main_back_2.png", 400, 160},
    {"main_line_2.png", 200, 10},          {"main_point.png", 20, 20},
    {"main_frame_pause.png", 60, 60},      {"main_frame_undo.png", 60, 60},
    {"main_btn_restart.png", 60, 60},      {"main_taptostart.png", 200, 40},
    {"help_help.png", 400, 400},           {"main_btn_backgame.png", 160, 60},
    {"main_btn_backtitle.png", 160, 60},   {"title_btn_quorin.png", 120, 50},
    {"ending_back.png", 640, 960},         {"ending_detailback.png", 500, 400},
    {"ending_title.png", 400, 100},        {"ending_detailsmallback.png", 300, 100},
    {"ending_btn_moreapps.png", 100, 60},  {"ending_btn_selectback.png", 120, 60},
    {"ending_btn_title.png", 140, 80},     {"ending_btn_nextstage.png", 160, 60},
};

inline void addFrame(const std::string& name, float width, float height) {
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(name, engine::Rect(0, 0, width, height), false, {},
                                    engine::Size(width, height)),
        name);
}

class GameFixture : public ::testing::Test {
protected:
    // Portrait 640 x 1280 unless a test asks for another frame before starting a stage.
    void SetUp() override { setUpEngine(engine::Size(640, 1280)); }
    void TearDown() override { launcher_.shutDown(); }

    // The screen the game's launch sets up for the frame, without the launch's title scene and
    // preloads: each test builds the screen it plays. Resources from `resourceRoot`, found
    // directly under it.
    void setUpEngine(engine::Size framePixels,
                     const std::string& resourceRoot = STROKELANDER_TEST_DATA "/stages",
                     const std::string& builtResourceRoot = "") {
        engine::setLogToStandardError(false);
        LaunchSettings settings;
        settings.framePixels = framePixels;
        settings.resourceRoot = resourceRoot;
        settings.builtResourceRoot = builtResourceRoot;
        settings.storeFile = store_.path();
        settings.startApplication = false;
        launcher_.launch(settings);
        installRecordingAudio();
        engine::FileUtils::getInstance()->setSearchPaths({});
        for (const FrameSize& frame : kGameFrames) addFrame(frame.name, frame.width, frame.height);
        for (int i = 1; i <= 13; ++i) {
            addFrame("ending_effect_stageclear_" + std::to_string(i) + ".png", 100, 100);
            addFrame("ending_effect_gameclear_" + std::to_string(i) + ".png", 100, 100);
        }
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::EventDispatcher* events() { return director()->getEventDispatcher(); }

    // Runs the game scene of a stage and steps its first frame (the tap-to-start overlay).
    GameScene* openStage(int stage, GameMode mode = GameModeNormal) {
        director()->runWithScene(GameScene::sceneWithGameMode(mode, stage));
        frames(1);
        return game();
    }
    // Opens the stage and makes the first tap, which only starts play.
    GameScene* playStage(int stage, GameMode mode = GameModeNormal) {
        openStage(stage, mode);
        tap(kEmptySpot);
        return game();
    }

    static GameScene* game() { return GameScene::sharedGameScene(); }
    static GameLayer* board() { return game() ? game()->getGameLayer() : nullptr; }

    void frames(int count) {
        for (int i = 0; i < count; ++i) director()->stepFrame(kFrame);
    }
    // Steps whole frames until `seconds` have passed.
    void wait(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

    static void tap(engine::Vec2 at, int id = 1) {
        events()->dispatchTouchBegan(id, at);
        events()->dispatchTouchEnded(id, at);
    }
    // One stroke: the finger goes down at the first location, moves through the others in order
    // (one move event each) and lifts at the last.
    static void stroke(const std::vector<engine::Vec2>& path, int id = 1) {
        events()->dispatchTouchBegan(id, path.front());
        for (size_t i = 1; i < path.size(); ++i) events()->dispatchTouchMoved(id, path[i]);
        events()->dispatchTouchEnded(id, path.back());
    }

    // Where a menu item is on the screen.
    static engine::Vec2 worldCentre(const engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        const engine::Node* parent = node->getParent();
        const engine::Vec2 centre(box.getMidX(), box.getMidY());
        return parent ? parent->convertToWorldSpace(centre) : centre;
    }
    static void tapNode(const engine::Node* node) { tap(worldCentre(node)); }
    static engine::MenuItem* menuItem(engine::Node* menu, size_t index) {
        return static_cast<engine::MenuItem*>(menu->getChildren().at(index));
    }

    size_t count(const std::string& line) const {
        return static_cast<size_t>(std::count(trace_.lines().begin(), trace_.lines().end(), line));
    }
    // Index of the first trace line equal to `line`, or -1.
    long indexOf(const std::string& line, long from = 0) const {
        const auto& lines = trace_.lines();
        for (long i = from; i < static_cast<long>(lines.size()); ++i) {
            if (lines[static_cast<size_t>(i)] == line) return i;
        }
        return -1;
    }

    ScopedStoreFile store_;
    TraceRecorder trace_;
    GameLauncher launcher_;
};

}  // namespace test_support
