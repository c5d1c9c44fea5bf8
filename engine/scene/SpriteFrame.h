#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

// A rectangle of a texture image. Rect and offsets are in pixels (top-left origin in the texture);
// the frame's size in design points is its original size divided by the content scale factor.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& textureFile, Rect rectInPixels, bool rotated,
                               Vec2 offsetInPixels, Size originalSizeInPixels);
    bool init(const std::string& textureFile, Rect rectInPixels, bool rotated, Vec2 offsetInPixels,
              Size originalSizeInPixels);

    const std::string& getTextureFile() const { return textureFile_; }   // full path
    Rect getRectInPixels() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffsetInPixels() const { return offset_; }
    Size getOriginalSizeInPixels() const { return originalSize_; }
    Size getOriginalSize() const;   // design points
    // True the first time only: a frame that does not fit its texture is reported once, not at
    // every frame it fails to draw.
    bool firstMisfitReport() const { return !std::exchange(misfitReported_, true); }

private:
    std::string textureFile_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    mutable bool misfitReported_ = false;
};

// Every sprite frame loaded from sheets, by name. Frames stay for the life of the process.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Reads a sheet property list (texture-packer formats 2 and 3) found through the search paths;
    // its texture file is looked up beside it. A broken sheet adds nothing and logs why.
    // Returns the number of frames added.
    int addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;   // nullptr when missing
    bool isSheetLoaded(const std::string& plist) const;
    void removeAll();                                                   // for Director::reset

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::vector<std::string> loadedSheets_;
};

}  // namespace engine
