#pragma once
// Reading of JSON assets that are not templates (animator controllers, audio
// clips, materials, shaders) by resource path: "Animator/Soldier" is the file
// <root>/Animator/Soldier.json. Engine-layer internal; each asset kind parses
// the text itself and keeps its own cache.

#include <string>
#include <string_view>

namespace torvane::detail {

// The text of the asset at a resource path. False, with error set to
// "<file>: <what>", for an invalid path or a file that cannot be read.
bool ReadAssetText(std::string_view path, std::string& text, std::string& error);

// The file an asset path names under the current resources root.
std::string AssetFileOf(std::string_view path);

// Key of an asset in a cache: the same path under another root is another asset.
std::string AssetCacheKey(std::string_view path);

}  // namespace torvane::detail
