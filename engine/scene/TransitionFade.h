#pragma once
#include <functional>
#include <vector>

#include "engine/render/Renderer.h"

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

    Scene* getInScene() const { return inScene_.get(); }
    float getDuration() const { return duration_; }

    // Called by whoever switches scenes, as the fade takes the screen: the fade keeps the out-scene
    // (none for a first scene) until it ends and calls `timeUp` once its duration has passed.
    void start(RefPtr<Scene> outScene, std::function<void()> timeUp);
    // Ends the fade once the switcher has made the in-scene the running scene: the out-scene exits
    // and is cleaned up, the in-scene finishes its entry.
    void finish();
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const DrawContext& context) override;

protected:
    ~TransitionFade() override;

private:
    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    std::function<void()> timeUp_;
    float duration_ = 0;
    double elapsed_ = 0;
    Color3B color_;
    bool finished_ = false;
    std::vector<Vertex> veil_;   // kept between frames
};

}  // namespace engine
