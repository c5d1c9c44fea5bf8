#pragma once
// The puzzle board: the figure of the stage being played, traced in one stroke. It hands the
// touches, undo and reset to the stage's stroke model (StrokeModel.h, the rules), draws what the
// model answers (the figure, the traced segments, the finger bar, the effects), and when no segment
// is left saves the unlocked stage and tells the game scene that play has ended.
#include <vector>

#include "StrokeModel.h"
#include "TouchDelegate.h"
#include "engine/scene/Layer.h"

namespace engine {
class DrawNode;
class ParticleSystem;
class ProgressBar;
}

class GameLayer : public engine::Layer, public TouchDelegate {
public:
    // A finger is on a point when it is strictly closer than this, in design points, on an
    // upright board; a sideways board shrinks it with its figure (BoardMapping.h).
    static constexpr float kPickRadius = kBoardPickRadius;
    static constexpr float kFinishDelay = 0.02f;
    static constexpr float kSegmentRadius = 3.0f;
    static constexpr engine::Color4F kUntracedColor{0.7529412f, 0.44313726f, 0.007843138f, 1.0f};
    static constexpr engine::Color4F kTracedColor{0.10196078f, 0.59607846f, 0.93333334f, 1.0f};

    enum ChildTag {
        kTagBackground = 1,
        kTagSegment = 12,
        kTagInputLayer = 13,
        kTagFingerBar = 15,
        kTagPointMarker = 16,
        kTagArrivalEffect = 17,
        kTagFollowEffect = 21,
    };

    static GameLayer* create();
    bool init() override;

    void undoStep();
    void resetGame();
    void gameStart() {}
    InputLayer* getInputLayer() const;

    // The stroke of a play brought back after a relaunch in another layout (ScreenState.h): the
    // points it went through, first the one it began at, traced again in this board's places,
    // without the sounds and bursts of a finger. A stroke that no longer fits the figure stops at
    // the first step that does not (logged).
    void restoreStroke(const std::vector<int>& points);

    void touchBegan(engine::Vec2 location) override;
    void touchMoved(engine::Vec2 location) override;
    void touchEnded(engine::Vec2 location) override {}
    void changeTouchStatus(InputLayer::TouchStatus status) override {}
    void changeTouchMoved(engine::Vec2 delta) override {}

    // The rules the board plays by, for readers that look at the stroke without touching it.
    const StrokeModel& getStrokeModel() const { return model_; }
    // Every segment is traced; from here on undo and reset no longer change the board.
    bool isStageComplete() const { return model_.isComplete(); }
    bool isStrokeStarted() const { return model_.isStrokeStarted(); }
    int getCurrentPoint() const { return model_.currentPoint(); }
    const SegmentTable& getSegmentTable() const { return model_.table(); }
    const std::vector<int>& getPathStack() const { return model_.pathStack(); }
    size_t getTracedSegmentCount() const { return tracedSegments_.size(); }
    size_t getUntracedSegmentCount() const { return untracedSegments_.size(); }

protected:
    GameLayer() = default;
    ~GameLayer() override = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

private:
    void initMap();
    bool checkCompleteStage() const;
    void finishedGame(float dt);
    void drawTracedSegment(engine::Vec2 from, engine::Vec2 to);

    // Drawing.
    void addBackground();
    void addFingerBar();
    void addFigure();
    void addEffects();
    void showStrokeStart(engine::Vec2 position);
    void followFinger(engine::Vec2 location);
    void resetFingerBarAt(engine::Vec2 position);
    void hideFingerBar();

    int stageNumber_ = 1;
    StrokeModel model_;

    // Children of the board, owned by the scene graph.
    std::vector<engine::DrawNode*> untracedSegments_;
    std::vector<engine::DrawNode*> tracedSegments_;
    engine::ProgressBar* fingerBar_ = nullptr;
    engine::ParticleSystem* followEffect_ = nullptr;
    engine::ParticleSystem* arrivalEffect_ = nullptr;
};
