/*
 * Draws textured, coloured triangles through one OpenGL ES 2 shader program, putting off each
 * frame's work until the whole frame is known. clear() opens a frame, drawTriangles() records its
 * calls, and finishFrame() either finds a full repeat and draws nothing or runs catchUp(). That
 * sorts the calls into held ones, whose picture is kept in a framebuffer's texture, and live ones
 * drawn over a copy of it. Calls and copies alike end in submit(), which sends the shared
 * gpuVertices_ and gpuIndices_ to whichever framebuffer is bound. The context must be current for
 * every GL call here, construction and destruction included.
 */
#include "engine/render/gles/GlesRenderer.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SampleBounds.h"

namespace engine {

namespace {

constexpr const char* kTag = "GlesRenderer";
// Index buffers of GLES 2 hold 16-bit indices. No node of ours comes near; a batch beyond is a
// runaway and is not drawn.
constexpr size_t kMaxVerticesPerDraw = 65535;

// WebGL makes complete every framebuffer whose one attachment is an RGBA texture of unsigned bytes;
// asking would only cost a round trip to the browser's GPU process that waits for every command
// queued before it (about 8 ms in the frame after the first). OpenGL ES promises no such thing.
#ifdef __EMSCRIPTEN__
constexpr bool kAskFramebufferStatus = false;
#else
constexpr bool kAskFramebufferStatus = true;
#endif

// Positions arrive already in clip space, worked out by drawNow() and drawPicture(), so the
// program needs no matrix uniform when the scale or the output size changes.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute vec4 a_texBounds;
varying vec4 v_color;
varying vec2 v_texCoord;
varying vec4 v_texBounds;
void main() {
    v_color = a_color;
    v_texCoord = a_texCoord;
    v_texBounds = a_texBounds;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// Texture coordinates in a sheet of 2048 texels need more than mediump's 10 bits to land on the
// texel SDL reads. The clamp keeps linear filtering from reaching past the frame's edge texels into
// its neighbours on the sheet, which SDL, copying only the frame's rectangle, never reads.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec4 v_color;
varying vec2 v_texCoord;
varying vec4 v_texBounds;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, clamp(v_texCoord, v_texBounds.xy, v_texBounds.zw)) * v_color;
}
)";

// Fixed attribute slots: linkProgram() binds the shader's names to them and submit() points the
// vertex fields at the same numbers, so neither has to query locations.
enum Attribute : GLuint { kPosition = 0, kColor = 1, kTexCoord = 2, kTexBounds = 3 };

// Returns 0 after logging the driver's message when the source does not compile; otherwise the
// caller owns the shader and has to delete it.
GLuint compileShader(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    char log[512] = {0};
    glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
    ENGINE_LOG_ERROR(kTag, "shader does not compile: %s", log);
    glDeleteShader(shader);
    return 0;
}

// Returns 0 when either shader or the link fails, with nothing left allocated.
GLuint linkProgram() {
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertex || !fragment) {
        // One of the two may be 0 here, which glDeleteShader ignores, so the shader that did
        // compile is freed without asking which it was.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute locations take effect only at link time, so these four calls have to come before
    // glLinkProgram.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kColor, "a_color");
    glBindAttribLocation(program, kTexCoord, "a_texCoord");
    glBindAttribLocation(program, kTexBounds, "a_texBounds");
    glLinkProgram(program);
    // The shaders stay attached, so GL only marks them for deletion and frees them along with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return program;
    ENGINE_LOG_ERROR(kTag, "shader program does not link");
    glDeleteProgram(program);
    return 0;
}

// SDL's equations: BLEND keeps the destination's alpha growing towards opaque; ADD leaves it.
void applyBlendMode(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
            // Additive: the source is scaled by its alpha and added, and the destination's alpha
            // is kept. A channel of 0.4 at alpha 0.5 over 0.3 gives 0.4 * 0.5 + 0.3 = 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            return;
        case BlendMode::PremultipliedAlpha:
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            return;
        case BlendMode::Alpha: break;
    }
    // Colour is scaled by the source's alpha, but alpha itself is taken with GL_ONE, or it would
    // be multiplied by itself. Alpha 0.5 over 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// `rgba` nullptr: the pixels are left to be drawn.
GLuint makeTexture(int width, int height, const uint8_t* rgba, GLint filter = GL_LINEAR) {
    // Stays 0 if GL hands out no name, which addTexture() takes as failure. The new texture is
    // left bound; submit() binds its own before every draw.
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    // Images of any size: without mipmaps and with clamping, GLES 2 takes non-powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return handle;
}

}  // namespace

