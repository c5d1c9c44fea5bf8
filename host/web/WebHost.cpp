// The game in a browser page: the page's script (page.js) sizes the canvas, registers the fonts,
// loads the store from IndexedDB and then calls web_start; from then on the browser's animation
// frames run the game in steps of 1/60 s, and the page hands in touches, the back key, the page
// being hidden or shown and the viewport turning. Everything runs on the page's one thread.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <memory>

#include "AppDelegate.h"
#include "Autoplayer.h"
#include "BrowserServices.h"
#include "FrameRate.h"
#include "GameLaunch.h"
#include "GameLauncher.h"
#include "GameMoves.h"
#include "GameScene.h"
#include "PageTouchScreen.h"
#include "RunnerOptions.h"
#include "SceneHost.h"
#include "ScreenState.h"
#include "SceneDump.h"
#include "SimulatedPlayer.h"
#include "StoreNotice.h"
#include "StrokeTracer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RenderView.h"
#include "engine/core/Trace.h"
#include "engine/event/EventDispatcher.h"
#include "engine/formats/XmlDocument.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/web/WebAudio.h"

namespace {

constexpr const char* kTag = "WebHost";
constexpr const char* kResourceRoot = "/resources";
constexpr const char* kStoreFile = "/store/store.txt";   // page.js keeps /store in IndexedDB
// The background of the game's screens, as the desktop runner clears to it.
constexpr engine::Color4B kClearColor{246, 241, 232, 255};
// After a stall (a busy tab, a debugger) the game goes on from where it was instead of racing
// through the frames it missed.
constexpr int kMaxFramesPerCallback = 4;
constexpr int kTouchId = 0;   // the page has a single finger

EM_JS(void, pageTrace, (const char* line), { Module["onTrace"](UTF8ToString(line)); });
EM_JS(void, pageFrameDrawn, (), { Module["onFrameDrawn"](); });
EM_JS(void, pageSharedAssetsMade, (), { Module["onSharedAssetsMade"](); });
EM_JS(void, pageShowFrame, (int width, int height), { Module["onFrameShown"](width, height); });

struct Page {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<engine::GlesRenderer> renderer;
    GameLauncher launcher;
    // The answers to the host requests that a phone's host would show: in the scene, with what
    // the browser can do.
    SceneHost host{web::browserServices()};
    // A browser player has no console either: the store's trouble is told in the page.
    StoreNotice storeNotice;
    runner::RunnerOptions options;
    bool manualClock = false;
    bool hidden = false;
    bool repaint = false;     // the next frame is drawn whatever changed (repaintCanvas)
    double lastTime = 0;      // seconds, of the last animation frame
    double owedTime = 0;      // seconds not yet stepped
    // The shared preloads still to make once the later files are in (AppDelegate::preloadSharedAsset),
    // one an animation frame so that none of those frames is long.
    size_t sharedAssetsMade = 0;
    size_t sharedAssetsToMake = 0;
};

Page& page() {
    static Page instance;
    return instance;
}

engine::Director& director() { return *engine::Director::getInstance(); }

// Steps `frames` frames; the last is drawn when `draw` asks for it and something drawn has changed
// since the canvas was drawn, or the canvas has lost its picture. A frame not drawn costs the page
// nothing more: no visit, no comparison, no WebGL call, so the browser keeps showing the last one.
void stepFrames(int frames, bool draw = true) {
    Page& p = page();
    // Back from the automatic player, which steps with nothing to draw to.
    director().setRenderer(p.renderer.get());
    bool drawn = false;
    for (int frame = 0; frame < frames; ++frame) {
        p.storeNotice.check();
        if (!draw || frame < frames - 1) {
            director().stepFrameWithoutDrawing(runner::kFrameSeconds);
            continue;
        }
        drawn = director().stepFrameDrawingChanges(runner::kFrameSeconds, p.repaint, [&p] {
            if (const engine::RenderView* view = director().getOpenGLView()) {
                p.renderer->setWorldToPixels(view->getScaleX(), view->getScaleY(),
                                             view->getDesignResolutionSize().height);
            }
            p.renderer->clear();
        });
        if (drawn) p.renderer->finishFrame();
    }
    if (!drawn) return;
    p.repaint = false;
    pageFrameDrawn();
}

// What the canvas showed may be gone: the next frame drawn is drawn whole.
void repaintCanvas() {
    Page& p = page();
    p.repaint = true;
    p.renderer->repaintNextFrame();
}

// The next shared preload, or, after the last, the music that waited for its file, and the page
// told that the game takes input.
void makeSharedAsset() {
    Page& p = page();
    if (p.sharedAssetsMade >= p.sharedAssetsToMake) return;
    AppDelegate::preloadSharedAsset(p.sharedAssetsMade++);
    if (p.sharedAssetsMade < p.sharedAssetsToMake) return;
    engine::AudioEngine::getInstance()->playMusicWhoseFileHasCome();
    pageSharedAssetsMade();
}

void onAnimationFrame() {
    Page& p = page();
    makeSharedAsset();
    const double now = emscripten_get_now() / 1000.0;
    const double elapsed = now - p.lastTime;
    p.lastTime = now;
    if (p.manualClock || !director().isAnimating()) return;
    p.owedTime = std::min(p.owedTime + elapsed, kMaxFramesPerCallback * static_cast<double>(runner::kFrameSeconds));
    const int frames = static_cast<int>(p.owedTime / runner::kFrameSeconds);
    p.owedTime -= frames * static_cast<double>(runner::kFrameSeconds);
    stepFrames(frames);
}

// `comeBackTo`: the screen of the game this launch replaces, shown in its place.
void launch(int width, int height, const ScreenState* comeBackTo = nullptr) {
    Page& p = page();
    p.options.frameWidth = width;
    p.options.frameHeight = height;
    p.renderer->setOutputSize(width, height);
    repaintCanvas();   // a canvas sized anew is empty
    runner::launchGame(p.launcher, p.options, p.renderer.get());
    // A viewport longer than 22:9 is narrowed to its shown part (AppDelegate::setUpScreen): the
    // canvas takes that size, and the page centres it between bars of its own colour.
    if (const engine::RenderView* view = director().getOpenGLView()) {
        const engine::Size shown = view->getFrameSize();
        const int shownWidth = static_cast<int>(shown.width);
        const int shownHeight = static_cast<int>(shown.height);
        if (shownWidth != width || shownHeight != height) {
            p.renderer->setOutputSize(shownWidth, shownHeight);
            pageShowFrame(shownWidth, shownHeight);
        }
    }
    // A launch with the later files in preloads the shared assets itself.
    if (!p.options.sharedAssetsLater && p.sharedAssetsMade < p.sharedAssetsToMake) {
        p.sharedAssetsToMake = 0;
        pageSharedAssetsMade();
    }
    if (comeBackTo) comeBackTo->restore();
    // The first frame shows at once, not one animation frame later.
    stepFrames(1);
}

}  // namespace

