/*
 * Checks how the view's frame becomes the window size and how the director moves through scenes,
 * frames, pause and reset. A scene change is only asked for by replaceScene and happens on the
 * next frame, so the tests look at the state before and after stepping. The probe scenes write
 * their life-cycle calls into a shared journal and count their destruction, which shows both order
 * and release.
 */
#include <gtest/gtest.h>

#include "engine/action/Action.h"
#include "engine/core/Director.h"
#include "engine/core/RenderView.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Layer.h"
#include "support/EngineTest.h"
#include "support/ProbeNode.h"

using engine::Size;
using engine_test::EngineTest;
using engine_test::Journal;
using engine_test::ProbeScene;

// Outside the anonymous namespace, so that the trace shows its plain class name.
class DirectorTestScreen : public engine::Layer {
public:
    static DirectorTestScreen* create() { return engine::createAutoreleased<DirectorTestScreen>(); }
};

namespace {

// Window is the design size expected after the policy is applied. Scale is frame width over design
// width and holds for both axes: 1280 / 480 = 2.667, and 720 / 2.667 = 270 for the height.
struct MetricsCase {
    Size frame;
    Size design;
    Size window;
    float scale;
};

TEST(RenderViewTest, FixedWidthKeepsTheDesignWidthAndRoundsTheHeightUp) {
    const MetricsCase cases[] = {
        {{720, 1280}, {320, 480}, {320, 569}, 2.25f},    // 568.9 rounds up
        {{640, 960}, {320, 480}, {320, 480}, 2.0f},      // exact: not rounded past 480
        {{1000, 1000}, {320, 480}, {320, 320}, 3.125f},  // square frame
        {{1280, 720}, {480, 320}, {480, 270}, 2.6666667f},
    };
    for (const MetricsCase& c : cases) {
        engine::RefPtr<engine::RenderView> view(engine::RenderView::create("v", c.frame));
        view->setDesignResolutionSize(c.design.width, c.design.height, engine::ResolutionPolicy::FixedWidth);
        EXPECT_EQ(view->getDesignResolutionSize(), c.window) << c.frame.width << "x" << c.frame.height;
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scale);
    }
    // This test has no fixture to clean up after it, so it releases the autoreleased views itself.
    engine::AutoreleasePool::getInstance().drain();
}

class DirectorTest : public EngineTest {
protected:
    Journal journal;   // outlives the scenes, which go in TearDown
};

TEST_F(DirectorTest, WindowAndVisibleSizeComeFromTheView) {
    auto* view = engine::RenderView::create("Quorin Game", Size(720, 1280));
    view->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::FixedWidth);
    director()->setOpenGLView(view);
    director()->setContentScaleFactor(2);
    // The content scale factor of 2 leaves the window size as it is.
    EXPECT_EQ(director()->getWinSize(), Size(320, 569));
    EXPECT_EQ(director()->getVisibleSize(), Size(320, 569));
    EXPECT_EQ(director()->getVisibleOrigin(), engine::Vec2(0, 0));
    EXPECT_EQ(engine::Scene::create()->getContentSize(), Size(320, 569));
}

TEST_F(DirectorTest, ReplacementWaitsForTheNextFrameAndExitsTheOldSceneBeforeTheNewEnters) {
    int destroyed = 0;
    director()->runWithScene(ProbeScene::create("old", &journal, &destroyed));
    EXPECT_EQ(journal, (Journal{"old enter", "old finish"}));

    ProbeScene* next = ProbeScene::create("new", &journal);
    next->addChild(DirectorTestScreen::create());
    director()->replaceScene(next);
    // The trace names the scene's child and is written at the request, before the change itself.
    EXPECT_TRUE(traceHas("scene DirectorTestScreen"));
    // The new scene already has a child, so a count of 0 tells the two apart.
    EXPECT_EQ(director()->getRunningScene()->getChildrenCount(), 0u);   // still the old one

    journal.clear();
    frames(1);
    EXPECT_EQ(journal, (Journal{"old exitStart", "old exit", "old cleanup", "new enter", "new finish"}));
    EXPECT_EQ(director()->getRunningScene(), next);
    // Only the old scene was given the counter, so this shows its release on the frame of the
    // change.
    EXPECT_EQ(destroyed, 1);
}

TEST_F(DirectorTest, PauseStopsTimersAndActionsButTouchesAreStillDelivered) {
    engine::Scene* scene = runEmptyScene();
    int ticks = 0, touches = 0;
    bool called = false;
    scene->schedule([&](float) { ++ticks; }, 0, "tick");
    scene->runAction(engine::Sequence::create({engine::DelayTime::create(0.05f),
                                               engine::CallFunc::create([&] { called = true; })}));
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { ++touches; return true; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    frames(1);
    director()->pause();
    frames(10);
    // One tick from before the pause and none from the ten paused frames.
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(called);
    director()->getEventDispatcher()->dispatchTouchBegan(0, {10, 10});
    EXPECT_EQ(touches, 1);
    // Time goes on during the pause: 1 + 10 frames.
    EXPECT_DOUBLE_EQ(director()->getTotalTime(), 11 * static_cast<double>(engine_test::kFrame));

    director()->resume();
    frames(1);
    EXPECT_FALSE(called);   // two of the three frames of the delay have passed
    frames(1);
    EXPECT_TRUE(called);
    // One tick before the pause and two after it.
    EXPECT_EQ(ticks, 3);
}

TEST_F(DirectorTest, ResetReleasesTheSceneTimersAndListenersAndRestoresDefaults) {
    int destroyed = 0;
    ProbeScene* scene = ProbeScene::create("s", &journal, &destroyed);
    director()->runWithScene(scene);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0, "tick");
    director()->replaceScene(ProbeScene::create("pending", &journal, &destroyed));
    director()->pause();
    director()->setContentScaleFactor(2);
    // The change takes place although the director is paused.
    frames(1);   // the pending scene takes over; the first one is released

    engine::Director::reset();
    // One scene went on the frame above, the other with the reset.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 1.0f);
    EXPECT_EQ(director()->getOpenGLView(), nullptr);
    // The first scene left before its timer could fire.
    EXPECT_EQ(ticks, 0);
}

TEST_F(DirectorTest, AnimationStopAndIntervalAreKeptForTheHost) {
    director()->setAnimationInterval(1.0 / 30.0);
    director()->stopAnimation();
    // Does nothing while the animation is stopped, so no frame is counted.
    director()->drawFrame();
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    director()->startAnimation();
    director()->drawFrame();
    EXPECT_EQ(director()->getTotalFrames(), 1u);
    // drawFrame advances the time by the animation interval.
    EXPECT_NEAR(director()->getTotalTime(), 1.0 / 30.0, 1e-7);
}

}  // namespace
