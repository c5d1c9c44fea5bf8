#include "Utils/GameViewHelper.h"

#include "engine/core/Director.h"

namespace {

constexpr engine::Size kPortraitBase{320.0f, 480.0f};
constexpr engine::Size kLandscapeBase{480.0f, 320.0f};

engine::Vec2 g_keptScaleRate;   // (0, 0): not computed yet

}  // namespace

engine::Vec2 GameViewHelper::computeBGScaleRate(engine::Size window) {
    const engine::Size base = window.width < window.height ? kPortraitBase : kLandscapeBase;
    return {window.width / base.width, window.height / base.height};
}

engine::Vec2 GameViewHelper::getBGScaleRate() {
    if (!g_keptScaleRate.isZero()) return g_keptScaleRate;
    g_keptScaleRate = computeBGScaleRate(engine::Director::getInstance()->getWinSize());
    return g_keptScaleRate;
}

void GameViewHelper::forgetBGScaleRate() { g_keptScaleRate = {}; }

bool GameViewHelper::isOrientationPortrait() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return visible.height > visible.width;
}
