#pragma once
// One point of a stage figure, read from one object of the stage's tile map: where it stands on the
// board, its number (the object's name) and its neighbour entries (neighbour number, segment count).
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/formats/TmxMap.h"

class PointObject : public engine::Ref {
public:
    static PointObject* create(const engine::TmxProperties& properties);

    virtual engine::Vec2 getPointPosition() const { return position_; }
    // Where the tile-map reader put the object: map design points, y up.
    engine::Vec2 getMapPosition() const { return mapPosition_; }
    // The board position once the whole figure is known (ModelManager maps the figure at once).
    void setPointPosition(engine::Vec2 position) { position_ = position; }
    virtual std::vector<engine::Vec2> getArrayAngles() const { return angles_; }
    virtual std::string getPointName() const { return name_; }
    // Reads position (a point alone is its own figure on the board, see BoardMapping.h), name and neighbour entries from an object's property map; always succeeds.
    virtual bool init(const engine::TmxProperties& properties);

    // One neighbour entry "q,m": the leading integers before and after the first comma.
    static engine::Vec2 getPointFromString(const std::string& text);

    // A stage file lists at most this many neighbour entries per point; "number_angle" beyond it is
    // taken as broken and capped.
    static constexpr int kMaxNeighbourEntries = 1000;

protected:
    PointObject() = default;
    ~PointObject() override = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

private:
    engine::Vec2 mapPosition_;
    engine::Vec2 position_;
    std::vector<engine::Vec2> angles_;
    std::string name_;
};
