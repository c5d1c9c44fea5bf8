#pragma once
// The pause overlay: a dark veil with back-to-game, back-to-title and maker's-apps buttons. It
// tells the host which screen is showing and hands the choice to its delegate (the game scene).
#include "ModalLayer.h"

class PauseDelegate;

class PauseLayer : public ModalLayer {
public:
    enum ChildTag {
        kTagVeil = 1,
        kTagBackToGame = 3,
        kTagBackToTitle = 4,
        kTagMoreApps = 5,
        kTagUpperMenu = 6,
        kTagLowerMenu = 7,
    };

    static PauseLayer* create(PauseDelegate* delegate);
    bool init(PauseDelegate* delegate);
    PauseDelegate* getDelegate() const { return delegate_; }

    void restartTouched(engine::Ref* sender);
    void titleTouched(engine::Ref* sender);
    void moreAppsTouched(engine::Ref* sender);
    // The pausing key (P or Space) leaves the overlay as the back-to-game button does.
    void onKeyReleased(engine::KeyCode key, engine::EventKeyboard* event) override;

protected:
    PauseLayer();
    ~PauseLayer() override = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

private:
    PauseDelegate* delegate_ = nullptr;   // not owned
};
