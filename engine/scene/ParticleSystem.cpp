/*
 * Runs a particle effect described by a property list: loading fills a definition, each update
 * emits and moves particles, and each draw turns the live ones into one batch of textured quads.
 * All of it works on a shared State, which exists even when loading failed; a missing definition
 * then makes updating, drawing and resetting do nothing. Stopping ends emission only, so particles
 * already born live out their time. Particles are kept in world space, so moving the node shifts
 * where new ones appear and leaves the old ones where they are.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/core/DrawnChange.h"
#include "engine/core/Log.h"
#include "engine/formats/ParticleDefinition.h"
#include "engine/formats/PropertyList.h"
#include "engine/formats/ResourcePath.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawBuffers.h"
#include "engine/scene/DrawColor.h"

namespace engine {

namespace {

constexpr const char* kTag = "ParticleSystem";
constexpr double kDegreesToRadians = std::numbers::pi / 180.0;

// The place drawn is origin plus offset. The origin stays fixed after birth, and the accelerations
// and movement work on the offset. Rates are per second and are worked out once, in emit().
struct Particle {
    Vec2 origin;   // world position of the emitter when the particle was born
    Vec2 offset;   // from the origin
    Vec2 velocity;
    Color4F color, colorPerSecond;
    float size = 0, sizePerSecond = 0;
    float rotation = 0, rotationPerSecond = 0;
    float radialAcceleration = 0, tangentialAcceleration = 0;
    float timeToLive = 0;
};

// Each system draws from its own generator, seeded from its file name, so that a replayed session
// shows the same particles whatever other systems do.
class Random {
public:
    explicit Random(const std::string& seedText) {
        uint32_t hash = 2166136261u;   // FNV-1a
        // The unsigned product wraps, as this hash intends. The same name always yields the same
        // seed, so two systems made from one file draw the same sequence.
        for (unsigned char c : seedText) hash = (hash ^ c) * 16777619u;
        engine_.seed(hash);
    }
    // Dropping 8 of the 32 bits leaves 24, which a float holds exactly. A raw 0 gives -1, 8388608
    // gives 0, and the largest, 16777215, stays just below 1.
    float signedUnit() { return static_cast<float>(engine_() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
    // With value 10 and variance 3 the result runs from 7 to just under 13. A number is drawn even
    // when the variance is 0, so the sequence advances either way.
    float around(float value, float variance) { return value + variance * signedUnit(); }

private:
    std::mt19937 engine_;
};

Color4F clampedColor(Color4F c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

}  // namespace

struct ParticleSystem::State {
    explicit State(const std::string& file) : random(file) {}

    // Empty until a file has been loaded and parsed; code that reads it must check first.
    std::optional<ParticleDefinition> definition;
    std::string texturePath;   // empty: plain squares
    std::vector<Particle> particles;
    DrawBuffers drawn;   // the particles' quads, kept between frames
    Random random;
    // Tells whether new particles are emitted, not whether there are any to show.
    bool active = false;
    double elapsed = 0;
    // Seconds of emission time not yet spent on particles; the remainder carries over to the next
    // update.
    double emitCounter = 0;

    void emit(Vec2 emitterInWorld) {
        // The draws below share one sequence, so adding, removing or reordering one changes the
        // look of the particles for the same file.
        const ParticleDefinition& d = *definition;
        Particle p;
        // A variance larger than the lifespan can give a negative time, which becomes 0; such a
        // particle is removed at the end of the update that emits it.
        p.timeToLive = std::max(0.0f, random.around(d.lifespan, d.lifespanVariance));
        p.origin = emitterInWorld;
        p.offset =
            Vec2(random.around(0, d.sourcePositionVariance.x), random.around(0, d.sourcePositionVariance.y));
        const double angle = random.around(d.angle, d.angleVariance) * kDegreesToRadians;
        const float speed = random.around(d.speed, d.speedVariance);
        p.velocity =
            Vec2(static_cast<float>(std::cos(angle)) * speed, static_cast<float>(std::sin(angle)) * speed);
        p.radialAcceleration = random.around(d.radialAcceleration, d.radialAccelerationVariance);
        p.tangentialAcceleration = random.around(d.tangentialAcceleration, d.tangentialAccelerationVariance);

        const auto varied = [this](Color4F base, Color4F variance) {
            return clampedColor({random.around(base.r, variance.r), random.around(base.g, variance.g),
                                 random.around(base.b, variance.b), random.around(base.a, variance.a)});
        };
        const Color4F start = varied(d.startColor, d.startColorVariance);
        const Color4F finish = varied(d.finishColor, d.finishColorVariance);
        // Keeps the divisions below finite for a particle with no lifetime.
        const float life = std::max(p.timeToLive, 1e-6f);
        p.color = start;
        // Red going from 1 to 0 over a life of 2 seconds gives -0.5 per second.
        p.colorPerSecond = {(finish.r - start.r) / life, (finish.g - start.g) / life,
                            (finish.b - start.b) / life, (finish.a - start.a) / life};

        p.size = std::max(0.0f, random.around(d.startSize, d.startSizeVariance));
        // The special value refers to this particle's own size after variance, so its rate of
        // change comes out as 0.
        const float finishSize = d.finishSize == ParticleDefinition::kSameAsStart
                                     ? p.size
                                     : std::max(0.0f, random.around(d.finishSize, d.finishSizeVariance));
        p.sizePerSecond = (finishSize - p.size) / life;

        p.rotation = random.around(d.startSpin, d.startSpinVariance);
        p.rotationPerSecond = (random.around(d.finishSpin, d.finishSpinVariance) - p.rotation) / life;
        particles.push_back(p);
    }

    void advance(Particle& p, float dt) const {
        const float distance = p.offset.length();
        // A particle exactly at its origin has no outward direction, so both directions are zero
        // and gravity alone acts on it, with no division by zero.
        const Vec2 radial = distance > 0 ? p.offset / distance : Vec2();
        // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 acceleration =
            radial * p.radialAcceleration + tangential * p.tangentialAcceleration + definition->gravity;
        // Velocity changes before position, so the step already uses the new speed. From rest,
        // with an acceleration of -100 and dt of 0.1, the velocity becomes -10 and the offset
        // moves by -1.
        p.velocity += acceleration * dt;
        p.offset += p.velocity * dt;
        // The last step may overshoot the 0 to 1 range; draw() clamps the colour before use.
        p.color = {p.color.r + p.colorPerSecond.r * dt, p.color.g + p.colorPerSecond.g * dt,
                   p.color.b + p.colorPerSecond.b * dt, p.color.a + p.colorPerSecond.a * dt};
        p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
        p.rotation += p.rotationPerSecond * dt;
        p.timeToLive -= dt;
    }
};

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new ParticleSystem();
    // A failed load still returns a system, one that shows nothing, so callers need not test for
    // null. It is autoreleased: the caller has to add it to a parent or hold a reference.
    if (!system->initWithFile(plistFile)) ENGINE_LOG_WARN(kTag, "%s: empty system", plistFile.c_str());
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    // Made before anything can fail, because the other methods use state_ without a null check.
    state_ = std::make_unique<State>(plistFile);
    if (!Node::init()) return false;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plistFile);
    if (fullPath.empty()) return false;
    const auto plist = loadPropertyList(fullPath);
    if (!plist) return false;
    state_->definition = parseParticleDefinition(*plist, plistFile);
    if (!state_->definition) return false;
    const ParticleDefinition& d = *state_->definition;
    if (!d.textureFileName.empty()) {
        // If no path can be formed for the texture, the effect falls back to plain squares and the
        // load still succeeds.
        state_->texturePath = pathBesideAsset(fullPath, d.textureFileName).value_or("");
    }
    // Room for the most particles the system ever holds, taken now: the frames in which the
    // effect grows to its full size allocate nothing.
    const size_t most = static_cast<size_t>(d.maxParticles);
    state_->particles.reserve(most);
    state_->drawn.vertices.reserve(4 * most);
    state_->drawn.indices.reserve(6 * most);
    // The file's position replaces the node's, so a caller wanting another place must set it after
    // loading.
    setPosition(d.sourcePosition);
    state_->active = true;
    return true;
}

void ParticleSystem::onEnter() {
    // The base call has to come first: it marks the node as running, and scheduleUpdate would
    // otherwise register the timer as paused.
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::stopSystem() {
    state_->active = false;
    state_->emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    if (!state_->definition) return;
    // The generator is not seeded again, so a restarted effect goes on with the sequence and does
    // not repeat its first run.
    state_->active = true;
    state_->elapsed = 0;
    state_->emitCounter = 0;
    state_->particles.clear();
    DrawnChange::mark();
}

bool ParticleSystem::isActive() const { return state_->active; }

size_t ParticleSystem::getParticleCount() const { return state_->particles.size(); }

void ParticleSystem::update(float dt) {
    State& s = *state_;
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (!s.definition || !(dt > 0)) return;
    // Live particles move every step; an idle system draws nothing until it emits.
    if (!s.particles.empty()) DrawnChange::mark();
    const ParticleDefinition& d = *s.definition;
    if (s.active) {
        const double interval = 1.0 / d.emissionRate();
        const size_t capacity = static_cast<size_t>(d.maxParticles);
        // A full system does not save up time; otherwise it would release a burst as soon as room
        // appeared. With an interval of 0.02 and a step of 0.05, two particles are born and about
        // 0.01 is carried over.
        if (s.particles.size() < capacity) s.emitCounter += dt;
        // Taken once per update, so all particles born in this step share one origin.
        const Vec2 emitter = getNodeToWorldTransform().apply(Vec2());
        // The tolerance lets sums of frame times land on whole emission intervals.
        while (s.particles.size() < capacity && s.emitCounter >= interval - 1e-9) {
            s.emit(emitter);
            DrawnChange::mark();
            s.emitCounter -= interval;
        }
        s.elapsed += dt;
        // Checked after emitting, so the step that reaches the duration still gives its particles.
        if (d.duration != ParticleDefinition::kForever && s.elapsed >= d.duration - 1e-6) stopSystem();
    }
    // Particles born in this step move by the whole dt too. Expired ones are removed afterwards,
    // so their room is free from the next update on.
    for (Particle& p : s.particles) s.advance(p, dt);
    std::erase_if(s.particles, [](const Particle& p) { return p.timeToLive <= 0; });
}

void ParticleSystem::draw(Renderer& renderer, const DrawContext& context) {
    State& s = *state_;
    // The context supplies just colour and opacity below. Its transform is not applied, so the
    // node's scale and rotation do not turn or resize the quads.
    if (!s.definition || s.particles.empty()) return;
    const TextureId texture = s.texturePath.empty() ? 0 : renderer.loadTexture(s.texturePath);
    std::vector<Vertex>& vertices = s.drawn.vertices;
    std::vector<int>& indices = s.drawn.indices;
    s.drawn.clear();
    for (const Particle& p : s.particles) {
        const Color4B color = shownColor(bytesFromUnits(clampedColor(p.color)), context);
        if (color.a == 0 || p.size <= 0) continue;
        // Particles live in world space: their corners are world points already.
        const Vec2 centre = p.origin + p.offset;
        const float half = p.size / 2;
        // The sign flips because a positive angle turns counter-clockwise when y points up.
        const double turn = -p.rotation * kDegreesToRadians;   // clockwise degrees
        // Half the size is folded into both factors, so corners of plus or minus 1 need no further
        // scaling. At size 10 and no rotation, corner (1, -1) lands at centre plus (5, -5).
        const float c = static_cast<float>(std::cos(turn)) * half,
                    sn = static_cast<float>(std::sin(turn)) * half;
        // Skipped particles add no vertices, so the quad's start comes from the vertex count and
        // not from the particle's index.
        const int first = static_cast<int>(vertices.size());
        const Vec2 corners[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        // Texture rows run downwards while y runs up, so the lower corners take a second
        // coordinate of 1.
        const Vec2 texCoords[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            const Vec2 k = corners[i];
            vertices.push_back({centre + Vec2(k.x * c - k.y * sn, k.x * sn + k.y * c), color, texCoords[i]});
        }
        appendQuadIndices(indices, first);
    }
    if (!indices.empty()) renderer.drawTriangles(texture, vertices, indices, s.definition->blend);
}

}  // namespace engine
