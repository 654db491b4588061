/*
 * Reads each path from the engine at most once and answers repeats from a map shared by the whole
 * program; Load in the header adds the type check.
 */
#include "core/ResourceCache.h"

#include "platform/Resources.h"
#include "platform/Template.h"

namespace torvane {

const ResourceCache::Asset& ResourceCache::Find(std::string_view path) {
  std::string key(path);
  if (auto it = m_pAssetDict.find(key); it != m_pAssetDict.end()) return it->second;
  Asset asset;
  // Templates are the only resources the engine reads by path.
  if (TemplateHandle handle = Resources::Load(path)) {
    asset.pObject = std::move(handle);
    asset.eType = std::type_index(typeid(Template));
  }
  // Find can return a reference because later inserts into an unordered_map do not move its
  // elements.
  return m_pAssetDict.emplace(std::move(key), std::move(asset)).first->second;
}

void ResourceCache::UnloadUnused() { Resources::UnloadUnusedAssets(); }

}  // namespace torvane
