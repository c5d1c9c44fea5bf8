/*
 * Drives touches through the game fixture and checks what the input layer passes on, both to its
 * delegate and to the play state. The delegate used here turns each call into a line of text, so
 * one comparison covers names, arguments and order together. A test first opens or starts a stage,
 * then attaches the delegate, and only then strokes or taps, because the layer belongs to that
 * stage's board.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "InputLayer.h"
#include "TouchDelegate.h"
#include "support/GameFixture.h"

namespace {

using engine::Vec2;

// Writes every call it receives as one line.
class RecordingDelegate : public TouchDelegate {
public:
    std::vector<std::string> calls;

    void setTouchStatus(InputLayer::TouchStatus status) override { add("setTouchStatus", status); }
    void changeTouchStatus(InputLayer::TouchStatus status) override { add("changeTouchStatus", status); }
    void changeTouchMoved(Vec2 delta) override { add("changeTouchMoved", delta); }
    void touchBegan(Vec2 location) override { add("touchBegan", location); }
    void touchMoved(Vec2 location) override { add("touchMoved", location); }
    void touchEnded(Vec2 location) override { add("touchEnded", location); }

private:
    // The status converts to int, so the expected strings carry the enum's numeric values;
    // renumbering TouchStatus changes them.
    void add(const char* name, int status) { calls.push_back(std::string(name) + " " + std::to_string(status)); }
    void add(const char* name, Vec2 v) {
        std::ostringstream line;
        // Stream output drops trailing zeros, which is why 160.0f is expected as "160".
        line << name << " " << v.x << "," << v.y;
        calls.push_back(line.str());
    }
};

class InputLayerTest : public test_support::GameFixture {
protected:
    InputLayer* input() const { return board()->getInputLayer(); }
    // gtest builds a new fixture for each test, so the list of calls starts empty, and the
    // delegate lives on until after TearDown.
    RecordingDelegate delegate_;
};

TEST_F(InputLayerTest, TheFirstTapOnlyStartsPlay) {
    openStage(1);
    input()->setTouchDelegate(&delegate_);
    EXPECT_FALSE(input()->isInGame());
    stroke({{100, 100}, {200, 100}});   // on the figure, but it is the first touch
    EXPECT_TRUE(delegate_.calls.empty());
    EXPECT_TRUE(game()->getIsGameStart());
    EXPECT_TRUE(input()->isInGame());
    EXPECT_FALSE(board()->isStrokeStarted());
}

TEST_F(InputLayerTest, ATouchOfPlayReportsItsStepsInOrder) {
    playStage(1);
    input()->setTouchDelegate(&delegate_);
    stroke({{160, 50}, {161, 50}, {171, 55}});   // x 160 is exactly half the window: left
    // A status reaches setTouchStatus at every step but changeTouchStatus only when it differs
    // from the last: the second move repeats 4 and reports no change. The first move has no
    // earlier one to measure from and gives 0,0; the second gives 171 - 161 = 10 and 55 - 50 = 5.
    EXPECT_EQ(delegate_.calls, (std::vector<std::string>{
        "touchBegan 160,50", "setTouchStatus 2", "changeTouchStatus 2",
        "touchMoved 161,50", "setTouchStatus 4", "changeTouchStatus 4", "changeTouchMoved 0,0",
        "touchMoved 171,55", "setTouchStatus 4", "changeTouchMoved 10,5",
        "touchEnded 171,55", "setTouchStatus 1", "changeTouchStatus 1",
    }));
    EXPECT_EQ(input()->getTouchStatus(), InputLayer::TouchStatusNone);

    // The last location outlives the touch: a new touch's first move reports from it.
    delegate_.calls.clear();
    stroke({{20, 20}, {30, 60}});
    EXPECT_EQ(delegate_.calls.at(5), "changeTouchMoved -141,5");
}

TEST_F(InputLayerTest, EnablingTwiceRegistersOnceAndDisabledTouchesReachNobody) {
    playStage(1);
    input()->setTouchDelegate(&delegate_);
    input()->setTouchEnabled(true);
    tap({50, 50});
    // A layer registered twice would record this touch two times.
    EXPECT_EQ(std::count(delegate_.calls.begin(), delegate_.calls.end(), "touchBegan 50,50"), 1);

    input()->setTouchEnabled(false);
    input()->setTouchEnabled(false);
    delegate_.calls.clear();
    stroke({{100, 100}, {200, 100}});
    EXPECT_TRUE(delegate_.calls.empty());
    EXPECT_FALSE(board()->isStrokeStarted());

    // The delegate is not attached again, so it has to survive the disabling.
    input()->setTouchEnabled(true);
    tap({50, 50});
    EXPECT_FALSE(delegate_.calls.empty());
}

TEST_F(InputLayerTest, AfterPlayHasEndedTouchesStartNothing) {
    playStage(1);
    input()->setTouchDelegate(&delegate_);
    game()->setIsGameOver(true);
    tap({50, 50});
    EXPECT_TRUE(delegate_.calls.empty());
    EXPECT_FALSE(input()->isInGame());
}

}  // namespace
