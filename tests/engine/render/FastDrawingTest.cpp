// The SDL backend's fast paths (opaque geometry unblended, rectangles copied from textures scaled
// once, batches, the kept picture of what a frame repeats) against the plain path, which hands
// every call to SDL as it comes: frame after frame, the two must show the same pixels, off-screen
// and in a software renderer's window (SDL's invisible "offscreen" video driver), where a frame
// that repeats the last is not presented and the window keeps showing it.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SdlRenderer.h"

namespace {

using engine::BlendMode;
using engine::Color4B;
using engine::SdlRenderer;
using engine::TextureId;
using engine::Vertex;

// Corners counter-clockwise from the bottom-left. Sprites and glyphs split their rectangles as
// kSpriteQuad does (which SDL's software renderer copies as a rectangle), the fade as kQuad does.
const std::vector<int> kQuad = {0, 1, 2, 0, 2, 3};
// The diagonal here runs from bottom-right to top-left, where kQuad's runs from bottom-left to
// top-right. The same four corners therefore reach the renderer as two different pairs of
// triangles.
const std::vector<int> kSpriteQuad = {0, 1, 3, 3, 1, 2};

// The bottom corners take v1 and the top ones v0, because world y runs up while texture rows run
// down. The defaults show the whole texture upright; passing u0 = 1 and u1 = 0 mirrors it left to
// right.
std::vector<Vertex> rectangle(float x, float y, float w, float h, Color4B color,
                              float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
    return {{{x, y}, color, {u0, v1}},
            {{x + w, y}, color, {u1, v1}},
            {{x + w, y + h}, color, {u1, v0}},
            {{x, y + h}, color, {u0, v0}}};
}

// A quad turned by `degrees` around its centre.
std::vector<Vertex> turned(float cx, float cy, float half, float degrees, Color4B color) {
    // At 0 degrees s is 0 and c is `half`, which gives the corners in the same order as
    // rectangle(). At 90 degrees the first corner moves from bottom-left to bottom-right, so
    // positive angles turn counter-clockwise.
    const float a = degrees * 3.14159265f / 180;
    const float c = std::cos(a) * half, s = std::sin(a) * half;
    return {{{cx - c + s, cy - s - c}, color, {0, 1}},
            {{cx + c + s, cy + s - c}, color, {1, 1}},
            {{cx + c - s, cy + s + c}, color, {1, 0}},
            {{cx - c - s, cy - s + c}, color, {0, 0}}};
}

// A disc as a fan of triangles, the way line ends are drawn.
void drawDisc(SdlRenderer& r, float cx, float cy, float radius, Color4B color) {
    // Vertex 0 is the centre and vertices 1 to 17 lie on the rim, the last meeting the first to
    // close the disc.
    std::vector<Vertex> vertices{{{cx, cy}, color, {}}};
    std::vector<int> indices;
    for (int step = 0; step <= 16; ++step) {
        const float a = 6.2831853f * static_cast<float>(step) / 16;
        vertices.push_back({{cx + radius * std::cos(a), cy + radius * std::sin(a)}, color, {}});
        // Step 0 has only one rim point, so no triangle yet. Later steps join the centre to the
        // previous rim point and the one just pushed: step 1 gives {0, 1, 2}, step 16 gives {0,
        // 16, 17}.
        if (step > 0) indices.insert(indices.end(), {0, step, step + 1});
    }
    r.drawTriangles(0, vertices, indices, BlendMode::Alpha);
}

// 16 x 16 pixels: a gradient with a soft alpha edge, so that any change of sampling shows.
std::vector<uint8_t> gradientImage() {
    // RGBA bytes, top row first, 1024 in all, matching the 16 x 16 passed to createTexture. No
    // channel wraps: red and green end at 240, blue falls no lower than 135.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            rgba.insert(rgba.end(), {static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16),
                                     static_cast<uint8_t>(255 - x * 8),
                                     static_cast<uint8_t>(x < 2 || y < 2 ? 90 : 255)});
        }
    }
    return rgba;
}

constexpr int kWidth = 120, kHeight = 160;

// A texture id belongs to the renderer that made it, so scenes must draw with the id of the canvas
// they are given.
struct Canvas {
    std::unique_ptr<SdlRenderer> renderer;
    TextureId texture = 0;
};

