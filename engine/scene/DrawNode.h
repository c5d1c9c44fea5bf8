#pragma once
#include <vector>

#include "engine/scene/DrawBuffers.h"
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
    bool drawnAsBefore(const DrawContext& context) const;
    std::vector<Segment> segments_;
    // The triangles as last drawn, and what they were drawn with: a figure stands still for most
    // of its frames, and a board has thousands of these nodes.
    DrawBuffers triangles_;
    bool drawn_ = false;
    DrawContext drawnWith_;
};

}  // namespace engine
