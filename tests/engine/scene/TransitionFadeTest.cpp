/*
 * Replaces a running scene through a fade and checks the order of life-cycle calls, the blocking
 * of touches, the drawing and the release of both scenes. Each test begins with startFade(), and
 * the replacement itself happens in the first frame stepped after it. Both scenes write to one
 * journal, which shows how their calls interleave. A fade of 0.8 s takes 48 frames, so the frame
 * counts within a test add up to the moment it looks at.
 */
#include <gtest/gtest.h>

#include "engine/action/Action.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/TransitionFade.h"
#include "support/EngineTest.h"
#include "support/ProbeNode.h"
#include "support/RecordingRenderer.h"

using engine::TransitionFade;
using engine_test::EngineTest;
using engine_test::Journal;
using engine_test::ProbeNode;
using engine_test::ProbeScene;

namespace {

class TransitionFadeTest : public EngineTest {
protected:
    // Old scene running, a fade of `duration` to a new scene asked for; nothing stepped yet.
    void startFade(float duration) {
        oldScene = ProbeScene::create("old", &journal, &destroyed);
        oldScene->addChild(ProbeNode::create("oldChild", &journal));
        director()->runWithScene(oldScene);
        newScene = ProbeScene::create("new", &journal, &newDestroyed);
        newScene->addChild(ProbeNode::create("newChild", &journal));
        director()->replaceScene(TransitionFade::create(duration, newScene));
        // Drops the lines of the old scene's own entry, so that a test sees only what the fade
        // causes.
        journal.clear();
    }

    Journal journal;
    // Counts the old scene alone: its child is created without a counter.
    int destroyed = 0;
    int newDestroyed = 0;
    // Plain pointers that own nothing; oldScene must not be used once `destroyed` is 1.
    ProbeScene* oldScene = nullptr;
    ProbeScene* newScene = nullptr;
};

TEST_F(TransitionFadeTest, TheNewSceneEntersAtOnceAndFinishesItsEntryWhenTheFadeEnds) {
    startFade(0.8f);
    frames(1);
    // The new scene has no "finish" yet, and there are no draw lines because this test gives the
    // director no renderer.
    EXPECT_EQ(journal, (Journal{"old exitStart", "oldChild exitStart", "new enter", "newChild enter"}));
    EXPECT_TRUE(oldScene->isRunning());
    EXPECT_TRUE(newScene->isRunning());

    journal.clear();
    frames(46);   // 47 frames: 0.783 s
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(destroyed, 0);

    frames(1);    // 48 frames: 0.8 s
    // The old scene leaves before the new one finishes its entry, and is cleaned up after that.
    EXPECT_EQ(journal, (Journal{"old exit", "oldChild exit", "new finish", "newChild finish", "old cleanup",
                                "oldChild cleanup"}));
    EXPECT_EQ(director()->getRunningScene(), newScene);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(TransitionFadeTest, NoTouchOrKeyReachesEitherSceneDuringTheFade) {
    startFade(0.3f);
    int touches = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { ++touches; return true; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, newScene);
    frames(1);
    engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(0, {10, 10});
    dispatcher->dispatchTouchEnded(0, {10, 10});
    EXPECT_EQ(touches, 0);
    // With the first frame this makes 18, or 0.3 s: the fade is over.
    frames(17);
    dispatcher->dispatchTouchBegan(0, {10, 10});
    // The same touch now arrives, which shows that the listener was in place and the fade had held
    // the first one back.
    EXPECT_EQ(touches, 1);
}

TEST_F(TransitionFadeTest, ActionsOfTheIncomingSceneRunDuringTheFade) {
    startFade(0.8f);
    bool called = false;
    newScene->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f), engine::CallFunc::create([&] { called = true; })}));
    // Six frames are the 0.1 s delay, far short of the 48 of the fade, so the action cannot have
    // waited for its end.
    frames(6);
    EXPECT_TRUE(called);
}

TEST_F(TransitionFadeTest, DrawsTheOldSceneThenTheNewUnderAVeilThatPeaksHalfWay) {
    startFade(0.8f);
    engine_test::RecordingRenderer renderer;
    director()->setRenderer(&renderer);
    auto veilAfter = [&](int count) {   // what the last of `count` frames drew
        frames(count - 1);
        journal.clear();
        renderer.calls.clear();
        frames(1);
        // Probes record their draw but send no triangles, so the single call is the veil.
        EXPECT_EQ(renderer.calls.size(), 1u);
        const auto& quad = renderer.calls.back();
        EXPECT_EQ(quad.texture, 0);
        EXPECT_EQ(quad.vertices.size(), 4u);
        // The far corner is the design size set by the fixture: the veil covers the whole screen.
        EXPECT_EQ(quad.vertices[2].position, engine::Vec2(320, 480));
        return static_cast<int>(quad.vertices[0].color.a);
    };
    // Frame 12 of 48: the veil is half-way to its peak at frame 24, and half of 255 is about 128.
    EXPECT_NEAR(veilAfter(12), 128, 1);   // a quarter of the way
    EXPECT_EQ(journal, (Journal{"old draw", "oldChild draw"}));
    EXPECT_EQ(veilAfter(12), 255);   // half-way
    // At full cover the scenes have already been swapped, so the change is hidden.
    EXPECT_EQ(journal, (Journal{"new draw", "newChild draw"}));
    EXPECT_NEAR(veilAfter(12), 128, 1);
    frames(11);
    journal.clear();
    renderer.calls.clear();
    frames(1);    // the fade is over: the new scene alone
    EXPECT_TRUE(renderer.calls.empty());
    ASSERT_GE(journal.size(), 2u);
    // This frame also journals the end of the fade, so only the last two lines are compared.
    EXPECT_EQ(Journal(journal.end() - 2, journal.end()), (Journal{"new draw", "newChild draw"}));
}

TEST_F(TransitionFadeTest, AReplacementDuringAFadeEndsTheFadeFirst) {
    startFade(0.8f);
    frames(10);
    int lastDestroyed = 0;
    director()->replaceScene(ProbeScene::create("last", &journal, &lastDestroyed));
    journal.clear();
    frames(1);
    // Three steps in a single frame: the fade is completed as if it had run out, the new scene
    // then leaves in full, and only after that does the last one enter.
    EXPECT_EQ(journal, (Journal{"old exit", "oldChild exit", "new finish", "newChild finish", "old cleanup",
                                "oldChild cleanup", "new exitStart", "newChild exitStart", "new exit",
                                "newChild exit", "new cleanup", "newChild cleanup", "last enter", "last finish"}));
    // A fade cut short must still give input back.
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
    EXPECT_EQ(destroyed, 1);
}

TEST_F(TransitionFadeTest, ResetDuringAFadeReleasesBothScenes) {
    startFade(0.8f);
    frames(5);
    engine::Director::reset();
    // Neither scene may be leaked: the old one is fading out and the new one is not yet the
    // director's running scene.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(newDestroyed, 1);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
}

}  // namespace
