// Frames of the game drawn off-screen at 540 x 960 in SDL's software renderer, as `--headless`
// draws them, screen by screen:
//   title                  the title once its entrance has played
//   stage_1_mid_stroke     stage 1, the finger dragging the bar along the first segment
//   stage_1_idle           stage 1 in play, no finger on it
//   stage_100_tracing      stage 100, the finger tracing along the stroke, both particle effects on
//   pause_over_stage_100   the pause overlay over stage 100 in the middle of its stroke
//   board_100_segments_tracing, board_300_segments_tracing, board_cap_tracing
//                          synthetic boards of 100 segments (36 points), 300 segments (100 points)
//                          and the loader's cap (StageLimits: 100 points, 1000 segments), the
//                          finger tracing along them: the frame's cost per segment
//                          (ms_per_1000_segments) is what stays flat as boards grow
//   result_still           stage 1's result once its fade has ended
//   result_first_frames    the worst frame of the fade into stage 1's result screen and just after,
//                          on a renderer that has not drawn that screen before (saving_frame_ms:
//                          the frame before, which saves the result and builds the screen)
// Each prints the median frame (the time column), its 90th percentile, the floor (the same frame's
// draw list replayed by plain SDL, PlainSdlFloor.h), game/floor and allocs_per_frame: the heap
// allocations that the measured frames make on the main thread, the finger's touch included
// (heap/CountedAllocations.h), over their number, after the screen's first ten seconds (allocs_per_settling_frame: in
// those, where a screen learns what it draws). A steady frame makes none. On a board
// being traced the frames that trace a segment (which makes its line's node) or start the stroke
// again are counted apart: tracing_frames, allocs_per_tracing_frame. The last benchmark plays the
// whole game as `--autoplay` does with every frame drawn and prints its worst frame after the
// first (the first is the start, which it prints beside).
// A frame is what the runner does for one: clear, the director's step (update and draw), present.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Autoplayer.h"
#include "ClassName.h"
#include "ClearLayer.h"
#include "CountedAllocations.h"
#include "GameLayer.h"
#include "HeadlessRun.h"
#include "HeadlessTouchScreen.h"
#include "LaunchedGame.h"
#include "PlainSdlFloor.h"
#include "RunnerOptions.h"
#include "SimulatedPlayer.h"
#include "StrokeSolver.h"
#include "Utils/StageLimits.h"
#include "engine/core/Director.h"
#include "engine/core/RenderView.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

namespace {

constexpr int kFrameWidth = 540;
constexpr int kFrameHeight = 960;
constexpr int kMeasuredFrames = 600;
// What a screen does in its first seconds is not what its frames cost from then on: the textures
// decoded ahead are made, the scaled copies of what it draws (particles of every size among them)
// and its kept picture learned, the buffers grown to their most. The measured frames come after
// these ten seconds.
constexpr int kSettleFrames = 600;
constexpr int kFloorFrames = 200;
constexpr int kResultRounds = 7;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double share) {
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(share * values.size()));
    std::nth_element(values.begin(), values.begin() + at, values.end());
    return values[at];
}

// The game on its own renderer, with the draw list recorder between the two.
struct Session {
    std::unique_ptr<engine::SdlRenderer> renderer =
        engine::SdlRenderer::createOffscreen(kFrameWidth, kFrameHeight);
    bench::DrawListRecorder recorder{*renderer};
    bench::LaunchedGame game{kFrameWidth, kFrameHeight, &recorder};

    double frame() {
        const auto start = Clock::now();
        const engine::RenderView* view = engine::Director::getInstance()->getOpenGLView();
        renderer->setWorldToPixels(view->getScaleX(), view->getScaleY(),
                                   view->getDesignResolutionSize().height);
        renderer->clear();
        engine::Director::getInstance()->stepFrame(bench::kFrameSeconds);
        renderer->present();
        return millisecondsSince(start);
    }

    double floorOfNextFrame() {
        recorder.startRecording();
        frame();
        recorder.stopRecording();
        const engine::RenderView* view = engine::Director::getInstance()->getOpenGLView();
        bench::PlainSdlReplay replay(recorder, kFrameWidth, kFrameHeight, view->getScaleX(),
                                     view->getScaleY(), view->getDesignResolutionSize().height);
        return replay.ready() ? replay.medianFrameMs(kFloorFrames) : 0;
    }
};

