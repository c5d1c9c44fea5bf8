/*
 * Draws triangles through SDL into a window or an off-screen surface, and reads the pixels back
 * for screenshots. Outside plain mode clear() opens a frame in which drawTriangles() only records;
 * catchUp() draws the recorded calls when present(), a pixel read or destroyTexture() needs them.
 * A plan splits them into held calls, whose picture is kept in memory or in a texture, and live
 * calls drawn over it. The renderer remembers where the live calls covered that picture, so that
 * the next frame can repair just that part. Images decoded ahead become textures in small shares
 * between frames.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/VectorRoom.h"
#include "engine/platform/FileWrite.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ImagePreload.h"
#include "engine/render/SdlBlendMode.h"
#include "engine/render/SdlDrawing.h"

namespace engine {

namespace {

constexpr const char* kTag = "SdlRenderer";

// The off-screen target has no alpha channel, so that screenshots are opaque whatever is drawn.
constexpr Uint32 kOffscreenFormat = SDL_PIXELFORMAT_RGB888;
// What a window shows beside the picture when its shape is not the frame's.
constexpr Color4B kBarColor{0, 0, 0, 255};
// How much of an image decoded ahead a frame copies into its texture.
constexpr size_t kTextureBytesPerFrame = 1u << 20;
// A frame that took less than this makes the next texture decoded ahead; after this many frames
// that took longer, one does all the same.
constexpr double kSpareFrameMs = 1.5;
constexpr int kMostFramesPuttingOffATexture = 120;

// Unset, empty and "0" mean no; any other value, "no" included, means yes. The constructor asks
// once, so a later change of the environment has no effect on a renderer already made.
bool plainDrawingAsked() {
    const char* value = std::getenv("STROKELANDER_PLAIN_DRAWING");
    return value && *value && std::strcmp(value, "0") != 0;
}

// A renderer that cannot be queried counts as not software, and so takes the path through textures
// instead of the one that writes into surface memory.
bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// A failed query counts as no support: makeTargetTexture() then refuses, and frames are drawn
// whole instead of from a kept picture.
bool supportsTargetTextures(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

// IMG_SavePNG does not report a file it failed to write (a full disk leaves an empty file behind
// and a success), so the image is encoded into memory and the file written with checked writes.
bool encodePng(SDL_Surface* surface, std::string& png) {
    // The stream holds only a pointer to png, so the string must outlive it; both end within the
    // caller's scope. Callbacks are plain C function pointers and cannot capture, which is why the
    // string travels in the stream's own data field.
    RWopsPtr sink(SDL_AllocRW());
    if (!sink) return false;
    sink->hidden.unknown.data1 = &png;
    // SDL counts objects here, not bytes: for size 4 and count 10 this appends 40 bytes and
    // returns 10. Returning the bytes would not match what the caller asked for.
    sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data),
                                                                    size * count);
        return count;
    };
    // RWopsPtr frees the stream with SDL_RWclose, which calls this function; a stream from
    // SDL_AllocRW has to be freed here or it would leak.
    sink->close = [](SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    };
    // The 0 tells SDL_image to leave the stream open: sink closes it on return, and a 1 would free
    // it twice. Success with no bytes written is treated as failure.
    const bool encoded = IMG_SavePNG_RW(surface, sink.get(), 0) == 0;
    return encoded && !png.empty();
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
    // On X11 SDL would hand a software renderer's window surface to the screen through an OpenGL
    // texture, uploaded every frame: measured under Xvfb, that alone costs a clearing-only window
    // 24% to 100% of a core, against about 1.5% for the X server's shared-memory image. (Elsewhere,
    // Wayland for one, the texture is SDL's only way.) SDL_FRAMEBUFFER_ACCELERATION in the
    // environment still decides.
    const char* video = SDL_GetCurrentVideoDriver();
    if (video && std::strcmp(video, "x11") == 0) {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
    // Vsync where the driver offers it (a present then waits for the display); without, the
    // caller's pacing alone keeps the frame rate.
    constexpr Uint32 kVsync = SDL_RENDERER_PRESENTVSYNC;
    // The accelerated renderer is tried first and a software one only if that fails. Which of the
    // two came out is not passed on: the constructor asks the renderer itself.
    RendererPtr renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | kVsync));
    if (!renderer) {
        ENGINE_LOG_WARN(kTag, "no accelerated renderer (%s), drawing in software", SDL_GetError());
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | kVsync));
    }
    if (!renderer) {
        ENGINE_LOG_ERROR(kTag, "cannot create a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    // No off-screen surface is handed over, and that is how the other methods tell a window's
    // renderer. The window is only borrowed: it stays a raw pointer and must outlive this object.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(renderer), nullptr, window));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int widthInPixels, int heightInPixels) {
    if (widthInPixels <= 0 || heightInPixels <= 0) {
        ENGINE_LOG_ERROR(kTag, "bad off-screen size %d x %d", widthInPixels, heightInPixels);
        return nullptr;
    }
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, widthInPixels, heightInPixels, 32, kOffscreenFormat));
    if (!surface) {
        ENGINE_LOG_ERROR(kTag, "cannot create an off-screen surface: %s", SDL_GetError());
        return nullptr;
    }
    // The software renderer draws into the surface's memory without owning it, so the surface goes
    // to the new object together with the renderer and must be freed after it.
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        ENGINE_LOG_ERROR(kTag, "cannot create the software renderer: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(renderer), std::move(surface), nullptr));
}

// The parameter renderer is empty once it has been moved from, so the queries go through
// renderer_. Members are initialised in the order the class declares them, so renderer_ must be
// declared before software_, targetTextures_ and drawing_, and software_ before drawing_.
SdlRenderer::SdlRenderer(RendererPtr renderer, SurfacePtr offscreenTarget, SDL_Window* window)
    : offscreenTarget_(std::move(offscreenTarget)),
      window_(window),
      renderer_(std::move(renderer)),
      plain_(plainDrawingAsked()),
      software_(isSoftware(renderer_.get())),
      targetTextures_(supportsTargetTextures(renderer_.get())),
      drawing_(std::make_unique<SdlDrawing>(renderer_.get(), software_)) {
    findPictureEdges();
}

SdlRenderer::~SdlRenderer() = default;

// Only stores the values. A recorded call keeps its world coordinates until drawNow() converts
// them, so a change in mid-frame would also move calls that still wait, while the frame's key has
// the old values. Set these before clear().
void SdlRenderer::setWorldToPixels(float scaleX, float scaleY, float designHeight) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    designHeight_ = designHeight;
}

// A width of 0 stands for the whole output, and a negative width becomes 0. Only the width is
// tested for this, here and in the drawing methods. Like the scale, the area is part of the
// frame's key and belongs before clear().
void SdlRenderer::setPictureArea(int left, int top, int width, int height) {
    pictureLeft_ = left;
    pictureTop_ = top;
    pictureWidth_ = std::max(0, width);
    pictureHeight_ = std::max(0, height);
    findPictureEdges();
}

void SdlRenderer::clear() {
    // Calls still waiting from the last frame are drawn before startFrame() begins a new record.
    // It also empties the queues, so that the kept picture can later be copied straight into the
    // target's memory.
    settle();
    // The old count is compared, so this holds at the second clear(), when one whole frame has
    // gone by, and at no other.
    if (framesStarted_++ == 1) holdImagePreloading(false);   // a frame is drawn: decode ahead now
    frameStart_ = std::chrono::steady_clock::now();
    findPictureEdges();
    if (plain_) {
        drawClear();
        return;
    }
    // A window's frame drawn and never presented (one read for a screenshot) is not what the
    // window shows: the next frame is compared with nothing.
    if (!offscreenTarget_ && !presented_) frame_.forget();
    // The key is taken after the picture's edges are found afresh, as the window may have changed
    // size since the last frame. From here until catchUp() runs, drawing calls are only recorded.
    presented_ = false;
    const std::array<float, 13> key = frameKey();
    frame_.startFrame(key);
    deferring_ = true;
}

// Right and bottom are exclusive: a left of 160 and a width of 960 give 1120. With no picture area
// set they are the output's own size, which is why clear() works them out for every frame.
void SdlRenderer::findPictureEdges() {
    pictureRight_ = pictureWidth_ == 0 ? getOutputWidth() : pictureLeft_ + pictureWidth_;
    pictureBottom_ = pictureWidth_ == 0 ? getOutputHeight() : pictureTop_ + pictureHeight_;
}

// Blending is off so that the colour replaces what was there, whatever its alpha. The clip is left
// at the picture, or off when the picture is the whole output, and the calls drawn next rely on
// that.
void SdlRenderer::drawClear() const {
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    if (pictureWidth_ == 0) {
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        SDL_SetRenderDrawColor(renderer_.get(), clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
        SDL_RenderClear(renderer_.get());
        return;
    }
    // A clear covers the whole output whatever the clip: the bars first, then the picture's ground.
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
    SDL_RenderClear(renderer_.get());
    clipToPicture();
    const SDL_Rect picture{pictureLeft_, pictureTop_, pictureWidth_, pictureHeight_};
    SDL_SetRenderDrawColor(renderer_.get(), clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderFillRect(renderer_.get(), &picture);
}

void SdlRenderer::clipToPicture() const {
    const SDL_Rect picture{pictureLeft_, pictureTop_, pictureWidth_, pictureHeight_};
    SDL_RenderSetClipRect(renderer_.get(), pictureWidth_ == 0 ? nullptr : &picture);
}

// Everything besides the calls themselves that changes how a frame looks. A value left out here
// would let a frame pass for a repeat of the last one although it has to be drawn differently, so
// a new setting that affects the whole picture must be added.
std::array<float, 13> SdlRenderer::frameKey() const {
    return {scaleX_, scaleY_, designHeight_, static_cast<float>(clearColor_.r),
            static_cast<float>(clearColor_.g), static_cast<float>(clearColor_.b),
            static_cast<float>(clearColor_.a), static_cast<float>(pictureLeft_),
            static_cast<float>(pictureTop_), static_cast<float>(pictureWidth_),
            static_cast<float>(pictureHeight_), static_cast<float>(getOutputWidth()),
            static_cast<float>(getOutputHeight())};
}

// Null means that the pixels cannot be reached in memory, and the kept picture then lives in a
// texture. The window's surface is asked for each time, never stored, because it may be replaced
// on a resize.
SDL_Surface* SdlRenderer::targetSurface() const {
    if (offscreenTarget_) return offscreenTarget_.get();
    // A software renderer draws into the window's surface (SDL makes it anew when the window's
    // size changes).
    return software_ && window_ ? SDL_GetWindowSurface(window_) : nullptr;
}

void SdlRenderer::catchUp() const {
    if (!deferring_) return;
    // Cleared before anything is drawn, so the recorded calls are drawn once however many readers
    // follow. Triangles that arrive later in the same frame are then drawn at once, over this
    // picture.
    deferring_ = false;
    // The picture of the repeated start is good only while every frame repeats that start.
    if (frame_.usableHeld() == 0) frame_.dropHeld();
    KeptPicturePlan::measure(frame_, scaleX_, scaleY_, designHeight_, static_cast<float>(pictureLeft_),
                             static_cast<float>(pictureTop_), boxes_);
    if (SDL_Surface* target = targetSurface()) {
        putBackInMemory(target);
    } else {
        putBackThroughTexture();
    }
}

// Draws the recorded calls listed at positions from up to but not including to, in list order. The
// record holds texture ids, not pointers, so each is looked up again here, and a call whose
// texture has gone is skipped.
void SdlRenderer::drawCalls(const std::vector<size_t>& calls, size_t from, size_t to) const {
    for (size_t k = from; k < to && k < calls.size(); ++k) {
        const DrawCall& call = frame_.call(calls[k]);
        const SdlTextureView* texture = nullptr;
        SdlTextureView view;
        if (call.texture != 0) {
            auto found = textures_.find(call.texture);
            if (found == textures_.end()) continue;
            view = {call.texture, found->second.handle.get(), found->second.pixels.get(),
                    found->second.width, found->second.height};
            texture = &view;
        }
        drawNow(texture, call.vertices, call.indices, call.blend);
    }
}

void SdlRenderer::drawCalls(const std::vector<size_t>& calls) const { drawCalls(calls, 0, calls.size()); }

// For targets whose pixels are plain memory. The plan says whether the held picture must be made
// again; if not, restoreHeld() repairs the old one. Either way the live calls go on top, and their
// bounds are noted for the next frame. A held copy counts only if its size fits the target: 1280 x
// 720 at 4 bytes with no row padding is 3,686,400 bytes, and after a resize the old copy no longer
// matches.
void SdlRenderer::putBackInMemory(SDL_Surface* target) const {
    const size_t bytes = static_cast<size_t>(target->pitch) * target->h;
    // Both queues are flushed first, drawing_'s and then SDL's; otherwise the copy would lack
    // calls already made but not yet in the pixels.
    const auto snapshot = [&](std::vector<uint8_t>& into) {
        drawing_->flush();
        SDL_RenderFlush(renderer_.get());
        into.assign(static_cast<const uint8_t*>(target->pixels), static_cast<const uint8_t*>(target->pixels) + bytes);
    };
    if (plan_.plan(frame_, boxes_, held_.size() == bytes)) {
        const std::vector<size_t>& held = plan_.held();
        plan_.remakePicture(
            frame_, startHeld_.size() == bytes, [&] { std::memcpy(target->pixels, startHeld_.data(), bytes); },
            [&] { drawClear(); }, [&](size_t from, size_t to) { drawCalls(held, from, to); },
            [&] {
                snapshot(startHeld_);
                return true;
            });
        // With nothing held the copy stays empty, so the next frame tells the plan that there is
        // none. The snapshot must be taken before the live calls, or they would become part of the
        // kept picture.
        held_.clear();
        if (!held.empty()) snapshot(held_);
    } else {
        restoreHeld(target);
    }
    drawCalls(plan_.live());
    overHeld_ = plan_.liveBounds(boxes_);   // what the next frame must take back
    overHeldKnown_ = true;
    overHeldTarget_ = target;
}

// The target holds the kept picture but where the last frame's live calls drew (unless something
// drew beside the plan, or the target is another): only there is it put back.
void SdlRenderer::restoreHeld(SDL_Surface* target) const {
    const size_t bytes = static_cast<size_t>(target->pitch) * target->h;
    // Another surface, or unknown drawing on this one, means the noted box does not tell all that
    // differs, so every byte is copied.
    if (!overHeldKnown_ || overHeldTarget_ != target) {
        std::memcpy(target->pixels, held_.data(), bytes);
        return;
    }
    const KeptPicturePlan::Box box = KeptPicturePlan::inside(overHeld_, target->w, target->h);
    if (KeptPicturePlan::isEmpty(box)) return;
    // Box edges are exclusive at right and bottom. For left 100, top 50, right 300, bottom 90 and
    // 4 bytes a pixel, 40 rows of 800 bytes are copied, the first from 50 * pitch + 400. The
    // offset is the same in both buffers, as the copy was taken with the target's pitch.
    const size_t pixelBytes = target->format->BytesPerPixel;
    for (int row = box.top; row < box.bottom; ++row) {
        const size_t at = static_cast<size_t>(row) * target->pitch + static_cast<size_t>(box.left) * pixelBytes;
        std::memcpy(static_cast<uint8_t*>(target->pixels) + at, held_.data() + at,
                    static_cast<size_t>(box.right - box.left) * pixelBytes);
    }
}

// The same scheme as putBackInMemory(), for renderers whose pixels are not in reach: the kept
// picture is a target texture, copied to the back buffer before the live calls are drawn.
void SdlRenderer::putBackThroughTexture() const {
    const int width = getOutputWidth(), height = getOutputHeight();
    // Both textures have the output's size and are copied pixel for pixel, so after a resize
    // neither can be used. Dropping them also tells the plan below that no picture is held.
    if (heldTexture_ && (heldWidth_ != width || heldHeight_ != height)) {
        heldTexture_.reset();
        startTexture_.reset();
    }
    // The clip is lifted because the kept picture includes the bars outside the picture area; it
    // is set again for the calls that follow.
    const auto copyWhole = [&](SDL_Texture* from) {
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        SDL_RenderCopy(renderer_.get(), from, nullptr, nullptr);
        clipToPicture();
    };
    // Unless it is made again, the kept picture need be put back only where the last frame drew
    // over it, when the window's back buffer still holds that frame.
    bool restoreWhole = true;
    if (plan_.plan(frame_, boxes_, heldTexture_ != nullptr)) {
        const std::vector<size_t>& held = plan_.held();
        // With nothing to hold, or no texture to hold it in, the frame is drawn directly: ground,
        // held calls, live calls. No kept picture lies beneath it then, so the noted box is marked
        // unknown.
        if (held.empty() || !makeHeldTexture(width, height)) {
            heldTexture_.reset();
            startTexture_.reset();
            overHeldKnown_ = false;
            drawClear();
            drawCalls(held);
            drawCalls(plan_.live());
            return;
        }
        // Calls waiting in drawing_ would land in whichever target is current when they are
        // flushed, so a flush comes before each change of target here.
        drawing_->flush();
        SDL_SetRenderTarget(renderer_.get(), heldTexture_.get());
        plan_.remakePicture(
            frame_, startTexture_ != nullptr, [&] { copyWhole(startTexture_.get()); }, [&] { drawClear(); },
            [&](size_t from, size_t to) { drawCalls(held, from, to); },
            [&] {
                // Copies the picture made so far into the start texture, then returns to the held
                // texture so that the remaining held calls go on top. False reports that no such
                // copy could be made.
                if (!makeTargetTexture(startTexture_, width, height)) return false;
                drawing_->flush();
                SDL_SetRenderTarget(renderer_.get(), startTexture_.get());
                copyWhole(heldTexture_.get());
                SDL_SetRenderTarget(renderer_.get(), heldTexture_.get());
                return true;
            });
        drawing_->flush();
        SDL_SetRenderTarget(renderer_.get(), nullptr);
    } else {
        // Repairing just the box needs three things: the back buffer survives a present, the box
        // is known, and it describes the back buffer and not a surface.
        restoreWhole = !(backBuffer_.keeps() && overHeldKnown_ && overHeldTarget_ == nullptr);
    }
    // Texel for pixel, the kept picture's bars and ground included.
    if (restoreWhole) {
        copyWhole(heldTexture_.get());
    } else if (const KeptPicturePlan::Box box = KeptPicturePlan::inside(overHeld_, width, height);
               !KeptPicturePlan::isEmpty(box)) {
        // Inside the texture: SDL would cut a source reaching past it, but stretch it over the
        // whole destination.
        const SDL_Rect rect{box.left, box.top, box.right - box.left, box.bottom - box.top};
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        SDL_RenderCopy(renderer_.get(), heldTexture_.get(), &rect, &rect);
        clipToPicture();
    }
    drawCalls(plan_.live());
    overHeld_ = plan_.liveBounds(boxes_);
    overHeldKnown_ = true;
    overHeldTarget_ = nullptr;   // the window's back buffer
}

bool SdlRenderer::makeHeldTexture(int width, int height) const {
    if (!makeTargetTexture(heldTexture_, width, height)) return false;
    heldWidth_ = width;
    heldHeight_ = height;
    return true;
}

// An existing texture is taken as it is, without a look at its size: putBackThroughTexture() has
// dropped those of another size before.
bool SdlRenderer::makeTargetTexture(TexturePtr& texture, int width, int height) const {
    if (texture) return true;
    if (!targetTextures_ || width <= 0 || height <= 0) return false;
    texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!texture) {
        // Then every frame is drawn whole, as it always can be.
        ENGINE_LOG_WARN(kTag, "no texture to keep the picture in: %s", SDL_GetError());
        // Remembered, so that the attempt and its warning are not repeated for each frame.
        targetTextures_ = false;
        return false;
    }
    // Without blending and with nearest sampling a copy replaces the pixels exactly; otherwise
    // transparent parts would let the old frame through.
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    return true;
}

// Work can wait in three places, emptied in the order it passes through them: the recorded calls,
// drawing_'s batch, SDL's own queue. Needed before pixels are read and before a present.
void SdlRenderer::settle() const {
    catchUp();
    drawing_->flush();
    SDL_RenderFlush(renderer_.get());
}

// For a turn in which no frame is drawn. A time of 0 counts as spare, so a waiting texture is not
// put off.
void SdlRenderer::skipFrame() {
    if (!plain_) makeDecodedTextureShare(0);
}

// Returns whether the window was given a new frame; an off-screen renderer always returns false.
bool SdlRenderer::present() {
    presented_ = true;
    // The window shows this very frame already.
    const bool alreadyShown = !offscreenTarget_ && deferring_ && frame_.repeatsWhole();
    // Ending the deferral drops the recorded calls undrawn, so settle() finds nothing to catch up
    // on. This is possible only while nothing has forced the frame to be drawn early.
    if (alreadyShown) deferring_ = false;
    const bool shown = !offscreenTarget_ && !alreadyShown;
    settle();
    // Before a window's present, which may wait for the display.
    const double frameMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart_).count();
    if (shown) presentWatchingBackBuffer();
    // Comes after the present, so the upload does not delay the frame just finished.
    if (!plain_) makeDecodedTextureShare(frameMs);
    return shown;
}

// Three memories are dropped: the last frame's calls, so that the next cannot pass for a repeat;
// the covered box, so that the kept picture is put back whole; and the verdict on the back buffer,
// which is tested again.
void SdlRenderer::repaintNextFrame() {
    frame_.forget();
    overHeldKnown_ = false;
    backBuffer_.watchAgain();
}

// Whether the back buffer keeps the frame presented is checked where a frame drawn through the
// kept texture drew over the picture, on the frames the check asks for (BackBufferCheck.h).
void SdlRenderer::presentWatchingBackBuffer() {
    // A null target with a known box means that this frame came through putBackThroughTexture().
    // Software and plain frames have no use for the answer and are spared the slow reads.
    const bool watch = !software_ && !plain_ && overHeldKnown_ && overHeldTarget_ == nullptr;
    const std::optional<KeptPicturePlan::Box> region =
        watch ? backBuffer_.regionFor(overHeld_, getOutputWidth(), getOutputHeight()) : std::nullopt;
    // The same region is read before and after the present; the two reads are then compared to
    // tell whether the buffer kept its content.
    if (region) readRegion(*region, watchedBefore_);
    SDL_RenderPresent(renderer_.get());
    if (!region) return;
    readRegion(*region, watchedAfter_);
    backBuffer_.judge(watchedBefore_, watchedAfter_);
}

void SdlRenderer::readRegion(const KeptPicturePlan::Box& box, std::vector<uint8_t>& pixels) const {
    const SDL_Rect rect{box.left, box.top, box.right - box.left, box.bottom - box.top};
    pixels.resize(static_cast<size_t>(rect.w) * rect.h * 4);
    if (SDL_RenderReadPixels(renderer_.get(), &rect, SDL_PIXELFORMAT_RGBA32, pixels.data(), rect.w * 4) != 0) {
        pixels.clear();   // nothing known: taken as not kept
    }
}

int SdlRenderer::getOutputWidth() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return width;
}

int SdlRenderer::getOutputHeight() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return height;
}

// Rows are packed without padding, 4 bytes a pixel. The result is empty only when the output has
// no size; if the read fails it has its full length, filled with zeros. Reading draws the waiting
// calls first, although the method is const.
std::vector<uint8_t> SdlRenderer::readPixels() const {
    settle();
    const int width = getOutputWidth(), height = getOutputHeight();
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    if (pixels.empty()) return pixels;
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             width * 4) != 0) {
        ENGINE_LOG_ERROR(kTag, "cannot read the pixels back: %s", SDL_GetError());
        std::fill(pixels.begin(), pixels.end(), 0);
    }
    return pixels;
}

// A point outside the output, or a failed read, gives transparent black. The range is tested
// first, so a point outside does not force the waiting calls to be drawn.
Color4B SdlRenderer::readPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= getOutputWidth() || y >= getOutputHeight()) return {0, 0, 0, 0};
    settle();
    uint8_t rgba[4] = {0, 0, 0, 0};
    const SDL_Rect one{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer_.get(), &one, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) {
        ENGINE_LOG_ERROR(kTag, "cannot read pixel (%d, %d): %s", x, y, SDL_GetError());
    }
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

bool SdlRenderer::savePng(const std::string& path) const {
    const int width = getOutputWidth(), height = getOutputHeight();
    std::vector<uint8_t> pixels = readPixels();
    if (pixels.empty()) {
        ENGINE_LOG_ERROR(kTag, "nothing to save in %s", path.c_str());
        return false;
    }
    // The surface borrows the memory of pixels and does not copy it. It is declared after the
    // vector and so is destroyed before it; keep that order.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                          width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        ENGINE_LOG_ERROR(kTag, "cannot save %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    std::string png;
    const bool encoded = encodePng(surface.get(), png);
    if (!encoded) {
        ENGINE_LOG_ERROR(kTag, "cannot save %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    std::string error;
    if (!writeWholeFile(path, png, error)) {
        ENGINE_LOG_ERROR(kTag, "%s", error.c_str());
        return false;
    }
    return true;
}

// Looks in the cheapest place first: textures already made, then the one in the making, then
// images decoded ahead; only then is the file decoded on the spot, which holds up the frame. Only
// a failed decoding is remembered as 0.
TextureId SdlRenderer::loadTexture(const std::string& fullPath) {
    if (auto found = texturesByPath_.find(fullPath); found != texturesByPath_.end()) {
        return found->second;
    }
    if (making_ && making_->path == fullPath) return finishTextureInTheMaking();
    std::optional<DecodedImage> image;
    if (!takePreloadedImage(fullPath, image)) image = decodeImageFile(fullPath);
    if (!image) {
        texturesByPath_[fullPath] = 0;   // said once: a label or sprite asks again every frame
        return 0;
    }
    return addTexture(image->width, image->height, std::move(image->rgba), fullPath);
}

// One step for each frame: take a decoded image, make its empty texture, then fill it band by
// band. At most one texture is in the making, and until it is finished loadTexture() finds it
// through making_ alone.
void SdlRenderer::makeDecodedTextureShare(double frameMs) {
    if (!making_) {
        std::string path;
        std::optional<DecodedImage> image;
        // A failed image is let go without a message, since loadTexture() will decode the file
        // itself and report it. One whose path has an entry already, even the 0 of a failure, is
        // not needed.
        if (!takeFinishedImage(path, image) || !image || texturesByPath_.count(path)) return;
        making_ = TextureInTheMaking{std::move(path), std::move(*image), nullptr, 0};
        framesPuttingOffTexture_ = 0;
    }
    if (!making_->handle) {
        // A frame of 1.4 ms makes the texture at once. With longer frames the first 119 put it off
        // and the 120th makes it. The return below leaves the first band to a later frame, so the
        // two costs do not fall together.
        if (frameMs >= kSpareFrameMs && ++framesPuttingOffTexture_ < kMostFramesPuttingOffATexture) return;
        making_->handle = newTextureHandle(making_->image.width, making_->image.height, making_->path);
        if (!making_->handle) making_.reset();
        return;
    }
    const DecodedImage& image = making_->image;
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    // An image 1024 pixels wide has rows of 4096 bytes, so 256 rows go up at a time. The least is
    // one row, so that even a row larger than the share makes progress; the last band is cut to
    // the rows left.
    const int rows = std::min(image.height - making_->rowsFilled,
                              static_cast<int>(std::max<size_t>(1, kTextureBytesPerFrame / rowBytes)));
    const SDL_Rect band{0, making_->rowsFilled, image.width, rows};
    SDL_UpdateTexture(making_->handle.get(), &band, image.rgba.data() + making_->rowsFilled * rowBytes,
                      static_cast<int>(rowBytes));
    making_->rowsFilled += rows;
    if (making_->rowsFilled == image.height) finishTextureInTheMaking();
}

// Completes the texture from whatever stage it has reached, so a caller who needs it now need not
// wait. Without a handle it is made whole by addTexture(); with 256 of 600 rows filled, the other
// 344 go up in one piece.
TextureId SdlRenderer::finishTextureInTheMaking() {
    TextureInTheMaking made = std::move(*making_);
    making_.reset();
    DecodedImage& image = made.image;
    if (!made.handle) return addTexture(image.width, image.height, std::move(image.rgba), made.path);
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    if (made.rowsFilled < image.height) {
        const SDL_Rect rest{0, made.rowsFilled, image.width, image.height - made.rowsFilled};
        SDL_UpdateTexture(made.handle.get(), &rest, image.rgba.data() + made.rowsFilled * rowBytes,
                          static_cast<int>(rowBytes));
    }
    return keepTexture(std::move(made.handle), image.width, image.height, std::move(image.rgba), made.path);
}

TextureId SdlRenderer::createTexture(int width, int height, const std::vector<uint8_t>& rgba) {
    // Divides instead of multiplying, so that large sizes cannot overflow. For 100 x 50, 20000
    // bytes give 50 rows and pass; 19996 give 49 and are refused. Surplus bytes are accepted.
    if (width <= 0 || height <= 0 || rgba.size() / 4 / static_cast<size_t>(width) <
                                         static_cast<size_t>(height)) {
        ENGINE_LOG_ERROR(kTag, "bad texture: %d x %d with %zu bytes", width, height, rgba.size());
        return 0;
    }
    return addTexture(width, height, rgba, "");
}

// The pixels come by value: loadTexture() moves them in, while createTexture() has them copied
// from its caller's buffer. An empty path means a texture that cannot be found by path later.
TextureId SdlRenderer::addTexture(int width, int height, std::vector<uint8_t> rgba,
                                  const std::string& path) {
    TexturePtr handle = newTextureHandle(width, height, path);
    if (!handle) return 0;
    SDL_UpdateTexture(handle.get(), nullptr, rgba.data(), width * 4);
    return keepTexture(std::move(handle), width, height, std::move(rgba), path);
}

TexturePtr SdlRenderer::newTextureHandle(int width, int height, const std::string& path) {
    TexturePtr handle(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32,
                                        SDL_TEXTUREACCESS_STATIC, width, height));
    if (!handle) {
        ENGINE_LOG_ERROR(kTag, "cannot create a %d x %d texture%s%s: %s", width, height,
                         path.empty() ? "" : " of ", path.c_str(), SDL_GetError());
    }
    return handle;
}

TextureId SdlRenderer::keepTexture(TexturePtr handle, int width, int height, std::vector<uint8_t> rgba,
                                   const std::string& path) {
    SDL_SetTextureScaleMode(handle.get(), SDL_ScaleModeLinear);
    Texture texture{std::move(handle), width, height, path, {}, nullptr};
    if (!plain_ && software_) {
        // The pixels stay as the source of the copies scaled to the output (SdlDrawing.h).
        texture.rgba = std::move(rgba);
        // The surface points into texture.rgba and owns nothing. Moving the texture into the map
        // keeps the vector's buffer where it is, so the pointer stays good; copying the texture or
        // resizing rgba later would break it.
        texture.pixels.reset(SDL_CreateRGBSurfaceWithFormatFrom(
            texture.rgba.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
    }
    // Ids count up and are not given out again when a texture is destroyed, so an old id in a
    // recorded call does not come to mean another texture.
    const TextureId id = nextTextureId_++;
    textures_.emplace(id, std::move(texture));
    if (!path.empty()) texturesByPath_[path] = id;
    return id;
}

void SdlRenderer::destroyTexture(TextureId texture) {
    auto found = textures_.find(texture);
    if (!ENGINE_ASSERT(found != textures_.end(), "destroyTexture of a texture this renderer does not hold")) return;
    catchUp();   // a deferred call may still draw it
    drawing_->forget(texture);
    // With the path forgotten, a later loadTexture() of the same file makes a new texture instead
    // of returning the dead id.
    if (!found->second.path.empty()) texturesByPath_.erase(found->second.path);
    textures_.erase(found);
}

Size SdlRenderer::getTextureSize(TextureId texture) const {
    auto found = textures_.find(texture);
    if (found == textures_.end()) return {};
    return Size(static_cast<float>(found->second.width), static_cast<float>(found->second.height));
}

void SdlRenderer::drawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                                const std::vector<int>& indices, BlendMode blend) {
    // The call is checked before it is recorded: an unknown texture or no usable indices leaves no
    // trace in the frame. Texture 0 means plain coloured triangles.
    SdlTextureView view;
    if (texture != 0) {
        auto found = textures_.find(texture);
        if (found == textures_.end()) return;   // destroyed or never made: nothing to show
        view = {texture, found->second.handle.get(), found->second.pixels.get(),
                found->second.width, found->second.height};
    }
    const size_t usableIndices = drawableIndexCount(indices, vertices, kTag);
    if (usableIndices == 0) return;
    // The indices are copied only when some at the end must be left out; otherwise used refers to
    // the caller's own list.
    const std::vector<int> wholeTriangles =
        usableIndices == indices.size() ? std::vector<int>{}
                                        : std::vector<int>(indices.begin(), indices.begin() + usableIndices);
    const std::vector<int>& used = usableIndices == indices.size() ? indices : wholeTriangles;

    // Every call of the frame is recorded and waits: the frame is drawn once all of it is known
    // (KeptPicturePlan.h), or before anything reads the pixels.
    if (!plain_) frame_.record(texture, vertices, used, blend);
    if (deferring_) return;
    catchUp();
    // These triangles may lie outside the box noted for the live calls, so the next frame has to
    // put the kept picture back whole.
    overHeldKnown_ = false;   // drawn beside the plan
    drawNow(texture ? &view : nullptr, vertices, used, blend);
}

// Turns world coordinates into pixels and draws, either through drawing_ or, in plain mode, with
// one SDL call. pixelVertices_ is a buffer shared by all calls, and its content is good only until
// the next one.
void SdlRenderer::drawNow(const SdlTextureView* texture, std::span<const Vertex> vertices,
                          std::span<const int> indices, BlendMode blend) const {
    makeRoom(pixelVertices_, vertices.size());
    pixelVertices_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex& pixel = pixelVertices_[i];
        // The world's y grows upwards and the screen's downwards, so y is turned over at the
        // design height. With height 640, scale 2, left 0 and top 20, the point (100, 600) lands
        // at (200, 100).
        pixel.position = {v.position.x * scaleX_ + static_cast<float>(pictureLeft_),
                          (designHeight_ - v.position.y) * scaleY_ + static_cast<float>(pictureTop_)};
        pixel.color = {v.color.r, v.color.g, v.color.b, v.color.a};
        pixel.tex_coord = {v.texCoord.x, v.texCoord.y};
    }
    if (software_) reachPictureEdges(pixelVertices_, indices, texture != nullptr, pictureRight_, pictureBottom_);
    if (!plain_) {
        drawing_->draw(texture, pixelVertices_, indices, blend);
        return;
    }
    SDL_Texture* handle = texture ? texture->handle : nullptr;
    if (!applySdlBlendMode(renderer_.get(), handle, sdlBlendMode(blend))) return;
    if (SDL_RenderGeometry(renderer_.get(), handle, pixelVertices_.data(),
                           static_cast<int>(pixelVertices_.size()), indices.data(),
                           static_cast<int>(indices.size())) != 0) {
        ENGINE_LOG_ERROR(kTag, "drawing failed: %s", SDL_GetError());
    }
}

}  // namespace engine
