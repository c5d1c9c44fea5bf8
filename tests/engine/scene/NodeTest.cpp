/*
 * Builds small node trees and checks draw order, transforms, cascading colour and opacity,
 * entering and leaving, and removal from inside call-backs. A tree is driven either by a direct
 * visit() with a recording renderer, which needs no running scene, or by stepping frames of 1/60 s
 * after runEmptyScene(), which the timers and actions depend on. Probes that are given the
 * fixture's journal write into it in call order, and tests compare it whole, so it is cleared
 * between phases.
 */
#include <gtest/gtest.h>

#include "engine/action/Action.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"
#include "support/ProbeNode.h"
#include "support/RecordingRenderer.h"

using engine::Node;
using engine::Vec2;
using engine_test::EngineTest;
using engine_test::Journal;
using engine_test::ProbeNode;

namespace {

class NodeTest : public EngineTest {
protected:
    Journal journal;   // outlives the scenes, which go in TearDown
};

// Rotation goes through floating-point sine and cosine, so points are compared within a thousandth
// of a unit, not exactly.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(NodeTest, ChildrenDrawByZOrderThenArrivalWithNegativeZBeforeTheParent) {
    ProbeNode* parent = ProbeNode::create("parent", &journal);
    parent->addChild(ProbeNode::create("a", &journal), 0);
    parent->addChild(ProbeNode::create("back", &journal), -1);
    parent->addChild(ProbeNode::create("b", &journal), 0);
    parent->addChild(ProbeNode::create("top", &journal), 5);
    parent->addChild(ProbeNode::create("c", &journal), 0);

    engine_test::RecordingRenderer renderer;
    parent->visit(renderer, engine::DrawContext{});
    // "top" arrived before "c" but has z 5, so it comes last, while the three children at z 0 keep
    // their order of arrival.
    EXPECT_EQ(journal, (Journal{"back draw", "parent draw", "a draw", "b draw", "c draw", "top draw"}));

    std::vector<Node*> walked;
    parent->forEachInDrawOrder([&](Node* node) { walked.push_back(node); });
    ASSERT_EQ(walked.size(), 6u);
    // After drawing, the child list itself is in draw order: index 0 is "back", though it was
    // added second.
    EXPECT_EQ(walked[0], parent->getChildren()[0]);
    EXPECT_EQ(walked[1], parent);
}

TEST_F(NodeTest, ReorderingMovesAChildBehindItsNewEqualsAndTagLookupFollowsDrawOrder) {
    Node* parent = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    Node* third = Node::create();
    parent->addChild(first, 1, 7);
    parent->addChild(second, 0, 7);
    parent->addChild(third, 1);
    EXPECT_EQ(parent->getChildByTag(7), second);   // z 0 is drawn before z 1

    second->setLocalZOrder(1);
    // Held in one variable so that begin() and end() belong to the same list.
    const engine::ChildList children = parent->getChildren();
    EXPECT_EQ(std::vector<Node*>(children.begin(), children.end()), (std::vector<Node*>{first, third, second}));
    // Now both nodes with tag 7 have z 1, and the one drawn earlier wins.
    EXPECT_EQ(parent->getChildByTag(7), first);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
}

TEST_F(NodeTest, TransformsComposePositionAnchorScaleAndClockwiseRotation) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize({10, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setRotation(90);
    parent->addChild(child);

    // The child's centre sits at its position; its top edge turns to the right (clockwise).
    expectNear(child->convertToWorldSpace({5, 10}), {120, 70});
    // (5, 20) lies 10 above the anchor. Turned clockwise by 90 degrees that offset becomes (10,
    // 0), so the point is (20, 10) in the parent; scaled by 2 and moved by (100, 50) it is (140,
    // 70).
    expectNear(child->convertToWorldSpace({5, 20}), {140, 70});
    expectNear(child->convertToNodeSpace({140, 70}), {5, 20});
    // The box is in the parent's space, so the parent's scale of 2 plays no part: the 10 x 20
    // child lies on its side, 20 x 10, around (10, 10).
    const engine::Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 0, 1e-3f);
    EXPECT_NEAR(box.getMaxX(), 20, 1e-3f);
    EXPECT_NEAR(box.getMinY(), 5, 1e-3f);
    EXPECT_NEAR(box.getMaxY(), 15, 1e-3f);
}

TEST_F(NodeTest, OpacityAndColourCascadeToDescendants) {
    Node* menu = Node::create();
    menu->setOpacity(128);
    menu->setColor({166, 166, 166});
    ProbeNode* item = ProbeNode::create("item", &journal);
    item->setOpacity(128);
    menu->addChild(item);
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is 64. The item's own colour is
    // white, so the menu's 166 passes through unchanged.
    EXPECT_EQ(item->getDisplayedOpacity(), 64);
    EXPECT_EQ(item->getDisplayedColor(), (engine::Color3B{166, 166, 166}));

    engine_test::RecordingRenderer renderer;
    menu->visit(renderer, engine::DrawContext{});
    // The getters and the context handed down during a visit must agree, or a node would report
    // one opacity and draw with another.
    EXPECT_EQ(item->lastContext.opacity, 64);
    EXPECT_EQ(item->lastContext.color, (engine::Color3B{166, 166, 166}));
}

