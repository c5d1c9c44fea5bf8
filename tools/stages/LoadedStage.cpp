#include "LoadedStage.h"

#include "ModelManager.h"
#include "PointObject.h"
#include "engine/core/Director.h"
#include "engine/core/RenderView.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr float kBaseWidth = 320.0f;
constexpr float kBaseHeight = 480.0f;
constexpr float kContentScale = 2.0f;

void setUpPhone(const std::string& resourceRoot, int visibleHeight) {
    engine::Director::reset();
    engine::Director* director = engine::Director::getInstance();
    // With the fixed-width policy a frame of 640 x (2 * height) pixels gives exactly that window.
    engine::RenderView* view = engine::RenderView::create(
        "stages", engine::Size(kBaseWidth * kContentScale,
                               static_cast<float>(visibleHeight) * kContentScale));
    director->setOpenGLView(view);
    director->setContentScaleFactor(kContentScale);
    view->setDesignResolutionSize(kBaseWidth, kBaseHeight, engine::ResolutionPolicy::FixedWidth);
    engine::FileUtils::getInstance()->setResourceRoot(resourceRoot);
    engine::FileUtils::getInstance()->setSearchPaths({});
}

}  // namespace

LoadedStage loadStage(const std::string& resourceRoot, int stage, int visibleHeight) {
    setUpPhone(resourceRoot, visibleHeight);
    LoadedStage loaded;
    loaded.visibleHeight = visibleHeight;
    ModelManager* models = ModelManager::getInstance();
    loaded.fileRead = models->loadDataWithStage(stage);
    loaded.loadError = models->getLoadError();
    for (const PointObject* point : models->getPoints()) {
        loaded.points.push_back(
            {point->getPointName(), point->getPointPosition(), point->getArrayAngles()});
    }
    loaded.table.build(models->getPoints());
    return loaded;
}
