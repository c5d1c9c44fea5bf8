#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

// A textured rectangle. Its content size is the frame's original size in design points.
// A sprite made from a missing frame name is empty (size 0, draws nothing) and logs the name.
class Sprite : public Node {
public:
    static Sprite* create();                                      // empty
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* create(const std::string& imageFile);          // a whole image file
    bool init() override;
    bool initWithSpriteFrame(SpriteFrame* frame);

    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void draw(Renderer& renderer, const DrawContext& context) override;

protected:
    ~Sprite() override;

private:
    RefPtr<SpriteFrame> frame_;
};

}  // namespace engine
