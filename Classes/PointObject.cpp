#include "PointObject.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Utils/BoardMapping.h"
#include "Utils/DataTypeHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kLogTag = "PointObject";
std::string propertyOr(const engine::TmxProperties& properties, const std::string& key,
                       const std::string& fallback) {
    const auto it = properties.find(key);
    return it == properties.end() ? fallback : it->second;
}

float numberOr(const engine::TmxProperties& properties, const std::string& key) {
    const auto it = properties.find(key);
    if (it == properties.end()) return 0.0f;
    const float value = std::strtof(it->second.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

PointObject* PointObject::create(const engine::TmxProperties& properties) {
    return engine::createAutoreleased<PointObject>(properties);
}

bool PointObject::init(const engine::TmxProperties& properties) {
    mapPosition_ = engine::Vec2(numberOr(properties, "x"), numberOr(properties, "y"));
    position_ = placeOnBoard({mapPosition_}, engine::Director::getInstance()->getVisibleSize())
                    .positions.front();
    name_ = propertyOr(properties, "name", "");

    int count = DataTypeHelper::leadingIntFromString(propertyOr(properties, "number_angle", "0"));
    if (count > kMaxNeighbourEntries) {
        engine::logPrint(engine::LogPriority::Warn, kLogTag,
                         "point '%s': number_angle %d capped at %d", name_.c_str(), count,
                         kMaxNeighbourEntries);
        count = kMaxNeighbourEntries;
    }
    angles_.clear();
    for (int k = 1; k <= count; ++k) {
        char key[32];
        std::snprintf(key, sizeof key, "angle%d", k);
        const auto it = properties.find(key);
        if (it == properties.end()) {
            engine::logPrint(engine::LogPriority::Warn, kLogTag,
                             "point '%s': %s missing, its %d remaining neighbour entries ignored",
                             name_.c_str(), key, count - k + 1);
            break;
        }
        angles_.push_back(getPointFromString(it->second));
    }
    return true;
}

engine::Vec2 PointObject::getPointFromString(const std::string& text) {
    const size_t comma = text.find(',');
    const std::string before = text.substr(0, comma);
    const std::string after = comma == std::string::npos ? std::string() : text.substr(comma + 1);
    return engine::Vec2(static_cast<float>(DataTypeHelper::leadingIntFromString(before)),
                        static_cast<float>(DataTypeHelper::leadingIntFromString(after)));
}
