#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Assert.h"

namespace engine {

struct Scheduler::Entry {
    const void* target = nullptr;
    std::string key;
    Callback callback;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    int repeat = -1;            // firings left after the first; < 0 for ever
    bool waitingForDelay = false;
    bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(const void* target, Callback callback, bool paused) {
    for (const auto& entry : updates_) {
        if (entry->target == target && !entry->removed) {
            return;   // one per-frame update per target
        }
    }
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->callback = std::move(callback);
    updates_.push_back(std::move(entry));
    if (paused) {
        pausedTargets_.insert(target);
    }
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (const auto& entry : updates_) {
        if (entry->target == target) {
            entry->removed = true;
        }
    }
    purgeRemoved();
}

Scheduler::Entry* Scheduler::findTimer(const void* target, const std::string& key) const {
    for (const auto& entry : timers_) {
        if (entry->target == target && entry->key == key && !entry->removed) {
            return entry.get();
        }
    }
    return nullptr;
}

void Scheduler::schedule(const void* target, const std::string& key, Callback callback, float interval,
                         int repeat, float delay, bool paused) {
    const double safeInterval = std::max(0.0f, interval);
    if (Entry* existing = findTimer(target, key)) {
        existing->interval = safeInterval;
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->key = key;
    entry->callback = std::move(callback);
    entry->interval = safeInterval;
    entry->delay = delay < 0 ? safeInterval : static_cast<double>(delay);
    entry->waitingForDelay = true;
    entry->repeat = repeat;
    timers_.push_back(std::move(entry));
    if (paused) {
        pausedTargets_.insert(target);
    }
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    for (const auto& entry : timers_) {
        if (entry->target == target && entry->key == key) {
            entry->removed = true;
        }
    }
    purgeRemoved();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (const auto& entry : updates_) {
        if (entry->target == target) entry->removed = true;
    }
    for (const auto& entry : timers_) {
        if (entry->target == target) entry->removed = true;
    }
    purgeRemoved();
}

void Scheduler::unscheduleAll() {
    for (const auto& entry : updates_) entry->removed = true;
    for (const auto& entry : timers_) entry->removed = true;
    pausedTargets_.clear();
    purgeRemoved();
}

void Scheduler::pauseTarget(const void* target) { pausedTargets_.insert(target); }

void Scheduler::resumeTarget(const void* target) { pausedTargets_.erase(target); }

bool Scheduler::isTargetPaused(const void* target) const { return pausedTargets_.count(target) != 0; }

// At most one firing a frame; the time beyond the interval carries into the next period.
// Returns the time the firing stands for (the period that has passed), or a negative number.
double Scheduler::fireIfDue(Entry& entry, float dt) {
    entry.elapsed += dt;
    const double due = entry.waitingForDelay ? entry.delay : entry.interval;
    if (entry.elapsed + kTimeEpsilon < due) {
        return -1.0;
    }
    entry.waitingForDelay = false;
    // The remainder keeps the firings on the interval's grid; a frame spanning several periods
    // fires once and leaves no backlog: the next firing is at the next period boundary.
    double rest = entry.elapsed - due;
    if (entry.interval <= 0) {
        rest = 0;
    } else if (rest + kTimeEpsilon >= entry.interval) {
        rest = std::max(0.0, std::fmod(rest + kTimeEpsilon, entry.interval) - kTimeEpsilon);
    }
    entry.elapsed = rest;
    if (entry.repeat == 0) {
        entry.removed = true;
    } else if (entry.repeat > 0) {
        --entry.repeat;
    }
    return due > 0 ? due : dt;
}

void Scheduler::update(float dt) {
    // A call-back stepping the scheduler again would re-enter every timer.
    if (!ENGINE_ASSERT(!updating_, "the scheduler was stepped from inside one of its call-backs")) return;
    updating_ = true;
    // Entries added by call-backs wait for the next frame: only those present now are visited.
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        Entry* entry = updates_[i].get();   // stays put: entries are only freed after the pass
        if (entry->removed || isTargetPaused(entry->target)) continue;
        entry->callback(dt);
    }
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Entry* entry = timers_[i].get();
        if (entry->removed || isTargetPaused(entry->target)) continue;
        const double period = fireIfDue(*entry, dt);
        if (period >= 0) {
            entry->callback(static_cast<float>(period));
        }
    }
    updating_ = false;
    purgeRemoved();
}

void Scheduler::purgeRemoved() {
    if (updating_) {
        return;   // the call-back being run must stay alive; purged when the frame's pass ends
    }
    auto purge = [](std::vector<std::unique_ptr<Entry>>& entries) {
        std::erase_if(entries, [](const std::unique_ptr<Entry>& entry) { return entry->removed; });
    };
    purge(updates_);
    purge(timers_);
}

}  // namespace engine
