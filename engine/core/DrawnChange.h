#pragma once
// Whether anything drawn may have changed since the scene was last drawn. Everything a node draws
// comes from a few setters (a node's geometry, colour, opacity, visibility, z-order and children; a
// sprite's frame, a label's text and colour, a drawn segment, a bar's percentage, a particle
// system's step, a fade's progress) and the director's change of scene: each raises the mark, and
// drawing the scene lowers it. Actions, timers and touches change the screen only through them.
//
// A window, which still shows the last frame it drew, neither visits nor compares a frame while the
// mark is down. Where every frame is drawn anyway (headless), a frame drawn with the mark down must
// repeat the last one call for call: the runner checks that, so a setter that forgot the mark shows
// up in any run's log rather than as a stale window.
namespace engine {

class DrawnChange {
public:
    static void mark() { marked_ = true; }
    static bool isMarked() { return marked_; }
    // The scene is being drawn as it stands now.
    static void clear() { marked_ = false; }

private:
    static inline bool marked_ = true;
};

}  // namespace engine
