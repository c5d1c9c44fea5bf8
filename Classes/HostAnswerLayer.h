#pragma once
// A host's answer drawn in the game's own scene, where a phone's host would show something of its
// own (the exit ad, the leaderboard) or a desktop or a browser cannot do what was asked: a card over
// a dark veil, laid over whatever screen is running, with a title, a few lines and one or two
// buttons. The game goes on drawing under it.
//
// While it is up it is the only thing that takes input: every touch and every key reach it and
// nothing beneath (nothing is kept to reach the screen afterwards). Enter chooses the accepting
// button; the back key chooses the dismissing one, or closes a card that has only one.
//
// What it shows goes to the trace:
//     overlay show KIND "title" "line" ...
//     overlay accept KIND          (or: overlay dismiss KIND)
#include <functional>
#include <string>
#include <vector>

#include "ModalLayer.h"

// What one answer shows. Plain data; the layer copies it.
struct HostAnswer {
    std::string kind;                    // its name in the trace: "quit-prompt", "leaderboard", ...
    std::string title;
    std::vector<std::string> lines;      // at most kMaxLines are shown
    std::string acceptLabel = "OK";      // the right-hand button, Enter's
    std::string dismissLabel;            // the left-hand button, the back key's; "" for none
    std::function<void()> onAccept;      // called once the card has closed; may be empty
};

class HostAnswerLayer : public ModalLayer {
public:
    static constexpr int kMaxLines = 4;
    // Where the card sits in the running scene (also its tag) and its parts' tags, for scripts and
    // tests: the accepting button is "90/3/2", the dismissing one "90/3/1".
    enum ChildTag {
        kTagVeil = 1,
        kTagCard = 2,
        kTagButtons = 3,
        kTagTitle = 4,
        kTagFirstLine = 5,
        kTagDismiss = 1,   // within the button menu
        kTagAccept = 2,
    };
    static constexpr int kZOrder = 90;   // above every screen's own layers and overlays

    // Lays the answer over the running scene and returns it; nullptr (with a log line) when no
    // scene is running.
    static HostAnswerLayer* show(HostAnswer answer);
    // A one-button card telling the player something (a save that failed, an address to open).
    static HostAnswerLayer* showNotice(const std::string& title, std::vector<std::string> lines);

    // The buttons' effects, also reached by Enter and the back key.
    void accept();
    void dismiss();

    void onKeyPressed(engine::KeyCode key, engine::EventKeyboard* event) override;
    void onKeyReleased(engine::KeyCode key, engine::EventKeyboard* event) override;

    bool init(HostAnswer answer);

protected:
    HostAnswerLayer() = default;
    ~HostAnswerLayer() override = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

private:
    void close(const char* how);
    HostAnswer answer_;
    bool closed_ = false;
};
