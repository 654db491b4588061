#pragma once
// Resources loaded by path, kept for the whole run so that list cells and
// panels made again and again do not reload their templates and icons, and
// the icons those cells show by item and character type. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "content/CharacterEnums.h"
#include "content/ItemEnums.h"
#include "core/Singleton.h"
#include "platform/Sprite.h"

namespace torvane {

class ResourceCache : public Singleton<ResourceCache> {
 public:
  // The resource at the path as R (Template, ...), or null when the path
  // names nothing or holds another kind. The path is read from the resources
  // only the first time it is asked for; a miss is remembered as well.
  template <class R>
  static std::shared_ptr<const R> Load(std::string_view path) {
    const Asset& asset = Find(path);
    if (!asset.pObject || asset.eType != std::type_index(typeid(R))) return nullptr;
    return std::static_pointer_cast<const R>(asset.pObject);
  }

  // Asks the engine to release loaded resources that nothing holds any more
  // (what this cache keeps stays).
  static void UnloadUnused();

  // Icons by asset type, filled by the list cells that show them.
  std::unordered_map<EItemType, SpriteHandle> m_pItemSpriteDict;
  std::unordered_map<ECharacterType, SpriteHandle> m_pCharacterSpriteDict;

 private:
  friend class Singleton<ResourceCache>;
  ResourceCache() = default;

  // A loaded resource with its type; null object for a path that names nothing.
  struct Asset {
    std::shared_ptr<const void> pObject;
    std::type_index eType = std::type_index(typeid(void));
  };
  static const Asset& Find(std::string_view path);

  static inline std::unordered_map<std::string, Asset> m_pAssetDict;
};

}  // namespace torvane
