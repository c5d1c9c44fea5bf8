/*
 * Works out how a screen is laid out and scaled for the current window. The compute functions
 * depend only on the size they are given, while the get functions feed them the Director's window
 * size. The background rate is shared state kept from its first use until it is forgotten.
 */
#include "Utils/GameViewHelper.h"

#include "engine/core/Director.h"
#include "engine/scene/Node.h"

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
    // Zero marks an empty store, so a rate that comes out as zero on both axes is computed again
    // on the next call.
    if (!g_keptScaleRate.isZero()) return g_keptScaleRate;
    g_keptScaleRate = computeBGScaleRate(engine::Director::getInstance()->getWinSize());
    return g_keptScaleRate;
}

void GameViewHelper::forgetBGScaleRate() { g_keptScaleRate = {}; }

GameViewHelper::ScreenFrame GameViewHelper::computeScreenFrame(engine::Size window) {
    const bool portrait = window.width < window.height;
    const float shortest = portrait ? kShortestPortraitWindow : kShortestLandscapeWindow;
    // The height test also keeps a zero height from becoming a zero scale, which the width is
    // divided by below.
    if (window.height >= shortest || window.height <= 0) return {window, 1.0f, computeBGScaleRate(window)};
    const float height = portrait ? kPortraitFallbackFrameHeight : kLandscapeFallbackFrameHeight;
    const float scale = window.height / height;
    // Dividing by the same scale keeps the window's shape: 480 x 240 gives scale 240 / 270, about
    // 0.889, and a frame of 540 x 270.
    const engine::Size frame(window.width / scale, height);
    return {frame, scale, computeBGScaleRate(frame)};
}

GameViewHelper::ScreenFrame GameViewHelper::getScreenFrame() {
    ScreenFrame frame = computeScreenFrame(engine::Director::getInstance()->getWinSize());
    // A window that is its own frame keeps the rate computed at start-up.
    if (frame.scale == 1.0f) frame.bgRate = getBGScaleRate();
    return frame;
}

void GameViewHelper::fitScreenToWindow(engine::Node* screen) {
    const ScreenFrame frame = getScreenFrame();
    // Scaling happens about the anchor, so with it in the corner the shrunken screen still starts
    // at the window's origin.
    screen->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    screen->setPosition(0.0f, 0.0f);
    screen->setContentSize(frame.size);
    screen->setScale(frame.scale);
}

bool GameViewHelper::isOrientationPortrait() {
    // Reads the visible size, whereas the frame and rate functions go by the window size.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return visible.height > visible.width;
}