TEST_F(NodeTest, InvisibleNodesDrawNothingOfTheirSubtree) {
    ProbeNode* parent = ProbeNode::create("parent", &journal);
    parent->addChild(ProbeNode::create("child", &journal));
    // Only the parent is hidden; the child's own flag is untouched, so an empty journal shows that
    // the visit stops at the parent.
    parent->setVisible(false);
    engine_test::RecordingRenderer renderer;
    parent->visit(renderer, engine::DrawContext{});
    EXPECT_TRUE(journal.empty());
}

TEST_F(NodeTest, AddingToARunningParentEntersTheSubtreeAndRemovingExitsIt) {
    engine::Scene* scene = runEmptyScene();
    ProbeNode* child = ProbeNode::create("child", &journal);
    child->addChild(ProbeNode::create("grandchild", &journal));
    scene->addChild(child);
    // The whole subtree enters before any node of it gets "finish", and within each pass a parent
    // comes before its child.
    EXPECT_EQ(journal, (Journal{"child enter", "grandchild enter", "child finish", "grandchild finish"}));
    EXPECT_TRUE(child->isRunning());

    journal.clear();
    // The scene gives up its reference on removal; this one keeps the child valid for the checks
    // that follow.
    child->retain();
    child->removeFromParentAndCleanup(false);
    // No "cleanup" lines here, because the removal asked for none.
    EXPECT_EQ(journal, (Journal{"child exitStart", "grandchild exitStart", "child exit", "grandchild exit"}));
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
}

TEST_F(NodeTest, CleanupStopsTheActionsAndTimersOfTheWholeSubtree) {
    engine::Scene* scene = runEmptyScene();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    child->addChild(grandchild);
    scene->addChild(child);
    int fired = 0;
    grandchild->runAction(engine::Sequence::create({engine::DelayTime::create(0.05f),
                                                    engine::CallFunc::create([&] { ++fired; })}));
    grandchild->schedule([&](float) { ++fired; }, 0.05f, "timer");
    // One frame is 0.017 s, so both the delayed call and the timer are still pending when the
    // child is removed.
    frames(1);
    child->retain();
    scene->removeChild(child);   // with clean-up
    EXPECT_EQ(grandchild->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(grandchild->isScheduled("timer"));

    scene->addChild(child);      // back on screen: nothing resumes
    child->release();
    // Ten frames are 0.167 s, over three times the 0.05 s delay, so anything that had survived the
    // clean-up would have fired.
    frames(10);
    EXPECT_EQ(fired, 0);
}

TEST_F(NodeTest, RemovingWithoutCleanupKeepsActionsPausedUntilTheNodeEntersAgain) {
    engine::Scene* scene = runEmptyScene();
    Node* node = Node::create();
    scene->addChild(node);
    // 60 units in 0.1 s, or 6 frames, is 10 per frame: 30 after three frames, still 30 after ten
    // frames off the scene, and 60 after three more.
    node->runAction(engine::MoveBy::create(0.1f, {60, 0}));
    frames(3);
    node->retain();
    node->removeFromParentAndCleanup(false);
    frames(10);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    scene->addChild(node);
    // The scene holds the node again, so the test's own reference can go.
    node->release();
    frames(3);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3f);
}

TEST_F(NodeTest, ANodeMayRemoveItselfOrItsParentFromItsOwnCallBacks) {
    engine::Scene* scene = runEmptyScene();
    int destroyed = 0;
    ProbeNode* overlay = ProbeNode::create("overlay", &journal, &destroyed);
    ProbeNode* picture = ProbeNode::create("picture", &journal, &destroyed);
    overlay->addChild(picture);
    scene->addChild(overlay);
    int afterRemoval = 0;
    // As a help overlay closing: the child's fade ends by removing its parent; a second, slower
    // fade on the same child must then never call back.
    picture->runAction(engine::Sequence::create({engine::FadeOut::create(0.2f), engine::CallFunc::create([&] {
        overlay->removeFromParent();
        // Reads through the raw pointer after the removal, so the node must outlive the call-back
        // that removed it.
        afterRemoval = picture->getOpacity() == 0 ? 1 : -1;   // still alive inside its own call-back
    })}));
    picture->runAction(engine::Sequence::create(
        {engine::FadeOut::create(0.3f), engine::CallFunc::create([&] { afterRemoval = 99; })}));
    picture->schedule([picture](float) { picture->removeFromParent(); }, 0.25f, "never");
    // Twelve frames are 0.2 s, so the first fade ends in the last of them; the timer (15 frames)
    // and the second fade (18 frames) are still waiting.
    frames(12);
    EXPECT_EQ(afterRemoval, 1);
    EXPECT_EQ(destroyed, 2);
    // Brings the total to 32 frames, past the times at which the timer and the second fade would
    // have fired.
    frames(20);
    EXPECT_EQ(afterRemoval, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ATimerMayRemoveItsNodeAndAnUpdateMayRemoveItsParent) {
    engine::Scene* scene = runEmptyScene();
    int destroyed = 0;
    // With a null journal these probes only count their destruction.
    ProbeNode* parent = ProbeNode::create("parent", nullptr, &destroyed);
    ProbeNode* child = ProbeNode::create("child", nullptr, &destroyed);
    parent->addChild(child);
    scene->addChild(parent);
    ProbeNode* other = ProbeNode::create("other", nullptr, &destroyed);
    scene->addChild(other);
    // The child's timer drops the parent, and with it the child whose timer is running.
    child->schedule([child](float) { child->getParent()->removeFromParent(); }, 0, "drop parent");
    other->schedule([other](float) { other->removeFromParent(); }, 0, "drop self");
    frames(2);
    // All three probes must be gone, so neither the removal nor a finished timer may leave a
    // reference behind.
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
