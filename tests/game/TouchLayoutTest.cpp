// Every screen on every shape of phone and tablet, with the shipped sheets: each node that takes
// touches (a menu item that is shown and enabled, in an enabled menu) lies inside the window, and
// none lies under another, so a finger reaches every one of them and only the one it means.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "ClearLayer.h"
#include "GameScene.h"
#include "SelectStageLayer.h"
#include "TitleLayer.h"
#include "Utils/GameViewHelper.h"
#include "Utils/StageNumbers.h"
#include "engine/core/RenderView.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Menu.h"
#include "engine/scene/TiledSprite.h"
#include "support/GameFixture.h"

namespace {

using engine::Rect;

// The phones and tablets, both ways up, and a square window.
const engine::Size kFrames[] = {
    {540, 960},  {720, 1280},  {1080, 2340}, {1080, 2640}, {768, 1024}, {800, 1280},
    {1000, 1000}, {960, 540},  {1280, 720},  {2340, 1080}, {1024, 768},
    // Sideways phones from 16:9 to 22:9, and a tablet nearer square.
    {1920, 1080}, {2640, 1080}, {2208, 1768},
    // Frames longer than 22:9 either way, shown in that shape.
    {4000, 1000}, {8192, 1000}, {1000, 4000},
};

// The digits on the shipped stage faces are 30 of their 92 pixels high.
constexpr float kNumberShareOfFace = 30.0f / 92.0f;
// A readable stage number, in density-independent pixels (dp: the screen's short side in pixels
// / 411, a typical phone's width): as tall as the capitals of 16 sp text. Measured on the phone
// rather than in window points, since a wide phone's window point is larger (a 22:9 phone's is
// 2.1 dp, a 16:9 phone's sideways 1.5 dp).
constexpr float kReadableNumberDp = 11.0f;

float dpPerWindowPoint(engine::Size framePixels, engine::Size window) {
    return framePixels.width / window.width / (std::min(framePixels.width, framePixels.height) / 411.0f);
}

struct Touchable {
    std::string name;
    Rect box;   // in the window
};

bool shownUpTo(const engine::Node* node, const engine::Node* root) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
        if (node == root) return true;
    }
    return true;
}

