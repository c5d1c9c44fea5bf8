/*
 * Keeps fonts in two maps that live as long as the program, filling an entry on its first request.
 * The entry is inserted before the font is read, so a failed read leaves its null pointer in
 * place.
 */
#include "engine/scene/FontCache.h"

#include <map>
#include <utility>

#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<const BitmapFont>>& bitmapFonts() {
    static std::map<std::string, std::shared_ptr<const BitmapFont>> fonts;
    return fonts;
}

std::map<std::pair<std::string, int>, std::shared_ptr<const TrueTypeFont>>& trueTypeFonts() {
    static std::map<std::pair<std::string, int>, std::shared_ptr<const TrueTypeFont>> fonts;
    return fonts;
}

}  // namespace

std::shared_ptr<const BitmapFont> cachedBitmapFont(const std::string& fullPath,
                                                   const std::string& fontName) {
    auto [entry, added] = bitmapFonts().try_emplace(fullPath);
    if (added) {
        // The font name counts only here, on the first request; the cache key is the path alone.
        if (auto font = parseBitmapFont(FileUtils::getInstance()->getStringFromFile(fullPath), fontName)) {
            entry->second = std::make_shared<const BitmapFont>(std::move(*font));
        }
    }
    return entry->second;
}

std::shared_ptr<const TrueTypeFont> cachedTrueTypeFont(const std::string& fullPath, int pixelSize) {
    auto [entry, added] = trueTypeFonts().try_emplace({fullPath, pixelSize});
    if (added) entry->second = TrueTypeFont::open(fullPath, pixelSize);
    return entry->second;
}

// Drops only the cache's own references: fonts still held elsewhere stay alive, and the next
// request reads anew.
void forgetCachedFonts() {
    bitmapFonts().clear();
    trueTypeFonts().clear();
}

}  // namespace engine