Canvas withTexture(std::unique_ptr<SdlRenderer> renderer) {
    Canvas canvas{std::move(renderer), 0};
    if (canvas.renderer) canvas.texture = canvas.renderer->createTexture(16, 16, gradientImage());
    return canvas;
}

Canvas makeCanvas(bool plain) {
    if (plain) setenv("STROKELANDER_PLAIN_DRAWING", "1", 1);
    Canvas canvas = withTexture(SdlRenderer::createOffscreen(kWidth, kHeight));
    unsetenv("STROKELANDER_PLAIN_DRAWING");
    return canvas;
}

// A window no one sees, drawn by SDL's software renderer or by OpenGL (Mesa's, on the CPU); the
// renderer goes before the window.
struct WindowCanvas {
    explicit WindowCanvas(const char* renderDriver, bool plain = false) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderDriver);
        // The window's surface in plain memory, not through a GL texture (Mesa, which
        // LeakSanitizer cannot follow once SDL unloads it).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window.reset(SDL_CreateWindow("FastDrawingTest", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN));
        if (plain) setenv("STROKELANDER_PLAIN_DRAWING", "1", 1);
        if (window) canvas = withTexture(SdlRenderer::createForWindow(window.get()));
        unsetenv("STROKELANDER_PLAIN_DRAWING");
    }
    ~WindowCanvas() {
        canvas.renderer.reset();
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);   // the last of a test's windows resets what SDL was told
        if (!SDL_WasInit(SDL_INIT_VIDEO)) SDL_ResetHints();
    }
    engine::WindowPtr window;
    Canvas canvas;
};

// How many pixels differ by more than rounding, and where the first one is.
struct Difference {
    int pixels = 0, first = -1;
};

Difference compare(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected) {
    Difference difference;
    if (actual.size() != expected.size()) return {-1, -1};
    for (size_t i = 0; i < actual.size() && i < expected.size(); i += 4) {
        for (size_t k = 0; k < 3; ++k) {
            if (std::abs(int(actual[i + k]) - int(expected[i + k])) > 1) {
                if (difference.first < 0) difference.first = static_cast<int>(i / 4);
                ++difference.pixels;
                break;
            }
        }
    }
    return difference;
}

// Draws frame `frame` of a scene: everything between one clear and the reading of the pixels.
using Scene = std::function<void(Canvas& canvas, int frame)>;

// The 80 is the world height that maps to the top pixel row. At scale 2 the 60 x 80 points fill
// the 120 x 160 pixels; at 1.5 they cover 90 x 120, and the clear colour shows in the rest.
void start(Canvas& canvas, float scale = 2, Color4B clear = {30, 40, 50, 255}) {
    canvas.renderer->setWorldToPixels(scale, scale, 80);
    canvas.renderer->setClearColor(clear);
    canvas.renderer->clear();
}

struct SceneCase {
    const char* name;
    Scene scene;
    // GoogleTest finds this by argument-dependent lookup; without it a failing case would be
    // printed as raw bytes.
    friend void PrintTo(const SceneCase& scene, std::ostream* out) { *out << scene.name; }
};

