/*
 * Maps resource paths to JSON files under the current root and reads them whole, reporting failure
 * through the return value and an error text.
 */
#include "platform/AssetFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Resources.h"

namespace torvane::detail {

std::string AssetFileOf(std::string_view path) {
  return (std::filesystem::path(Resources::Root()) / (std::string(path) + ".json")).string();
}

std::string AssetCacheKey(std::string_view path) {
  std::string key = Resources::Root();
  // Keeps root and path apart: without it, "/a" with "bc" and "/ab" with "c" would share a key.
  key += '\n';
  key += path;
  return key;
}

bool ReadAssetText(std::string_view path, std::string& text, std::string& error) {
  if (!Resources::IsValidPath(path)) {
    error = "invalid resource path \"" + std::string(path) + "\"";
    return false;
  }
  const std::string file = AssetFileOf(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = file + ": no such resource";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // Tests the input stream, not the buffer, so an empty file succeeds with empty text.
  if (!in || in.bad()) {
    error = file + ": cannot be read";
    return false;
  }
  text = buffer.str();
  return true;
}

}  // namespace torvane::detail
