#include "engine/scene/ProgressBar.h"

#include <algorithm>

#include "engine/core/DrawnChange.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteQuad.h"

namespace engine {

namespace {

// The shown part of one axis of the unit square when `fraction` of the bar is filled: it grows out of
// `midpoint`, and only as far as `rate` lets the fill act on this axis (rate 0: always whole).
std::pair<float, float> shownRange(float midpoint, float rate, float fraction) {
    const float m = std::clamp(midpoint, 0.0f, 1.0f);
    const float r = std::clamp(rate, 0.0f, 1.0f);
    const float visible = r * fraction + (1 - r);
    return {m - m * visible, m + (1 - m) * visible};
}

}  // namespace

ProgressBar::~ProgressBar() = default;

ProgressBar* ProgressBar::create(Sprite* sprite) { return createAutoreleased<ProgressBar>(sprite); }

bool ProgressBar::init(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    if (sprite) {
        sprite_ = sprite;
        setContentSize(sprite->getContentSize());
    }
    return true;
}

void ProgressBar::setPercentage(float percentage) {
    percentage_ = percentage > 0 ? std::min(percentage, 100.0f) : 0.0f;   // NaN reads as 0
    DrawnChange::mark();
}

void ProgressBar::draw(Renderer& renderer, const DrawContext& context) {
    if (!sprite_ || !sprite_->getSpriteFrame() || percentage_ <= 0) return;
    const auto quad = makeSpriteQuad(renderer, *sprite_->getSpriteFrame());
    if (!quad) return;
    const float fraction = percentage_ / 100;
    const auto [minX, maxX] = shownRange(midpoint_.x, changeRate_.x, fraction);
    const auto [minY, maxY] = shownRange(midpoint_.y, changeRate_.y, fraction);
    // The sprite is not in the tree: only its own colour and opacity carry over to the bar.
    const Color3B tint = sprite_->getColor();
    quad->cropped(Rect(minX, minY, maxX - minX, maxY - minY))
        .draw(renderer, context, Color4B{tint.r, tint.g, tint.b, sprite_->getOpacity()});
}

}  // namespace engine
