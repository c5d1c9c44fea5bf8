#pragma once
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// Line segments with round ends, in the node's own space.
class DrawNode : public Node {
public:
    static DrawNode* create();

    void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color);
    void clear();
    size_t getSegmentCount() const { return segments_.size(); }
    void draw(Renderer& renderer, const DrawContext& context) override;

private:
    struct Segment { Vec2 from, to; float radius; Color4F color; };
    std::vector<Segment> segments_;
};

}  // namespace engine
