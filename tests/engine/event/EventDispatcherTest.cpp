/*
 * Checks who hears a touch or a key, and in what order. Listeners are tied to nodes, and the
 * dispatcher asks them from the top of the drawn scene downwards. A listener that returns true
 * from onTouchBegan has claimed the touch and gets its later phases, and if it also swallows, the
 * listeners below are not asked. Most tests build a few nodes under the running scene, let their
 * listeners write to a shared log, send touches by finger id and compare the whole log, so a
 * missing, extra or misplaced call shows up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"

using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine_test::EngineTest;

namespace {

class EventDispatcherTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The director gives its running scene to the dispatcher to walk, so nodes added under
        // this one can be reached by touches.
        scene = runEmptyScene();
    }

    engine::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // A node under `parent` whose listener writes "<name> <phase>" to the log and claims when asked.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claims, bool swallows) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // Name and claims are captured by copy because the call-backs run long after this method
        // has returned.
        listener->onTouchBegan = [this, name, claims](engine::Touch*, engine::Event*) {
            log.push_back(name + " began");
            return claims;
        };
        listener->onTouchMoved = [this, name](engine::Touch*, engine::Event*) { log.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](engine::Touch*, engine::Event*) { log.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](engine::Touch*, engine::Event*) {
            log.push_back(name + " cancelled");
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // The parent holds the node and the returned pointer is borrowed. With the default z, siblings
    // are drawn in the order they were added, so the latest one is on top.
    Node* child(Node* parent, int z = 0) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // All three phases use finger id 1, which is what joins them into one touch.
    void tap() {
        dispatcher()->dispatchTouchBegan(1, {10, 10});
        dispatcher()->dispatchTouchMoved(1, {12, 10});
        dispatcher()->dispatchTouchEnded(1, {12, 10});
    }

    engine::Scene* scene = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventDispatcherTest, TheNodeDrawnLastIsAskedFirstAmongEqualZOrders) {
    Node* first = child(scene);
    Node* second = child(scene);
    Node* back = child(scene, -1);
    // A z of 10 ranks the node among the children of first alone. The drawing order is back,
    // scene, first, inner, second, and listeners are asked in the reverse of it.
    Node* inner = child(first, 10);   // above its parent but below the later sibling
    listen(first, "first", false, false);
    listen(second, "second", false, false);
    listen(back, "back", false, false);
    listen(inner, "inner", false, false);
    listen(scene, "scene", false, false);
    // No listener claims this touch, so the dispatcher goes on through all five of them.
    dispatcher()->dispatchTouchBegan(1, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"second began", "inner began", "first began", "scene began",
                                             "back began"}));
}

TEST_F(EventDispatcherTest, ASwallowingClaimerHidesTheTouchFromEveryoneBelow) {
    Node* below = child(scene);
    // Added after below, so it is drawn above it and asked first. Its claim swallows the touch,
    // and below does not even hear the begin although it would have claimed too.
    Node* modal = child(scene);
    listen(below, "below", true, true);
    listen(modal, "modal", true, true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"modal began", "modal moved", "modal ended"}));
}

TEST_F(EventDispatcherTest, ANonSwallowingClaimLetsTheOthersClaimTooAndOnlyClaimersFollow) {
    Node* bottom = child(scene);
    Node* middle = child(scene);
    Node* top = child(scene);
    listen(bottom, "bottom", true, false);
    // Declining the begin drops this listener from the rest of the touch: it appears once in the
    // log, while the claimers above and below it get the move and the end.
    listen(middle, "middle", false, false);
    listen(top, "top", true, false);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "middle began", "bottom began", "top moved",
                                             "bottom moved", "top ended", "bottom ended"}));
}

TEST_F(EventDispatcherTest, ListenersOfPausedDisabledOrOffSceneNodesGetNothing) {
    Node* paused = child(scene);
    paused->pause();
    Node* offScene = Node::create();
    // No parent holds this node, so the test keeps its own reference and gives it back in the last
    // line.
    offScene->retain();
    Node* disabled = child(scene);
    listen(paused, "paused", true, false);
    listen(offScene, "offScene", true, false);
    listen(disabled, "disabled", true, false)->setEnabled(false);
    // The lowest z puts this node behind the others, so the dispatcher has to pass over paused and
    // disabled before it reaches it.
    Node* active = child(scene, -5);
    listen(active, "active", true, false);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"active began", "active moved", "active ended"}));
    offScene->release();
}

TEST_F(EventDispatcherTest, AClaimerRemovedDuringTheTouchGetsNoMoreOfIt) {
    Node* node = child(scene);
    EventListenerTouchOneByOne* listener = listen(node, "node", true, true);
    dispatcher()->dispatchTouchBegan(1, {0, 0});
    // Removal in mid-touch sends neither a cancel nor an end. With its one claimer gone the touch
    // is forgotten, so hasTouchInProgress turns false.
    dispatcher()->removeEventListener(listener);
    dispatcher()->dispatchTouchEnded(1, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"node began"}));
    EXPECT_FALSE(dispatcher()->hasTouchInProgress());
}

TEST_F(EventDispatcherTest, ListenersMayBeAddedAndRemovedFromInsideACallBack) {
    Node* lower = child(scene);
    Node* upper = child(scene);
    listen(lower, "lower", true, false);
    EventListenerTouchOneByOne* self = listen(upper, "upper", false, false);
    // Replaces the function that listen installed. The dispatcher calls through the listener, so
    // the change takes effect although the listener is already registered.
    self->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        log.push_back("upper began");
        dispatcher()->removeEventListener(self);           // itself, while it runs
        // The listener of lower is next in line for this same touch, and removing it here must
        // stop it from being asked.
        dispatcher()->removeEventListenersForTarget(lower);
        listen(child(scene), "added", true, false);         // seen from the next touch on
        return false;
    };
    // The first tap logs one line, since upper declines and the listener added meanwhile is not
    // asked. In the second tap that new listener is the only one left, and it gets all three
    // phases.
    tap();
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"upper began", "added began", "added moved", "added ended"}));
}

TEST_F(EventDispatcherTest, AClaimerMayRemoveItsOwnNodeWhenTheTouchEnds) {
    int destroyedAfter = 0;
    Node* button = child(scene);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [&, button](engine::Touch* touch, engine::Event*) {
        button->removeFromParent();
        destroyedAfter = button->getReferenceCount() == 1 ? 1 : 0;   // kept alive for the call only
        // The touch object keeps both ends of the gesture: the location moves on to (5, 6) while
        // the start stays at (1, 2), where the finger went down.
        EXPECT_EQ(touch->getLocation(), engine::Vec2(5, 6));
        EXPECT_EQ(touch->getStartLocation(), engine::Vec2(1, 2));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
    // Without this the pool would still hold a reference to the button, and the count read in the
    // call-back would be 2 instead of 1.
    engine::AutoreleasePool::getInstance().drain();   // only the scene keeps the button now
    dispatcher()->dispatchTouchBegan(3, {1, 2});
    dispatcher()->dispatchTouchEnded(3, {5, 6});
    EXPECT_EQ(destroyedAfter, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(EventDispatcherTest, ABeginForAFingerStillDownCancelsTheOldTouch) {
    listen(child(scene), "node", true, true);
    dispatcher()->dispatchTouchBegan(1, {0, 0});
    // The same finger id without an end in between. The claimer hears a cancel for the old touch
    // before it is asked about the new one, so it never holds two touches of one finger.
    dispatcher()->dispatchTouchBegan(1, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"node began", "node cancelled", "node began"}));
}

class BackKeyLayer : public engine::Layer {
public:
    static BackKeyLayer* create() { return engine::createAutoreleased<BackKeyLayer>(); }
    void onKeyReleased(engine::KeyCode key, engine::EventKeyboard* event) override {
        // Kept as int so that the test can compare with the plain number; BACK is 6.
        released.push_back(static_cast<int>(key));
        EXPECT_FALSE(event->isPressed());
    }
    std::vector<int> released;
};

TEST_F(EventDispatcherTest, OnlyListenersInTheSceneItIsGivenToWalkAreAsked) {
    engine::RefPtr<engine::Scene> offScreen = engine::Scene::create();
    // The scene is entered by hand because no director runs it. The onExit at the end balances
    // this call.
    offScreen->onEnter();   // running, but not the director's scene
    engine::EventDispatcher own;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        log.push_back("began");
        return false;
    };
    own.addEventListenerWithSceneGraphPriority(listener, offScreen.get());

    // No scene has been given to this dispatcher yet, so the listener is not found. The three
    // begins use different finger ids, so none of them counts as a repeat of an earlier touch.
    own.dispatchTouchBegan(1, {0, 0});
    own.setSceneToWalk(offScreen.get());
    own.dispatchTouchBegan(2, {0, 0});
    own.setSceneToWalk(nullptr);
    own.dispatchTouchBegan(3, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"began"}));
    offScreen->onExit();
}

TEST_F(EventDispatcherTest, TheDirectorKeepsTheWalkedSceneOnTheRunningOne) {
    // Asks the director for its dispatcher on each call, so the check after the reset does not use
    // a pointer taken before it.
    auto walked = [this] { return dispatcher()->getSceneToWalk(); };
    EXPECT_EQ(walked(), scene);
    engine::Scene* next = engine::Scene::create();
    director()->replaceScene(next);
    // The new scene is looked for after a frame has been stepped, not straight after the call to
    // replaceScene.
    director()->stepFrame(engine_test::kFrame);
    EXPECT_EQ(walked(), next);
    engine::Director::reset();
    EXPECT_EQ(walked(), nullptr);
}

TEST_F(EventDispatcherTest, AKeyboardLayerHearsKeyReleasesWhileItRuns) {
    BackKeyLayer* layer = BackKeyLayer::create();
    layer->setKeyboardEnabled(true);
    layer->setKeyboardEnabled(true);   // one listener only
    scene->addChild(layer);
    // The press must not arrive at onKeyReleased: it would add a second 6 to the list and fail the
    // isPressed check.
    dispatcher()->dispatchKey(engine::KeyCode::BACK, true);
    dispatcher()->dispatchKey(engine::KeyCode::BACK, false);
    EXPECT_EQ(layer->released, (std::vector<int>{6}));

    layer->setKeyboardEnabled(false);
    dispatcher()->dispatchKey(engine::KeyCode::BACK, false);
    EXPECT_EQ(layer->released.size(), 1u);
}

}  // namespace
