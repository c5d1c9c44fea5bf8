// The SDL backend on its off-screen surface: where world points land in pixels, how colours,
// textures and blend modes combine, the texture cache, and what bad input does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SdlRenderer.h"

namespace {

using engine::BlendMode;
using engine::Color4B;
using engine::Vec2;
using engine::Vertex;

constexpr Color4B kBackground{246, 241, 232, 255};
const std::vector<int> kQuad = {0, 1, 2, 0, 2, 3};

// A rectangle in world points, corners counter-clockwise from the bottom-left; texture v runs down.
std::vector<Vertex> rectangle(float x, float y, float w, float h, Color4B color) {
    return {{{x, y}, color, {0, 1}},
            {{x + w, y}, color, {1, 1}},
            {{x + w, y + h}, color, {1, 0}},
            {{x, y + h}, color, {0, 0}}};
}

// 8 x 8 pixels in four flat quarters: red top-left, green top-right, blue bottom-left, white
// half-transparent bottom-right.
std::vector<uint8_t> quartersImage() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool right = x >= 4, bottom = y >= 4;
            const Color4B c = !bottom ? (right ? Color4B{0, 255, 0, 255} : Color4B{255, 0, 0, 255})
                                      : (right ? Color4B{255, 255, 255, 128} : Color4B{0, 0, 255, 255});
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return rgba;
}

testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 3) {
    auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return testing::AssertionFailure()
               << "(" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
               << ") is not near (" << int(expected.r) << "," << int(expected.g) << ","
               << int(expected.b) << ")";
    }
    return testing::AssertionSuccess();
}

class SdlRendererTest : public testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStandardError(false);
        // 100 x 200 pixels showing a 50 x 100 point world at 2 pixels a point.
        renderer = engine::SdlRenderer::createOffscreen(100, 200);
        ASSERT_TRUE(renderer);
        renderer->setWorldToPixels(2, 2, 100);
        renderer->setClearColor(kBackground);
        renderer->clear();
    }
    void TearDown() override { engine::setLogToStandardError(true); }

    std::filesystem::path temporaryFile(const std::string& name) const {
        return std::filesystem::temp_directory_path() /
               ("strokelander-render-" + std::to_string(::getpid()) + "-" + name);
    }

    std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_F(SdlRendererTest, WorldPointsMapToPixelsWithYUp) {
    // World (10,10)-(20,20) is pixels x 20..40 and, counted from the top, y 160..180.
    renderer->drawTriangles(0, rectangle(10, 10, 10, 10, {255, 0, 0, 255}), kQuad, BlendMode::Alpha);
    EXPECT_TRUE(near(renderer->readPixel(30, 170), {255, 0, 0, 255}));
    EXPECT_TRUE(near(renderer->readPixel(21, 179), {255, 0, 0, 255}));
    for (auto [x, y] : {std::pair{30, 150}, {30, 190}, {10, 170}, {50, 170}}) {
        EXPECT_TRUE(near(renderer->readPixel(x, y), kBackground)) << x << "," << y;
    }
    EXPECT_EQ(renderer->getOutputWidth(), 100);
    EXPECT_EQ(renderer->getOutputHeight(), 200);
}

TEST_F(SdlRendererTest, BlendModesCombineWithWhatIsBelow) {
    renderer->setClearColor({0, 0, 0, 255});
    renderer->clear();
    renderer->drawTriangles(0, rectangle(0, 0, 50, 100, {200, 0, 0, 255}), kQuad, BlendMode::Alpha);
    // Half-transparent white over red: half-way between them.
    renderer->drawTriangles(0, rectangle(0, 0, 25, 100, {255, 255, 255, 128}), kQuad,
                            BlendMode::Alpha);
    EXPECT_TRUE(near(renderer->readPixel(20, 100), {228, 128, 128, 255}));
    // Additive green over red: yellow.
    renderer->drawTriangles(0, rectangle(25, 0, 25, 100, {0, 200, 0, 255}), kQuad,
                            BlendMode::Additive);
    EXPECT_TRUE(near(renderer->readPixel(80, 100), {200, 200, 0, 255}));
    // Premultiplied colours are drawn as they come (alpha blending where the backend cannot).
    renderer->drawTriangles(0, rectangle(0, 0, 50, 20, {0, 0, 255, 255}), kQuad,
                            BlendMode::PremultipliedAlpha);
    EXPECT_TRUE(near(renderer->readPixel(50, 190), {0, 0, 255, 255}));
}

