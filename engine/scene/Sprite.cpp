/*
 * Draws one sprite frame as a textured quad and builds sprites from a frame, a frame name or an
 * image file. The factories that take a source meet in initWithSpriteFrame, where setSpriteFrame
 * stores the frame and takes the node's content size from it. The quad is built anew from the
 * current frame at each draw, so swapping the frame needs no other step.
 */
#include "engine/scene/Sprite.h"

#include "engine/core/DrawnChange.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteQuad.h"

namespace engine {

namespace {

constexpr const char* kTag = "Sprite";

// A whole image becomes a frame of its own size; its size is read from the file so that layout
// works without a renderer.
SpriteFrame* frameForImage(const std::string& imageFile) {
    // A file that is not found, or whose size cannot be read, gives null here, and create then
    // returns an empty sprite, not null.
    const std::string path = FileUtils::getInstance()->fullPathForFilename(imageFile);
    if (path.empty()) return nullptr;
    const std::optional<Size> size = readImageFileSize(path);
    if (!size) return nullptr;
    return SpriteFrame::create(path, Rect(Vec2(), *size), false, Vec2(), *size);
}

}  // namespace

Sprite::~Sprite() = default;

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) ENGINE_LOG_WARN(kTag, "no sprite frame named %s", frameName.c_str());
    return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    return autoreleaseIfInitialised(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::create(const std::string& imageFile) {
    return createWithSpriteFrame(frameForImage(imageFile));
}

bool Sprite::init() { return initWithSpriteFrame(nullptr); }

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    DrawnChange::mark();
    setContentSize(frame ? frame->getOriginalSize() : Size());
}

void Sprite::draw(Renderer& renderer, const DrawContext& context) {
    if (!frame_) return;
    // When no quad can be made the sprite is skipped for this draw only; the next draw tries
    // again.
    if (const auto quad = makeSpriteQuad(renderer, *frame_)) quad->draw(renderer, context, Color4B{});
}

}  // namespace engine
