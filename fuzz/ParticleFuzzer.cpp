// Particle definitions: any property list gives a definition or nothing, and a definition that
// is given stays inside the limits an emitter relies on.
#include "PropertyListInput.h"
#include "engine/formats/ParticleDefinition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto plist = fuzz::propertyListOf(data, size);
    if (!plist) return 0;
    const auto definition = engine::parseParticleDefinition(*plist, "particle/fuzz.plist");
    if (!definition) return 0;
    if (definition->maxParticles < 0 ||
        definition->maxParticles > engine::ParticleDefinition::kMaxParticlesLimit ||
        !(definition->lifespan > 0)) {
        __builtin_trap();
    }
    return 0;
}