TEST_F(SdlRendererTest, TexturesAreSampledRightSideUpAndTintedByVertexColour) {
    const engine::TextureId texture = renderer->createTexture(8, 8, quartersImage());
    ASSERT_NE(texture, 0);
    EXPECT_EQ(renderer->getTextureSize(texture), engine::Size(8, 8));
    renderer->setClearColor({0, 0, 0, 255});
    renderer->clear();
    // The texture over the whole world: 100 x 200 pixels.
    renderer->drawTriangles(texture, rectangle(0, 0, 50, 100, {255, 255, 255, 255}), kQuad,
                            BlendMode::Alpha);
    EXPECT_TRUE(near(renderer->readPixel(20, 40), {255, 0, 0, 255}));
    EXPECT_TRUE(near(renderer->readPixel(80, 40), {0, 255, 0, 255}));
    EXPECT_TRUE(near(renderer->readPixel(20, 160), {0, 0, 255, 255}));
    EXPECT_TRUE(near(renderer->readPixel(80, 160), {128, 128, 128, 255}));

    // A grey vertex colour halves every channel of the image.
    renderer->clear();
    renderer->drawTriangles(texture, rectangle(0, 0, 50, 100, {128, 128, 128, 255}), kQuad,
                            BlendMode::Alpha);
    EXPECT_TRUE(near(renderer->readPixel(80, 40), {0, 128, 0, 255}));
}

TEST_F(SdlRendererTest, ARectangleEndingOnThePicturesEdgeCoversItsLastColumnAndRowAndNoMore) {
    // SDL takes two triangles paired so as one rectangle, and puts it on whole pixels by
    // truncating its near end and its length apart.
    const std::vector<int> pair = {0, 1, 3, 3, 1, 2};
    const struct {
        const char* what;
        int width, height, left, pictureWidth;   // output; the picture's columns (0: all of it)
        float scale, designHeight, x;            // the rectangle from x to the right edge, y from 0
    } cases[] = {
        {"a 16:9 output, the left end at 1045.33", 1280, 720, 0, 0, 1280.0f / 480, 270, 392},
        {"a 4:3 output, the left end at 853.76 and the top at 554.03", 1024, 768, 0, 0, 1024.0f / 480, 360, 400.2f},
        {"a picture between bars, the left end at 257.67", 400, 100, 50, 300, 300.0f / 90, 30, 62.3f},
    };
    std::vector<uint8_t> green;
    for (int i = 0; i < 4; ++i) green.insert(green.end(), {0, 200, 0, 255});
    for (const auto& c : cases) {
        for (const bool textured : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (textured ? ", textured" : ", plain colour"));
            auto output = engine::SdlRenderer::createOffscreen(c.width, c.height);
            ASSERT_TRUE(output);
            const int right = c.pictureWidth ? c.left + c.pictureWidth : c.width;
            output->setPictureArea(c.left, 0, c.pictureWidth, c.pictureWidth ? c.height : 0);
            output->setWorldToPixels(c.scale, c.scale, c.designHeight);
            output->setClearColor(kBackground);
            output->clear();
            const engine::TextureId texture = textured ? output->createTexture(2, 2, green) : 0;
            const float worldRight = static_cast<float>(right - c.left) / c.scale;
            const Color4B tint = textured ? Color4B{255, 255, 255, 255} : Color4B{0, 200, 0, 255};
            output->drawTriangles(texture, rectangle(c.x, 0, worldRight - c.x, 100.3f, tint), pair,
                                  BlendMode::Alpha);
            const int middleX = right - 20, middleY = c.height - 20;
            EXPECT_TRUE(near(output->readPixel(right - 1, middleY), {0, 200, 0, 255}));
            EXPECT_TRUE(near(output->readPixel(middleX, c.height - 1), {0, 200, 0, 255}));
            EXPECT_TRUE(near(output->readPixel(right - 1, c.height - 1), {0, 200, 0, 255}));
            if (right < c.width) {
                EXPECT_TRUE(near(output->readPixel(right, middleY), {0, 0, 0, 255}));
            }
        }
    }
}

