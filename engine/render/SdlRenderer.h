#pragma once
// The SDL2 backend of Renderer: SDL's 2D renderer draws the triangles, SDL_image loads the images.
// It draws either into a window or, when there is no display, into an off-screen surface through
// SDL's software renderer. Both can be read back and saved as PNG, which is how tests and the
// headless runner take screenshots.
//
// A frame is: clear(), then the scene's triangles, then present() (a no-op off-screen).
//
// Drawing takes SDL's cheapest way to the same pixels (SdlDrawing.h). A frame's calls wait until
// the frame is presented or its pixels are read, and are compared with the last frame's
// (RepeatedFrame.h). A window's frame that repeats the last one whole is neither drawn nor
// presented: the window still shows it. Otherwise the calls that stay are kept as a picture
// (KeptPicturePlan.h: in pixels in memory off-screen and for a software renderer's window surface,
// in a texture for a window drawn by the GPU) that is put back instead of drawing them again, and
// the calls that change are drawn over it. It is put back only where the last frame drew over it
// when the pixels drawn into stay from frame to frame: always in memory, and in a GPU's window
// once its back buffer is seen to keep what was presented (BackBufferCheck.h).
// STROKELANDER_PLAIN_DRAWING=1 in the environment turns all of this off: every call is handed to
// SDL by itself, as the scene gives it, which is what the tour's reference pictures are made with.
#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/BackBufferCheck.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/KeptPicturePlan.h"
#include "engine/render/RepeatedFrame.h"
#include "engine/render/SdlHandles.h"

struct SDL_Vertex;
struct SDL_Window;

namespace engine {

class SdlDrawing;
struct SdlTextureView;

class SdlRenderer : public Renderer {
public:
    // Both return nullptr (and log why) when SDL cannot make the renderer.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);
    static std::unique_ptr<SdlRenderer> createOffscreen(int widthInPixels, int heightInPixels);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // World design points to pixels: (x * scaleX, (designHeight - y) * scaleY), y growing down.
    void setWorldToPixels(float scaleX, float scaleY, float designHeight);
    // Where the picture goes in the output (a window of another shape than the frame): the world
    // is drawn from (left, top) on, clipped to width x height output pixels, and clear() paints the
    // rest of the output as bars. A width of 0 (the default) is the whole output, with no bars.
    void setPictureArea(int left, int top, int width, int height);
    void setClearColor(Color4B color) { clearColor_ = color; }

    void clear();                     // starts a frame
    // False when the frame was not shown: off-screen, or a window's frame that repeats the last.
    bool present();
    // The next frame is drawn and presented whole: what the window showed is gone (uncovered).
    void repaintNextFrame();
    // The frame so far gives the very pixels of the last one (always so when drawing plainly,
    // which compares nothing).
    bool repeatsLastFrame() const { return plain_ || frame_.repeatsWhole(); }
    // A window's frame that was not drawn (nothing drawn changed): an image decoded ahead still
    // gets its share of becoming a texture, as in a frame presented.
    void skipFrame();
    int getOutputWidth() const;       // pixels
    int getOutputHeight() const;

    // What has been drawn since the last clear. Rows top to bottom, 4 bytes (R, G, B, A) a pixel.
    std::vector<uint8_t> readPixels() const;
    Color4B readPixel(int x, int y) const;        // outside the output: transparent black
    bool savePng(const std::string& path) const;  // false (and a log line) on failure

    // --- Renderer --------------------------------------------------------------------------------
    TextureId loadTexture(const std::string& fullPath) override;   // cached by path
    TextureId createTexture(int width, int height, const std::vector<uint8_t>& rgba) override;
    void destroyTexture(TextureId texture) override;
    Size getTextureSize(TextureId texture) const override;
    void drawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices, BlendMode blend) override;

private:
    struct Texture {
        TexturePtr handle;
        int width = 0, height = 0;
        std::string path;               // empty for textures made from pixels
        // On software renderers, the pixels (and a surface over them) kept for scaled copies. The
        // surface is declared after the pixels it points into, so it goes first.
        std::vector<uint8_t> rgba;
        SurfacePtr pixels;
    };

