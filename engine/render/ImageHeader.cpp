/*
 * Finds an image's width, height and format from its leading bytes, without decoding it. The file
 * reader loads a bounded prefix and passes it to the in-memory reader, which picks the PNG or JPEG
 * parser by signature and rejects a zero side. The file reader then applies the pixel limit and
 * adds the path to the error.
 */
#include "engine/render/ImageHeader.h"

#include <fstream>

namespace engine {

namespace {

// A JPEG's frame header may follow a few metadata segments of up to 64 KiB each.
constexpr size_t kHeaderBytes = 256 << 10;

// The caller must have checked that at + count lies within the bytes, and count may be at most 4.
// The cast keeps a byte of 0x80 or more from being sign-extended: 00 00 06 46 gives 1606.
uint32_t bigEndian(std::string_view bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::optional<ImageHeader> pngHeader(std::string_view bytes, std::string& error) {
    // The signature, then the first chunk, which must be IHDR: length, type, width, height.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") {
        error = "a PNG without its IHDR header";
        return std::nullopt;
    }
    return ImageHeader{bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4), ImageFormat::Png};
}

bool isFrameMarker(unsigned char marker) {
    // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC), which are no frames.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageHeader> jpegHeader(std::string_view bytes, std::string& error) {
    // Past the two signature bytes, FF D8, which the caller has matched.
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) break;
        const unsigned char marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) {   // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {   // markers without a length
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker's two.
        const size_t length = bigEndian(bytes, at + 2, 2);
        if (isFrameMarker(marker)) {
            // Length, precision, height and width take 7 bytes after the marker, so the width ends
            // at at + 9.
            if (length < 7 || at + 9 > bytes.size()) break;
            // A JPEG gives the height before the width.
            return ImageHeader{bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2), ImageFormat::Jpeg};
        }
        if (marker == 0xDA || length < 2) break;   // the scan starts: no frame header before it
        // A segment at 2 with length 16 puts the next marker at 20.
        at += 2 + length;
    }
    error = "a JPEG without a frame header in its first " + std::to_string(kHeaderBytes) + " bytes";
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> readImageHeader(std::string_view bytes, std::string& error) {
    std::optional<ImageHeader> header;
    if (bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) {
        header = pngHeader(bytes, error);
    } else if (bytes.substr(0, 2) == "\xFF\xD8") {
        header = jpegHeader(bytes, error);
    } else {
        error = "not a PNG or JPEG image";
    }
    if (header && (header->width == 0 || header->height == 0)) {
        error = "an image of no pixels";
        header.reset();
    }
    return header;
}

std::optional<ImageHeader> readImageFileHeader(const std::string& fullPath, std::string& error) {
    std::ifstream file(fullPath, std::ios::binary);
    std::string bytes(kHeaderBytes, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer must not leave its zero padding to be parsed as image data.
    bytes.resize(static_cast<size_t>(file.gcount()));
    if (!file.is_open()) {
        error = "cannot read image " + fullPath;
        return std::nullopt;
    }
    std::optional<ImageHeader> header = readImageHeader(bytes, error);
    if (!header) {
        // The right side still reads the parser's reason before the assignment replaces it.
        error = "cannot load image " + fullPath + ": " + error;
    } else if (header->width > kMaxImagePixels || header->height > kMaxImagePixels ||
               header->width * header->height > kMaxImagePixels) {   // each side first: no overflow
        // 4096 x 4096 passes; 4097 x 4096 ends here.
        error = "image " + fullPath + " is " + std::to_string(header->width) + " x " +
                std::to_string(header->height) + " pixels, more than the " + std::to_string(kMaxImagePixels) +
                " an image may have: it is not decoded";
        header.reset();
    }
    return header;
}

}  // namespace engine
