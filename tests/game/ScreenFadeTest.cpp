// The fades between screens take their full time: the next screen takes over only when its fade
// has run out, counted in frames from the touch that asked for it.
#include <gtest/gtest.h>

#include <functional>

#include "ClearLayer.h"
#include "GameScene.h"
#include "PauseLayer.h"
#include "SelectStageLayer.h"
#include "TitleLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/TransitionFade.h"
#include "support/FrontScreenFixture.h"

namespace {

class ScreenFadeTest : public test_support::FrontScreenFixture {
protected:
    // Frames stepped until a screen of class Layer runs with no fade over it, in seconds.
    template <class Layer>
    double secondsUntil() {
        for (int frame = 1; frame <= 5 * 60; ++frame) {
            frames(1);
            if (!dynamic_cast<engine::TransitionFade*>(runningScene()) && runningLayer<Layer>()) {
                return frame / 60.0;
            }
        }
        return -1;
    }

    SelectStageLayer* openSelect() {
        director()->runWithScene(SelectStageLayer::scene());
        frames(1);
        return runningLayer<SelectStageLayer>();
    }
    // The result screen of stage 1, running on its own, in portrait: select and next stage in the
    // first menu, title and more apps in the second.
    engine::Node* resultMenu(int tag) {
        openStage(1);
        director()->replaceScene(ClearLayer::sceneWithResult(GameModeNormal, 1));
        frames(1);
        return runningLayer<ClearLayer>()->getChildByTag(tag);
    }
    void leavePlayThroughThePause() {
        playStage(1);
        tapNode(menuItem(game()->getPauseMenu(), 0));
        engine::Node* overlay = game()->getChildByTag(GameScene::kTagPauseLayer);
        tapNode(overlay->getChildByTag(PauseLayer::kTagUpperMenu)->getChildByTag(PauseLayer::kTagBackToTitle));
    }
};

TEST_F(ScreenFadeTest, EachRoadBetweenScreensFadesForEightTenthsOfASecond) {
    const struct {
        const char* road;
        std::function<void()> leave;
        std::function<double()> arrive;
    } roads[] = {
        {"title to stage select",
         [this] {
             tapNode(openTitle()->getChildByTag(TitleLayer::kButtonMenuTag)->getChildByTag(TitleLayer::kStartButtonTag));
         },
         [this] { return secondsUntil<SelectStageLayer>(); }},
        {"stage select back to the title",
         [this] {
             tapNode(openSelect()->getChildByTag(SelectStageLayer::kBackMenuTag)->getChildByTag(SelectStageLayer::kBackItemTag));
         },
         [this] { return secondsUntil<TitleLayer>(); }},
        {"stage select to a game",
         [this] {
             SelectStageLayer* select = openSelect();
             tapNode(select->getChildByTag(SelectStageLayer::kStripTag)
                         ->getChildByTag(select->rowMenuTagOfStage(1))->getChildByTag(1));
         },
         [this] { return secondsUntil<GameScene>(); }},
        {"result to the next stage", [this] { tapNode(menuItem(resultMenu(ClearLayer::kTagFirstMenu), 1)); },
         [this] { return secondsUntil<GameScene>(); }},
        {"result to stage select", [this] { tapNode(menuItem(resultMenu(ClearLayer::kTagFirstMenu), 0)); },
         [this] { return secondsUntil<SelectStageLayer>(); }},
        {"result to the title", [this] { tapNode(menuItem(resultMenu(ClearLayer::kTagSecondMenu), 0)); },
         [this] { return secondsUntil<TitleLayer>(); }},
        {"game through the pause overlay to the title", [this] { leavePlayThroughThePause(); },
         [this] { return secondsUntil<TitleLayer>(); }},
    };
    for (const auto& road : roads) {
        useFrame(kPortraitPhone);
        road.leave();
        // The fade runs out on the 48th frame after the touch; the screen takes over then.
        EXPECT_NEAR(road.arrive(), 0.8, 1.5 / 60) << road.road;
    }
}

}  // namespace
