#pragma once
// The push button of the screens: a sprite menu item built from sprite-frame names that gives
// press feedback. While the finger is on it the item is tinted with its selected colour (and scaled
// by the selected ratio, 1.0); when the finger leaves or the item fires, the colour and scale it had
// before the press are put back.
#include "engine/core/Color.h"
#include "engine/scene/Menu.h"

class MenuItemSpriteFrame : public engine::MenuItemSprite {
public:
    // The tag of the item's own press scaling; other actions on the item are left alone.
    static constexpr int kPressActionTag = static_cast<int>(0xC0C05002u);

    // A null name, or a name missing from the sprite-frame cache, gives no image for that state.
    static MenuItemSpriteFrame* create(const char* normal, const char* selected,
                                       const char* disabled);
    static MenuItemSpriteFrame* create(const char* normal, const char* selected,
                                       const char* disabled, Callback callback);
    static MenuItemSpriteFrame* create(const char* normal, const char* selected, Callback callback);
    // The screens' usual button: one frame for both states, tinted the engine's standard grey while
    // pressed.
    static MenuItemSpriteFrame* createPushButton(const char* frame, Callback callback);

    void setSelectedColor(engine::Color3B color) { selectedColor_ = color; }

    void activate() override;
    void selected() override;
    void unselected() override;

protected:
    MenuItemSpriteFrame() = default;
    ~MenuItemSpriteFrame() override = default;

private:
    bool initWithFrameNames(const char* normal, const char* selected, const char* disabled,
                            Callback callback);
    void restoreAtOnce();

    float selectedScaleRatio_ = 1.0f;
    float restScaleX_ = 1.0f;
    float restScaleY_ = 1.0f;
    engine::Color3B restColor_ = engine::Color3B::WHITE;
    engine::Color3B selectedColor_ = engine::Color3B::WHITE;
    // Until the first press the item's own scale and colour are the rest state, so that firing an
    // item that was never pressed (or pressing a scaled item) does not snap it to scale 1.
    bool hasRestState_ = false;
};
