#include "engine/core/Ref.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace engine {

// A count of zero means the object is being destroyed: the last release is running its destructor.
// Every check is made while the object is still alive; a release after the destructor has returned
// is a use after free that only the sanitizer can see.
Ref::~Ref() {
    ENGINE_ASSERT(referenceCount_ == 0, "an object destroyed while references to it remain");
}

void Ref::retain() {
    // A keep-alive taken inside the destructor cannot extend the object's life; counting it would
    // make its release delete the object a second time.
    if (!ENGINE_ASSERT(referenceCount_ > 0, "retain of an object that is being destroyed")) return;
    ++referenceCount_;
}

void Ref::release() {
    if (!ENGINE_ASSERT(referenceCount_ > 0, "release of an object that is being destroyed")) return;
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
