// Images are measured from their header before they are decoded: one larger than the game can use
// is refused with a log line, costs nothing, and leaves its sprite or texture empty.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/render/ImageFile.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Sprite.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {

void putBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xFF);
}

uint32_t crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void putChunk(std::string& png, std::string_view type, const std::string& data) {
    putBigEndian(png, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type) + data;
    png += typed;
    putBigEndian(png, crc32(typed));
}

// A well-formed one-bit grey PNG of width x height whose data holds its first row only (a zlib
// stream of one stored block): a few kilobytes that ask a decoder for width x height pixels.
std::string pngBomb(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header += std::string("\x01\x00\x00\x00\x00", 5);   // 1 bit, grey, deflate, no filter, no interlace
    putChunk(png, "IHDR", header);
    const std::string row(1 + (width + 7) / 8, '\0');   // filter byte, then the pixels
    std::string zlib("\x78\x01\x01", 3);   // zlib header; a final stored block
    zlib += static_cast<char>(row.size() & 0xFF);
    zlib += static_cast<char>(row.size() >> 8);
    zlib += static_cast<char>(~row.size() & 0xFF);
    zlib += static_cast<char>(~row.size() >> 8 & 0xFF);
    zlib += row;
    putBigEndian(zlib, 1 + static_cast<uint32_t>(row.size() << 16));   // Adler-32 of zeros
    putChunk(png, "IDAT", zlib);
    putChunk(png, "IEND", "");
    return png;
}

class ImageLimitTest : public engine_test::EngineTest {
protected:
    engine_test::TempDir folder;
};

TEST_F(ImageLimitTest, TheHeaderGivesTheSizeOfAPngOrAJpegAndNothingElse) {
    const std::string jpegStart("\xFF\xD8\xFF\xE0\x00\x04\x00\x00", 8);   // SOI, a short APP0
    const struct {
        const char* what;
        std::string bytes;
        int64_t width, height;   // 0: no size, for `error`
        const char* error;
    } cases[] = {
        {"a PNG", pngBomb(300, 200), 300, 200, ""},
        {"a baseline JPEG after a fill byte", jpegStart + std::string("\xFF\xFF\xC0\x00\x11\x08\x01\x2C\x02\x58", 10),
         600, 300, ""},
        {"a progressive JPEG", jpegStart + std::string("\xFF\xC2\x00\x11\x08\x00\x10\x00\x20", 9), 32, 16, ""},
        {"a JPEG whose scan starts first", jpegStart + std::string("\xFF\xDA\x00\x08", 4), 0, 0,
         "a JPEG without a frame header in its first 262144 bytes"},
        {"a PNG cut after its signature", pngBomb(300, 200).substr(0, 20), 0, 0, "a PNG without its IHDR header"},
        {"a PNG of no pixels", pngBomb(0, 200), 0, 0, "an image of no pixels"},
        {"a GIF", "GIF89a\x10\x00\x10\x00", 0, 0, "not a PNG or JPEG image"},
        {"nothing", "", 0, 0, "not a PNG or JPEG image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const std::optional<engine::ImageHeader> header = engine::readImageHeader(c.bytes, error);
        ASSERT_EQ(header.has_value(), c.width > 0) << error;
        if (header) {
            EXPECT_EQ(header->width, c.width);
            EXPECT_EQ(header->height, c.height);
        } else {
            EXPECT_EQ(error, c.error);
        }
    }
}

TEST_F(ImageLimitTest, AnImageBeyondTheLimitIsRefusedBeforeItIsDecoded) {
    const std::string bomb = folder.write("bomb.png", pngBomb(20000, 20000));
    EXPECT_LT(folder.read("bomb.png").size(), 4096u);
    const std::string refused = "image " + bomb + " is 20000 x 20000 pixels, more than the 16777216 an image "
                                "may have: it is not decoded";
    EXPECT_FALSE(engine::decodeImageFile(bomb));
    EXPECT_TRUE(traceHas("log ImageFile " + refused));
    EXPECT_FALSE(engine::readImageFileSize(bomb));

    engine::Sprite* sprite = engine::Sprite::create(bomb);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize().width, 0);

    // As a texture (a sheet, a particle image, a font page): none, said once however often asked.
    const auto renderer = engine::SdlRenderer::createOffscreen(64, 64);
    trace.clear();
    EXPECT_EQ(renderer->loadTexture(bomb), 0);
    EXPECT_EQ(renderer->loadTexture(bomb), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "log ImageFile " + refused), 1);

    // A JPEG's header with an SVG further in (found by the image fuzzer): decoded as what its
    // header says, never as the 5000 x 5000 SVG, whose size nothing checked.
    const std::string jpegStart("\xFF\xD8\xFF\xFF\xFF\xFF\x01\xFF\xC2\xFF\xFF\xFF\x01\xFF\x01\xFF"
                                "\xFF\x01\xFF\x01\xFF\xFF\x01\xFF\x01\xFF\xFF\xFF\xFF\xFF\xD8\xFF"
                                "\xC2\xC2\xFF\xFF\xFF\x60\xFF\x83\xFF\x01\x3C",
                                43);
    const std::string disguised =
        folder.write("disguised.png", jpegStart + "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"5000\" "
                                                  "height=\"5000\"><rect width=\"5000\" height=\"5000\"/></svg>");
    std::string error;
    ASSERT_TRUE(engine::readImageHeader(folder.read("disguised.png"), error)) << error;
    const std::optional<engine::DecodedImage> decoded = engine::decodeImageFile(disguised);
    EXPECT_FALSE(decoded) << decoded->width << " x " << decoded->height;

    // A real JPEG still decodes, at the size its header gives.
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(small);
    const std::string jpeg = folder.file("small.jpg");
    ASSERT_EQ(IMG_SaveJPG(small, jpeg.c_str(), 90), 0);
    SDL_FreeSurface(small);
    const std::optional<engine::DecodedImage> photo = engine::decodeImageFile(jpeg);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width, 8);
    EXPECT_EQ(photo->height, 4);

    // The limit itself passes; a row more does not.
    EXPECT_TRUE(engine::readImageFileSize(folder.write("largest.png", pngBomb(4096, 4096))));
    EXPECT_FALSE(engine::readImageFileSize(folder.write("beyond.png", pngBomb(4096, 4097))));
    EXPECT_FALSE(engine::readImageFileSize(folder.write("widest.png", pngBomb(0xFFFFFFFF, 0xFFFFFFFF))));
}

}  // namespace
