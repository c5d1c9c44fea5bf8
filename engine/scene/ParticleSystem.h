#pragma once
// A particle emitter built from a particle-designer property list (gravity mode). Particles live in
// world space: moving the emitter leaves the particles already emitted where they are. A system with
// a finite duration stops emitting when it ends; it stays in the tree with no particles. A new system
// stands at the definition's source position and emits as soon as it runs; it emits
// maxParticles / particleLifespan particles a second and never holds more than maxParticles. Its
// random numbers come from a generator of its own, seeded from the file name, so a replayed session
// shows the same particles. It is updated by the scheduler, so it stands still while the director
// is paused.
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

struct ParticleDefinition;

class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plistFile);   // empty system when the file is bad
    bool initWithFile(const std::string& plistFile);

    void stopSystem();     // stops emitting; live particles finish their lives
    void resetSystem();    // restarts emission from zero, dropping live particles
    bool isActive() const;
    size_t getParticleCount() const;
    void update(float dt) override;
    void draw(Renderer& renderer, const DrawContext& context) override;

    void onEnter() override;

protected:
    ParticleSystem();
    ~ParticleSystem() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
