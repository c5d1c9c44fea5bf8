#pragma once
// The fixture of the front-screen tests: the game fixture on a 720 x 1280 phone (a window of
// 320 x 569 design points; 1280 x 720 in landscape), the frames of the title, help and stage-select
// sheets with known sizes, both sound switches on, and a title whose clock the test sets. The real
// sounds and fonts are found; the real sheets are not, so the frames of known sizes stay.
#include <ctime>
#include <string>
#include <vector>

#include "SoundManager.h"
#include "TitleLayer.h"
#include "Utils/GameViewHelper.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "GameFixture.h"

namespace test_support {

// Sizes in pixels (design points are half).
inline constexpr FrameSize kFrontScreenFrames[] = {
    {"title_back_1.png", 640, 960},          {"title_back_2.png", 640, 960},
    {"title_title.png", 400, 200},           {"title_btn_start.png", 200, 80},
    {"title_btn_worldranking.png", 200, 80}, {"title_btn_moreapps.png", 180, 80},
    {"title_icon_speaker_on.png", 60, 60},   {"title_icon_speaker_off.png", 60, 60},
    {"title_icon_help.png", 60, 60},         {"title_icon_share.png", 64, 60},
    {"title_icon_worldranking_android.png", 60, 60},
    {"title_new.png", 40, 40},               {"help_back.png", 640, 960},
    {"main_select_title.png", 400, 100},     {"main_select_titleback.png", 200, 60},
    {"main_select_stage_lock.png", 100, 100}, {"main_select_left.png", 60, 60},
    {"main_select_right.png", 60, 60},
};

// A title layer whose clock reads `now`.
class ClockedTitleLayer : public TitleLayer {
public:
    static inline std::time_t now = 0;

protected:
    std::time_t secondsSinceEpoch() const override { return now; }
};

class FrontScreenFixture : public GameFixture {
protected:
    static constexpr engine::Size kPortraitPhone{720, 1280};
    static constexpr engine::Size kLandscapePhone{1280, 720};

    void SetUp() override { useFrame(kPortraitPhone); }
    void TearDown() override {
        switchSound(true);
        GameFixture::TearDown();
    }

    void useFrame(engine::Size pixels) {
        setUpEngine(pixels, STROKELANDER_RESOURCES, STROKELANDER_BUILT_RESOURCES);
        engine::FileUtils::getInstance()->setSearchPaths({"sounds", "fonts"});
        for (const FrameSize& frame : kFrontScreenFrames) addFrame(frame.name, frame.width, frame.height);
        for (int stage = 1; stage <= 100; ++stage) {
            addFrame("main_select_stage_" + std::to_string(stage) + ".png", 100, 100);
        }
        switchSound(true);
        ClockedTitleLayer::now = 1700000000;   // November 2023
        trace_.clear();
    }

    static void switchSound(bool on) {
        SoundManager::getInstance()->setSoundEnable(on);
        SoundManager::getInstance()->setBackgroundMusicEnable(on);
    }

    // Runs a new title scene as the first scene (it enters and finishes its transition at once).
    ClockedTitleLayer* openTitle() {
        engine::Scene* scene = engine::Scene::create();
        auto* title = engine::createAutoreleased<ClockedTitleLayer>();
        scene->addChild(title);
        director()->runWithScene(scene);
        frames(1);
        return title;
    }

    static engine::Scene* runningScene() { return director()->getRunningScene(); }
    // The layer alone in the running scene.
    template <class Layer>
    static Layer* runningLayer() {
        engine::Scene* scene = runningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<Layer*>(scene->getChildren().front());
    }

    // The trace lines that show what the screens asked of the engine and the host.
    std::vector<std::string> requests() const {
        std::vector<std::string> found;
        for (const std::string& line : trace_.lines()) {
            for (const char* prefix : {"host ", "effect ", "music ", "store ", "scene "}) {
                if (line.rfind(prefix, 0) == 0) {
                    found.push_back(line);
                    break;
                }
            }
        }
        return found;
    }
};

}  // namespace test_support
