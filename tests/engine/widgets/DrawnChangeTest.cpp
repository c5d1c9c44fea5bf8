#include "engine/core/DrawnChange.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TransitionFade.h"
#include "widgets/WidgetTest.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Color4F;
using engine::DrawnChange;
using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::Vec2;

const std::string kTrueType = STROKELANDER_BUILT_RESOURCES "/fonts/Quorin_Basic.ttf";

// Every texture made from pixels gets an id of its own, as in the SDL renderer: a label drawn
// anew in another colour is another call.
class FreshTextureRenderer : public engine_test::SizedTextureRenderer {
public:
    engine::TextureId createTexture(int width, int height, const std::vector<uint8_t>& rgba) override {
        SizedTextureRenderer::createTexture(width, height, rgba);
        return nextId++;
    }
    engine::TextureId nextId = 10;
};

bool sameCalls(const std::vector<engine_test::RecordingRenderer::Call>& a,
               const std::vector<engine_test::RecordingRenderer::Call>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].texture != b[i].texture || a[i].indices != b[i].indices ||
            a[i].vertices.size() != b[i].vertices.size() ||
            std::memcmp(a[i].vertices.data(), b[i].vertices.data(),
                        a[i].vertices.size() * sizeof(engine::Vertex)) != 0) {
            return false;
        }
    }
    return true;
}

// A small screen with one of every drawing node, under a half-transparent tinted group.
struct Screen {
    engine::Node* group = nullptr;
    engine::LayerColor* back = nullptr;
    engine::LayerColor* front = nullptr;
    engine::Sprite* sprite = nullptr;
    engine::Label* label = nullptr;
    engine::DrawNode* lines = nullptr;
    engine::ProgressBar* bar = nullptr;
};

class DrawnChangeTest : public engine_test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        screen.group = engine::Node::create();
        screen.group->setOpacity(128);
        screen.group->setColor(Color3B{200, 100, 50});
        screen.back = engine::LayerColor::create(Color4B{10, 20, 30, 255}, 100, 100);
        screen.front = engine::LayerColor::create(Color4B{250, 240, 230, 255}, 50, 50);
        screen.sprite = engine::Sprite::createWithSpriteFrame(frame(0));
        screen.sprite->setPosition(100, 200);
        screen.label = engine::Label::createWithTTF("Hello", kTrueType, 17);
        screen.label->setPosition(160, 300);
        screen.lines = engine::DrawNode::create();
        screen.lines->drawSegment({10, 10}, {90, 40}, 3, Color4F{1, 1, 1, 1});
        screen.bar = engine::ProgressBar::create(engine::Sprite::createWithSpriteFrame(frame(1)));
        screen.bar->setPercentage(50);
        screen.bar->setPosition(200, 100);
        for (engine::Node* node : std::vector<engine::Node*>{screen.back, screen.front, screen.sprite,
                                                             screen.label, screen.lines, screen.bar}) {
            screen.group->addChild(node);
        }
        scene->addChild(screen.group);
        director()->setRenderer(&renderer);
    }

    static SpriteFrame* frame(int column) {
        return SpriteFrame::create("plain.png", Rect(static_cast<float>(column) * 20, 0, 20, 20), false,
                                   Vec2(), Size(20, 20));
    }

    // Steps one frame and gives what it drew.
    std::vector<engine_test::RecordingRenderer::Call> frame() {
        renderer.calls.clear();
        frames(1);
        return renderer.calls;
    }

    Screen screen;
    FreshTextureRenderer renderer;
};

