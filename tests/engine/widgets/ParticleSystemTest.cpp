/*
 * Steps particle systems a known number of frames and compares the living particles with what
 * emission rate and lifetime allow. The arithmetic rests on frames of a sixtieth of a second.
 * Where counts are not enough, the scene is drawn into a recording renderer and the vertices of
 * the particles' quads are examined. The cases cover a burst that ends by itself, an endless
 * system, pausing, repeatability and unusable files.
 */
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

#include "formats/LogLines.h"
#include "widgets/WidgetTest.h"

namespace {

using engine::ParticleSystem;
using engine::Vec2;

class ParticleSystemTest : public engine_test::WidgetTest {
protected:
    std::vector<engine::Vertex> drawn(ParticleSystem* only) {
        // Hiding the other children leaves one system to draw, so the first call holds its
        // vertices alone. Drawing does not advance time, and the particles stay as they were.
        for (engine::Node* child : scene->getChildren()) child->setVisible(child == only);
        engine_test::SizedTextureRenderer renderer;
        const auto calls = drawScene(renderer);
        // Makes every child visible whatever it was before, so this helper suits scenes whose
        // children all start out visible.
        for (engine::Node* child : scene->getChildren()) child->setVisible(true);
        return calls.empty() ? std::vector<engine::Vertex>{} : calls[0].vertices;
    }
};

// particle.plist: 24 particles living 0.3 to 0.5 s, emitted for 0.1 s at 24 / 0.4 s = 60 a second.
TEST_F(ParticleSystemTest, ABurstEndsByItselfAndStaysInTheTree) {
    ParticleSystem* burst = ParticleSystem::create("particle.plist");
    EXPECT_EQ(burst->getPosition(), Vec2(160, 240));   // the designer's source position
    scene->addChild(burst);
    EXPECT_TRUE(burst->isActive());
    frames(1);
    // One frame at 60 particles a second gives exactly one birth.
    EXPECT_EQ(burst->getParticleCount(), 1u);
    frames(5);   // 0.1 s: six emitted, then the emitter stops
    EXPECT_EQ(burst->getParticleCount(), 6u);
    EXPECT_FALSE(burst->isActive());
    // Twelve frames, 0.2 s, have now passed. That is short of the shortest life of 0.3 s, so
    // nothing has died, and the stopped emitter has added nothing.
    frames(6);
    EXPECT_EQ(burst->getParticleCount(), 6u);
    frames(30);   // 0.6 s after the last birth every particle is gone
    EXPECT_EQ(burst->getParticleCount(), 0u);
    // A finished burst stays with its parent, which is what lets it be started again below.
    EXPECT_EQ(burst->getParent(), scene);

    // Restarts the emission time as well, or the emitter would still count as finished.
    burst->resetSystem();
    EXPECT_TRUE(burst->isActive());
    frames(3);
    EXPECT_EQ(burst->getParticleCount(), 3u);
}

TEST_F(ParticleSystemTest, StandsStillWhileTheDirectorIsPaused) {
    ParticleSystem* burst = ParticleSystem::create("particle.plist");
    scene->addChild(burst);
    frames(3);
    const auto before = drawn(burst);
    director()->pause();
    // A full second, longer than the burst and the longest life together, so time leaking through
    // the pause would change the count.
    frames(60);
    EXPECT_EQ(burst->getParticleCount(), 3u);
    const auto paused = drawn(burst);
    // Must hold before the loop, which indexes both lists by the length of one.
    ASSERT_EQ(paused.size(), before.size());
    for (size_t i = 0; i < paused.size(); ++i) EXPECT_EQ(paused[i].position, before[i].position);
    director()->resume();
    frames(3);
    // Emission goes on from where it stood: three particles before the pause and three after, none
    // made up for the second in between.
    EXPECT_EQ(burst->getParticleCount(), 6u);
}

TEST_F(ParticleSystemTest, AContinuousSystemStaysWithinItsCountAndStopsOnRequest) {
    ParticleSystem* trail = ParticleSystem::create("particle_forever.plist");   // 24 over 0.5 s
    scene->addChild(trail);
    // Two seconds are four lifetimes, enough for births and deaths to balance near the maximum of
    // 24.
    frames(120);
    EXPECT_TRUE(trail->isActive());
    EXPECT_LE(trail->getParticleCount(), 24u);
    EXPECT_GE(trail->getParticleCount(), 20u);
    trail->stopSystem();
    frames(1);
    EXPECT_FALSE(trail->isActive());
    EXPECT_GT(trail->getParticleCount(), 0u);   // the living ones finish their lives
    // With the frame above that makes 32 frames, about 0.53 s, since the stop: just longer than a
    // life of 0.5 s.
    frames(31);
    EXPECT_EQ(trail->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, ParticlesAreRepeatableAndStayWhereTheyWereBornInTheWorld) {
    ParticleSystem* moved = ParticleSystem::create("particle.plist");
    ParticleSystem* still = ParticleSystem::create("particle.plist");
    scene->addChild(moved);
    scene->addChild(still);
    // The ten frames run before drawing make up about 0.17 s, so none of the particles has died
    // yet either.
    frames(8);   // both bursts are over: no new particle from now on
    moved->setPosition(Vec2(20, 20));
    frames(2);
    const auto a = drawn(moved);
    const auto b = drawn(still);
    ASSERT_EQ(a.size(), 24u);   // six quads
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Compared exactly: two systems made from the same file must produce the same particles,
        // and moving one of them must not shift those already born.
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].color, b[i].color);
    }
    // Particles that followed their system would be near (20, 20) instead.
    EXPECT_NEAR(a[0].position.x, 160, 30);   // still near where they were born
    EXPECT_NEAR(a[0].position.y, 240, 30);
}

