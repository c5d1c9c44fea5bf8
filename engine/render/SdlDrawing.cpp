#include "engine/render/SdlDrawing.h"

#include <SDL.h>

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "engine/render/SdlBlendMode.h"

namespace engine {

namespace {

constexpr const char* kTag = "SdlRenderer";

// Scaled copies are small (sprites and glyphs at screen size); past this many pixels the lot is
// dropped and made again as needed, so that sizes that come and go do not pile up.
constexpr size_t kMaxScaledPixels = 16u << 20;
constexpr size_t kSeenOnceSlots = 4096;
// A part drawn larger than this (a background, a panel) gets no copy: making one costs its frame
// more than SDL's own stretch (a screen-size part about 1.2 ms), that frame is the second of a
// new screen, often inside a fade, and off-screen the kept picture of the repeated start of a
// frame soon draws such a part for good.
constexpr size_t kLargestScaledCopy = 256u * 256u;

bool sameColour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool opaque(const std::vector<SDL_Vertex>& vertices, std::span<const int> indices,
            BlendMode blend) {
    if (blend == BlendMode::Additive) return false;   // adds to what is below even when opaque
    return std::all_of(indices.begin(), indices.end(),
                       [&](int index) { return vertices[index].color.a == 255; });
}

// The rectangle SDL's software renderer copies (or fills) in place of two triangles.
struct UprightRectangle {
    const SDL_Vertex* at[2][2];   // [right][bottom]
    float minX, maxX, minY, maxY;
};

// Whether SDL takes the two triangles as one rectangle: four corners of one colour on the corners
// of a box, split by a diagonal so that together they cover it, and a texture upright in it (not
// turned, not mirrored).
bool findUprightRectangle(const SDL_Vertex* const triangles[6], bool textured, UprightRectangle& box) {
    // The four distinct corners, and which of them each triangle leaves out.
    const SDL_Vertex* corners[4];
    int cornerCount = 0;
    for (int k = 0; k < 6; ++k) {
        if (std::find(corners, corners + cornerCount, triangles[k]) != corners + cornerCount) continue;
        if (cornerCount == 4) return false;
        corners[cornerCount++] = triangles[k];
    }
    if (cornerCount != 4) return false;
    const SDL_Vertex* left[2];   // the corner missing from the first, then from the second triangle
    for (int t = 0; t < 2; ++t) {
        left[t] = nullptr;
        for (const SDL_Vertex* corner : corners) {
            if (std::find(triangles + 3 * t, triangles + 3 * t + 3, corner) == triangles + 3 * t + 3) {
                if (left[t]) return false;
                left[t] = corner;
            }
        }
        if (!left[t]) return false;
    }
    box.minX = box.maxX = corners[0]->position.x;
    box.minY = box.maxY = corners[0]->position.y;
    for (const SDL_Vertex* corner : corners) {
        if (!sameColour(corner->color, corners[0]->color)) return false;
        box.minX = std::min(box.minX, corner->position.x);
        box.maxX = std::max(box.maxX, corner->position.x);
        box.minY = std::min(box.minY, corner->position.y);
        box.maxY = std::max(box.maxY, corner->position.y);
    }
    if (!(box.maxX > box.minX) || !(box.maxY > box.minY)) return false;
    auto& at = box.at;
    at[0][0] = at[0][1] = at[1][0] = at[1][1] = nullptr;
    for (const SDL_Vertex* corner : corners) {
        const bool right = corner->position.x == box.maxX, bottom = corner->position.y == box.maxY;
        if ((!right && corner->position.x != box.minX) || (!bottom && corner->position.y != box.minY) ||
            at[right][bottom]) {
            return false;
        }
        at[right][bottom] = corner;
    }
    const SDL_FPoint topLeft = at[0][0]->tex_coord, bottomRight = at[1][1]->tex_coord;
    if (textured && (at[1][0]->tex_coord.x != bottomRight.x || at[1][0]->tex_coord.y != topLeft.y ||
                     at[0][1]->tex_coord.x != topLeft.x || at[0][1]->tex_coord.y != bottomRight.y ||
                     !(bottomRight.x > topLeft.x) || !(bottomRight.y > topLeft.y))) {
        return false;
    }
    return (left[0] == at[0][0] && left[1] == at[1][1]) || (left[0] == at[1][1] && left[1] == at[0][0]) ||
           (left[0] == at[1][0] && left[1] == at[0][1]) || (left[0] == at[0][1] && left[1] == at[1][0]);
}

// SDL_RenderGeometry pairs triangles into rectangles as (A, B, C) then (C, B, D).
bool pairsAsRectangle(const int* first) { return first[3] == first[2] && first[4] == first[1]; }

// The rectangle's span on one axis as SDL takes it, low end and length truncated apart, made to
// end at `edge` where its far end covers the middle of the pixel before it. True when moved.
bool reachEdge(float& low, float& high, int edge) {
    const float truncatedLow = static_cast<float>(static_cast<int>(low));
    const float end = truncatedLow + static_cast<float>(static_cast<int>(high - low));
    const float far = static_cast<float>(edge);
    if (!(end < far) || !(high > far - 0.5f)) return false;
    low = truncatedLow;   // where SDL puts it all the same, and whole, so that the length is exact
    high = far;
    return true;
}

}  // namespace

size_t SdlDrawing::ScaledKeyHash::operator()(const ScaledKey& key) const {
    size_t hash = std::hash<int>()(key.texture);
    for (int value : {key.x, key.y, key.w, key.h, key.width, key.height}) {
        hash = hash * 1000003u ^ std::hash<int>()(value);
    }
    return hash;
}

SdlDrawing::SdlDrawing(SDL_Renderer* renderer, bool prescaleRectangles)
    : renderer_(renderer), prescale_(prescaleRectangles), seenOnce_(kSeenOnceSlots) {}

SdlDrawing::~SdlDrawing() { dropScaledCopies(); }

void SdlDrawing::draw(const SdlTextureView* texture, const std::vector<SDL_Vertex>& vertices,
                      std::span<const int> indices, BlendMode blend) {
    SDL_Texture* handle = texture ? texture->handle : nullptr;
    const int mode = !texture && opaque(vertices, indices, blend)
                         ? SDL_BLENDMODE_NONE
                         : static_cast<int>(sdlBlendMode(blend));
    if (!batch_.empty() && (handle != batchTexture_ || mode != batchBlendMode_)) flush();
    batchTexture_ = handle;
    batchBlendMode_ = mode;
    const int offset = static_cast<int>(batch_.size());
    batch_.insert(batch_.end(), vertices.begin(), vertices.end());

    // SDL's software renderer copies a rectangle when two triangles in a row are (A, B, C) and
    // (C, B, D) over an upright rectangle of one colour; it fills every other triangle. Taking the
    // same pairs, and only those, keeps the pixels SDL gives the whole call.
    const bool rectangles = texture && prescale_;
    for (size_t i = 0; i < indices.size(); i += 3) {
        const int* first = &indices[i];
        if (rectangles && i + 6 <= indices.size() && pairsAsRectangle(first)) {
            const SDL_Vertex* corners[6];
            for (int k = 0; k < 6; ++k) corners[k] = &vertices[first[k]];
            if (drawRectangle(*texture, corners, blend)) {
                i += 3;
                continue;
            }
            batchIndices_.insert(batchIndices_.end(), {first[0] + offset, first[1] + offset, first[2] + offset,
                                                       first[3] + offset, first[4] + offset, first[5] + offset});
            i += 3;
            continue;
        }
        batchIndices_.insert(batchIndices_.end(), {first[0] + offset, first[1] + offset, first[2] + offset});
    }
}

void reachPictureEdges(std::vector<SDL_Vertex>& vertices, std::span<const int> indices, bool textured,
                       int right, int bottom) {
    for (size_t i = 0; i + 6 <= indices.size(); i += 3) {
        const int* first = &indices[i];
        if (!pairsAsRectangle(first)) continue;
        i += 3;   // a pair that is no rectangle is not paired again, as in draw()
        const SDL_Vertex* triangles[6];
        bool nearEdge = false;   // most rectangles are not: they cost this look alone
        for (int k = 0; k < 6; ++k) {
            triangles[k] = &vertices[first[k]];
            nearEdge = nearEdge || triangles[k]->position.x > static_cast<float>(right) - 0.5f ||
                       triangles[k]->position.y > static_cast<float>(bottom) - 0.5f;
        }
        if (!nearEdge) continue;
        UprightRectangle box;
        if (!findUprightRectangle(triangles, textured, box)) continue;
        float minX = box.minX, maxX = box.maxX, minY = box.minY, maxY = box.maxY;
        const bool acrossX = reachEdge(minX, maxX, right);
        const bool acrossY = reachEdge(minY, maxY, bottom);
        if (!acrossX && !acrossY) continue;
        for (int r = 0; r < 2; ++r) {
            for (int b = 0; b < 2; ++b) {
                SDL_Vertex& corner = vertices[box.at[r][b] - vertices.data()];
                corner.position = {r ? maxX : minX, b ? maxY : minY};
            }
        }
    }
}

bool SdlDrawing::drawRectangle(const SdlTextureView& texture, const SDL_Vertex* triangles[6],
                               BlendMode blend) {
    UprightRectangle box;
    if (!findUprightRectangle(triangles, true, box)) return false;
    const float minX = box.minX, maxX = box.maxX, minY = box.minY, maxY = box.maxY;
    const SDL_FPoint topLeft = box.at[0][0]->tex_coord, bottomRight = box.at[1][1]->tex_coord;

    // The part of the texture and the place on the target as SDL's software renderer takes them
    // when it copies a rectangle: truncated to whole pixels.
    ScaledKey key{texture.id,
                  static_cast<int>(topLeft.x * static_cast<float>(texture.width)),
                  static_cast<int>(topLeft.y * static_cast<float>(texture.height)),
                  0, 0,
                  static_cast<int>(maxX - minX),
                  static_cast<int>(maxY - minY)};
    key.w = static_cast<int>(bottomRight.x * static_cast<float>(texture.width) - static_cast<float>(key.x));
    key.h = static_cast<int>(bottomRight.y * static_cast<float>(texture.height) - static_cast<float>(key.y));
    if (key.w <= 0 || key.h <= 0 || key.width <= 0 || key.height <= 0) return false;

    SDL_Texture* source = texture.handle;
    SDL_Rect part{key.x, key.y, key.w, key.h};
    const SDL_Rect* sourceRect = &part;
    if (key.w != key.width || key.h != key.height) {
        source = scaledCopy(texture, key);
        if (!source) return false;
        sourceRect = nullptr;
    }
    flushBefore();
    const SDL_Color colour = box.at[0][0]->color;
    SDL_SetTextureColorMod(source, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(source, colour.a);
    applySdlBlendMode(renderer_, source, sdlBlendMode(blend));
    const SDL_Rect target{static_cast<int>(minX), static_cast<int>(minY), key.width, key.height};
    if (SDL_RenderCopy(renderer_, source, sourceRect, &target) != 0) {
        ENGINE_LOG_ERROR(kTag, "drawing failed: %s", SDL_GetError());
    }
    return true;
}

SDL_Texture* SdlDrawing::scaledCopy(const SdlTextureView& texture, const ScaledKey& key) {
    if (auto found = scaled_.find(key); found != scaled_.end()) return found->second.get();
    if (!texture.pixels) return nullptr;
    // The first time SDL stretches it itself, as it always did: a screen's first frame costs
    // no more than before, and a rectangle drawn once (a particle of a size that comes and goes)
    // gets no copy at all.
    const size_t pixels = static_cast<size_t>(key.width) * static_cast<size_t>(key.height);
    if (pixels > kLargestScaledCopy) return nullptr;
    ScaledKey& seen = seenOnce_[ScaledKeyHash()(key) % seenOnce_.size()];
    if (seen != key) {
        seen = key;
        return nullptr;
    }
    seen = {};   // texture 0: no part of any texture
    if (scaledPixels_ + pixels > kMaxScaledPixels) dropScaledCopies();

    // The same linear stretch that SDL's software renderer makes of the part on every copy, made
    // straight into the texture's own pixels.
    TexturePtr copy(SDL_CreateTexture(renderer_, texture.pixels->format->format,
                                      SDL_TEXTUREACCESS_STREAMING, key.width, key.height));
    SDL_Surface* target = nullptr;   // the texture's, until it is unlocked
    SDL_Rect part{key.x, key.y, key.w, key.h};
    if (!copy || SDL_LockTextureToSurface(copy.get(), nullptr, &target) != 0) return nullptr;
    const bool stretched = SDL_SoftStretchLinear(texture.pixels, &part, target, nullptr) == 0;
    SDL_UnlockTexture(copy.get());
    if (!stretched) return nullptr;
    SDL_Texture* made = copy.get();
    scaled_.emplace(key, std::move(copy));
    scaledPixels_ += pixels;
    return made;
}

void SdlDrawing::flushBefore() {
    // The copy lands above what is batched so far; the vertices of the call under way stay, for
    // the triangles after it.
    if (batchIndices_.empty()) return;
    handToSdl();
    batchIndices_.clear();
}

void SdlDrawing::flush() {
    if (!batchIndices_.empty()) handToSdl();
    batch_.clear();
    batchIndices_.clear();
}

void SdlDrawing::handToSdl() {
    const auto mode = static_cast<SDL_BlendMode>(batchBlendMode_);
    if (applySdlBlendMode(renderer_, batchTexture_, mode) &&
        SDL_RenderGeometry(renderer_, batchTexture_, batch_.data(), static_cast<int>(batch_.size()),
                           batchIndices_.data(), static_cast<int>(batchIndices_.size())) != 0) {
        ENGINE_LOG_ERROR(kTag, "drawing failed: %s", SDL_GetError());
    }
}

void SdlDrawing::forget(TextureId texture) {
    flush();
    for (auto entry = scaled_.begin(); entry != scaled_.end();) {
        if (entry->first.texture != texture) {
            ++entry;
            continue;
        }
        scaledPixels_ -= static_cast<size_t>(entry->first.width) * static_cast<size_t>(entry->first.height);
        entry = scaled_.erase(entry);
    }
}

void SdlDrawing::dropScaledCopies() {
    flush();
    scaled_.clear();
    std::fill(seenOnce_.begin(), seenOnce_.end(), ScaledKey{});
    scaledPixels_ = 0;
}

}  // namespace engine
