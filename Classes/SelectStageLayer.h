#pragma once
// The stage-select screen: the stages as numbered buttons on pages of twenty (five rows of four
// upright, two rows of ten sideways), the pages side by side on a strip that the two arrows slide. Stages past the unlock count show a lock face
// and cannot be touched; touching an unlocked stage starts it.
#include "GameMode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Ref;
class Scene;
}  // namespace engine

class SelectStageLayer : public engine::Layer {
public:
    static constexpr int kBackgroundTag = 1;
    static constexpr int kStripTag = 2;
    static constexpr int kTitleTag = 3;
    static constexpr int kBackItemTag = 6;
    static constexpr int kLeftArrowMenuTag = 8;
    static constexpr int kLeftArrowItemTag = 9;
    static constexpr int kRightArrowMenuTag = 10;
    static constexpr int kRightArrowItemTag = 11;
    static constexpr int kBackMenuTag = 12;
    static constexpr int kFirstRowMenuTag = 13;   // + 5 x page + row
    static constexpr int kStagesPerPage = 20;
    // Upright pages; a sideways screen is too short for five rows and lays a page out as two rows
    // of ten (the row tags keep five places a page).
    static constexpr int kRowsPerPage = 5;
    static constexpr int kStagesPerRow = 4;
    static constexpr int kLandscapeRowsPerPage = 2;
    static constexpr int kLandscapeStagesPerRow = 10;
    static constexpr float kSlideDuration = 0.3f;

    static engine::Scene* scene();
    static SelectStageLayer* create();

    SelectStageLayer();
    ~SelectStageLayer() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    virtual int getUnlockStage() const { return unlockStage_; }
    GameMode getGameMode() const { return gameMode_; }
    int getPageCount() const { return pageCount_; }
    // The page of the strip in view, 0 first (nearest, so mid-slide it is the page the strip is
    // closer to).
    int getPageInView() const;
    // The tag of the row menu (a child of the strip) that holds the button of this stage.
    int rowMenuTagOfStage(int stage) const;

    // Shows page `page` (0 first; clamped to the pages there are) at once, as after a slide.
    void showPage(int page);
    void showStage(int first, int last);
    void setMenuItemVisible();
    void tapLeft(engine::Ref* sender);
    void tapRight(engine::Ref* sender);
    void showOutCourseMenu();   // previous page
    void showInCourseMenu();    // next page
    void gameStart(engine::Ref* sender);
    void gameStartWithModeAndStageNumber(GameMode mode, int stage);
    void tapTitle(engine::Ref* sender);

private:
    void slideStrip(float dx);

    int pageCount_ = 0;
    int stagesPerRow_ = kStagesPerRow;
    int rowsPerPage_ = kRowsPerPage;
    int unlockStage_ = 1;
    GameMode gameMode_ = GameModeNormal;
};