engine::EventDispatcher* touches() { return engine::Director::getInstance()->getEventDispatcher(); }

// A finger going along `path` one place a frame.
struct Finger {
    std::vector<engine::Vec2> path;
    size_t next = 0;

    void putDown() {
        touches()->dispatchTouchBegan(0, path.front());
        next = 1;
    }
    bool atEnd() const { return next >= path.size(); }
    void move() { touches()->dispatchTouchMoved(0, path[next++]); }
};

// The finger's places from `from` to `to`, one a frame, as the automatic player drags.
std::vector<engine::Vec2> steps(engine::Vec2 from, engine::Vec2 to) {
    return engine::dragSteps(from, to, runner::SimulatedPlayer::kFingerStep);
}

// Along the solver's stroke of the stage in play, segment after segment, leaving out the last
// `spare` segments so that the stage stays in play.
std::vector<engine::Vec2> alongTheStroke(const GameLayer& board, size_t spare) {
    const SegmentTable& table = board.getSegmentTable();
    const std::vector<int> stroke = solveStroke(table);
    std::vector<engine::Vec2> path;
    if (stroke.size() < 2) return path;
    path.push_back(table.position(stroke.front()));
    for (size_t k = 1; k + spare < stroke.size(); ++k) {
        for (engine::Vec2 place : steps(table.position(stroke[k - 1]), table.position(stroke[k]))) {
            path.push_back(place);
        }
    }
    return path;
}

GameLayer* boardInPlay(Session& session, int stage) {
    GameScene* game = session.game.playStage(stage);
    return game ? game->getGameLayer() : nullptr;
}

// The finger a place further along its path; at the end of the path (before the last segment of
// a stroke, or anywhere on a board no stroke clears) the board is reset and the stroke begins
// again, so that the stage is never cleared.
void traceOn(Finger& finger, GameLayer& board) {
    if (finger.atEnd()) {
        touches()->dispatchTouchEnded(0, finger.path.back());
        board.resetGame();
        finger.putDown();
    }
    finger.move();
}

// The board's traced segments, for a screen that traces: a frame in which they change traced a
// segment or started the stroke again.
using TracedCount = std::function<size_t()>;

// Measures kMeasuredFrames frames after `setUp` and kSettleFrames more, `everyFrame` running
// before each. Returns the median frame, in milliseconds (0 when the screen does not come).
double measureScreen(benchmark::State& state, const std::function<bool(Session&)>& setUp,
                     const std::function<void(Session&)>& everyFrame, const TracedCount& traced = {}) {
    Session session;
    if (!session.renderer || !setUp(session)) {
        state.SkipWithError("the screen does not come");
        return 0;
    }
    // The finger's move counts with the frame: in a window it comes in the same pass of the loop.
    counted_allocations::start();
    for (int frame = 0; frame < kSettleFrames; ++frame) {
        everyFrame(session);
        session.frame();
    }
    state.counters["allocs_per_settling_frame"] = static_cast<double>(counted_allocations::stop()) / kSettleFrames;
    std::vector<double> times;
    times.reserve(kMeasuredFrames);
    long steadyAllocations = 0, steadyFrames = 0, tracingAllocations = 0, tracingFrames = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kMeasuredFrames; ++frame) {
            const size_t tracedBefore = traced ? traced() : 0;
            counted_allocations::start();
            everyFrame(session);
            times.push_back(session.frame());
            const long made = counted_allocations::stop();
            if (traced && traced() != tracedBefore) {
                tracingAllocations += made;
                ++tracingFrames;
            } else {
                steadyAllocations += made;
                ++steadyFrames;
            }
        }
        state.SetIterationTime(percentile(times, 0.5) / 1000);
    }
    state.counters["allocs_per_frame"] =
        steadyFrames > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0;
    if (traced) {
        state.counters["tracing_frames"] = static_cast<double>(tracingFrames);
        state.counters["allocs_per_tracing_frame"] =
            tracingFrames > 0 ? static_cast<double>(tracingAllocations) / static_cast<double>(tracingFrames) : 0;
    }
    everyFrame(session);
    const double floor = session.floorOfNextFrame();
    state.counters["p90_ms"] = percentile(times, 0.9);
    state.counters["floor_ms"] = floor;
    state.counters["game/floor"] = floor > 0 ? percentile(times, 0.5) / floor : 0;
    return percentile(times, 0.5);
}

