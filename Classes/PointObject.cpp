/*
 * Reads one tile-map object into a StagePoint, and wraps such a point together with its place on
 * the board. readObject() takes the name and map position, then the "angle" properties that
 * "number_angle" announces, parsing each with neighbourEntryFromString(). The board position is
 * not worked out here but handed to create(). Parsing is static, so stage data can be read without
 * making any PointObject.
 */
#include "PointObject.h"

#include <cstdio>

#include "Utils/DataTypeHelper.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kLogTag = "PointObject";

std::string propertyOr(const engine::TmxProperties& properties, const std::string& key,
                       const std::string& fallback) {
    const auto it = properties.find(key);
    return it == properties.end() ? fallback : it->second;
}

}  // namespace

PointObject* PointObject::create(const StagePoint& point, engine::Vec2 boardPosition) {
    return engine::createAutoreleased<PointObject>(point, boardPosition);
}

bool PointObject::init(const StagePoint& point, engine::Vec2 boardPosition) {
    point_ = point;
    position_ = boardPosition;
    return true;
}

// Packs each entry as x = neighbour number, y = segment count. A float holds whole numbers exactly
// up to 16777216.
std::vector<engine::Vec2> PointObject::getArrayAngles() const {
    std::vector<engine::Vec2> angles;
    angles.reserve(point_.entries.size());
    for (const NeighbourEntry& entry : point_.entries) {
        angles.emplace_back(static_cast<float>(entry.neighbour), static_cast<float>(entry.count));
    }
    return angles;
}

StagePoint PointObject::readObject(const engine::TmxObject& object) {
    StagePoint point;
    point.name = object.name;
    point.mapPosition = engine::Vec2(object.x, object.y);

    // A missing property reads as "0"; with a count of zero or less the loop below does not run
    // and the point has no entries.
    int count = DataTypeHelper::leadingIntFromString(propertyOr(object.properties, "number_angle", "0"));
    if (count > kMaxNeighbourEntries) {
        engine::logPrint(engine::LogPriority::Warn, kLogTag,
                         "point '%s': number_angle %d capped at %d", point.name.c_str(), count,
                         kMaxNeighbourEntries);
        count = kMaxNeighbourEntries;
    }
    // Keys are numbered from 1. If "number_angle" is 3 but "angle2" is absent, the loop stops at k
    // = 2, logs 3 - 2 + 1 = 2 ignored entries, and "angle3" is dropped even if present.
    for (int k = 1; k <= count; ++k) {
        char key[32];
        std::snprintf(key, sizeof key, "angle%d", k);
        const auto it = object.properties.find(key);
        if (it == object.properties.end()) {
            engine::logPrint(engine::LogPriority::Warn, kLogTag,
                             "point '%s': %s missing, its %d remaining neighbour entries ignored",
                             point.name.c_str(), key, count - k + 1);
            break;
        }
        point.entries.push_back(neighbourEntryFromString(it->second));
    }
    return point;
}

NeighbourEntry PointObject::neighbourEntryFromString(const std::string& text) {
    // "12,2" gives neighbour 12 and count 2. Without a comma, substr(0, npos) takes the whole text
    // as the first part.
    const size_t comma = text.find(',');
    const std::string before = text.substr(0, comma);
    // The check matters because npos + 1 wraps to 0: without it, a text with no comma would be
    // read a second time as the count.
    const std::string after = comma == std::string::npos ? std::string() : text.substr(comma + 1);
    return {DataTypeHelper::leadingIntFromString(before), DataTypeHelper::leadingIntFromString(after)};
}

engine::Vec2 PointObject::getPointFromString(const std::string& text) {
    const NeighbourEntry entry = neighbourEntryFromString(text);
    return engine::Vec2(static_cast<float>(entry.neighbour), static_cast<float>(entry.count));
}