TEST_F(ParticleSystemTest, DrawsTexturedQuadsWithTheDefinitionsBlendMode) {
    ParticleSystem* burst = ParticleSystem::create("particle.plist");
    scene->addChild(burst);
    frames(1);
    engine_test::SizedTextureRenderer renderer;
    const auto calls = drawScene(renderer);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(renderer.loaded, std::vector<std::string>{STROKELANDER_TEST_DATA "/formats/dot.png"});
    ASSERT_EQ(calls[0].vertices.size(), 4u);
    const auto& v = calls[0].vertices;
    // The first two vertices share an edge, so their distance is the quad's side however the
    // particle is turned.
    const float size = v[0].position.distance(v[1].position);
    EXPECT_GE(size, 6 - 1e-3f);   // start size 8, variance 2
    EXPECT_LE(size, 10 + 1e-3f);
    EXPECT_EQ(v[0].texCoord, Vec2(0, 1));
    EXPECT_GT(v[0].color.r, 240);   // white, a sixtieth of a second on its way to a quarter red
}

TEST_F(ParticleSystemTest, ABadFileGivesAnEmptySystem) {
    ParticleSystem* empty = ParticleSystem::create("no_such_particles.plist");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(engine_test::hasLogLine(trace, "no_such_particles.plist"));
    scene->addChild(empty);
    // Resetting must not set a system going that has no definition to emit from.
    empty->resetSystem();
    frames(10);
    EXPECT_FALSE(empty->isActive());
    EXPECT_EQ(empty->getParticleCount(), 0u);
    engine_test::SizedTextureRenderer renderer;
    EXPECT_TRUE(drawScene(renderer).empty());

    // This file can be read but describes a sprite sheet, so it is turned down for the missing key
    // and not for being absent.
    ParticleSystem* notParticles = ParticleSystem::create("sheet_format2.plist");
    EXPECT_EQ(notParticles->getParticleCount(), 0u);
    EXPECT_TRUE(engine_test::hasLogLine(trace, "sheet_format2.plist lacks maxParticles"));
}

}  // namespace
