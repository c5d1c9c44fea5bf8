#pragma once
// One point of a stage figure, read from one object of the stage's tile map: where it stands on the
// board, its number (the object's name) and its neighbour entries (neighbour number, segment count).
#include <string>
#include <vector>

#include "Utils/StagePoint.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/formats/TmxMap.h"

class PointObject : public engine::Ref {
public:
    // `boardPosition`: where the point stands on the board of the window it is loaded for
    // (BoardMapping.h places the whole figure at once).
    static PointObject* create(const StagePoint& point, engine::Vec2 boardPosition);

    virtual engine::Vec2 getPointPosition() const { return position_; }
    virtual std::vector<engine::Vec2> getArrayAngles() const;
    virtual std::string getPointName() const { return point_.name; }
    virtual bool init(const StagePoint& point, engine::Vec2 boardPosition);

    // Reads position, name and neighbour entries ("number_angle", then "angle1", "angle2", ...)
    // from one object; always succeeds. Entries past a missing one are dropped with a log line.
    static StagePoint readObject(const engine::TmxObject& object);
    // One neighbour entry "q,m": the leading integers before and after the first comma.
    static NeighbourEntry neighbourEntryFromString(const std::string& text);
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
    StagePoint point_;
    engine::Vec2 position_;
};
