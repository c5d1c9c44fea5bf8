// Particle definitions: any property list gives a definition or nothing, and a definition that
// is given stays inside the limits an emitter relies on.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzInput.h"
#include "engine/formats/ParticleDefinition.h"
#include "engine/formats/PropertyList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto plist = engine::parsePropertyList(std::string_view(reinterpret_cast<const char*>(data), size));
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
