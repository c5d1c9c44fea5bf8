// Fingers on a window of another shape than the frame reach what is drawn under them: the touch goes
// back through the window's fit. (The mouse is played for real under Xvfb by e2e.window; an X server
// has no touch screen, so fingers come as SDL events here, on SDL's window-less video driver.)
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "FrameDriver.h"
#include "GameControls.h"
#include "GameLaunch.h"
#include "InputRecorder.h"
#include "NodeLookup.h"
#include "WindowInput.h"
#include "engine/core/Director.h"
#include "engine/core/RenderView.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "support/RunnerTest.h"

namespace {

struct SdlWindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

class WindowInputTest : public runner_test::RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        RunnerTest::TearDown();
    }
};

// Where a design point is drawn, as a finger's share of the output (0 to 1 across).
SDL_Event fingerAt(Uint32 type, engine::Vec2 design, const engine::SdlRenderer& renderer) {
    const engine::RenderView* view = engine::Director::getInstance()->getOpenGLView();
    const runner::PictureFit fit = runner::currentFit(renderer);
    const float frameX = design.x * view->getScaleX();
    const float frameY = (view->getDesignResolutionSize().height - design.y) * view->getScaleY();
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = 7;
    event.tfinger.x = (fit.left + frameX * fit.scale) / renderer.getOutputWidth();
    event.tfinger.y = (fit.top + frameY * fit.scale) / renderer.getOutputHeight();
    return event;
}

TEST_F(WindowInputTest, AFingerOnTheScaledStartButtonTouchesItsCentreAndStartsTheGame) {
    struct Case {
        int width, height;   // an upright 540 x 960 frame in a wide and in a tall window
    } cases[] = {{800, 600}, {400, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        trace.clear();
        std::unique_ptr<SDL_Window, SdlWindowDeleter> window(
            SDL_CreateWindow("Strokelander", 0, 0, c.width, c.height, SDL_WINDOW_HIDDEN));
        ASSERT_NE(window, nullptr) << SDL_GetError();
        auto renderer = engine::SdlRenderer::createForWindow(window.get());
        ASSERT_NE(renderer, nullptr);
        GameLauncher launcher;
        runner::RunnerOptions options;
        options.storeFile = (scratch / "store.txt").string();
        runner::launchGame(launcher, options, renderer.get());
        std::string error;
        const auto recordingFile = scratch / "touches.txt";
        auto recorder = runner::InputRecorder::open(recordingFile.string(), "touches", error);
        ASSERT_NE(recorder, nullptr) << error;
        runner::GameControls controls(*renderer);
        runner::WindowInput input(controls, recorder.get(), window.get(), *renderer);

        const engine::Node* start = runner::findNode(
            engine::Director::getInstance()->getRunningScene(),
            {{true, 0}, {false, 7}, {false, 14}}, error);
        ASSERT_NE(start, nullptr) << error;
        const engine::Vec2 centre = runner::worldCentre(*start);
        input.handle(fingerAt(SDL_FINGERDOWN, centre, *renderer));
        input.handle(fingerAt(SDL_FINGERUP, centre, *renderer));
        recorder.reset();

        float x = 0, y = 0;
        bool found = false;
        for (const std::string& line : readLines(recordingFile)) {
            if (std::sscanf(line.c_str(), "down %f %f", &x, &y) == 2) found = true;
        }
        ASSERT_TRUE(found) << "the finger was not recorded";
        EXPECT_NEAR(x, centre.x, 0.5f);
        EXPECT_NEAR(y, centre.y, 0.5f);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "scene SelectStageLayer"), 1);
        launcher.shutDown();
    }
}

}  // namespace
