// A frame that draws no more than frames before it allocates nothing on the heap, off-screen in
// SDL's software renderer: once a screen has been drawn a while, its frames cost no allocation
// however their calls move or what sizes its sprites take; nor does a finger moving over it.
// The heap allocations are counted by replacing operator new for the whole program, which is why
// these tests are an executable of their own.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CountedAllocations.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RenderView.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using engine::BlendMode;
using engine::Color4B;
using engine::SdlRenderer;
using engine::TextureId;
using engine::Vertex;

const std::vector<int> kSpriteQuad = {0, 1, 3, 3, 1, 2};
constexpr Color4B kWhite{255, 255, 255, 255};

// Hands the renderer calls of upright textured rectangles (split as sprites split theirs) from
// buffers of its own, made big enough once: what it allocates is not the frame's.
class Painter {
public:
    Painter(SdlRenderer& renderer, TextureId texture) : renderer_(renderer), texture_(texture) {
        vertices_.reserve(4096);
        indices_.reserve(8192);
    }
    void add(float x, float y, float w, float h) {
        const int first = static_cast<int>(vertices_.size());
        for (const Vertex& corner : {Vertex{{x, y}, kWhite, {0, 1}}, Vertex{{x + w, y}, kWhite, {1, 1}},
                                     Vertex{{x + w, y + h}, kWhite, {1, 0}}, Vertex{{x, y + h}, kWhite, {0, 0}}}) {
            vertices_.push_back(corner);
        }
        for (int index : kSpriteQuad) indices_.push_back(first + index);
    }
    void draw() {
        renderer_.drawTriangles(texture_, vertices_, indices_, BlendMode::Alpha);
        vertices_.clear();
        indices_.clear();
    }
    void drawOne(float x, float y, float w, float h) {
        add(x, y, w, h);
        draw();
    }

private:
    SdlRenderer& renderer_;
    TextureId texture_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

constexpr int kMarks = 12;
constexpr int kLearning = 4;

struct SteadyCase {
    const char* name;
    // Frame `frame` of a scene, between the clear and the present; the first kLearning frames
    // draw all that the later ones draw.
    std::function<void(Painter&, int frame)> draw;
    friend void PrintTo(const SteadyCase& steady, std::ostream* out) { *out << steady.name; }
};

void drawMarks(Painter& painter, int from, int to) {
    for (int k = from; k < to; ++k) painter.drawOne(static_cast<float>(k) * 3, 2, 3, 3);
}

const SteadyCase kCases[] = {
    // A traced segment's line is drawn before the particles, an ended effect no longer is: the
    // effect's call (40 particles) is a place further on or back, each place one it never had.
    {"an effect's call a place further on in every frame",
     [](Painter& painter, int frame) {
         const int before = frame < kLearning ? 0 : (frame - kLearning) % (kMarks + 1);
         drawMarks(painter, 0, before);
         for (int k = 0; k < 40; ++k) {
             painter.add(static_cast<float>(k % 10) * 6, 40 + static_cast<float>(k / 10) * 6, 5, 5);
         }
         painter.draw();
         drawMarks(painter, before, kMarks);
     }},
    // Particles grow and shrink: each frame draws sprites of sizes never drawn before.
    {"sprites of sizes never drawn before",
     [](Painter& painter, int frame) {
         for (int k = 0; k < 8; ++k) {
             const float size = 2 + static_cast<float>(frame * 8 + k) * 0.5f;
             painter.drawOne(static_cast<float>(k) * 12, 20, size, size + 1);
         }
     }},
};

class SteadyFrameTest : public testing::TestWithParam<SteadyCase> {};

TEST_P(SteadyFrameTest, AFrameThatDrawsNoMoreThanFramesBeforeItAllocatesNothing) {
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(120, 160);
    ASSERT_TRUE(renderer);
    const TextureId texture = renderer->createTexture(8, 8, std::vector<uint8_t>(8 * 8 * 4, 200));
    renderer->setWorldToPixels(2, 2, 80);
    Painter painter(*renderer, texture);
    const auto frame = [&](int number) {
        renderer->clear();
        painter.drawOne(0, 0, 60, 80);   // the background
        GetParam().draw(painter, number);
        renderer->present();
    };
    for (int number = 0; number < kLearning; ++number) frame(number);
    for (int number = kLearning; number < kLearning + 3 * (kMarks + 1); ++number) {
        counted_allocations::start();
        frame(number);
        EXPECT_EQ(counted_allocations::stop(), 0) << "frame " << number;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SteadyFrameTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SteadyCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c) name += std::isalnum(*c) ? *c : '_';
                             return name;
                         });


TEST(SteadyInputTest, AFingerMovingAllocatesNothing) {
    engine::setLogToStandardError(false);
    auto* view = engine::RenderView::create("test", engine::Size(640, 960));
    view->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::FixedWidth);
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    engine::Node* board = engine::Node::create();
    scene->addChild(board);
    int moves = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchMoved = [&moves](engine::Touch*, engine::Event*) { ++moves; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, board);
    director->stepFrame(1.0f / 60);
    engine::EventDispatcher* touches = director->getEventDispatcher();
    touches->dispatchTouchBegan(0, {100, 100});
    touches->dispatchTouchMoved(0, {101, 100});
    counted_allocations::start();
    for (int step = 0; step < 20; ++step) touches->dispatchTouchMoved(0, {102.0f + static_cast<float>(step), 100});
    EXPECT_EQ(counted_allocations::stop(), 0);
    EXPECT_EQ(moves, 21);
    touches->dispatchTouchEnded(0, {130, 100});
    engine::Director::reset();
    engine::setLogToStandardError(true);
}

}  // namespace