extern "C" {

// The canvas's size in pixels; `manualClock`: frames pass only through web_advance (tests);
// `stage` > 0 opens that stage after the launch; `laterFiles`: the shared sounds and sheets come
// after the first frame (web_later_files_arrived).
EMSCRIPTEN_KEEPALIVE int web_start(int width, int height, int manualClock, int stage, int laterFiles) {
    Page& p = page();
    engine::trace::setSink([](const std::string& line) {
        char time[32];
        std::snprintf(time, sizeof time, "%.3f ", director().getTotalTime());
        pageTrace((time + line).c_str());
    });
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;            // the page never shows through, as no window does
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    p.context = emscripten_webgl_create_context("#canvas", &attributes);
    if (p.context <= 0 || emscripten_webgl_make_context_current(p.context) != EMSCRIPTEN_RESULT_SUCCESS) {
        ENGINE_LOG_ERROR(kTag, "no WebGL context");
        return 1;
    }
    p.renderer = engine::GlesRenderer::create();
    if (!p.renderer) return 1;
    p.renderer->setClearColor(kClearColor);
    engine::AudioEngine::setInstance(std::make_unique<engine::WebAudio>());
    setNativeHost(&p.host);
    p.options.resourceRoot = kResourceRoot;
    p.options.storeFile = kStoreFile;
    p.options.stage = stage;
    p.options.sharedAssetsLater = laterFiles != 0;
    p.manualClock = manualClock != 0;
    p.lastTime = emscripten_get_now() / 1000.0;
    launch(width, height);
    emscripten_set_main_loop(onAnimationFrame, 0, 0);
    return 0;
}

// The files the page loads after the first frame are in: the game preloads what its screens share,
// one an animation frame (all at once on a manual clock, which has no animation frames), and then
// tells the page (Module.onSharedAssetsMade); a later launch (a phone turned) finds them at once.
EMSCRIPTEN_KEEPALIVE void web_later_files_arrived() {
    Page& p = page();
    if (!p.options.sharedAssetsLater) return;
    p.options.sharedAssetsLater = false;
    engine::FileUtils::getInstance()->forgetResolvedNames();
    p.sharedAssetsMade = 0;
    p.sharedAssetsToMake = p.launcher.isLaunched() ? AppDelegate::sharedAssetCount() : 0;
    if (p.sharedAssetsToMake == 0) {
        pageSharedAssetsMade();
        return;
    }
    if (p.manualClock) {
        while (p.sharedAssetsMade < p.sharedAssetsToMake) makeSharedAsset();
    }
}

// 0 down, 1 move, 2 up, 3 cancelled; frame pixels, origin top-left.
EMSCRIPTEN_KEEPALIVE void web_touch(int phase, double x, double y) {
    const engine::RenderView* view = director().getOpenGLView();
    if (!view) return;
    const engine::Vec2 location = view->framePixelsToDesignPoints(static_cast<float>(x), static_cast<float>(y));
    engine::EventDispatcher& dispatcher = *director().getEventDispatcher();
    switch (phase) {
        case 0: dispatcher.dispatchTouchBegan(kTouchId, location); break;
        case 1: dispatcher.dispatchTouchMoved(kTouchId, location); break;
        case 2: dispatcher.dispatchTouchEnded(kTouchId, location); break;
        default: dispatcher.dispatchTouchCancelled(kTouchId, location); break;
    }
}

// A key the game knows (engine::KeyCode: the back key, Enter, ...), pressed or released.
EMSCRIPTEN_KEEPALIVE void web_key(int code, int pressed) {
    director().getEventDispatcher()->dispatchKey(static_cast<engine::KeyCode>(code), pressed != 0);
}

// The page hidden: the application goes to the background; shown: it comes back.
EMSCRIPTEN_KEEPALIVE void web_set_hidden(int hidden) {
    Page& p = page();
    if (p.hidden == (hidden != 0)) return;
    p.hidden = hidden != 0;
    engine::Application* application = engine::Application::getInstance();
    if (!application) return;
    if (p.hidden) {
        application->applicationDidEnterBackground();
    } else {
        application->applicationWillEnterForeground();
        // A browser may let go of what a hidden page's canvas showed.
        repaintCanvas();
        p.owedTime = 0;
        p.lastTime = emscripten_get_now() / 1000.0;
    }
}

// The viewport has changed. A phone turned the other way gets the other layout, as a new start
// (the design resolution is set at launch) that comes back to the screen the player was on; any
// other change only rescales the canvas on the page.
EMSCRIPTEN_KEEPALIVE void web_resize(int width, int height) {
    Page& p = page();
    if (width <= 0 || height <= 0) return;
    const bool wasLandscape = p.options.frameWidth >= p.options.frameHeight;
    if ((width >= height) == wasLandscape) return;
    const ScreenState where = ScreenState::capture();
    p.options.stage = 0;
    launch(width, height, &where);   // the launcher takes the running game down first
}

// Tests and benchmarks: `frames` frames of 1/60 s, the last one drawn when `draw`.
EMSCRIPTEN_KEEPALIVE void web_advance(int frames, int draw) {
    if (director().isAnimating()) stepFrames(std::max(frames, 1), draw != 0);
}

// Tests: the running scene's tree into the trace, as the runner's `dump` writes it.
EMSCRIPTEN_KEEPALIVE void web_dump() {
    if (engine::Scene* scene = director().getRunningScene()) runner::dumpTree(*scene);
}

// Tests: the tree the browser's parser makes of `xml` (XmlElement::describe), or "error"; the
// caller frees the text.
EMSCRIPTEN_KEEPALIVE char* web_describe_xml(const char* xml) {
    std::string error;
    const std::optional<engine::XmlElement> root = engine::parseXmlDocument(xml, error);
    return strdup(root ? root->describe().c_str() : "error");
}

// The automatic player on the title of a launched game; its exit code (0: all stages cleared).
EMSCRIPTEN_KEEPALIVE int web_autoplay() {
    web::PageTouchScreen screen;
    runner::SimulatedPlayer player(screen);
    director().setRenderer(nullptr);
    const int result = runner::playAutomatically(player, "");
    stepFrames(1);
    return result;
}

// For the benchmarks: on the game scene of a launched stage, a pose of play. 0: play started and
// the finger dragged along half the stroke, stopping halfway along the next segment with the finger
// down; 1: play started, the finger up; 2: the whole stroke traced and the result shown, its
// animation played out. 0 when the pose was reached.
EMSCRIPTEN_KEEPALIVE int web_pose(int pose) {
    web::PageTouchScreen screen;
    runner::SimulatedPlayer player(screen);
    director().setRenderer(nullptr);
    int result = 0;
    try {
        GameScene& game = player.waitForScreen<GameScene>("the game scene");
        const int stage = game.getStageNumber();
        runner::tapToStart(player, game);
        runner::StrokeTracer tracer(player, runner::strokeForRunningStage(stage));
        if (pose == 0) {
            tracer.begin();
            for (size_t segment = 0; segment < tracer.segmentCount() / 2; ++segment) tracer.traceNext();
            tracer.moveTowardNext(0.5f);
        } else if (pose == 2) {
            tracer.begin();
            tracer.traceRest();
            tracer.lift();
            runner::waitForResult(player, stage);
        }
    } catch (const runner::PlayFailure& failure) {
        ENGINE_LOG_ERROR(kTag, "pose %d not reached: %s", pose, failure.what());
        result = 1;
    }
    stepFrames(1);
    return result;
}

// Tests and benchmarks on a manual clock: from now on the browser's animation frames run the game,
// as on a player's page.
EMSCRIPTEN_KEEPALIVE void web_release_clock() {
    Page& p = page();
    p.manualClock = false;
    p.owedTime = 0;
}

}  // extern "C"
