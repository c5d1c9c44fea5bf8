#pragma once
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

// One finger (or the mouse). Locations are in design points, origin at the bottom-left.
class Touch : public Ref {
public:
    static Touch* create(int id, Vec2 location);
    bool init(int id, Vec2 location);

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getStartLocation() const { return start_; }
    void moveTo(Vec2 location) { location_ = location; }

private:
    int id_ = 0;
    Vec2 location_, start_;
};

class Event {
public:
    enum class Type { Touch, Keyboard };
    explicit Event(Type type) : type_(type) {}
    Type getType() const { return type_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
private:
    Type type_;
    bool stopped_ = false;
};

class EventTouch : public Event {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };
    explicit EventTouch(Phase phase) : Event(Type::Touch), phase_(phase) {}
    Phase getPhase() const { return phase_; }
private:
    Phase phase_;
};

// Key codes the hosts deliver. BACK is the Android back key (and Escape on a desktop); the others
// come from a desktop's keyboard (ENTER is either Enter key).
enum class KeyCode : int {
    NONE = 0, BACK = 6, BACKSPACE = 7, MENU = 15, ENTER = 35, SPACE = 59,
    KEY_P = 80, KEY_R = 82, KEY_U = 85,
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode key, bool pressed) : Event(Type::Keyboard), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }
private:
    KeyCode key_;
    bool pressed_;
};

}  // namespace engine
