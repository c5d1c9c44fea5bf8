/*
 * Checks when and in which order the scheduler runs its call-backs, mostly by stepping it in
 * frames of 1/60 s and counting firings. Timers are identified by a target address and a key; the
 * target is never read, so a plain int serves. The node tests go through the running scene and the
 * director instead, where a timer advances only if the node, its scene and the director are all
 * running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"

using engine_test::EngineTest;
using engine_test::kFrame;

namespace {

// The frames (1-based) at which a timer fires over `count` frames of 1/60 s.
std::vector<int> firingFrames(engine::Scheduler& scheduler, float interval, int repeat, float delay, int count) {
    std::vector<int> fired;
    int frame = 0;
    int target = 0;
    // The call-back reads frame by reference, so it records the loop's current value. It stays
    // scheduled after this function returns, when its captured locals are gone, so the caller must
    // not step the scheduler again.
    scheduler.schedule(&target, "t", [&](float) { fired.push_back(frame); }, interval, repeat, delay, false);
    for (frame = 1; frame <= count; ++frame) scheduler.update(kFrame);
    return fired;
}

struct TimingCase {
    const char* name;
    float interval;
    // -1 keeps the timer firing, and n gives n + 1 firings: 0 fires once, 2 fires three times.
    int repeat;
    // -1 means no separate delay: the first firing then comes after one interval.
    float delay;
    std::vector<int> expected;
};

TEST(SchedulerTest, TimersFireOnTheFirstFrameTheirTimeHasPassed) {
    // Times that are no whole number of frames round up to the next frame, but the remainder is
    // kept. 0.025 s is 1.5 frames, so the timer is due at 1.5, 3, 4.5 and 6 and fires at frames 2,
    // 3, 5 and 6. 0.1 s is six whole frames, and rounding in the float sum must not push it to the
    // seventh.
    const TimingCase cases[] = {
        {"every frame at 1/60", 1.0f / 60.0f, -1, -1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"interval 0 is every frame", 0.0f, -1, -1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"0.1 s is six frames", 0.1f, -1, -1, {6, 12}},
        {"0.02 s is due at frame 2", 0.02f, 0, 0.02f, {2}},
        {"the remainder carries: 0.025 s", 0.025f, -1, -1, {2, 3, 5, 6, 8, 9, 11, 12}},
        {"repeat 2 fires three times", 1.0f / 60.0f, 2, -1, {1, 2, 3}},
        {"delay then interval", 0.05f, -1, 0.1f, {6, 9, 12}},
    };
    for (const TimingCase& c : cases) {
        // A fresh scheduler for each case, because firingFrames leaves its timer behind.
        engine::Scheduler scheduler;
        EXPECT_EQ(firingFrames(scheduler, c.interval, c.repeat, c.delay, 12), c.expected) << c.name;
    }
}

TEST(SchedulerTest, AFrameLongerThanTheIntervalFiresOnceAndLeavesNoBacklog) {
    engine::Scheduler scheduler;
    int target = 0, fired = 0;
    scheduler.schedule(&target, "t", [&](float) { ++fired; }, 0.1f, -1, -1, false);
    // One step covers ten intervals but gives one firing, and the surplus is dropped. The next
    // firing needs a full 0.1 s again, which is the two steps of 0.05 s below.
    scheduler.update(1.0f);
    EXPECT_EQ(fired, 1);
    scheduler.update(0.05f);
    EXPECT_EQ(fired, 1);
    scheduler.update(0.05f);
    EXPECT_EQ(fired, 2);
}

TEST(SchedulerTest, UpdatesRunBeforeTimersEachInOrderOfScheduling) {
    engine::Scheduler scheduler;
    int a = 0, b = 0;
    std::vector<std::string> order;
    // Timers and updates are scheduled in turn, with a and b swapped between the two kinds, so
    // neither plain scheduling order nor grouping by target would give the expected result.
    scheduler.schedule(&a, "timer", [&](float) { order.push_back("timer a"); }, 0, -1, -1, false);
    scheduler.scheduleUpdate(&b, [&](float) { order.push_back("update b"); }, false);
    scheduler.schedule(&b, "timer", [&](float) { order.push_back("timer b"); }, 0, -1, -1, false);
    scheduler.scheduleUpdate(&a, [&](float) { order.push_back("update a"); }, false);
    scheduler.update(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"update b", "update a", "timer a", "timer b"}));
}

TEST(SchedulerTest, CallBacksMayUnscheduleThemselvesOthersAndAddTimers) {
    engine::Scheduler scheduler;
    int a = 0, b = 0;
    int aFired = 0, bFired = 0, addedFired = 0;
    scheduler.schedule(&a, "self", [&](float) {
        ++aFired;
        // The call-back goes on using its captures after removing its own timer, so the scheduler
        // must keep the function alive until it returns.
        scheduler.unschedule(&a, "self");
        scheduler.unscheduleAllForTarget(&b);
        scheduler.schedule(&a, "added", [&](float) { ++addedFired; }, 0, -1, -1, false);
    }, 0, -1, -1, false);
    // Scheduled after the timer of a, so it is still waiting its turn when that one removes it.
    scheduler.schedule(&b, "other", [&](float) { ++bFired; }, 0, -1, -1, false);
    scheduler.update(kFrame);
    EXPECT_EQ(aFired, 1);
    EXPECT_EQ(bFired, 0);     // removed earlier in the same frame
    EXPECT_EQ(addedFired, 0); // added during the frame: starts with the next one
    EXPECT_FALSE(scheduler.isScheduled(&a, "self"));
    scheduler.update(kFrame);
    EXPECT_EQ(aFired, 1);
    EXPECT_EQ(addedFired, 1);
}

TEST(SchedulerTest, RescheduleOfAnExistingKeyOnlyChangesTheInterval) {
    engine::Scheduler scheduler;
    int target = 0, first = 0, second = 0;
    scheduler.schedule(&target, "k", [&](float) { ++first; }, 0, -1, -1, false);
    // The same target and key find the existing timer, so the second function is discarded and the
    // first one goes on with an interval of 0.1 s.
    scheduler.schedule(&target, "k", [&](float) { ++second; }, 0.1f, -1, -1, false);
    for (int i = 0; i < 6; ++i) scheduler.update(kFrame);
    EXPECT_EQ(second, 0);
    // A lower bound is enough here: the test does not fix how the time already run counts towards
    // the new interval.
    EXPECT_GE(first, 1);
}

TEST(SchedulerTest, PausedTargetsStandStillAndResumeWhereTheyStopped) {
    engine::Scheduler scheduler;
    int target = 0, fired = 0;
    scheduler.schedule(&target, "t", [&](float) { ++fired; }, 0.05f, -1, -1, false);   // 3 frames
    scheduler.update(kFrame);
    // One frame has been counted so far. The ten paused frames add nothing, so two more after
    // resuming complete the three.
    scheduler.pauseTarget(&target);
    for (int i = 0; i < 10; ++i) scheduler.update(kFrame);
    EXPECT_EQ(fired, 0);
    scheduler.resumeTarget(&target);
    scheduler.update(kFrame);
    EXPECT_EQ(fired, 0);
    scheduler.update(kFrame);
    EXPECT_EQ(fired, 1);
}

class NodeTimerTest : public EngineTest {};

TEST_F(NodeTimerTest, NodeTimersRunOnlyWhileTheNodeRunsAndStopWhileTheDirectorIsPaused) {
    engine::Scene* scene = runEmptyScene();
    // The handle keeps the node alive while it has no parent.
    engine::RefPtr<engine::Node> node(engine::Node::create());
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 1.0f / 60.0f, "tick");
    frames(3);
    EXPECT_EQ(fired, 0);   // not in a running scene yet

    // Entering the running scene starts the timer from here. The three earlier frames are not made
    // up for, so the count is 3 and not 6.
    scene->addChild(node.get());
    frames(3);
    EXPECT_EQ(fired, 3);

    director()->pause();
    frames(5);
    EXPECT_EQ(fired, 3);
    director()->resume();
    frames(1);
    EXPECT_EQ(fired, 4);

    node->pause();
    frames(2);
    EXPECT_EQ(fired, 4);
    node->resume();
    frames(1);
    EXPECT_EQ(fired, 5);
}

TEST_F(NodeTimerTest, ACallBackSteppingTheSchedulerAgainIsAProgrammerError) {
    engine::Scheduler scheduler;
    int fired = 0;
    scheduler.scheduleUpdate(&fired, [&](float dt) {
        ++fired;
        // If the nested step were carried out it would run this call-back again and recurse
        // without end, so it has to be refused before any work is done.
        scheduler.update(dt);
    }, false);
    if (expectProgrammerError([&] { scheduler.update(kFrame); }, "stepped from inside one of its call-backs")) {
        EXPECT_EQ(fired, 1);   // the nested step ran no timer a second time
    }
}

TEST_F(NodeTimerTest, ScheduleOnceFiresOnceAfterItsDelay) {
    engine::Scene* scene = runEmptyScene();
    int fired = 0;
    // 0.1 s is six frames: nothing after five, one firing at the sixth. The timer is then removed,
    // which is why its key is no longer scheduled at the end.
    scene->scheduleOnce([&](float) { ++fired; }, 0.1f, "once");
    frames(5);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
    frames(10);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(scene->isScheduled("once"));
}

}  // namespace
