#pragma once
#include "engine/core/DrawnChange.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// A bar-type progress display over a sprite: the visible part grows from the midpoint along the axes
// given by the change rate, from 0 to 100 percent of the sprite (values outside are clamped).
class ProgressBar : public Node {
public:
    static ProgressBar* create(Sprite* sprite);
    bool init(Sprite* sprite);

    void setMidpoint(Vec2 midpoint) {
        midpoint_ = midpoint;
        DrawnChange::mark();
    }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate) {
        changeRate_ = rate;
        DrawnChange::mark();
    }
    Vec2 getBarChangeRate() const { return changeRate_; }
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_.get(); }
    void draw(Renderer& renderer, const DrawContext& context) override;

protected:
    ~ProgressBar() override;

private:
    RefPtr<Sprite> sprite_;   // not a child: the bar draws its frame itself
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1.0f, 1.0f};
    float percentage_ = 0;
};

}  // namespace engine
