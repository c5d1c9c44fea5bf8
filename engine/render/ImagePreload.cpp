#include "engine/render/ImagePreload.h"

#include <future>
#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Decoded {
    std::optional<DecodedImage> image;
    std::string error;
};

bool g_enabled = false;

// Only the main thread touches the map; each worker owns its future's result until it is taken.
std::map<std::string, std::future<Decoded>>& underWay() {
    static std::map<std::string, std::future<Decoded>> decodes;
    return decodes;
}

}  // namespace

void setImagePreloading(bool enabled) { g_enabled = enabled; }

bool isImagePreloading() { return g_enabled; }

void preloadImageFile(const std::string& fullPath) {
    if (!g_enabled || fullPath.empty() || underWay().count(fullPath)) return;
    underWay().emplace(fullPath, std::async(std::launch::async, [fullPath] {
                           Decoded decoded;
                           decoded.image = decodeImageFileQuietly(fullPath, decoded.error);
                           return decoded;
                       }));
}

bool takePreloadedImage(const std::string& fullPath, std::optional<DecodedImage>& image) {
    auto found = underWay().find(fullPath);
    if (found == underWay().end()) return false;
    Decoded decoded = found->second.get();
    underWay().erase(found);
    if (!decoded.image) ENGINE_LOG_ERROR("ImageFile", "%s", decoded.error.c_str());
    image = std::move(decoded.image);
    return true;
}

void dropPreloadedImages() { underWay().clear(); }   // a future from std::async waits as it goes

}  // namespace engine
