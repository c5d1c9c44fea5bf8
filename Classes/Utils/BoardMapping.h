#pragma once
// Where a stage's points stand on the board, for any shape of window. Stage files are authored on
// an upright map of 320 x 640 design points; an upright phone keeps the map's x and stretches its
// height over the visible height, which is how every stage was tuned. A sideways or square window
// has too little height for that stretch: the figure would run under the heads-up band and its
// points would crowd under the finger. There the figure keeps its authored shape and orientation
// instead (a house stays upright): it is scaled with one factor for both axes, never enlarged, and
// centred in the free play area below the band. The finger's reach and the margins (to the edges
// and under the band) shrink with the figure, so a stage that keeps its distances on the map keeps
// them on every fitted board.
//
// The board, its touch picking, its drawing and the stage checker all take their places from here,
// so what the checker proves is what the player touches.
#include <vector>

#include "engine/core/Geometry.h"

// The height of the map the stages are authored on, in design points (the tile-map reader's units).
inline constexpr float kAuthoredMapHeight = 640.0f;
// A finger is on a point when it is strictly closer than this, in design points, on an upright
// board (on a fitted board, this times the fit's scale).
inline constexpr float kBoardPickRadius = 25.0f;
// Points keep this far from the left, right and bottom edges of the visible area.
inline constexpr float kBoardEdgeMargin = 25.0f;
// The heads-up band at the top of an upright game screen, and the gap kept below it.
inline constexpr float kHudBandHeight = 80.0f;
inline constexpr float kHudBandGap = 20.0f;
// A sideways screen is short: a band across its top would take a third of its height from the
// figure. The heads-up controls stand in a column at its right edge instead, this wide on a
// window of the screens' full height and shrunk with them on a shorter one, and the board has
// the whole height.
inline constexpr float kHudColumnWidth = 88.0f;
// A fitted board scales the margins and the gap with its figure, but never below this: a point's
// marker (8 points in radius) stays whole inside the window and clear of the band.
inline constexpr float kSmallestBoardMargin = 10.0f;

struct BoardPlacement {
    std::vector<engine::Vec2> positions;   // board positions, in the order of the map points
    bool fitted = false;                   // false: the upright stretch
    float scale = 1.0f;                    // board points per map point when fitted (at most 1)
    float pickRadius = kBoardPickRadius;
};

// True when the board fits the figure into the free play area: whenever the visible area is not
// taller than it is wide (landscape, and a square window, as the screens' base size counts it).
// Upright windows always keep the authored stretch, whatever the figure.
bool boardFitsFigure(engine::Size visibleSize);

// The heads-up column's width on a sideways window of this visible size, in design points.
float hudColumnWidth(engine::Size visibleSize);

// The rectangle the points stay in, the margins and the gap taken at the given scale (a fitted
// board's; 1 upright) but not below kSmallestBoardMargin. Upright: the visible area less the edge
// margins at the left, right and bottom, and less the heads-up band and the gap under it at the
// top. Sideways: the visible area left of the heads-up column, less the margins on all four sides.
// Empty (zero size) when the window is too small to leave any.
engine::Rect freePlayArea(engine::Size visibleSize, float scale = 1.0f);

// The board places of a stage's map points (x right, y up, map design points) on a visible area of
// the given size. Upright: (x, y * visible height / 640), pick radius 25. Fitted: the largest scale
// s up to 1 at which the figure's bounding box fits freePlayArea(visibleSize, s), centred in it,
// and a pick radius of 25 s.
BoardPlacement placeOnBoard(const std::vector<engine::Vec2>& mapPoints, engine::Size visibleSize);