void BM_Title(benchmark::State& state) {
    measureScreen(
        state,
        [](Session& session) {
            for (int frame = 0; frame < 90; ++frame) session.frame();   // the entrance
            return true;
        },
        [](Session&) {});
}

void BM_Stage1MidStroke(benchmark::State& state) {
    Finger finger;
    measureScreen(
        state,
        [&finger](Session& session) {
            GameLayer* board = boardInPlay(session, 1);
            if (!board) return false;
            const SegmentTable& table = board->getSegmentTable();
            const std::vector<int> stroke = solveStroke(table);
            if (stroke.size() < 2) return false;
            // Back and forth along the middle of the first segment: the bar stretches and turns
            // with the finger, nothing is traced.
            const engine::Vec2 from = table.position(stroke[0]), to = table.position(stroke[1]);
            const engine::Vec2 near = from + (to - from) * 0.15f, far = from + (to - from) * 0.85f;
            finger.path = {from};
            for (engine::Vec2 place : steps(from, near)) finger.path.push_back(place);
            finger.putDown();
            const std::vector<engine::Vec2> out = steps(near, far), back = steps(far, near);
            finger.path.assign(out.begin(), out.end());
            finger.path.insert(finger.path.end(), back.begin(), back.end());
            finger.next = 0;
            return true;
        },
        [&finger](Session&) {
            if (finger.atEnd()) finger.next = 0;
            finger.move();
        });
}

void BM_Stage1Idle(benchmark::State& state) {
    measureScreen(state, [](Session& session) { return boardInPlay(session, 1) != nullptr; }, [](Session&) {});
}

void BM_Stage100Tracing(benchmark::State& state) {
    Finger finger;
    GameLayer* board = nullptr;
    measureScreen(
        state,
        [&](Session& session) {
            board = boardInPlay(session, 100);
            if (!board) return false;
            finger.path = alongTheStroke(*board, 1);
            if (finger.path.empty()) return false;
            finger.putDown();
            return true;
        },
        [&](Session&) { traceOn(finger, *board); }, [&] { return board->getTracedSegmentCount(); });
}

void BM_PauseOverStage100(benchmark::State& state) {
    measureScreen(
        state,
        [](Session& session) {
            GameLayer* board = boardInPlay(session, 100);
            if (!board) return false;
            Finger finger{alongTheStroke(*board, 0)};
            if (finger.path.empty()) return false;
            finger.putDown();
            while (finger.next < finger.path.size() / 2) {
                finger.move();
                session.frame();
            }
            GameScene::sharedGameScene()->pauseGame();
            for (int frame = 0; frame < 10; ++frame) session.frame();
            return true;
        },
        [](Session&) {});
}

// A synthetic stage 1 of `points` points on a lattice over the authored map, each joined to its
// neighbours at the lattice offsets taken in order (right, up, the two diagonals, then further
// ones) until `segments` segments, every one listed at both ends as the committed stages list
// them. Written as a tile map into `folder`/maps, which goes first in the search paths.
struct SyntheticBoard {
    engine::TemporaryFolder folder{"strokelander-bench-board"};
    int segments = 0;

    SyntheticBoard(int points, int wantedSegments) {
        // Columns and rows in the proportions of the map's free area (270 x 590 map points).
        const int columns = std::max(2, static_cast<int>(std::lround(std::sqrt(points * 270.0 / 590.0))));
        const int rows = (points + columns - 1) / columns;
        const auto index = [&](int column, int row) {
            return column < 0 || row < 0 || column >= columns || row >= rows || row * columns + column >= points
                       ? -1
                       : row * columns + column;
        };
        const int offsets[][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}, {2, 0}, {0, 2}, {2, 1}, {1, 2},
                                  {2, -1}, {1, -2}, {3, 0}, {0, 3}, {3, 1}, {1, 3}};
        std::vector<std::vector<int>> neighbours(static_cast<size_t>(points));
        for (const auto& offset : offsets) {
            for (int k = 0; k < points && segments < wantedSegments; ++k) {
                const int other = index(k % columns + offset[0], k / columns + offset[1]);
                if (other < 0) continue;
                neighbours[static_cast<size_t>(k)].push_back(other);
                neighbours[static_cast<size_t>(other)].push_back(k);
                ++segments;
            }
        }
        if (folder.path().empty()) return;   // no map: the authored stage 1 comes, and the bench skips
        std::filesystem::create_directories(folder.path() / "maps");
        std::ofstream map(folder.path() / "maps" / "map_stage1.tmx");
        // 20 x 40 tiles of 32 pixels: the authored 320 x 640 map points at content scale 2.
        map << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
               "width=\"20\" height=\"40\" tilewidth=\"32\" tileheight=\"32\">\n<objectgroup name=\"points\">\n";
        for (int k = 0; k < points; ++k) {
            const double x = 25 + 270.0 * (k % columns) / (columns - 1);
            const double y = 25 + 590.0 * (k / columns) / std::max(1, rows - 1);
            map << "<object name=\"" << k + 1 << "\" x=\"" << 2 * x << "\" y=\"" << 2 * (640 - y)
                << "\"><properties><property name=\"number_angle\" type=\"int\" value=\""
                << neighbours[static_cast<size_t>(k)].size() << "\"/>";
            int entry = 0;
            for (int other : neighbours[static_cast<size_t>(k)]) {
                map << "<property name=\"angle" << ++entry << "\" value=\"" << other + 1 << ",1\"/>";
            }
            map << "</properties><point/></object>\n";
        }
        map << "</objectgroup>\n</map>\n";
        std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
        paths.insert(paths.begin(), folder.path().string());
        engine::FileUtils::getInstance()->setSearchPaths(paths);
    }
};