const SceneCase kScenes[] = {
    {"a still background and figure under a moving square",
     [](Canvas& c, int frame) {
         start(c);
         SdlRenderer& r = *c.renderer;
         r.drawTriangles(0, rectangle(0, 0, 60, 80, {200, 180, 150, 255}), kQuad, BlendMode::Alpha);
         drawDisc(r, 20, 30, 6, {192, 113, 2, 255});
         r.drawTriangles(0, rectangle(5, 5, 30, 4, {26, 152, 238, 255}), kQuad, BlendMode::Alpha);
         // Moves from x 4 to 20.5 over the six frames, mostly at fractional positions. It is half
         // transparent, so a wrong picture beneath it would show through, and the disc after it
         // stays the same behind a call that changed.
         r.drawTriangles(0, rectangle(4.0f + frame * 3.3f, 40, 12, 12, {0, 0, 0, 128}), kQuad,
                         BlendMode::Alpha);
         drawDisc(r, 40, 60, 5, {255, 255, 255, 255});
     }},
    {"a square moving under calls that stay, some in its way and some over those",
     [](Canvas& c, int frame) {
         start(c);
         SdlRenderer& r = *c.renderer;
         r.drawTriangles(0, rectangle(0, 0, 60, 80, {200, 180, 150, 255}), kQuad, BlendMode::Alpha);
         r.drawTriangles(c.texture, rectangle(2.0f + frame * 7.5f, 38, 14, 14, {255, 255, 255, 200}),
                         kSpriteQuad, BlendMode::Alpha);
         drawDisc(r, 24, 45, 5, {10, 60, 200, 160});   // in the square's way from frame 2 on
         r.drawTriangles(0, rectangle(6, 6, 10, 10, {30, 140, 30, 255}), kQuad, BlendMode::Alpha);
         r.drawTriangles(0, rectangle(26, 42, 16, 6, {250, 250, 250, 120}), kQuad, BlendMode::Alpha);
         r.drawTriangles(c.texture, rectangle(40, 60, 12, 12, {255, 255, 255, 255}), kSpriteQuad,
                         BlendMode::Additive);
     }},
    {"a square sliding past the corner over a picture that stays",
     [](Canvas& c, int frame) {
         start(c);
         SdlRenderer& r = *c.renderer;
         r.drawTriangles(c.texture, rectangle(0, 0, 60, 80, {255, 255, 255, 255}), kSpriteQuad, BlendMode::Alpha);
         r.drawTriangles(0, rectangle(44.0f + frame * 2.0f, -2.0f - frame * 1.0f, 14, 14, {250, 250, 250, 160}),
                         kQuad, BlendMode::Alpha);
     }},
    {"the background changes under a figure that stays",
     [](Canvas& c, int frame) {
         start(c);
         SdlRenderer& r = *c.renderer;
         // Darker in frame 2 only, then back. The disc's alpha of 200 lets the change through, so
         // its own pixels must be blended again although its call is the same.
         const uint8_t shade = frame == 2 ? 90 : 160;
         r.drawTriangles(0, rectangle(0, 0, 60, 80, {shade, shade, shade, 255}), kQuad, BlendMode::Alpha);
         drawDisc(r, 30, 40, 10, {10, 200, 10, 200});
     }},
    {"a call in the middle moves after frames that repeat in full, then calls come and go",
     [](Canvas& c, int frame) {
         start(c);
         SdlRenderer& r = *c.renderer;
         // Frames 0 to 2 are identical, frame 3 moves the second square from x 10 to 35, frame 4
         // stops after two squares, and frame 5 draws all four again.
         const int count = frame == 4 ? 2 : 4;
         for (int k = 0; k < count; ++k) {
             const float x = k == 1 && frame >= 3 ? 35.0f : k * 10.0f;
             r.drawTriangles(0, rectangle(x, k * 15.0f, 12, 12, {uint8_t(60 * k), 100, 200, 255}), kQuad,
                             BlendMode::Alpha);
         }
     }},
    {"textures stretched, shrunk, tinted, turned, mirrored and added",
     [](Canvas& c, int frame) {
         start(c);
         SdlRenderer& r = *c.renderer;
         const TextureId t = c.texture;
         r.drawTriangles(t, rectangle(0, 0, 60, 80, {255, 255, 255, 255}), kSpriteQuad, BlendMode::Alpha);
         // About 11 x 6 pixels for 16 x 16 texels, with edges that fall between pixels.
         r.drawTriangles(t, rectangle(3.3f, 4.7f, 5.5f, 3.1f, {255, 255, 255, 255}), kSpriteQuad,
                         BlendMode::Alpha);
         r.drawTriangles(t, rectangle(10, 50, 17.25f, 11, {255, 120, 40, 180}, 0.25f, 0.125f, 0.75f, 0.8f),
                         kSpriteQuad, BlendMode::Alpha);
         r.drawTriangles(t, rectangle(20, 5, 8, 8, {255, 255, 255, 255}), kQuad, BlendMode::Alpha);
         r.drawTriangles(t, turned(35, 30, 9, 30.0f + frame * 7, {255, 255, 255, 255}), kSpriteQuad,
                         BlendMode::Alpha);
         r.drawTriangles(t, rectangle(40, 55, 12, 12, {255, 255, 255, 255}, 1, 0, 0, 1), kSpriteQuad,
                         BlendMode::Alpha);
         // Both place and width change with the frame, from 8 points wide to 13, so a copy scaled
         // for one frame does not fit the next.
         r.drawTriangles(t, rectangle(2.0f + frame, 20, 8.0f + frame, 8, {255, 255, 255, 255}), kSpriteQuad,
                         BlendMode::Additive);
         // Reaches 4 points past the left edge and 4 above the top, so the copy has to be clipped.
         r.drawTriangles(t, rectangle(-4, 70, 10, 14, {255, 255, 255, 255}), kSpriteQuad,
                         BlendMode::PremultipliedAlpha);
         // Glyphs: many rectangles of one texture in one call.
         std::vector<Vertex> glyphs;
         std::vector<int> indices;
         for (int k = 0; k < 5; ++k) {
             const auto quad = rectangle(5.0f + k * 7.5f, 62, 6.5f, 9, {250, 250, 250, 255}, k / 8.0f, 0,
                                         k / 8.0f + 0.25f, 0.5f);
             glyphs.insert(glyphs.end(), quad.begin(), quad.end());
             // Each glyph adds four vertices, so its indices shift by 4 * k: the third uses 8, 9,
             // 11, 11, 9, 10.
             for (int index : kSpriteQuad) indices.push_back(4 * k + index);
         }
         r.drawTriangles(t, glyphs, indices, BlendMode::Alpha);
     }},
    {"a frame read back halfway and drawn on",
     [](Canvas& c, int frame) {
         start(c);
         SdlRenderer& r = *c.renderer;
         r.drawTriangles(0, rectangle(0, 0, 60, 40, {220, 20, 20, 255}), kQuad, BlendMode::Alpha);
         (void)r.readPixel(10, 10);
         // The read above needs the pixels of the calls so far, and this rectangle must still land
         // on top of them, overlapping the red and reaching past its upper edge.
         r.drawTriangles(0, rectangle(10.0f + frame, 10, 20, 40, {20, 20, 220, 255}), kQuad, BlendMode::Alpha);
     }},
    {"the scale and the clear colour change between frames",
     [](Canvas& c, int frame) {
         // The draw call below is the same in all frames; only the scale (frame 1) and the clear
         // colour (frame 2) differ, so comparing calls alone would miss both changes.
         start(c, frame == 1 ? 1.5f : 2.0f, frame == 2 ? Color4B{90, 0, 0, 255} : Color4B{30, 40, 50, 255});
         SdlRenderer& r = *c.renderer;
         r.drawTriangles(c.texture, rectangle(5, 5, 30, 30, {255, 255, 255, 255}), kSpriteQuad, BlendMode::Alpha);
     }},
    {"a texture made again under the same calls",
     [](Canvas& c, int frame) {
         if (frame == 2) {
             c.renderer->destroyTexture(c.texture);
             std::vector<uint8_t> inverted = gradientImage();
             // Steps by whole pixels, so only red is inverted.
             for (size_t i = 0; i < inverted.size(); i += 4) inverted[i] = 255 - inverted[i];
             c.texture = c.renderer->createTexture(16, 16, inverted);
         }
         start(c);
         c.renderer->drawTriangles(c.texture, rectangle(0, 0, 40, 40, {255, 255, 255, 255}), kSpriteQuad,
                                   BlendMode::Alpha);
     }},
};