TEST_F(SdlRendererTest, ImagesAreCachedByPathAndSurviveAPngRoundTrip) {
    renderer->drawTriangles(0, rectangle(0, 0, 25, 50, {10, 20, 30, 255}), kQuad, BlendMode::Alpha);
    const std::filesystem::path png = temporaryFile("shot.png");
    ASSERT_TRUE(renderer->savePng(png.string()));

    const engine::TextureId loaded = renderer->loadTexture(png.string());
    ASSERT_NE(loaded, 0);
    EXPECT_EQ(renderer->loadTexture(png.string()), loaded);
    EXPECT_EQ(renderer->getTextureSize(loaded), engine::Size(100, 200));

    // Drawn back over the whole output, the image shows what was saved.
    renderer->clear();
    renderer->drawTriangles(loaded, rectangle(0, 0, 50, 100, {255, 255, 255, 255}), kQuad,
                            BlendMode::Alpha);
    EXPECT_TRUE(near(renderer->readPixel(20, 180), {10, 20, 30, 255}));
    EXPECT_TRUE(near(renderer->readPixel(80, 20), kBackground));

    // Once destroyed, the path loads afresh under a new id.
    renderer->destroyTexture(loaded);
    EXPECT_EQ(renderer->getTextureSize(loaded), engine::Size());
    EXPECT_NE(renderer->loadTexture(png.string()), loaded);
    std::filesystem::remove(png);
}

TEST_F(SdlRendererTest, BadInputDrawsNothingAndLoadsNothing) {
    const std::filesystem::path broken = temporaryFile("broken.png");
    {
        std::FILE* file = std::fopen(broken.c_str(), "w");
        std::fputs("\x89PNG but not really", file);
        std::fclose(file);
    }
    EXPECT_EQ(renderer->loadTexture(broken.string()), 0);
    EXPECT_EQ(renderer->loadTexture("/no/such/image.png"), 0);
    std::filesystem::remove(broken);

    EXPECT_EQ(renderer->createTexture(8, 8, std::vector<uint8_t>(8 * 8 * 4 - 1)), 0);
    EXPECT_EQ(renderer->createTexture(0, 8, {}), 0);
    EXPECT_EQ(renderer->createTexture(-2, -2, std::vector<uint8_t>(16)), 0);

    const auto red = rectangle(0, 0, 50, 100, {255, 0, 0, 255});
    renderer->drawTriangles(0, red, {0, 1, 7}, BlendMode::Alpha);        // past the vertices
    renderer->drawTriangles(0, red, {0, 1, -1}, BlendMode::Alpha);
    renderer->drawTriangles(0, red, {0, 1}, BlendMode::Alpha);           // not a triangle
    renderer->drawTriangles(12345, red, kQuad, BlendMode::Alpha);        // no such texture
    EXPECT_EQ(renderer->readPixels(), [&] {
        std::vector<uint8_t> background;
        for (int i = 0; i < 100 * 200; ++i) {
            background.insert(background.end(), {kBackground.r, kBackground.g, kBackground.b, 255});
        }
        return background;
    }());

    // A trailing partial triangle is dropped; the whole ones are drawn.
    renderer->drawTriangles(0, red, {0, 1, 2, 0, 2, 3, 0}, BlendMode::Alpha);
    EXPECT_TRUE(near(renderer->readPixel(50, 100), {255, 0, 0, 255}));
    EXPECT_EQ(renderer->readPixel(-1, 0), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(renderer->readPixel(100, 0), (Color4B{0, 0, 0, 0}));
    EXPECT_FALSE(renderer->savePng("/no/such/folder/shot.png"));
    EXPECT_FALSE(renderer->savePng("/dev/full"));   // a full disk: every write fails
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));   // and the device stays
    EXPECT_FALSE(engine::SdlRenderer::createOffscreen(0, 10));
}

}  // namespace