// The finger along the lattice's rows, one after the other (a segment joins each point to the
// next in a row and the rows' ends): on a board this dense other points lie within the finger's
// reach, so it traces whichever the rules pick, a segment every few frames.
std::vector<engine::Vec2> alongTheRows(const GameLayer& board) {
    const std::vector<engine::Vec2>& positions = board.getSegmentTable().positions();
    std::vector<engine::Vec2> path;
    if (positions.empty()) return path;
    path.push_back(positions.front());
    for (size_t k = 1; k < positions.size(); ++k) {
        for (engine::Vec2 place : steps(positions[k - 1], positions[k])) path.push_back(place);
    }
    return path;
}

void BM_SyntheticBoardTracing(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    const int wantedSegments = static_cast<int>(state.range(1));
    std::unique_ptr<SyntheticBoard> synthetic;
    Finger finger;
    GameLayer* board = nullptr;
    const double median = measureScreen(
        state,
        [&](Session& session) {
            synthetic = std::make_unique<SyntheticBoard>(points, wantedSegments);
            board = boardInPlay(session, 1);
            if (!board || board->getSegmentTable().size() != points) return false;
            finger.path = alongTheRows(*board);
            finger.putDown();
            return true;
        },
        [&](Session&) { traceOn(finger, *board); }, [&] { return board->getTracedSegmentCount(); });
    if (!synthetic || synthetic->segments == 0) return;
    state.counters["segments"] = synthetic->segments;
    state.counters["ms_per_1000_segments"] = median * 1000 / synthetic->segments;
}

bool fadeRunning() {
    return dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
}

// The whole stroke of the stage in play, a place a frame, and the finger lifted.
void traceWholeStroke(Session& session, GameLayer& board) {
    Finger finger{alongTheStroke(board, 0)};
    finger.putDown();
    while (!finger.atEnd()) {
        finger.move();
        session.frame();
    }
    touches()->dispatchTouchEnded(0, finger.path.back());
}

// Stage 1's result once the fade into it has ended: its animation turns a frame now and then.
void BM_ResultStill(benchmark::State& state) {
    measureScreen(
        state,
        [](Session& session) {
            GameLayer* board = boardInPlay(session, 1);
            if (!board) return false;
            traceWholeStroke(session, *board);
            int guard = 0;
            while (!fadeRunning() && ++guard < 200) session.frame();
            while (fadeRunning() && ++guard < 400) session.frame();
            const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            return !fadeRunning() && scene && !scene->getChildren().empty() &&
                   dynamic_cast<const ClearLayer*>(scene->getChildren().front());
        },
        [](Session&) {});
}

