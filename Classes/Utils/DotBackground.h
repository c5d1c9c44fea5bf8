#pragma once
// The background of a sideways screen. Sideways windows run from square to 22:9, wider than any
// one picture can be without being stretched out of shape, so the dot grid is laid edge to edge
// over the whole frame instead.
#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

// The dot grid over a frame of this size, anchored at its middle and placed on the frame's middle.
// It first puts the sideways sheet in the sprite-frame cache, where the screen then finds the
// pictures it lays over the dots.
engine::Node* createDotBackground(engine::Size frame);
