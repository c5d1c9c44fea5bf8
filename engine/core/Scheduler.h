#pragma once
// Drives every timer of the engine. Targets are identified by pointer; each target has at most one
// per-frame update and any number of keyed interval timers. Within a frame, per-frame updates run
// first (in order of scheduling), then interval timers (in order of scheduling): the order is
// deterministic. Timers may be added or removed from inside any call-back, including their own.
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A timer fires on the first frame at which its interval has passed. Intervals are compared with
    // this tolerance, so that sums of 1/60 s frames land on round delays (6 frames are 0.1 s).
    static constexpr double kTimeEpsilon = 1e-6;

    void scheduleUpdate(const void* target, Callback callback, bool paused);
    void unscheduleUpdate(const void* target);

    // repeat < 0: for ever; repeat == 0: once.  delay: time before the first firing (interval if < 0).
    void schedule(const void* target, const std::string& key, Callback callback, float interval,
                  int repeat, float delay, bool paused);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;
    void unscheduleAllForTarget(const void* target);
    // Every timer of every target, and every pause (Director::reset).
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Advances every unpaused timer by dt seconds.
    void update(float dt);

private:
    struct Entry;
    std::vector<std::unique_ptr<Entry>> updates_;
    std::vector<std::unique_ptr<Entry>> timers_;
    std::unordered_set<const void*> pausedTargets_;
    bool updating_ = false;
    void purgeRemoved();
    Entry* findTimer(const void* target, const std::string& key) const;
    double fireIfDue(Entry& entry, float dt);
};

}  // namespace engine
