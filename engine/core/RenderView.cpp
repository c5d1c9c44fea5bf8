/*
 * Relates the frame in pixels to the design space through one uniform scale. Until a design
 * resolution is set, one design point is one pixel. The scale is computed from the frame size at
 * the moment of setDesignResolutionSize, so a later change of frame needs that call again.
 */
#include "engine/core/RenderView.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

RenderView* RenderView::create(const std::string& viewName, Size frameSizeInPixels) {
    return createAutoreleased<RenderView>(viewName, frameSizeInPixels);
}

bool RenderView::init(const std::string& viewName, Size frameSizeInPixels) {
    viewName_ = viewName;
    frameSize_ = frameSizeInPixels;
    designSize_ = frameSizeInPixels;
    return true;
}

void RenderView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Stored before the check, so a rejected size is still reported back, with a scale of 1.
    designSize_ = Size(width, height);
    scaleX_ = scaleY_ = 1.0f;
    if (width <= 0.0f || height <= 0.0f || frameSize_.width <= 0.0f || frameSize_.height <= 0.0f) {
        ENGINE_LOG_ERROR("RenderView", "design size %gx%g on frame %gx%g: kept as given", width, height,
                         frameSize_.width, frameSize_.height);
        return;
    }
    switch (policy) {
        case ResolutionPolicy::FixedWidth: {
            const double scale = static_cast<double>(frameSize_.width) / width;
            // frameHeight * width / frameWidth is exact for whole-number ratios (640x960 -> 480);
            // the small tolerance keeps such cases from rounding up to the next point.
            const double exactHeight =
                static_cast<double>(frameSize_.height) * width / static_cast<double>(frameSize_.width);
            designSize_ = Size(width, static_cast<float>(std::ceil(exactHeight - 1e-4)));
            scaleX_ = scaleY_ = static_cast<float>(scale);
            break;
        }
    }
}

Vec2 RenderView::framePixelsToDesignPoints(float x, float y) const {
    if (scaleX_ <= 0 || scaleY_ <= 0) return {x, y};
    // Flips y: at scale 2 and design height 480, pixel (100, 200) becomes (50, 380). The frame's
    // top edge lands exactly on the design height.
    return {x / scaleX_, designSize_.height - y / scaleY_};
}

}  // namespace engine
