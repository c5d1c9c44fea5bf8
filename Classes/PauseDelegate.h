#pragma once

// What the pause overlay reports when the player chooses: back to the game, back to the title, or
// the maker's other apps. Each does nothing unless overridden.
class PauseDelegate {
public:
    virtual ~PauseDelegate() = default;
    virtual void restartTouched() {}
    virtual void titleTouched() {}
    virtual void moreAppsTouched() {}
};