Rect worldBox(const engine::Node* node) {
    const Rect box = node->getBoundingBox();
    const engine::Vec2 low = node->getParent()->convertToWorldSpace({box.getMinX(), box.getMinY()});
    const engine::Vec2 high = node->getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void collect(const engine::Node* node, const engine::Node* root, const std::string& path,
             std::vector<Touchable>& found) {
    for (const engine::Node* child : node->getChildren()) {
        const std::string childPath = path + "/" + std::to_string(child->getTag());
        const auto* item = dynamic_cast<const engine::MenuItem*>(child);
        const auto* menu = dynamic_cast<const engine::Menu*>(node);
        if (item && menu && item->isEnabled() && menu->isEnabled() && shownUpTo(item, root)) {
            found.push_back({childPath, worldBox(item)});
        }
        collect(child, root, childPath, found);
    }
}

class TouchLayoutTest : public test_support::GameFixture {
protected:
    void launch(engine::Size frame) {
        engine::Director::reset();
        GameViewHelper::forgetBGScaleRate();
        test_support::installRecordingAudio();
        engine::FileUtils::getInstance()->setResourceRoot(STROKELANDER_RESOURCES);
        engine::FileUtils::getInstance()->setFallbackRoot(STROKELANDER_BUILT_RESOURCES);
        director()->setOpenGLView(engine::RenderView::create("Quorin Game", frame));
        ASSERT_TRUE(app_.applicationDidFinishLaunching());
        frames(1);
    }
    void show(engine::Scene* scene) {
        director()->replaceScene(scene);
        frames(2);
    }

    // Checks the touchable nodes under `root` (an overlay takes every touch, so only its own
    // nodes count while it is up) and returns how many there are. A backdrop that covers the whole
    // window, such as the help's close-anywhere picture, is meant to lie under the rest and is
    // left out.
    size_t check(const std::string& screen, const engine::Node* root) {
        SCOPED_TRACE(screen);
        constexpr float kSlack = 0.01f;
        const engine::Size window = director()->getWinSize();
        std::vector<Touchable> found;
        collect(root, root, screen, found);
        std::erase_if(found, [&](const Touchable& t) {
            return t.box.getMinX() <= kSlack && t.box.getMinY() <= kSlack &&
                   t.box.getMaxX() >= window.width - kSlack && t.box.getMaxY() >= window.height - kSlack;
        });
        for (size_t i = 0; i < found.size(); ++i) {
            const Rect& box = found[i].box;
            EXPECT_TRUE(box.getMinX() >= -kSlack && box.getMinY() >= -kSlack &&
                        box.getMaxX() <= window.width + kSlack && box.getMaxY() <= window.height + kSlack)
                << found[i].name << " reaches outside the window: (" << box.getMinX() << ", "
                << box.getMinY() << ") to (" << box.getMaxX() << ", " << box.getMaxY() << ")";
            for (size_t j = i + 1; j < found.size(); ++j) {
                const Rect& other = found[j].box;
                const float w = std::min(box.getMaxX(), other.getMaxX()) - std::max(box.getMinX(), other.getMinX());
                const float h = std::min(box.getMaxY(), other.getMaxY()) - std::max(box.getMinY(), other.getMinY());
                EXPECT_FALSE(w > kSlack && h > kSlack) << found[i].name << " and " << found[j].name << " overlap";
            }
        }
        return found.size();
    }

    AppDelegate app_;
};

TEST_F(TouchLayoutTest, EveryButtonOfEveryScreenIsInsideTheWindowAndClearOfTheOthers) {
    for (const engine::Size& frame : kFrames) {
        SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
        launch(frame);
        auto* title = dynamic_cast<TitleLayer*>(director()->getRunningScene()->getChildren().front());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(check("title", title), 7u);   // four buttons and three icons, or three and four
        title->helpTouched(nullptr);
        // Only the backdrop, which closes the help wherever it is touched.
        EXPECT_EQ(check("help", title->getChildByTag(TitleLayer::kHelpOverlayTag)), 0u);

        // Every stage open, so that every button takes touches.
        engine::KeyValueStore::getInstance()->setIntegerForKey("Stage_number_unlock", 101);
        show(SelectStageLayer::scene());
        auto* select = dynamic_cast<SelectStageLayer*>(director()->getRunningScene()->getChildren().front());
        ASSERT_NE(select, nullptr);
        engine::Node* strip = select->getChildByTag(SelectStageLayer::kStripTag);
        for (int page = 0; page < select->getPageCount(); ++page) {
            // The page in view, as the arrows leave it; the other pages are off the window.
            strip->setPositionX(-static_cast<float>(page) * select->getContentSize().width);
            for (engine::Node* row : strip->getChildren()) {
                const int rowPage = (row->getTag() - SelectStageLayer::kFirstRowMenuTag) / SelectStageLayer::kRowsPerPage;
                row->setVisible(rowPage == page);
            }
            select->setMenuItemVisible();
            // Twenty stages, the back button and one or two arrows.
            EXPECT_GE(check("select page " + std::to_string(page + 1), select), 22u);
            for (int n = 20 * page + 1; n <= 20 * page + 20; ++n) {
                const engine::Node* button =
                    strip->getChildByTag(select->rowMenuTagOfStage(n))->getChildByTag(n);
                EXPECT_GE(worldBox(button).size.height * kNumberShareOfFace *
                              dpPerWindowPoint(frame, director()->getWinSize()),
                          kReadableNumberDp)
                    << "the number of stage " << n << " is too small to read";
            }
        }

        show(GameScene::sceneWithGameMode(GameModeNormal, 1));
        const engine::Size window = director()->getWinSize();
        tap({window.width / 2, window.height / 2});   // the first tap only starts play
        frames(1);
        EXPECT_EQ(check("game", game()), 3u);
        tapNode(menuItem(game()->getPauseMenu(), 0));
        frames(1);
        EXPECT_EQ(check("pause", game()->getChildByTag(GameScene::kTagPauseLayer)), 3u);

        for (int stage : {StageNumbers::kFirst, StageNumbers::kLast}) {
            show(ClearLayer::sceneWithResult(GameModeNormal, stage));
            EXPECT_GE(check("result " + std::to_string(stage), director()->getRunningScene()), 3u);
        }
        engine::Director::reset();
    }
}

// Sideways windows run from square to 22:9: on every one the title, the stage select and the
// result lie on the dot grid laid edge to edge over the whole window, the dots unstretched.
TEST_F(TouchLayoutTest, SidewaysTheDotGridCoversTheWholeWindowOfEveryFrontScreen) {
    for (const engine::Size& frame : kFrames) {
        if (frame.width < frame.height) continue;
        SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
        launch(frame);
        const engine::Size window = director()->getWinSize();
        const auto expectCovered = [&window](const std::string& screen, const engine::Node* layer) {
            SCOPED_TRACE(screen);
            const auto* dots = dynamic_cast<const engine::TiledSprite*>(layer->getChildByTag(1));
            ASSERT_NE(dots, nullptr);
            const Rect box = worldBox(dots);
            constexpr float kSlack = 0.01f;
            EXPECT_TRUE(box.getMinX() <= kSlack && box.getMinY() <= kSlack &&
                        box.getMaxX() >= window.width - kSlack && box.getMaxY() >= window.height - kSlack)
                << "(" << box.getMinX() << ", " << box.getMinY() << ") to (" << box.getMaxX() << ", "
                << box.getMaxY() << ")";
            EXPECT_FLOAT_EQ(dots->getScaleX(), dots->getScaleY());
        };
        expectCovered("title", director()->getRunningScene()->getChildren().front());
        show(SelectStageLayer::scene());
        expectCovered("select", director()->getRunningScene()->getChildren().front());
        for (int stage : {StageNumbers::kFirst, StageNumbers::kLast}) {
            show(GameScene::sceneWithGameMode(GameModeNormal, stage));
            show(ClearLayer::sceneWithResult(GameModeNormal, stage));
            expectCovered("result " + std::to_string(stage), director()->getRunningScene()->getChildByTag(1));
        }
        engine::Director::reset();
    }
}

}  // namespace