void expectSamePixels(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected, int frame) {
    const Difference difference = compare(actual, expected);
    EXPECT_EQ(difference.pixels, 0) << "frame " << frame << (difference.pixels < 0 ? ", sizes differ" : "")
                                    << ", first at pixel (" << difference.first % kWidth << ", "
                                    << difference.first / kWidth << ")";
}

class FastDrawingTest : public testing::TestWithParam<SceneCase> {
protected:
    void SetUp() override { engine::setLogToStandardError(false); }
    void TearDown() override { engine::setLogToStandardError(true); }
};

TEST_P(FastDrawingTest, GivesThePixelsOfThePlainPathFrameAfterFrame) {
    Canvas fast = makeCanvas(false), plain = makeCanvas(true);
    ASSERT_TRUE(fast.renderer && plain.renderer && fast.texture && plain.texture);
    for (int frame = 0; frame < 6; ++frame) {
        GetParam().scene(fast, frame);
        GetParam().scene(plain, frame);
        const std::vector<uint8_t> expected = plain.renderer->readPixels();
        const std::vector<uint8_t> actual = fast.renderer->readPixels();
        expectSamePixels(actual, expected, frame);
    }
}

TEST_P(FastDrawingTest, AWindowShowsThePlainPathsPixelsAndPresentsOnlyFramesThatChange) {
    WindowCanvas window("software");
    Canvas plain = makeCanvas(true);
    Canvas& fast = window.canvas;
    ASSERT_TRUE(fast.renderer && plain.renderer && fast.texture && plain.texture) << SDL_GetError();
    std::vector<uint8_t> before;
    for (int frame = 0; frame < 6; ++frame) {
        GetParam().scene(fast, frame);
        GetParam().scene(plain, frame);
        const bool presented = fast.renderer->present();
        const std::vector<uint8_t> expected = plain.renderer->readPixels();
        const std::vector<uint8_t> actual = fast.renderer->readPixels();
        expectSamePixels(actual, expected, frame);
        EXPECT_EQ(presented, expected != before) << "frame " << frame;
        before = expected;
    }
    // Uncovered, the window is painted again though nothing changed.
    GetParam().scene(fast, 5);
    fast.renderer->repaintNextFrame();
    GetParam().scene(fast, 5);
    EXPECT_TRUE(fast.renderer->present());
}

