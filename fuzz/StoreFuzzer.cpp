// Store files: any bytes as the store file give values or defaults, a write after reading them
// reaches the file, and the next run reads back exactly what the store held.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "FuzzInput.h"
#include "engine/platform/KeyValueStore.h"

namespace {

const std::filesystem::path& storeFile() {
    static const std::filesystem::path file = fuzz::scratchFolder() / "store.txt";
    return file;
}

constexpr const char* kKeys[] = {"Stage_number_unlock", "sound_state", "music_state",
                                 "Strokelander_playCount", "Strokelander_BestScore_Point_1",
                                 "Strokelander_LastViewDateMoreApps"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Only the store's own files: what an earlier input set aside must not pile up.
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::scratchFolder())) {
        std::filesystem::remove(entry.path());
    }
    {
        std::ofstream file(storeFile(), std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setFilePath(storeFile().string());
    int64_t before[std::size(kKeys)];
    for (size_t k = 0; k < std::size(kKeys); ++k) before[k] = store->getInteger64ForKey(kKeys[k], -7);
    {
        engine::KeyValueStore::WriteGroup group;
        store->setIntegerForKey("Stage_number_unlock", static_cast<int>(size));
        store->setBoolForKey("sound_state", size % 2 == 0);
    }
    store->setFilePath(storeFile().string());
    if (store->getIntegerForKey("Stage_number_unlock", -1) != static_cast<int>(size)) __builtin_trap();
    if (store->getBoolForKey("sound_state", size % 2 != 0) != (size % 2 == 0)) __builtin_trap();
    for (size_t k = 3; k < std::size(kKeys); ++k) {
        if (store->getInteger64ForKey(kKeys[k], -7) != before[k]) __builtin_trap();
    }
    if (!store->writeError().empty()) __builtin_trap();
    return 0;
}
