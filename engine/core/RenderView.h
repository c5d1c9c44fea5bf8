#pragma once
// Screen metrics: the frame in pixels, the design resolution and the resulting window and visible
// area in design points. With the fixed-width policy the design width is kept and the design height
// becomes frame height / (frame width / design width), rounded up: a 720 x 1280 frame on a
// 320 x 480 design gives a window of 320 x 569.
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

enum class ResolutionPolicy { FixedWidth };

class RenderView : public Ref {
public:
    static RenderView* create(const std::string& viewName, Size frameSizeInPixels);
    bool init(const std::string& viewName, Size frameSizeInPixels);

    const std::string& getViewName() const { return viewName_; }
    Size getFrameSize() const { return frameSize_; }
    // Narrows the frame to the part of it that the game is drawn in; the host centres that part in
    // what it draws on, with bars beside it.
    void setFrameSize(Size pixels) { frameSize_ = pixels; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    float getScaleX() const { return scaleX_; }     // pixels per design point
    float getScaleY() const { return scaleY_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {}; }
    // A place on the frame (pixels, origin top-left) in design points (origin bottom-left).
    Vec2 framePixelsToDesignPoints(float x, float y) const;

private:
    std::string viewName_;
    Size frameSize_;
    Size designSize_;
    float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace engine