// The program is built first, so a failure returns before the white texture and the buffers exist.
// The GlesRenderer takes over all four GL objects and deletes them in its destructor.
std::unique_ptr<GlesRenderer> GlesRenderer::create() {
    const GLuint program = linkProgram();
    if (!program) return nullptr;
    const uint8_t white[4] = {255, 255, 255, 255};
    const GLuint whiteTexture = makeTexture(1, 1, white);
    GLuint buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    return std::unique_ptr<GlesRenderer>(new GlesRenderer(program, whiteTexture, buffers[0], buffers[1]));
}

GlesRenderer::GlesRenderer(unsigned program, unsigned whiteTexture, unsigned vertexBuffer,
                           unsigned indexBuffer)
    : program_(program), whiteTexture_(whiteTexture), vertexBuffer_(vertexBuffer), indexBuffer_(indexBuffer) {
    // glUniform1i writes to the program in use, so this has to come before it. Sampler 0 matches
    // texture unit 0, the one made active below and used by every later bind.
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
}

GlesRenderer::~GlesRenderer() {
    dropPictures();
    for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture.handle);
    glDeleteTextures(1, &whiteTexture_);
    const GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
    glDeleteProgram(program_);
}

// Sizes below 1 become 1, which keeps the divisions by the output size in drawNow() finite. Kept
// pictures of the old size are not dropped here but in the next catchUp(), which compares sizes.
void GlesRenderer::setOutputSize(int widthInPixels, int heightInPixels) {
    outputWidth_ = widthInPixels > 0 ? widthInPixels : 1;
    outputHeight_ = heightInPixels > 0 ? heightInPixels : 1;
    glViewport(0, 0, outputWidth_, outputHeight_);
    // The host sizes its canvas with this, which empties it.
    repaintNextFrame();
}

// Recorded calls stay in world units and are converted only when drawn, so set this before
// clear(): a change in mid-frame would also move the calls already waiting, while the frame's key
// still held the old scale.
void GlesRenderer::setWorldToPixels(float scaleX, float scaleY, float designHeight) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    designHeight_ = designHeight;
}

// Starts a frame without touching the pixels: the actual clearing waits for catchUp().
void GlesRenderer::clear() {
    catchUp();   // a frame the host did not finish
    // Everything outside the calls that affects the pixels goes into the key, since the same calls
    // under another scale, clear colour or output size give another picture. A new setting of that
    // kind belongs here too.
    const float key[] = {scaleX_, scaleY_, designHeight_, static_cast<float>(clearColor_.r),
                         static_cast<float>(clearColor_.g), static_cast<float>(clearColor_.b),
                         static_cast<float>(clearColor_.a), static_cast<float>(outputWidth_),
                         static_cast<float>(outputHeight_)};
    frame_.startFrame(key);
    deferring_ = true;
}