// Every way the picture can change raises the mark, and the frame drawn after it shows the
// change; a frame with nothing changed repeats the last call for call with the mark down.
TEST_F(DrawnChangeTest, EveryChangeToWhatIsDrawnRaisesTheMarkForTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(Screen&)> change;
    };
    const std::vector<Case> cases = {
        {"position", [](Screen& s) { s.sprite->setPosition(110, 200); }},
        {"anchor", [](Screen& s) { s.sprite->setAnchorPoint({0, 0}); }},
        {"content size", [](Screen& s) { s.back->setContentSize({80, 100}); }},
        {"scale x", [](Screen& s) { s.sprite->setScaleX(2); }},
        {"scale y", [](Screen& s) { s.sprite->setScaleY(2); }},
        {"rotation", [](Screen& s) { s.sprite->setRotation(30); }},
        {"visibility", [](Screen& s) { s.front->setVisible(false); }},
        {"opacity", [](Screen& s) { s.group->setOpacity(255); }},
        {"colour", [](Screen& s) { s.group->setColor(Color3B::WHITE); }},
        {"opacity cascade", [](Screen& s) { s.group->setCascadeOpacityEnabled(false); }},
        {"colour cascade", [](Screen& s) { s.group->setCascadeColorEnabled(false); }},
        {"a child added", [](Screen& s) { s.group->addChild(engine::LayerColor::create(Color4B{}, 5, 5)); }},
        {"a child removed", [](Screen& s) { s.front->removeFromParent(); }},
        {"z-order", [](Screen& s) { s.back->setLocalZOrder(5); }},
        {"sprite frame", [](Screen& s) { s.sprite->setSpriteFrame(frame(2)); }},
        {"label text", [](Screen& s) { s.label->setString("Hello again"); }},
        {"label colour", [](Screen& s) { s.label->setTextColor(Color4B{255, 0, 0, 255}); }},
        {"a segment drawn", [](Screen& s) { s.lines->drawSegment({0, 0}, {5, 5}, 1, Color4F{1, 0, 0, 1}); }},
        {"segments cleared", [](Screen& s) { s.lines->clear(); }},
        {"bar percentage", [](Screen& s) { s.bar->setPercentage(75); }},
        {"bar midpoint", [](Screen& s) { s.bar->setMidpoint({1, 0}); }},
        {"bar change rate", [](Screen& s) { s.bar->setBarChangeRate({0, 1}); }},
        {"an action", [](Screen& s) { s.front->runAction(engine::MoveBy::create(1, {30, 0})); }},
        {"a fade", [](Screen& s) { s.group->runAction(engine::FadeTo::create(1, 10)); }},
        {"a timer", [](Screen& s) { s.sprite->scheduleOnce([&s](float) { s.sprite->setScale(3); }, 0, "grow"); }},
        {"a burst of particles", [](Screen& s) { s.group->addChild(engine::ParticleSystem::create("particle.plist")); }},
        {"a scene switch", [](Screen&) {
             engine::Scene* next = engine::Scene::create();
             next->addChild(engine::LayerColor::create(Color4B{1, 2, 3, 255}));
             director()->replaceScene(next);
         }},
        {"a fading scene switch", [](Screen&) {
             director()->replaceScene(engine::TransitionFade::create(1, engine::Scene::create()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        frame();
        const auto still = frame();
        EXPECT_FALSE(director()->lastDrawnFrameMarked());
        EXPECT_TRUE(sameCalls(frame(), still));
        c.change(screen);
        const auto changed = frame();
        EXPECT_TRUE(director()->lastDrawnFrameMarked());
        EXPECT_FALSE(sameCalls(changed, still));
    }
}

// Live particles move every frame; once they have died, running actions and timers that change
// nothing drawn and a paused node's action leave the screen still.
TEST_F(DrawnChangeTest, AScreenStaysStillOnceItsParticlesHaveDiedThoughActionsAndTimersRun) {
    screen.group->runAction(engine::DelayTime::create(10));
    screen.group->schedule([](float) {}, 0, "idle");
    screen.front->runAction(engine::MoveBy::create(10, {100, 0}));
    screen.front->pause();
    engine::ParticleSystem* burst = engine::ParticleSystem::create("particle.plist");
    screen.group->addChild(burst);
    frame();
    int burning = 0;
    for (; burst->getParticleCount() > 0 && burning < 60; ++burning) {
        frame();
        EXPECT_TRUE(director()->lastDrawnFrameMarked()) << "burning frame " << burning;
    }
    ASSERT_EQ(burst->getParticleCount(), 0u);
    frame();   // the frame that no longer draws the last particle
    const auto still = frame();
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(sameCalls(frame(), still));
        EXPECT_FALSE(director()->lastDrawnFrameMarked()) << "frame " << i;
    }
}

// A window draws only the frames with a change marked, or one it is asked to draw again (its
// picture lost); the game steps every frame either way.
TEST_F(DrawnChangeTest, AWindowsFrameIsDrawnOnlyWhenSomethingChangedOrARedrawIsAsked) {
    int started = 0;
    const auto step = [&](bool redraw) {
        renderer.calls.clear();
        return director()->stepFrameDrawingChanges(engine_test::kFrame, redraw, [&] { ++started; });
    };
    EXPECT_TRUE(step(false));   // the first frame
    EXPECT_FALSE(step(false));
    EXPECT_TRUE(renderer.calls.empty());
    EXPECT_TRUE(step(true));
    EXPECT_FALSE(renderer.calls.empty());
    screen.sprite->runAction(engine::Sequence::create(
        {engine::DelayTime::create(2 * engine_test::kFrame), engine::MoveBy::create(0, {5, 0})}));
    const unsigned before = director()->getTotalFrames();
    EXPECT_FALSE(step(false));
    EXPECT_TRUE(step(false));   // the wait is over: the move
    EXPECT_FALSE(step(false));
    EXPECT_EQ(director()->getTotalFrames(), before + 3);
    EXPECT_EQ(started, 3);
}

// A window catching up steps frames without drawing them and draws the last: a change in one of
// those is drawn then, and frames that changed nothing still leave the last one undrawn.
TEST_F(DrawnChangeTest, AWindowsFrameAfterFramesSteppedWithoutDrawingIsDrawnOnlyIfOneOfThemChanged) {
    const auto stepAfterUndrawn = [&](int undrawn) {
        for (int i = 0; i < undrawn; ++i) director()->stepFrameWithoutDrawing(engine_test::kFrame);
        return director()->stepFrameDrawingChanges(engine_test::kFrame, false, [] {});
    };
    EXPECT_TRUE(stepAfterUndrawn(0));   // the first frame
    EXPECT_FALSE(stepAfterUndrawn(3));
    screen.sprite->runAction(engine::Sequence::create(
        {engine::DelayTime::create(engine_test::kFrame), engine::MoveBy::create(0, {5, 0})}));
    EXPECT_TRUE(stepAfterUndrawn(3));
    EXPECT_FALSE(stepAfterUndrawn(3));
}

// Frames stepped with nothing to draw to (a host stepping several frames and drawing the last)
// keep what changed in them for the next frame drawn.
TEST_F(DrawnChangeTest, AChangeInAFrameSteppedWithoutARendererIsDrawnInTheNextFrameDrawn) {
    frame();
    director()->setRenderer(nullptr);
    screen.sprite->setPosition(120, 200);
    frames(2);
    director()->setRenderer(&renderer);
    frame();
    EXPECT_TRUE(director()->lastDrawnFrameMarked());
    frame();
    EXPECT_FALSE(director()->lastDrawnFrameMarked());
}

}  // namespace
