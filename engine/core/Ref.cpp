#include "engine/core/Ref.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() { ++referenceCount_; }

void Ref::release() {
    if (referenceCount_ == 0) {
        ENGINE_LOG_ERROR("Ref", "release of an object that has no reference left");
        return;
    }
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    // Destructors may autorelease further objects; they are released in the same drain.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch) {
            object->release();
        }
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