// Clears whichever framebuffer is bound: the output, or a picture being remade.
void GlesRenderer::clearNow() {
    glClearColor(clearColor_.r / 255.0f, clearColor_.g / 255.0f, clearColor_.b / 255.0f, clearColor_.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// If destroyTexture() already forced the drawing, deferring_ is false: the frame has reached the
// output, so catchUp() does nothing and the result is true.
bool GlesRenderer::finishFrame() {
    if (deferring_ && frame_.repeatsWhole()) {
        deferring_ = false;
        return false;
    }
    catchUp();
    return true;
}

// Draws the waiting calls and ends the deferring, so calls that come later in the same frame are
// drawn at once by drawTriangles().
void GlesRenderer::catchUp() {
    if (!deferring_) return;
    deferring_ = false;
    // The picture of the repeated start is good only while every frame repeats that start.
    if (frame_.usableHeld() == 0) frame_.dropHeld();
    // Pictures are copied texel for pixel, so one made for another output size cannot be used.
    if (heldWidth_ != outputWidth_ || heldHeight_ != outputHeight_) dropPictures();
    KeptPicturePlan::measure(frame_, scaleX_, scaleY_, designHeight_, 0, 0, boxes_);
    // True means that the kept picture has to be made again; otherwise it is copied as it stands.
    if (plan_.plan(frame_, boxes_, kept_.texture != 0)) {
        const std::vector<size_t>& held = plan_.held();
        // With nothing to hold, or no framebuffer to hold it in, the whole frame goes straight to
        // the output: held calls first and live ones after, the same order as through the picture.
        if (held.empty() || !makePicture(kept_)) {
            dropPictures();
            clearNow();
            drawCalls(held, 0, held.size());
            drawCalls(plan_.live(), 0, plan_.live().size());
            return;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, kept_.framebuffer);
        // The callbacks draw into kept_, bound above. They lay down the picture of the repeated
        // start, or clear, then draw ranges of the held calls, and can save the picture so far as
        // the new start_.
        plan_.remakePicture(
            frame_, start_.texture != 0, [&] { drawPicture(start_); }, [&] { clearNow(); },
            [&](size_t from, size_t to) { drawCalls(held, from, to); },
            [&] {
                if (!makePicture(start_)) return false;
                // makePicture() may have changed the binding, so the target is set explicitly. It
                // must not be kept_ while kept_ is sampled, as GL leaves reading a texture that is
                // being drawn into undefined.
                glBindFramebuffer(GL_FRAMEBUFFER, start_.framebuffer);
                drawPicture(kept_);
                glBindFramebuffer(GL_FRAMEBUFFER, kept_.framebuffer);
                return true;
            });
        // Back to the output before kept_ is copied there and the live calls are drawn over it.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    drawPicture(kept_);
    drawCalls(plan_.live(), 0, plan_.live().size());
}

void GlesRenderer::drawCalls(const std::vector<size_t>& calls, size_t from, size_t to) {
    for (size_t k = from; k < to && k < calls.size(); ++k) {
        const DrawCall& call = frame_.call(calls[k]);
        drawNow(call.texture, call.vertices, call.indices, call.blend);
    }
}

// Makes the texture and framebuffer on first use; an existing picture is left as it is, contents
// included. A new one has undefined pixels until something is cleared or copied into it. On
// success the output framebuffer may have been bound, so callers bind their own target afterwards.
bool GlesRenderer::makePicture(Picture& picture) {
    if (picture.texture) return true;
    if (!keepsPictures_) return false;
    // Sampled texel for pixel: nearest, so that the copy gives back the very values drawn.
    picture.texture = makeTexture(outputWidth_, outputHeight_, nullptr, GL_NEAREST);
    glGenFramebuffers(1, &picture.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture.texture, 0);
    const bool complete =
        !kAskFramebufferStatus || glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        // Then every frame is drawn whole, as it always can be.
        ENGINE_LOG_WARN(kTag, "no framebuffer to keep the picture in: frames are drawn whole");
        dropPictures();
        // Stops later frames from trying again.
        keepsPictures_ = false;
        return false;
    }
    heldWidth_ = outputWidth_;
    heldHeight_ = outputHeight_;
    return true;
}

// Both pictures go together because they share heldWidth_ and heldHeight_. frame_ is told as well,
// since the start it counts as held no longer has a picture.
void GlesRenderer::dropPictures() {
    for (Picture* picture : {&kept_, &start_}) {
        if (picture->framebuffer) glDeleteFramebuffers(1, &picture->framebuffer);
        if (picture->texture) glDeleteTextures(1, &picture->texture);
        *picture = Picture{};
    }
    frame_.dropHeld();
}

void GlesRenderer::drawPicture(const Picture& picture) {
    // The whole output, each pixel its texel, the picture's alpha included: no blending.
    gpuVertices_.clear();
    // Corners 0 and 1 become clip -1 and 1 and serve as texture coordinates too. There is no
    // vertical flip: a framebuffer's texture has its first row at the bottom, as clip space does.
    // White vertices and bounds of 0 to 1 leave the texels unchanged.
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}}) {
        gpuVertices_.push_back({2 * x - 1, 2 * y - 1, 255, 255, 255, 255, x, y, 0, 0, 1, 1});
    }
    gpuIndices_.assign({0, 1, 2, 2, 1, 3});
    glDisable(GL_BLEND);
    submit(picture.texture);
    // drawNow() sets only the blend factors and relies on blending being on since the constructor.
    glEnable(GL_BLEND);
}

TextureId GlesRenderer::loadTexture(const std::string& fullPath) {
    if (auto found = texturesByPath_.find(fullPath); found != texturesByPath_.end()) return found->second;
    const std::optional<DecodedImage> image = decodeImageFile(fullPath);
    if (!image) {
        texturesByPath_[fullPath] = 0;   // said once: a label or sprite asks again every frame
        return 0;
    }
    return addTexture(image->width, image->height, image->rgba.data(), fullPath);
}

// Pixels beyond width * height * 4 bytes are ignored; too few are refused. Dividing the byte count
// avoids overflowing that product: for 3 x 2, 24 bytes give 24 / 4 / 3 = 2 rows and pass, while 23
// give 1 and fail.
TextureId GlesRenderer::createTexture(int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() / 4 / static_cast<size_t>(width) < static_cast<size_t>(height)) {
        ENGINE_LOG_ERROR(kTag, "bad texture: %d x %d with %zu bytes", width, height, rgba.size());
        return 0;
    }
    return addTexture(width, height, rgba.data(), "");
}

TextureId GlesRenderer::addTexture(int width, int height, const uint8_t* rgba, const std::string& path) {
    const GLuint handle = makeTexture(width, height, rgba);
    if (!handle) {
        ENGINE_LOG_ERROR(kTag, "cannot make a %d x %d texture", width, height);
        return 0;
    }
    // Ids start at 1 and are not reused, so 0 can mean "no texture" and an old id never reaches a
    // newer texture.
    const TextureId id = nextTextureId_++;
    textures_[id] = Texture{handle, width, height, path};
    if (!path.empty()) texturesByPath_[path] = id;
    return id;
}

