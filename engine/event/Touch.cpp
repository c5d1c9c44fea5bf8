/*
 * Builds touches whose start location stays fixed while moveTo changes the current one.
 */
#include "engine/event/Touch.h"

namespace engine {

Touch* Touch::create(int id, Vec2 location) { return createAutoreleased<Touch>(id, location); }

bool Touch::init(int id, Vec2 location) {
    id_ = id;
    location_ = start_ = location;
    return true;
}

}  // namespace engine
