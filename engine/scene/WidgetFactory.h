#pragma once
// The last step of the widget factories whose init functions take other names than init(): the
// object goes to the autorelease pool when it initialised, and is destroyed otherwise.
#include "engine/core/Ref.h"

namespace engine {

template <class T>
T* autoreleaseIfInitialised(T* object, bool initialised) {
    if (!initialised) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
