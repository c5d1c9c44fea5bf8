#pragma once
// Tells the player, in a notice over the screen and once each a run, what the store could not do:
// a saved file that was damaged (what could be read is kept, the file itself beside it), saves
// that do not reach the disk, or a store that another running game holds (this run's progress
// stays in memory). The store itself only logs, and a player who started the game from a desktop
// menu has no console to read.
//
// A host with a window calls check() once a frame (a headless run reports the same trouble in its
// exit code instead); a notice waits until a screen takes input (not during a fade, whose outgoing
// scene would take the notice with it).
#include <string>

class StoreNotice {
public:
    void check();

private:
    bool toldRepair_ = false;
    bool toldWriteError_ = false;
    bool toldHeld_ = false;
};