// A frame drawn and read back (a screenshot) but never presented is not what the window shows: the
// same frame drawn next is presented.
TEST(WindowFrameTest, AFrameReadButNotPresentedIsNotTakenForWhatTheWindowShows) {
    engine::setLogToStandardError(false);
    {
        WindowCanvas window("software");
        Canvas& c = window.canvas;
        ASSERT_TRUE(c.renderer) << SDL_GetError();
        const auto draw = [&c](float x) {
            start(c);
            c.renderer->drawTriangles(0, rectangle(x, 10, 20, 20, {200, 30, 30, 255}), kQuad, BlendMode::Alpha);
        };
        draw(10);
        EXPECT_TRUE(c.renderer->present());
        draw(30);
        (void)c.renderer->readPixels();
        draw(30);
        EXPECT_TRUE(c.renderer->present());
        draw(30);
        EXPECT_FALSE(c.renderer->present());
    }
    engine::setLogToStandardError(true);
}

// Mesa keeps allocations that LeakSanitizer cannot follow once SDL unloads it: the sanitized build
// draws its windows in software only (as the runner's window tests do).
#if !defined(__SANITIZE_ADDRESS__)
// GL's pixels are not the software renderer's: the plain path is a second GL window's.
TEST_P(FastDrawingTest, AWindowDrawnByOpenGlGivesThePlainPathsPixelsFrameAfterFrame) {
    WindowCanvas window("opengl"), plainWindow("opengl", true);
    Canvas& fast = window.canvas;
    Canvas& plain = plainWindow.canvas;
    ASSERT_TRUE(fast.renderer && plain.renderer && fast.texture && plain.texture) << SDL_GetError();
    // Enough frames for the window to find that its back buffer keeps what was presented (an
    // off-screen GL surface's does) and draw only where the frame changes.
    for (int frame = 0; frame < 9; ++frame) {
        GetParam().scene(fast, frame);
        GetParam().scene(plain, frame);
        // Read before the present: once presented, what a GL back buffer holds is undefined.
        const std::vector<uint8_t> actual = fast.renderer->readPixels();
        const std::vector<uint8_t> expected = plain.renderer->readPixels();
        fast.renderer->present();
        plain.renderer->present();
        expectSamePixels(actual, expected, frame);
    }
}
#endif

INSTANTIATE_TEST_SUITE_P(Scenes, FastDrawingTest, testing::ValuesIn(kScenes),
                         [](const testing::TestParamInfo<SceneCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // spaces become underscores and commas vanish. Names must remain
                             // distinct after that.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                                 else if (*c == ' ') name += '_';
                             }
                             return name;
                         });

}  // namespace
