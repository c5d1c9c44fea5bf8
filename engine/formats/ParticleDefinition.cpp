/*
 * Turns a parsed property list into a ParticleDefinition. parseParticleDefinition() first settles
 * the values an emitter cannot do without and returns nullopt when one is missing or out of range.
 * It then fills in the rest through Reader, which puts a fallback in place of a missing or
 * unusable number, and blendModeFor() reduces the two blend factors to one BlendMode.
 */
#include "engine/formats/ParticleDefinition.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/formats/PropertyList.h"

namespace engine {

namespace {

constexpr const char* kTag = "particle";

// GL blend factors as the designers store them.
constexpr int kGlOne = 1;
constexpr int kGlSrcAlpha = 770;
constexpr int kGlOneMinusSrcAlpha = 771;

// Keeps references to the property list and the file name, so both must outlive it.
class Reader {
public:
    Reader(const PlistValue& plist, const std::string& fileName) : plist_(plist), fileName_(fileName) {}

    // A missing key gives the fallback quietly; a present one that is not a number logs too.
    float number(const char* key, float fallback = 0) const {
        const PlistValue* value = plist_.find(key);
        if (!value) return fallback;
        // NAN marks a value that is not a number, which keeps it apart from a stored 0. The limit
        // in the next test turns away infinity too.
        const double number = value->asNumber(NAN);
        if (std::isnan(number) || std::fabs(number) > 1e9) {
            ENGINE_LOG_WARN(kTag, "%s: %s is not a usable number, %g used", fileName_.c_str(), key, fallback);
            return fallback;
        }
        return static_cast<float>(number);
    }
    bool has(const char* key) const { return plist_.find(key) != nullptr; }
    Color4F color(const char* prefix, Color4F fallback) const {
        const std::string p(prefix);
        // Each component falls back on its own: with only startColorRed present, green, blue and
        // alpha come from the fallback.
        return {number((p + "Red").c_str(), fallback.r), number((p + "Green").c_str(), fallback.g),
                number((p + "Blue").c_str(), fallback.b), number((p + "Alpha").c_str(), fallback.a)};
    }
    std::string text(const char* key) const {
        const PlistValue* value = plist_.find(key);
        // A missing key and a value that is not a string both give an empty string.
        return value && value->isString() ? value->asString() : std::string();
    }

private:
    const PlistValue& plist_;
    const std::string& fileName_;
};

// An unknown pair is logged but not refused, so the emitter still loads, with alpha blending.
BlendMode blendModeFor(int source, int destination, const std::string& fileName) {
    if (source == kGlSrcAlpha && destination == kGlOneMinusSrcAlpha) return BlendMode::Alpha;
    if (source == kGlOne && destination == kGlOneMinusSrcAlpha) return BlendMode::PremultipliedAlpha;
    if ((source == kGlSrcAlpha || source == kGlOne) && destination == kGlOne) return BlendMode::Additive;
    ENGINE_LOG_WARN(kTag, "%s: blend functions %d, %d are not supported, alpha blending used",
                    fileName.c_str(), source, destination);
    return BlendMode::Alpha;
}

}  // namespace

std::optional<ParticleDefinition> parseParticleDefinition(const PlistValue& plist,
                                                          const std::string& fileName) {
    if (!plist.asDict()) {
        ENGINE_LOG_WARN(kTag, "%s is not a dictionary", fileName.c_str());
        return std::nullopt;
    }
    const Reader read(plist, fileName);
    // Presence is tested first because number() would quietly replace a missing key with its
    // fallback.
    for (const char* key : {"maxParticles", "particleLifespan", "duration"}) {
        if (!read.has(key)) {
            ENGINE_LOG_WARN(kTag, "%s lacks %s", fileName.c_str(), key);
            return std::nullopt;
        }
    }
    ParticleDefinition d;
    // The fallback of -1 lies outside the accepted range, so a value that is not a number ends in
    // the refusal below.
    const float maxParticles = read.number("maxParticles", -1);
    if (!(maxParticles >= 0 && maxParticles <= ParticleDefinition::kMaxParticlesLimit)) {
        ENGINE_LOG_WARN(kTag, "%s: maxParticles must be 0 to %d", fileName.c_str(),
                        ParticleDefinition::kMaxParticlesLimit);
        return std::nullopt;
    }
    // A fraction is cut off: 50.7 becomes 50.
    d.maxParticles = static_cast<int>(maxParticles);
    d.lifespan = read.number("particleLifespan", -1);
    // emissionRate() divides by the lifespan, so 0 cannot be allowed; 100 particles living 2
    // seconds give 50 per second.
    if (!(d.lifespan > 0)) {
        ENGINE_LOG_WARN(kTag, "%s: particleLifespan must be above 0", fileName.c_str());
        return std::nullopt;
    }
    // The fallback is -2 because -1 is kForever: with -1 an unreadable duration would pass as an
    // endless emitter.
    d.duration = read.number("duration", -2);
    if (!(d.duration >= 0 || d.duration == ParticleDefinition::kForever)) {
        ENGINE_LOG_WARN(kTag, "%s: duration must be -1 or at least 0", fileName.c_str());
        return std::nullopt;
    }
    if (read.number("emitterType") != 0) {
        ENGINE_LOG_WARN(kTag, "%s: only gravity emitters are supported, simulated as one", fileName.c_str());
    }
    // From here on nothing is refused: a missing or unusable number takes its fallback, which is 0
    // where none is given.
    d.lifespanVariance = read.number("particleLifespanVariance");
    d.speed = read.number("speed");
    d.speedVariance = read.number("speedVariance");
    d.angle = read.number("angle");
    d.angleVariance = read.number("angleVariance");
    d.startSize = read.number("startParticleSize");
    d.startSizeVariance = read.number("startParticleSizeVariance");
    // A stored -1 passes through unchanged as kSameAsStart, whereas a missing key gives 0.
    d.finishSize = read.number("finishParticleSize");
    d.finishSizeVariance = read.number("finishParticleSizeVariance");
    d.startSpin = read.number("rotationStart");
    d.startSpinVariance = read.number("rotationStartVariance");
    d.finishSpin = read.number("rotationEnd");
    d.finishSpinVariance = read.number("rotationEndVariance");
    d.startColor = read.color("startColor", {1, 1, 1, 1});
    d.startColorVariance = read.color("startColorVariance", {0, 0, 0, 0});
    // Without its keys the finish colour has alpha 0, while the start colour falls back to opaque
    // white.
    d.finishColor = read.color("finishColor", {1, 1, 1, 0});
    d.finishColorVariance = read.color("finishColorVariance", {0, 0, 0, 0});
    d.gravity = Vec2(read.number("gravityx"), read.number("gravityy"));
    d.sourcePosition = Vec2(read.number("sourcePositionx"), read.number("sourcePositiony"));
    d.sourcePositionVariance =
        Vec2(read.number("sourcePositionVariancex"), read.number("sourcePositionVariancey"));
    d.radialAcceleration = read.number("radialAcceleration");
    // The keys of both acceleration variances say "Accel", unlike those of the accelerations
    // themselves; a key spelled otherwise would quietly read as 0.
    d.radialAccelerationVariance = read.number("radialAccelVariance");
    d.tangentialAcceleration = read.number("tangentialAcceleration");
    d.tangentialAccelerationVariance = read.number("tangentialAccelVariance");
    // With both keys missing the fallbacks form the plain alpha pair; a source of 1 alone gives
    // PremultipliedAlpha.
    d.blend =
        blendModeFor(static_cast<int>(read.number("blendFuncSource", kGlSrcAlpha)),
                     static_cast<int>(read.number("blendFuncDestination", kGlOneMinusSrcAlpha)), fileName);
    d.textureFileName = read.text("textureFileName");
    return d;
}

}  // namespace engine
