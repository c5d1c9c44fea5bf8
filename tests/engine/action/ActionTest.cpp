/*
 * Drives actions through the director one fixed step at a time and checks on which frame they fire
 * and where they leave their node. The fixture puts one node into a running scene; a test gives it
 * actions, advances the frames and reads the node back. The expected numbers follow from 0.1 s
 * taking six frames, with the first frame after the start already counting as a full step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "support/EngineTest.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::FiniteTimeAction;
using engine::Node;
using engine::Sequence;
using engine_test::EngineTest;

namespace {

class ActionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = Node::create();
        runEmptyScene()->addChild(node);
    }

    // The frame (1-based) at which `mark` is first called, or 0 within `limit` frames.
    int frameOfCall(const std::function<engine::Action*(std::function<void()> mark)>& build, int limit = 120) {
        // The call-back captures both variables by reference, so it notes the frame the loop is in
        // at that moment. A call made inside runAction itself would note 0 and so would not count
        // as a call.
        int frame = 0, called = 0;
        node->runAction(build([&] { if (!called) called = frame; }));
        for (frame = 1; frame <= limit && !called; ++frame) director()->stepFrame(engine_test::kFrame);
        return called;
    }

    // Borrowed: the running scene holds the node as its child.
    Node* node = nullptr;
};

CallFunc* call(std::function<void()> fn) { return CallFunc::create(std::move(fn)); }

TEST_F(ActionTest, AnActionRunningOnANodeIsNotStartedOnAnother) {
    Node* other = Node::create();
    node->getParent()->addChild(other);
    engine::Action* move = engine::MoveBy::create(1.0f, {60, 0});
    node->runAction(move);
    if (expectProgrammerError([&] { other->runAction(move); }, "the action already runs")) {
        EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    }
    // Half of the one-second move gives 30 of 60 units, so the refused second start has not
    // disturbed the first.
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 0.01f);
}

TEST_F(ActionTest, CallBacksFireOnTheFirstFrameTheirTimeHasPassed) {
    using Build = std::function<engine::Action*(std::function<void()>)>;
    const struct {
        const char* name;
        Build build;
        // The frame on which the summed time is reached: a frame lasts about 0.0167 s, so 0.02 s
        // has passed only on the second one, and the nested delays of 0.1, 0.2 and 0.2 s end on
        // frame 30. A call-back takes no time and fires on the same frame as the delay before it
        // ends.
        int frame;
    } cases[] = {
        {"a call-back alone", [](auto mark) { return call(mark); }, 1},
        {"a call-back at the front", [](auto mark) { return Sequence::create({call(mark), DelayTime::create(1)}); }, 1},
        {"delay 0.1 s then call", [](auto mark) { return Sequence::create({DelayTime::create(0.1f), call(mark)}); }, 6},
        {"delay 0.02 s then call", [](auto mark) { return Sequence::create({DelayTime::create(0.02f), call(mark)}); }, 2},
        {"delay 1.0 s then call", [](auto mark) { return Sequence::create({DelayTime::create(1.0f), call(mark)}); }, 60},
        {"two delays of 0.05 s land with one of 0.1 s",
         [](auto mark) {
             return Sequence::create({DelayTime::create(0.05f), DelayTime::create(0.05f), call(mark)});
         },
         6},
        {"a nested sequence",
         [](auto mark) {
             return Sequence::create({Sequence::create({DelayTime::create(0.1f), DelayTime::create(0.2f)}),
                                      DelayTime::create(0.2f), call(mark)});
         },
         30},
        {"a fade then a call",
         [](auto mark) { return Sequence::create({engine::FadeOut::create(0.3f), call(mark)}); },
         18},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frameOfCall(c.build), c.frame) << c.name;
        // Removes what a case leaves behind, such as the one-second delay after a call-back at the
        // front. A call-back that had not fired yet would otherwise write later into variables of
        // a frameOfCall that has returned.
        node->stopAllActions();
    }
}

TEST_F(ActionTest, IntervalActionsReachTheirEndValueOnTheirLastFrame) {
    node->setOpacity(255);
    node->runAction(engine::MoveBy::create(0.1f, {60, -30}));
    node->runAction(engine::ScaleTo::create(0.1f, 2.0f, 3.0f));
    node->runAction(engine::FadeTo::create(0.1f, 55));
    // Half of the six frames: y scale goes from 1 to 3 and stands at 2, opacity goes from 255 to
    // 55 and stands at 155.
    frames(3);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_NEAR(node->getScaleY(), 2.0f, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 155);
    frames(3);
    // Compared without a tolerance: the last step must land on the end value itself, not on a sum
    // of rounded steps.
    EXPECT_EQ(node->getPosition(), engine::Vec2(60, -30));
    EXPECT_EQ(node->getScaleX(), 2.0f);
    EXPECT_EQ(node->getScaleY(), 3.0f);
    EXPECT_EQ(node->getOpacity(), 55);
    // Finished actions leave the node by themselves.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, FadeInAndFadeOutGoToFullAndNoOpacity) {
    node->setOpacity(100);
    node->runAction(engine::FadeOut::create(0.05f));
    // 0.05 s is three frames. The fade goes from 100 down to 0, and the next one starts from
    // there.
    frames(3);
    EXPECT_EQ(node->getOpacity(), 0);
    node->runAction(engine::FadeIn::create(0.05f));
    frames(3);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTest, TwoMovesOnOneNodeAddUp) {
    node->runAction(engine::MoveBy::create(0.1f, {60, 0}));
    node->runAction(engine::MoveBy::create(0.1f, {0, 30}));
    frames(6);
    // Each move adds its own share to the current position. If it wrote start plus progress
    // instead, the second would wipe out the first.
    EXPECT_EQ(node->getPosition(), engine::Vec2(60, 30));
}

TEST_F(ActionTest, EaseExponentialOutRunsAheadAndEndsExactly) {
    node->runAction(engine::EaseExponentialOut::create(engine::MoveBy::create(0.3f, {-320, 0})));
    frames(3);   // a sixth of the way in time
    // About -219.2, where an even move would be at -53.3.
    EXPECT_NEAR(node->getPositionX(), -320 * (1 - std::pow(2.0f, -10.0f / 6.0f)), 0.01f);
    frames(15);
    // The curve itself still lacks 2^-10 of the way at the end, about 0.31 units here, so the end
    // value has to be set outright.
    EXPECT_EQ(node->getPositionX(), -320);
}

TEST_F(ActionTest, RepeatForeverRestartsOnTheFrameItsRoundEnds) {
    std::vector<unsigned> fired;
    node->runAction(engine::RepeatForever::create(Sequence::create(
        {call([&] { fired.push_back(director()->getTotalFrames()); }), DelayTime::create(0.1f)})));
    frames(25);
    // The first call comes on frame 1. The delay ends on frame 6, and the next round starts on
    // that same frame, so later calls are six frames apart instead of seven.
    EXPECT_EQ(fired, (std::vector<unsigned>{1, 6, 12, 18, 24}));
}

TEST_F(ActionTest, RepeatForeverOfAnInstantActionRunsOnceAFrame) {
    int fired = 0;
    node->runAction(engine::RepeatForever::create(call([&] { ++fired; })));
    frames(4);
    // A round without duration must end the frame's work; repeating until time is used up would
    // never finish.
    EXPECT_EQ(fired, 4);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    auto* blink = engine::RepeatForever::create(engine::FadeOut::create(0.5f));
    blink->setTag(3);
    node->runAction(blink);
    node->runAction(engine::MoveBy::create(1, {1, 1}));
    EXPECT_EQ(node->getActionByTag(3), blink);
    EXPECT_EQ(node->getActionByTag(4), nullptr);
    node->stopActionByTag(3);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    // The move, which was given no tag, goes on.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, ActionsOnANodeNotYetRunningWaitUntilItEnters) {
    // No parent holds this node while the first frames pass, so the test keeps its own reference.
    engine::RefPtr<Node> later(Node::create());
    later->runAction(engine::MoveBy::create(0.05f, {30, 0}));
    frames(5);
    EXPECT_EQ(later->getPositionX(), 0);
    director()->getRunningScene()->addChild(later.get());
    // The full 0.05 s is still to run: the five frames spent waiting are not counted.
    frames(3);
    EXPECT_EQ(later->getPositionX(), 30);
}

TEST_F(ActionTest, ACallBackMayStopOrRunActionsOnItsNode) {
    int second = 0;
    // The call-back stops the very sequence it is called from. The rest of that sequence must not
    // run, or the second call would set -1.
    node->runAction(Sequence::create({call([&] {
        node->stopAllActions();
        node->runAction(call([&] { second = static_cast<int>(director()->getTotalFrames()); }));
    }), call([&] { second = -1; })}));
    frames(3);
    EXPECT_EQ(second, 2);   // run during frame 1: it starts with the next frame
}

TEST_F(ActionTest, AnimatePlaysItsFramesOnceAndKeepsTheLast) {
    std::vector<engine::SpriteFrame*> spriteFrames;
    for (int i = 0; i < 3; ++i) {
        spriteFrames.push_back(engine::SpriteFrame::create("sheet.png", engine::Rect(i * 10.0f, 0, 10, 10), false,
                                                           {}, {10, 10}));
    }
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(spriteFrames[0]);
    director()->getRunningScene()->addChild(sprite);
    // Starts when the delay ends at 0.1 s, so the later pictures appear at 0.3 s and 0.5 s, frames
    // 18 and 30.
    sprite->runAction(Sequence::create(
        {DelayTime::create(0.1f), engine::Animate::create(engine::Animation::create(spriteFrames, 0.2f))}));

    std::vector<int> shownAt;   // frames at which the shown frame changes
    engine::SpriteFrame* shown = sprite->getSpriteFrame();
    // Sixty frames outlast the whole run of 0.1 + 3 * 0.2 = 0.7 s, which ends on frame 42, so a
    // wrong fourth change would be seen.
    for (int frame = 1; frame <= 60; ++frame) {
        director()->stepFrame(engine_test::kFrame);
        if (sprite->getSpriteFrame() != shown) {
            shown = sprite->getSpriteFrame();
            shownAt.push_back(frame);
        }
    }
    // The first frame is already shown at 0.1 s; the others follow every 0.2 s (12 frames).
    EXPECT_EQ(shownAt, (std::vector<int>{18, 30}));
    EXPECT_EQ(sprite->getSpriteFrame(), spriteFrames[2]);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

}  // namespace