void BM_ResultFirstFrames(benchmark::State& state) {
    std::vector<double> worst, saving;
    double floor = 0;
    for (auto _ : state) {
        for (int round = 0; round < kResultRounds; ++round) {
            Session session;
            GameLayer* board = boardInPlay(session, 1);
            if (!board) {
                state.SkipWithError("stage 1 does not come to play");
                return;
            }
            traceWholeStroke(session, *board);
            // The finish and the one-second wait, up to the frame that saves the result and
            // builds its screen; then the fade of 0.3 s into it, and a little more.
            double previous = 0;
            int guard = 0;
            while (!fadeRunning() && ++guard < 200) previous = session.frame();
            saving.push_back(previous);
            double slowest = 0;
            for (int frame = 0; frame < 30; ++frame) slowest = std::max(slowest, session.frame());
            worst.push_back(slowest);
            if (round == 0) floor = session.floorOfNextFrame();
        }
        state.SetIterationTime(percentile(worst, 0.5) / 1000);
    }
    state.counters["p90_ms"] = percentile(worst, 0.9);
    state.counters["floor_ms"] = floor;
    state.counters["game/floor"] = floor > 0 ? percentile(worst, 0.5) / floor : 0;
    // The frame before the fade stores the best points and the play count (two saves of the
    // key-value store, each written through and synced to the disk) and builds the screen.
    state.counters["saving_frame_ms"] = percentile(saving, 0.5);
}

// The runner's headless touch screen with every frame drawn and timed.
class TimedTouchScreen : public runner::TouchScreen {
public:
    TimedTouchScreen(runner::GameControls& controls, engine::SdlRenderer& renderer)
        : screen_(controls, renderer, true), renderer_(renderer) {}

    void touchDown(engine::Vec2 location) override { screen_.touchDown(location); }
    void touchMove(engine::Vec2 location) override { screen_.touchMove(location); }
    void touchUp(engine::Vec2 location) override { screen_.touchUp(location); }
    bool saveScreenshot(const std::string& path) override { return screen_.saveScreenshot(path); }
    void step() override {
        const auto start = Clock::now();
        screen_.step();
        renderer_.present();
        const double took = millisecondsSince(start);
        // The first frame is the start's (the title's images): StartBench measures it.
        if (++frames == 1) {
            first = took;
            return;
        }
        if (took > worst) {
            worst = took;
            where.clear();
            if (const engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
                where = scene->getChildren().empty() ? runner::className(*scene)
                                                     : runner::className(*scene->getChildren().front());
            }
            whereFrame = frames;
        }
    }

    double worst = 0, first = 0;
    long frames = 0, whereFrame = 0;
    std::string where;

private:
    runner::HeadlessTouchScreen screen_;
    engine::SdlRenderer& renderer_;
};

void BM_AutoplayDrawnWorstFrame(benchmark::State& state) {
    runner::RunnerOptions options;
    options.headless = true;
    options.frameWidth = kFrameWidth;
    options.frameHeight = kFrameHeight;
    // The store and its lock go with the folder.
    const engine::TemporaryFolder stores("strokelander-bench-autoplay");
    options.storeFile = (stores.path() / "store.txt").string();
    for (auto _ : state) {
        std::filesystem::remove(options.storeFile);
        double worst = 0, first = 0;
        long frames = 0, worstFrame = 0;
        std::string where;
        const int exitCode = runner::runHeadless(
            options, [&](runner::GameControls& controls, engine::SdlRenderer& renderer) {
                TimedTouchScreen screen(controls, renderer);
                runner::SimulatedPlayer player(screen);
                const int code = runner::playAutomatically(player, "");
                worst = screen.worst;
                first = screen.first;
                frames = screen.frames;
                worstFrame = screen.whereFrame;
                where = screen.where;
                return code;
            });
        if (exitCode != 0) state.SkipWithError("the automatic player did not clear the game");
        state.SetIterationTime(worst / 1000);
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["worst_at_frame"] = static_cast<double>(worstFrame);
        state.counters["first_frame_ms"] = first;
        state.SetLabel("worst frame on " + where);
    }
}

BENCHMARK(BM_Title)->Name("title")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage1MidStroke)->Name("stage_1_mid_stroke")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage1Idle)->Name("stage_1_idle")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage100Tracing)->Name("stage_100_tracing")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PauseOverStage100)->Name("pause_over_stage_100")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyntheticBoardTracing)->Name("board_100_segments_tracing")->Args({36, 100})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyntheticBoardTracing)->Name("board_300_segments_tracing")->Args({StageLimits::kMaxPoints, 300})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyntheticBoardTracing)->Name("board_cap_tracing")->Args({StageLimits::kMaxPoints, StageLimits::kMaxSegments})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultStill)->Name("result_still")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultFirstFrames)->Name("result_first_frames")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoplayDrawnWorstFrame)->Name("autoplay_drawn_worst_frame")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
