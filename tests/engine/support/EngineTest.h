#pragma once
// The fixture of the engine tests: the trace goes to a vector, standard error stays quiet, frames are
// stepped at 60 per second, and the whole engine is torn down after each test (so that LeakSanitizer
// sees every object released).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RenderView.h"
#include "engine/core/Trace.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"

namespace engine_test {

inline constexpr float kFrame = 1.0f / 60.0f;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStandardError(false);
        engine::trace::setSink([this](const std::string& line) { trace.push_back(line); });
        auto* view = engine::RenderView::create("test", engine::Size(640, 960));
        view->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::FixedWidth);
        director()->setOpenGLView(view);
    }

    void TearDown() override {
        engine::Director::reset();
        engine::trace::setSink({});
        engine::setLogToStandardError(true);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // The hand-written format fixtures (tests/data/formats) as the only resources, their pixels
    // read at content scale 2.
    static void useFormatFixtures() {
        director()->setContentScaleFactor(2);
        engine::FileUtils::getInstance()->setResourceRoot(STROKELANDER_TEST_DATA "/formats");
        engine::FileUtils::getInstance()->setSearchPaths({});
    }

    // Steps `count` frames of 1/60 s.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) director()->stepFrame(kFrame);
    }

    // Runs a new empty scene and returns it.
    static engine::Scene* runEmptyScene() {
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        return scene;
    }

    // A programmer error stops a debug or sanitizer build with `message` (the fault runs in a child
    // process); a release build logs it and takes its safe path. True when the fault ran here, so
    // that the caller can check that path.
    bool expectProgrammerError(const std::function<void()>& fault, const std::string& message) {
        if (engine::assertionsAbort()) {
            EXPECT_DEATH(fault(), message);
            return false;
        }
        fault();
        EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [&](const std::string& line) {
            return line.starts_with("log Assert ") && line.find(message) != std::string::npos;
        })) << message;
        return true;
    }

    bool traceHas(const std::string& line) const {
        for (const std::string& entry : trace) {
            if (entry == line) return true;
        }
        return false;
    }

    std::vector<std::string> trace;
};

}  // namespace engine_test
