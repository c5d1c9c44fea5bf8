#pragma once
// Assets name their companion files (a sheet its texture, a font its pages, a particle definition
// its texture) relative to their own folder.
#include <optional>
#include <string>

namespace engine {

// The path of `name` in the folder of `assetPath`. nullopt (and a log line) for an empty name, an
// absolute one or one with ".." parts: an asset may only name files beside or below itself.
std::optional<std::string> pathBesideAsset(const std::string& assetPath, const std::string& name);

}  // namespace engine
