/*
 * Polls the store's trouble reports and turns them into notices. Each report has its own flag, set
 * before its notice goes up, so a lasting condition is told once per StoreNotice object. A frame
 * that cannot take a notice leaves the flags alone, and a later call asks the store afresh.
 */
#include "StoreNotice.h"

#include <filesystem>

#include "HostAnswerLayer.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/KeyValueStore.h"

void StoreNotice::check() {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getRunningScene() || !director->getEventDispatcher()->isEnabled()) return;
    const engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    if (!toldRepair_ && !store->repairedCopy().empty()) {
        toldRepair_ = true;
        HostAnswerLayer::showNotice(
            "Saved progress was damaged",
            {"What could be read is kept.", "The damaged file is kept as",
             std::filesystem::path(store->repairedCopy()).filename().string()});
    }
    // Must stay ahead of the write-error test: the flag set for it here keeps that test from
    // firing in this same call.
    if (!toldHeld_ && store->heldByAnotherGame()) {
        toldHeld_ = true;
        toldWriteError_ = true;   // its saves are refused, not failed: nothing more to tell
        HostAnswerLayer::showNotice("Another game is running",
                                    {"It keeps your saved progress.", "What you play here is kept",
                                     "only until you close it."});
    }
    if (!toldWriteError_ && !store->writeError().empty()) {
        toldWriteError_ = true;
        HostAnswerLayer::showNotice("Progress cannot be saved",
                                    {"Saving to the disk failed:", "what you play is kept only",
                                     "until you close the game."});
    }
}
