// Images decoded ahead on worker threads: taken once, only when preloading is on, and a file that
// does not decode says so when it is taken (on the main thread, into the trace).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/render/ImagePreload.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {

class ImagePreloadTest : public engine_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Width and height differ, so a decoder that swapped them would be caught.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(surface);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 255));
        image = (folder.path() / "three.png").string();
        ASSERT_EQ(IMG_SavePNG(surface, image.c_str()), 0);
        SDL_FreeSurface(surface);
        broken = folder.write("broken.png", "not a picture");
    }
    void TearDown() override {
        // Preloading is reached through free functions, not an object of the fixture, so images
        // and the switch would otherwise carry over into the next test.
        engine::dropPreloadedImages();
        engine::setImagePreloading(false);
        EngineTest::TearDown();
    }

    engine_test::TempDir folder;
    std::string image, broken;
};

TEST_F(ImagePreloadTest, APreloadedImageIsTakenOnceAndNothingIsPreloadedWhileOff) {
    std::optional<engine::DecodedImage> taken;
    engine::preloadImageFile(image);
    EXPECT_FALSE(engine::takePreloadedImage(image, taken)) << "preloading is off by default";

    engine::setImagePreloading(true);
    engine::preloadImageFile(image);
    engine::preloadImageFile(image);   // once under way, asked again for nothing
    // Nothing waits between asking and taking, so the take must succeed even if the worker has
    // barely begun.
    ASSERT_TRUE(engine::takePreloadedImage(image, taken));
    // The return value tells that the file had been preloaded, the optional whether it decoded.
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->width, 3);
    EXPECT_EQ(taken->height, 2);
    EXPECT_EQ(taken->rgba, engine::decodeImageFile(image)->rgba);
    EXPECT_FALSE(engine::takePreloadedImage(image, taken)) << "taken already";
}

TEST_F(ImagePreloadTest, AFileThatDoesNotDecodeIsLoggedWhenTaken) {
    engine::setImagePreloading(true);
    engine::preloadImageFile(broken);
    const auto logged = [&] {
        return std::any_of(trace.begin(), trace.end(), [&](const std::string& line) {
            // rfind from position 0 matches only at the start of the line, leaving room for a
            // reason after the path.
            return line.rfind("log ImageFile cannot load image " + broken, 0) == 0;
        });
    };
    EXPECT_FALSE(logged()) << "the worker does not log";
    // Starts out filled, so finding it empty below proves that the call cleared it.
    std::optional<engine::DecodedImage> taken{engine::DecodedImage{}};
    // A failed decode still counts as preloaded: the take returns true, with no image.
    ASSERT_TRUE(engine::takePreloadedImage(broken, taken));
    EXPECT_FALSE(taken);
    EXPECT_TRUE(logged());
}

}  // namespace
