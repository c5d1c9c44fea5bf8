#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/DrawBuffers.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

// A sprite frame laid edge to edge over a rectangle of any size (the node's content size), as a
// pattern that covers a window of any shape where one picture would leave bands. The cells are
// laid out from the rectangle's middle, so the pattern sits symmetrically in it; the cells at the
// edges are cut to the rectangle. Drawn in one call. A missing frame draws nothing.
class TiledSprite : public Node {
public:
    static TiledSprite* createWithSpriteFrameName(const std::string& frameName, Size area);
    bool initWithSpriteFrame(SpriteFrame* frame, Size area);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void draw(Renderer& renderer, const DrawContext& context) override;

protected:
    ~TiledSprite() override;

private:
    RefPtr<SpriteFrame> frame_;
    DrawBuffers drawn_;   // kept between frames
};

}  // namespace engine