void GlesRenderer::destroyTexture(TextureId texture) {
    auto found = textures_.find(texture);
    if (!ENGINE_ASSERT(found != textures_.end(), "destroyTexture of a texture this renderer does not hold")) return;
    // Recorded calls name textures by id and drawNow() skips ids it cannot find, so without this
    // they would vanish from the frame.
    catchUp();   // a deferred call may still draw it
    // Otherwise loadTexture() would go on handing out the dead id; now it decodes the file afresh.
    if (!found->second.path.empty()) texturesByPath_.erase(found->second.path);
    glDeleteTextures(1, &found->second.handle);
    textures_.erase(found);
}

Size GlesRenderer::getTextureSize(TextureId texture) const {
    auto found = textures_.find(texture);
    // Covers id 0 too, which is never in the map.
    if (found == textures_.end()) return {};
    return Size(static_cast<float>(found->second.width), static_cast<float>(found->second.height));
}

void GlesRenderer::drawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                                 const std::vector<int>& indices, BlendMode blend) {
    // Dropped before recording, so such calls take no part in the comparison with the last frame.
    if (texture != 0 && textures_.find(texture) == textures_.end()) return;   // destroyed or never made
    if (drawableIndexCount(indices, vertices, kTag) == 0) return;
    if (vertices.size() > kMaxVerticesPerDraw) {
        ENGINE_LOG_ERROR(kTag, "%zu vertices in one draw, more than GLES 2 indexes: not drawn", vertices.size());
        return;
    }
    // Every call of the frame is recorded and waits: the frame is drawn once all of it is known
    // (KeptPicturePlan.h), or before a texture it draws goes.
    frame_.record(texture, vertices, indices, blend);
    if (deferring_) return;
    drawNow(texture, vertices, indices, blend);
}

void GlesRenderer::drawNow(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices,
                           BlendMode blend) {
    // Texture 0 samples a single white texel, which leaves the vertex colour as it is.
    GLuint handle = whiteTexture_;
    Size textureSize(1, 1);
    if (texture != 0) {
        auto found = textures_.find(texture);
        if (found == textures_.end()) return;
        handle = found->second.handle;
        textureSize = Size(static_cast<float>(found->second.width), static_cast<float>(found->second.height));
    }
    // drawTriangles checked every index as the call came in: only a part triangle is left off.
    const size_t usableIndices = indices.size() - indices.size() % 3;
    // World to pixels to clip space in one factor: with scaleX_ 2 and a width of 800 it is 0.005,
    // so x = 100 (pixel 200) lands at 100 * 0.005 - 1 = -0.5. For y, designHeight_ maps to 1, the
    // top.
    const float toClipX = 2.0f * scaleX_ / static_cast<float>(outputWidth_);
    const float toClipY = 2.0f * scaleY_ / static_cast<float>(outputHeight_);
    sampleBounds(vertices, indices, usableIndices, textureSize, bounds_);
    gpuVertices_.clear();
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        const SampleBounds& b = bounds_[i];
        gpuVertices_.push_back({v.position.x * toClipX - 1.0f, 1.0f - (designHeight_ - v.position.y) * toClipY,
                                v.color.r, v.color.g, v.color.b, v.color.a, v.texCoord.x, v.texCoord.y,
                                b.minU, b.minV, b.maxU, b.maxV});
    }
    // The narrowing to 16 bits loses nothing: drawTriangles() admits at most 65535 vertices, so
    // the highest index is 65534.
    gpuIndices_.assign(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(usableIndices));
    applyBlendMode(blend);
    submit(handle);
}

// Leaves the framebuffer and the blending as the caller set them. Both buffers are filled anew on
// each draw.
void GlesRenderer::submit(unsigned textureHandle) {
    glUseProgram(program_);
    glBindTexture(GL_TEXTURE_2D, textureHandle);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kColor);
    glEnableVertexAttribArray(kTexCoord);
    glEnableVertexAttribArray(kTexBounds);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpuVertices_.size() * sizeof(GpuVertex)),
                 gpuVertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpuIndices_.size() * sizeof(unsigned short)),
                 gpuIndices_.data(), GL_STREAM_DRAW);
    const GLsizei stride = sizeof(GpuVertex);
    // With a buffer bound to GL_ARRAY_BUFFER, these pointers are byte offsets into it, so the
    // binding above has to come first. GL_TRUE for the colour turns bytes 0 to 255 into 0.0 to
    // 1.0.
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GpuVertex, x)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(GpuVertex, r)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GpuVertex, u)));
    glVertexAttribPointer(kTexBounds, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GpuVertex, minU)));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(gpuIndices_.size()), GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace engine
