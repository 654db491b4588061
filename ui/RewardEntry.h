#pragma once
// One reward of the daily sign-in list or of the loot panel: coins, an item
// or a character, with the definition looked up once when the type is set.

#include <cstdint>

#include "content/CharacterEnums.h"
#include "content/ItemEnums.h"
#include "core/ProfileEnums.h"

namespace torvane {

class ItemInitial;
class CharacterInitial;

class RewardEntry {
 public:
  // An item reward; icon scale 1.
  RewardEntry(EItemType eItemType, int32_t iCount);
  // A character reward; icon scale 1.
  RewardEntry(ECharacterType eCharacterType, int32_t iCount);
  // A coin reward; icon scale 0.4.
  explicit RewardEntry(int32_t iCount);

  EItemType GetItemType() const { return m_eItemType; }
  // Nothing happens for the type already set; otherwise the definition is
  // looked up again (none for None or a type without one).
  void SetItemType(EItemType eType);
  const ItemInitial* GetItemInitial() const { return m_pItemInitial; }

  ECharacterType GetCharacterType() const { return m_eCharacterType; }
  void SetCharacterType(ECharacterType eType);
  const CharacterInitial* GetCharacterInitial() const { return m_pCharacterInitial; }

  // Scale of the icon in its cell; cells apply it when it is not 1.
  float m_fIconScale = 1.0f;
  EBaseType m_eBaseType = EBaseType::None;
  // Items, characters or coins.
  int32_t m_iCount = 0;

 private:
  EItemType m_eItemType = EItemType::None;
  const ItemInitial* m_pItemInitial = nullptr;
  ECharacterType m_eCharacterType = ECharacterType::None;
  const CharacterInitial* m_pCharacterInitial = nullptr;
};

}  // namespace torvane
