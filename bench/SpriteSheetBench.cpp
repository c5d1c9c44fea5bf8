// The biggest committed sprite sheet (the largest property list in resources/images): its XML read
// into a property list, the property list read into frames, and the whole load into the sprite-frame
// cache from the file, as a screen does on its first visit.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/formats/PropertyList.h"
#include "engine/formats/SpriteSheet.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrame.h"

namespace {

// The file name (in the "images" search path) of the largest sheet, or "" when there is none.
std::string biggestSheet() {
    std::string biggest;
    std::uintmax_t biggestSize = 0;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(STROKELANDER_RESOURCES "/images", error)) {
        if (entry.path().extension() != ".plist") continue;
        const std::uintmax_t size = entry.file_size(error);
        if (!error && size > biggestSize) {
            biggestSize = size;
            biggest = entry.path().filename().string();
        }
    }
    return biggest;
}

// The committed resources with the game's image search path; returns the biggest sheet's name.
std::string setUpSheets(benchmark::State& state) {
    engine::setLogToStandardError(false);
    engine::FileUtils::getInstance()->setResourceRoot(STROKELANDER_RESOURCES);
    engine::FileUtils::getInstance()->setSearchPaths({"images"});
    const std::string sheet = biggestSheet();
    if (sheet.empty()) state.SkipWithError("no sprite sheet in resources/images");
    return sheet;
}

void BM_SheetXmlToPropertyList(benchmark::State& state) {
    const std::string sheet = setUpSheets(state);
    if (sheet.empty()) return;
    const std::string xml = engine::FileUtils::getInstance()->getStringFromFile(sheet);
    for (auto _ : state) {
        const auto plist = engine::parsePropertyList(xml);
        if (!plist) {
            state.SkipWithError("the sheet is no property list");
            break;
        }
        benchmark::DoNotOptimize(plist->asDict());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
    state.SetLabel(sheet);
}
BENCHMARK(BM_SheetXmlToPropertyList)->Unit(benchmark::kMicrosecond);

void BM_SheetPropertyListToFrames(benchmark::State& state) {
    const std::string sheet = setUpSheets(state);
    if (sheet.empty()) return;
    const auto plist =
        engine::parsePropertyList(engine::FileUtils::getInstance()->getStringFromFile(sheet));
    if (!plist) {
        state.SkipWithError("the sheet is no property list");
        return;
    }
    size_t frames = 0;
    for (auto _ : state) {
        const auto parsed = engine::parseSpriteSheet(*plist, sheet);
        if (!parsed) {
            state.SkipWithError("the sheet has no frames");
            break;
        }
        frames = parsed->frames.size();
        benchmark::DoNotOptimize(frames);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frames));
    state.SetLabel(sheet + ", " + std::to_string(frames) + " frames");
}
BENCHMARK(BM_SheetPropertyListToFrames)->Unit(benchmark::kMicrosecond);

void BM_SheetFileIntoFrameCache(benchmark::State& state) {
    const std::string sheet = setUpSheets(state);
    if (sheet.empty()) return;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        cache->removeAll();
        engine::AutoreleasePool::getInstance().drain();   // the frames of the last round go
        state.ResumeTiming();
        if (cache->addSpriteFramesWithFile(sheet) == 0) {
            state.SkipWithError("the sheet adds no frames");
            break;
        }
    }
    cache->removeAll();
    engine::AutoreleasePool::getInstance().drain();
    state.SetLabel(sheet);
}
BENCHMARK(BM_SheetFileIntoFrameCache)->Unit(benchmark::kMicrosecond);

}  // namespace
