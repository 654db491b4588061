#pragma once
// Resource paths of template objects: character and item models, UI panels,
// projectiles, common objects and the player's physics material.
//
// The resources have a part shared by every product of the code base and a
// part under a folder named by the product ("Torvane/Item/Chainsaw"). A set
// per kind of asset lists the names that live in the shared part; every other
// name is in the product folder. Names are the enumeration names, or the
// value's number when it has no name.
//
// The sets are class-wide and filled when the component is created, so the
// loading scene's AssetPathTool must exist before any path is asked for.

#include <string>
#include <string_view>
#include <unordered_set>

#include "content/CharacterEnums.h"
#include "content/ItemEnums.h"
#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"
#include "ui/UIEnums.h"

namespace torvane {

class AssetPathTool : public SingletonComponent<AssetPathTool> {
  TORVANE_COMPONENT(AssetPathTool)

  // "Character/{name}" or "{product}/Character/{name}".
  std::string GetCharacterTypePath(ECharacterType eType) const;
  // "Item/{name}" or "{product}/Item/{name}". Graded types ("Bow_Red") are
  // never shared.
  std::string GetItemTypePath(EItemType eType) const;
  // "PhysicsMaterial/PlayerFriction" or "{product}/PhysicsMaterial/PlayerFriction".
  std::string GetPhysicsMaterialPath() const;
  // "UI/{name}" or "{product}/UI/{name}".
  static std::string GetUITypePath(EUIType eType);
  // "Projectile/{name}" or "{product}/Projectile/{name}".
  static std::string GetProjectilePath(std::string_view sName);
  // "Common/{name}" or "{product}/Common/{name}".
  static std::string GetCommonPath(std::string_view sName);

  // Empties every set and fills it again; calling it twice gives the same sets.
  static void CalculationCommonHashSet();

  // Names looked up as views without building a string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

  static inline std::unordered_set<ECharacterType> m_pCharacterTypeCommonSet;
  static inline std::unordered_set<EItemType> m_pItemTypeCommonHashSet;
  static inline std::unordered_set<EUIType> m_pUITypeCommonHashSet;
  static inline NameSet m_pProjectileTypeCommonHashSet;
  static inline NameSet m_pPhysicsMaterialCommonHashSet;
  static inline NameSet m_pCommonHashSet;

 protected:
  void Awake() override;

 private:
  static const RegisterComponent<AssetPathTool> s_Registration;
};

}  // namespace torvane
