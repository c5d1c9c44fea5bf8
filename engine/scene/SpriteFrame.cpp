/*
 * Describes pieces of texture images and keeps them by name. Loading a sheet finds its file,
 * parses it and locates the texture beside it before the cache is touched, so a failure in those
 * steps leaves the cache as it was. Frames hold pixel values and a texture path, not a loaded
 * texture. The frame map and the list of loaded sheets must stay in step.
 */
#include "engine/scene/SpriteFrame.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/render/ImagePreload.h"
#include "engine/core/Log.h"
#include "engine/formats/PropertyList.h"
#include "engine/formats/ResourcePath.h"
#include "engine/formats/SpriteSheet.h"
#include "engine/platform/FileUtils.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& textureFile, Rect rectInPixels, bool rotated,
                                 Vec2 offsetInPixels, Size originalSizeInPixels) {
    return createAutoreleased<SpriteFrame>(textureFile, rectInPixels, rotated, offsetInPixels,
                                           originalSizeInPixels);
}

bool SpriteFrame::init(const std::string& textureFile, Rect rectInPixels, bool rotated, Vec2 offsetInPixels,
                       Size originalSizeInPixels) {
    textureFile_ = textureFile;
    rect_ = rectInPixels;
    rotated_ = rotated;
    offset_ = offsetInPixels;
    originalSize_ = originalSizeInPixels;
    return true;
}

Size SpriteFrame::getOriginalSize() const {
    // Read at each call, so the result follows the current factor: 200 pixels at factor 2 are 100
    // points.
    const float scale = Director::getInstance()->getContentScaleFactor();
    return Size(originalSize_.width / scale, originalSize_.height / scale);
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // Compares the name as passed, not the resolved path: another spelling of the same sheet is
    // read again.
    if (isSheetLoaded(plist)) return 0;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    if (fullPath.empty()) {
        ENGINE_LOG_WARN("sprite-sheet", "sheet %s not found", plist.c_str());
        return 0;
    }
    const auto document = loadPropertyList(fullPath);
    if (!document) return 0;
    const auto sheet = parseSpriteSheet(*document, plist);
    if (!sheet) return 0;
    const auto texturePath = pathBesideAsset(fullPath, sheet->textureFileName);
    if (!texturePath) return 0;
    // Its frames are about to be drawn: the image decodes meanwhile.
    preloadImageFile(*texturePath);
    for (const SpriteSheetFrame& entry : sheet->frames) {
        SpriteFrame* frame =
            SpriteFrame::create(*texturePath, entry.rect, entry.rotated, entry.offset, entry.sourceSize);
        // A repeated name takes the newer frame; a sprite already showing the old one keeps it
        // through its own RefPtr.
        frames_.insert_or_assign(entry.name, RefPtr<SpriteFrame>(frame));
    }
    // Reached only on success, so a sheet that failed can be tried again.
    loadedSheets_.push_back(plist);
    return static_cast<int>(sheet->frames.size());
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frames_.insert_or_assign(name, RefPtr<SpriteFrame>(frame));
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const {
    return std::find(loadedSheets_.begin(), loadedSheets_.end(), plist) != loadedSheets_.end();
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    // Left filled, this list would make addSpriteFramesWithFile return 0 and the cleared frames
    // would not come back.
    loadedSheets_.clear();
}

}  // namespace engine
