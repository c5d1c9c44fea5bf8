// Image files through the engine's image interface: any bytes as a PNG give an image or nothing,
// never one beyond the size limit, and a decoded image has the size its header gave (the limit is
// checked on the header, so a decoder that made another size could pass it).
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "FuzzInput.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file = (fuzz::scratchFolder() / "image.png").string();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::optional<engine::Size> measured = engine::readImageFileSize(file);
    std::string error;
    const std::optional<engine::DecodedImage> image = engine::decodeImageFileQuietly(file, error);
    if (!image) return 0;
    if (!measured || image->width != static_cast<int>(measured->width) ||
        image->height != static_cast<int>(measured->height) ||
        int64_t{image->width} * image->height > engine::kMaxImagePixels ||
        image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4) {
        __builtin_trap();
    }
    return 0;
}