    SdlRenderer(RendererPtr renderer, SurfacePtr offscreenTarget, SDL_Window* window);
    TextureId addTexture(int width, int height, std::vector<uint8_t> rgba, const std::string& path);
    TexturePtr newTextureHandle(int width, int height, const std::string& path);
    TextureId keepTexture(TexturePtr handle, int width, int height, std::vector<uint8_t> rgba,
                          const std::string& path);
    // A frame is presented: an image decoded ahead becomes its texture now rather than in the
    // frame that first draws it, a share a frame: one band of a texture's rows, or making the
    // next texture. Making one costs a few milliseconds for a large sheet (SDL clears its fresh
    // pixels), so it waits for a frame that took little (the result screen's sheets finish
    // decoding during the fade into it, whose frames have no time to spare), or for long enough.
    void makeDecodedTextureShare(double frameMs);
    TextureId finishTextureInTheMaking();
    void drawNow(const SdlTextureView* texture, std::span<const Vertex> vertices,
                 std::span<const int> indices, BlendMode blend) const;
    void drawClear() const;
    void findPictureEdges();          // the output's size may change with every frame
    void catchUp() const;             // draws what the frame has deferred so far
    void drawCalls(const std::vector<size_t>& calls) const;   // the frame's recorded calls
    void drawCalls(const std::vector<size_t>& calls, size_t from, size_t to) const;   // calls[from, to)
    // The frame drawn over the kept picture of the calls that stay (made again when the plan says
    // so): in pixels in memory, or, for a window drawn by the GPU, in a texture.
    void putBackInMemory(SDL_Surface* target) const;
    void restoreHeld(SDL_Surface* target) const;
    void putBackThroughTexture() const;
    bool makeHeldTexture(int width, int height) const;
    bool makeTargetTexture(TexturePtr& texture, int width, int height) const;
    void clipToPicture() const;
    void settle() const;              // everything asked for is in the pixels
    void presentWatchingBackBuffer();
    void readRegion(const KeptPicturePlan::Box& box, std::vector<uint8_t>& pixels) const;
    // The pixels drawn into, where they are in memory; nullptr for a window drawn by the GPU.
    SDL_Surface* targetSurface() const;
    std::array<float, 13> frameKey() const;

    // Members are destroyed in the reverse order of their declaration, and SDL needs this one: the
    // surface a software renderer draws into outlives the renderer, the renderer outlives its
    // textures, and the drawing (its scaled copies, and the batch it hands to SDL as it goes) is
    // declared last so that it goes before the textures it points at.
    SurfacePtr offscreenTarget_;      // nullptr when drawing into a window
    SDL_Window* window_;              // nullptr off-screen; the caller's, which outlives this
    RendererPtr renderer_;
    const bool plain_;                // every fast path off
    const bool software_;
    mutable bool targetTextures_;     // SDL can draw into a texture here
    std::map<TextureId, Texture> textures_;
    std::map<std::string, TextureId> texturesByPath_;
    TextureId nextTextureId_ = 1;
    struct TextureInTheMaking {
        std::string path;
        DecodedImage image;
        TexturePtr handle;   // nullptr until a frame has time to make it
        int rowsFilled = 0;
    };
    std::optional<TextureInTheMaking> making_;   // joins textures_ once filled
    float scaleX_ = 1, scaleY_ = 1, designHeight_ = 0;
    int pictureLeft_ = 0, pictureTop_ = 0, pictureWidth_ = 0, pictureHeight_ = 0;
    int pictureRight_ = 0, pictureBottom_ = 0;   // in the output's pixels
    Color4B clearColor_{0, 0, 0, 255};
    int framesStarted_ = 0;
    // Whether the frame last started was presented (or found to be what the window shows).
    bool presented_ = true;
    std::chrono::steady_clock::time_point frameStart_;
    int framesPuttingOffTexture_ = 0;

    // The frame under way. Reading the pixels back draws what is deferred, hence mutable.
    mutable RepeatedFrame frame_;
    mutable bool deferring_ = false;    // since clear(), the calls wait
    mutable KeptPicturePlan plan_;
    mutable std::vector<KeptPicturePlan::Box> boxes_;
    mutable std::vector<uint8_t> held_; // the target's pixels of plan_'s held calls
    mutable std::vector<uint8_t> startHeld_;   // and of the frame's repeated start (frame_'s held)
    mutable KeptPicturePlan::Box overHeld_;    // where the last frame drew over held_ (or heldTexture_)
    mutable bool overHeldKnown_ = false;
    mutable const SDL_Surface* overHeldTarget_ = nullptr;
    mutable TexturePtr heldTexture_;    // or, for a window drawn by the GPU, textures of them
    mutable TexturePtr startTexture_;
    mutable int heldWidth_ = 0, heldHeight_ = 0;
    mutable std::vector<SDL_Vertex> pixelVertices_;
    // For a window drawn by the GPU: whether its back buffer keeps the frame presented, so that
    // the kept picture need be put back only where the last frame drew over it.
    BackBufferCheck backBuffer_;
    std::vector<uint8_t> watchedBefore_, watchedAfter_;

    std::unique_ptr<SdlDrawing> drawing_;
};

}  // namespace engine
