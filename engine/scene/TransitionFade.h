#pragma once
#include "engine/scene/Scene.h"

namespace engine {

// Replaces the running scene through a colour (black by default): the old scene fades out during the
// first half, the new one fades in during the second. When it starts, the old scene gets
// onExitTransitionDidStart and the new one onEnter; when it ends, the old scene gets onExit and
// cleanup, the new one onEnterTransitionDidFinish and becomes the running scene. No touch reaches
// either scene during the fade.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene, Color3B color = Color3B::BLACK);
    bool init(float duration, Scene* scene, Color3B color);

    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const DrawContext& context) override;

protected:
    ~TransitionFade() override;

private:
    friend class Director;
    Scene* inScene_ = nullptr;    // retained
    Scene* outScene_ = nullptr;   // retained
    float duration_ = 0;
    double elapsed_ = 0;
    Color3B color_;
    bool finished_ = false;
};

}  // namespace engine
