#pragma once
// Particle emitters as particle designers save them: a property list of numbers (gravity mode).
// Sizes, speeds and accelerations are design points (per second); angles are degrees
// counter-clockwise from the x axis; colours are 0..1. A file without the counts an emitter needs
// (maxParticles, particleLifespan, duration) or with unusable ones gives nullopt and a log line.
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

class PlistValue;

struct ParticleDefinition {
    static constexpr float kForever = -1;       // duration of an emitter that never stops
    static constexpr float kSameAsStart = -1;   // finish size meaning "keep the start size"
    static constexpr int kMaxParticlesLimit = 10000;

    int maxParticles = 0;
    float duration = kForever;   // seconds
    float lifespan = 0, lifespanVariance = 0;
    float speed = 0, speedVariance = 0;
    float angle = 0, angleVariance = 0;
    float startSize = 0, startSizeVariance = 0;
    float finishSize = 0, finishSizeVariance = 0;
    float startSpin = 0, startSpinVariance = 0;   // rotation in degrees, clockwise
    float finishSpin = 0, finishSpinVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};
    Vec2 gravity;
    Vec2 sourcePosition;
    Vec2 sourcePositionVariance;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    BlendMode blend = BlendMode::Alpha;
    std::string textureFileName;   // beside the definition; empty for plain squares

    float emissionRate() const { return static_cast<float>(maxParticles) / lifespan; }   // per second
};

std::optional<ParticleDefinition> parseParticleDefinition(const PlistValue& plist,
                                                          const std::string& fileName);

}  // namespace engine
