// What the script reaches inside the running scene: nodes by path, where a tap on one lands, and
// the tree written by `dump`.
#include <gtest/gtest.h>

#include "NodeLookup.h"
#include "SceneDump.h"
#include "Script.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "support/RunnerTest.h"

namespace {

using runner::PathStep;

class SceneToolsTest : public runner_test::RunnerTest {
protected:
    // scene
    //   layer (tag 5)
    //     back  (z -1, tag 7)   drawn first though added last
    //     front (z 2, tag 7)
    //     menu  (z 3, tag 3): item (tag 9, disabled)
    void SetUp() override {
        RunnerTest::SetUp();
        scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer, 0, 5);
        front = engine::Node::create();
        layer->addChild(front, 2, 7);
        back = engine::Node::create();
        layer->addChild(back, -1, 7);
        item = engine::MenuItem::create(nullptr);
        item->setEnabled(false);
        item->setTag(9);
        menu = engine::Menu::create({item});
        menu->setPosition(160, 240);
        layer->addChild(menu, 3, 3);
    }

    static std::vector<PathStep> path(const std::string& text) {
        const auto parsed = runner::parseScript("tap-node " + text);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        return parsed.ok ? parsed.commands[0].path : std::vector<PathStep>{};
    }

    engine::RefPtr<engine::Scene> scene;
    engine::Layer* layer = nullptr;
    engine::Node* front = nullptr;
    engine::Node* back = nullptr;
    engine::Menu* menu = nullptr;
    engine::MenuItem* item = nullptr;
};

TEST_F(SceneToolsTest, PathsFollowTagsAndDrawOrder) {
    std::string error;
    EXPECT_EQ(runner::findNode(scene.get(), path("5"), error), layer);
    EXPECT_EQ(runner::findNode(scene.get(), path("#0"), error), layer);
    // By tag, the first in draw order; by index, the draw order itself.
    EXPECT_EQ(runner::findNode(scene.get(), path("5/7"), error), back);
    EXPECT_EQ(runner::findNode(scene.get(), path("5/#0"), error), back);
    EXPECT_EQ(runner::findNode(scene.get(), path("#0/#1"), error), front);
    EXPECT_EQ(runner::findNode(scene.get(), path("5/3/9"), error), item);
    EXPECT_EQ(runner::findNode(scene.get(), path("5/#2/#0"), error), item);
}

TEST_F(SceneToolsTest, AMissingStepSaysWhereItStopped) {
    std::string error;
    EXPECT_EQ(runner::findNode(scene.get(), path("5/8"), error), nullptr);
    EXPECT_EQ(error, "no child 8 under engine::Layer (it has 3 children)");
    EXPECT_EQ(runner::findNode(scene.get(), path("5/#3"), error), nullptr);
    EXPECT_EQ(error, "no child #3 under engine::Layer (it has 3 children)");
    EXPECT_EQ(runner::findNode(scene.get(), path("5/7/1"), error), nullptr);
    EXPECT_EQ(error, "no child 1 under engine::Node (it has 0 children)");
    EXPECT_EQ(runner::findNode(nullptr, path("5"), error), nullptr);
    EXPECT_EQ(error, "there is no running scene");
}

TEST_F(SceneToolsTest, ATapLandsOnTheBoxCentreInWorldPoints) {
    // A 20 x 10 node centred on (10, 10) inside a parent at (100, 50) scaled twice.
    layer->setPosition(100, 50);
    layer->setScale(2);
    front->setContentSize(engine::Size(20, 10));
    front->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    front->setPosition(10, 10);
    EXPECT_EQ(runner::worldCentre(*front), engine::Vec2(120, 70));
    // Anchored at its corner, the centre moves by half the size, scaled.
    front->setAnchorPoint(engine::Vec2(0, 0));
    EXPECT_EQ(runner::worldCentre(*front), engine::Vec2(140, 80));
    // A root node has no parent: its box is already in world points.
    EXPECT_EQ(runner::worldCentre(*scene), engine::Vec2(scene->getBoundingBox().getMidX(),
                                                        scene->getBoundingBox().getMidY()));
}

TEST_F(SceneToolsTest, DumpWritesOneIndentedLinePerNodeInDrawOrder) {
    front->setPosition(12.5f, -3);
    back->setVisible(false);
    trace.clear();
    runner::dumpTree(*scene);
    const std::vector<std::string> expected = {
        "dump engine::Scene tag=-1 z=0 position=(0,0) visible=true",
        "dump   engine::Layer tag=5 z=0 position=(0,0) visible=true",
        "dump     engine::Node tag=7 z=-1 position=(0,0) visible=false",
        "dump     engine::Node tag=7 z=2 position=(12.5,-3) visible=true",
        "dump     engine::Menu tag=3 z=3 position=(160,240) visible=true enabled=true",
        "dump       engine::MenuItem tag=9 z=0 position=(0,0) visible=true enabled=false",
    };
    EXPECT_EQ(trace, expected);
}

}  // namespace
