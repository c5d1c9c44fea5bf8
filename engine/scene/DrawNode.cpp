#include "engine/scene/DrawNode.h"

#include <cmath>
#include <numbers>

#include "engine/core/DrawnChange.h"
#include "engine/core/VectorRoom.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawColor.h"

namespace engine {

namespace {

// Steps of each round end: smooth at the sizes lines are drawn at (a few points wide).
constexpr int kCapSteps = 16;

// The steps of a half turn, worked out once rather than for every end of every segment drawn.
struct CapTurn {
    float cosine[kCapSteps + 1], sine[kCapSteps + 1];
};

const CapTurn& capTurn() {
    static const CapTurn turn = [] {
        CapTurn made{};
        for (int step = 0; step <= kCapSteps; ++step) {
            const float angle = std::numbers::pi_v<float> * static_cast<float>(step) / kCapSteps;
            made.cosine[step] = std::cos(angle);
            made.sine[step] = std::sin(angle);
        }
        return made;
    }();
    return turn;
}

// What appendSegment adds for one segment: the rectangle's four corners and two triangles, and
// each cap's centre, its first rim point and a triangle for each of its steps.
constexpr size_t kVerticesPerSegment = 4 + 2 * (2 + kCapSteps);
constexpr size_t kIndicesPerSegment = 6 + 2 * 3 * kCapSteps;

// A node's first draw makes room for all its segments at once rather than growing its buffers a
// dozen times on the way.
void makeRoomForSegments(DrawBuffers& buffers, size_t segments) {
    makeRoom(buffers.vertices, segments * kVerticesPerSegment);
    makeRoom(buffers.indices, segments * kIndicesPerSegment);
}

// A segment is a rectangle as wide as twice the radius, closed by a half disc at each end.
void appendSegment(Vec2 from, Vec2 to, float radius, Color4B color, const AffineTransform& toWorld,
                   std::vector<Vertex>& vertices, std::vector<int>& indices) {
    const Vec2 delta = to - from;
    const float length = delta.length();
    const Vec2 along = length > 0 ? delta / length : Vec2(1, 0);
    const Vec2 side(-along.y * radius, along.x * radius);
    const auto vertex = [&](Vec2 p) {
        vertices.push_back({toWorld.apply(p), color, {}});
        return static_cast<int>(vertices.size() - 1);
    };
    const int a = vertex(from + side), b = vertex(from - side), c = vertex(to - side), d = vertex(to + side);
    indices.insert(indices.end(), {a, b, c, a, c, d});

    // Each cap sweeps half a turn around its end point, from one side of the rectangle to the other.
    const auto cap = [&](Vec2 centre, Vec2 startSide) {
        const int middle = vertex(centre);
        int previous = vertex(centre + startSide);
        for (int step = 1; step <= kCapSteps; ++step) {
            const float cosine = capTurn().cosine[step], sine = capTurn().sine[step];
            // Rotating clockwise from startSide passes through the direction away from the segment.
            const Vec2 rim(startSide.x * cosine + startSide.y * sine,
                           -startSide.x * sine + startSide.y * cosine);
            const int next = vertex(centre + rim);
            indices.insert(indices.end(), {middle, previous, next});
            previous = next;
        }
    };
    cap(to, side);
    cap(from, -side);
}

}  // namespace

DrawNode* DrawNode::create() { return createAutoreleased<DrawNode>(); }

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4F color) {
    segments_.push_back({from, to, radius, color});
    drawn_ = false;
    DrawnChange::mark();
}

void DrawNode::clear() {
    segments_.clear();
    drawn_ = false;
    DrawnChange::mark();
}

bool DrawNode::drawnAsBefore(const DrawContext& context) const { return drawn_ && context == drawnWith_; }

void DrawNode::draw(Renderer& renderer, const DrawContext& context) {
    if (!drawnAsBefore(context)) {
        triangles_.clear();
        makeRoomForSegments(triangles_, segments_.size());
        for (const Segment& segment : segments_) {
            if (!(segment.radius > 0) || !std::isfinite(segment.radius)) continue;
            const Color4B color = shownColor(bytesFromUnits(segment.color), context);
            if (color.a == 0) continue;
            appendSegment(segment.from, segment.to, segment.radius, color, context.toWorld, triangles_.vertices,
                          triangles_.indices);
        }
        drawn_ = true;
        drawnWith_ = context;
    }
    if (!triangles_.indices.empty()) {
        renderer.drawTriangles(0, triangles_.vertices, triangles_.indices, BlendMode::Alpha);
    }
}

}  // namespace engine
