#pragma once
// Renderer on OpenGL ES 2 (WebGL 1 in the browser; the same calls serve an Android GLES context).
// It draws into the current context's default framebuffer, whose size the host gives; pictures
// match the SDL renderer: straight-alpha textures sampled linearly and clamped, vertex colours
// multiplying the texels, and SDL's blend equations for each BlendMode.
//
// A frame is: clear(), then the scene's triangles, then finishFrame(). The host presents (the
// browser does it when the frame callback returns).
//
// As the SDL renderer does (KeptPicturePlan.h), it keeps the picture of the calls that repeat the
// frame before, here in a framebuffer's texture: it is drawn into once, copied each frame, made
// again from the picture of the frame's repeated start when what stays changes (a traced segment
// adds to that one). A frame that repeats the last one whole is not drawn at all: the canvas keeps
// showing it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/KeptPicturePlan.h"
#include "engine/render/RepeatedFrame.h"
#include "engine/render/SampleBounds.h"

namespace engine {

class GlesRenderer : public Renderer {
public:
    // nullptr (and a log line) when the shaders do not build: the context is not usable.
    static std::unique_ptr<GlesRenderer> create();
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    void setOutputSize(int widthInPixels, int heightInPixels);
    // World design points to pixels: (x * scaleX, (designHeight - y) * scaleY), y growing down.
    void setWorldToPixels(float scaleX, float scaleY, float designHeight);
    void setClearColor(Color4B color) { clearColor_ = color; }
    void clear();
    // Draws what the frame has deferred. False when the frame repeats the last one whole: nothing
    // is drawn, and the output still holds that one.
    bool finishFrame();
    // The next frame is drawn whole: what the canvas showed is gone (resized, or the page was
    // hidden and the browser may have let go of it).
    void repaintNextFrame() { frame_.forget(); }

    // --- Renderer --------------------------------------------------------------------------------
    TextureId loadTexture(const std::string& fullPath) override;   // cached by path
    TextureId createTexture(int width, int height, const std::vector<uint8_t>& rgba) override;
    void destroyTexture(TextureId texture) override;
    Size getTextureSize(TextureId texture) const override;
    void drawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices, BlendMode blend) override;

private:
    struct Texture {
        unsigned handle = 0;
        int width = 0, height = 0;
        std::string path;   // empty for textures made from pixels
    };
    struct GpuVertex {
        float x, y;         // clip space
        uint8_t r, g, b, a;
        float u, v;
        float minU, minV, maxU, maxV;   // where u and v may sample (SampleBounds.h)
    };

    GlesRenderer(unsigned program, unsigned whiteTexture, unsigned vertexBuffer, unsigned indexBuffer);
    TextureId addTexture(int width, int height, const uint8_t* rgba, const std::string& path);
    void drawNow(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices,
                 BlendMode blend);
    void submit(unsigned textureHandle);   // gpuVertices_ and gpuIndices_, with the blending set
    void clearNow();
    struct Picture {
        unsigned framebuffer = 0, texture = 0;
    };
    void catchUp();                        // draws what the frame has deferred so far
    void drawCalls(const std::vector<size_t>& calls, size_t from, size_t to);   // calls[from, to)
    bool makePicture(Picture& picture);
    void dropPictures();
    void drawPicture(const Picture& picture);

    unsigned program_;
    unsigned whiteTexture_;     // stands in for "no texture", so that one shader serves both
    unsigned vertexBuffer_;
    unsigned indexBuffer_;
    std::map<TextureId, Texture> textures_;
    std::map<std::string, TextureId> texturesByPath_;
    TextureId nextTextureId_ = 1;
    int outputWidth_ = 1, outputHeight_ = 1;
    float scaleX_ = 1, scaleY_ = 1, designHeight_ = 0;
    Color4B clearColor_{0, 0, 0, 255};
    std::vector<GpuVertex> gpuVertices_;       // kept between draws to spare allocations
    std::vector<unsigned short> gpuIndices_;
    std::vector<SampleBounds> bounds_;

    RepeatedFrame frame_;
    bool deferring_ = false;                   // since clear(), the calls wait
    KeptPicturePlan plan_;
    std::vector<KeptPicturePlan::Box> boxes_;
    bool keepsPictures_ = true;                // false once a framebuffer could not be made
    Picture kept_;                             // plan_'s held calls
    Picture start_;                            // the frame's repeated start (frame_'s held calls)
    int heldWidth_ = 0, heldHeight_ = 0;
};

}  // namespace engine
