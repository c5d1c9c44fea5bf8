// A fingertip does not land where it aims: touches aimed at a point of a committed stage, scattered
// as a finger scatters them (2.5 mm standard deviation along each axis on a 400 ppi phone, seeded),
// begin the stroke at that point often enough on a phone held sideways. The board's own placement
// and picking (LoadedStage, StrokeModel) decide, as they do in the game.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <random>

#include "LoadedStage.h"
#include "StageRules.h"

namespace {

constexpr float kScatterMillimetres = 2.5f;
constexpr float kPixelsPerInch = 400.0f;
constexpr float kScatterPixels = kScatterMillimetres / 25.4f * kPixelsPerInch;
constexpr int kTouchesPerPoint = 400;
constexpr double kMinShareOnTarget = 0.85;

// Two independent standard normal numbers from the generator's uniform ones (Box-Muller), so that
// the touches are the same with every standard library.
engine::Vec2 gaussianPair(std::mt19937& random) {
    const auto uniform = [&] { return (static_cast<double>(random()) + 0.5) / 4294967296.0; };
    const double radius = std::sqrt(-2.0 * std::log(uniform()));
    const double angle = 2.0 * M_PI * uniform();
    return {static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle))};
}

// The share of scattered touches, aimed at each point in turn, that begin the stroke there.
double shareOnTarget(int stage, engine::Size framePixels, uint32_t seed) {
    const LoadedStage loaded =
        loadStage(STROKELANDER_RESOURCES "/data", stage, stage_rules::visibleSizeOf(framePixels));
    if (!loaded.fileRead) {
        ADD_FAILURE() << "stage " << stage << ": " << loaded.loadError;
        return 0;
    }
    const float pixelsPerPoint = framePixels.width / loaded.visibleSize.width;
    const float scatter = kScatterPixels / pixelsPerPoint;
    std::mt19937 random(seed);
    int onTarget = 0;
    int touches = 0;
    for (int aim = 0; aim < loaded.table().size(); ++aim) {
        for (int k = 0; k < kTouchesPerPoint; ++k) {
            StrokeModel model = loaded.model;
            model.begin(loaded.table().position(aim) + gaussianPair(random) * scatter);
            onTarget += model.isStrokeStarted() && model.currentPoint() == aim;
            ++touches;
        }
    }
    return static_cast<double>(onTarget) / touches;
}

TEST(TouchScatterTest, AFingertipsTouchesBeginTheStrokeWhereTheyAimOnASidewaysPhone) {
    const engine::Size sideways(2340, 1080);
    const engine::Size upright(1080, 2340);
    for (int stage : {1, 30, 60, 100}) {
        const double turned = shareOnTarget(stage, sideways, 20 + stage);
        const double held = shareOnTarget(stage, upright, 20 + stage);
        // The figures for the stage documentation.
        std::cout << "stage " << stage << ": " << std::round(turned * 1000) / 10 << "% on 2340x1080, "
                  << std::round(held * 1000) / 10 << "% on 1080x2340\n";
        EXPECT_GE(turned, kMinShareOnTarget) << "stage " << stage << " sideways";
    }
}

}  // namespace
