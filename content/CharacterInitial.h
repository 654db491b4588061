#pragma once
// The definition record of a character kind (CharacterInitial), the values a
// living character keeps as its current values (CharacterData), and the rows
// the menus list characters with (PartnerData, DeployArmyData, TavernData).
//
// Definitions are built once by the character table at start-up into
// StaticInfo::m_pCharacterInitialData and shared, read only, by every
// character of the kind; each character owns a CharacterData of its own.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/CharacterEnums.h"
#include "content/CompactFraction.h"
#include "content/ItemEnums.h"
#include "content/ItemWeight.h"
#include "content/ShopItemData.h"
#include "core/RecordPtr.h"
#include "core/StaticInfo.h"

namespace torvane {

// Conversation opener of a kind; defined with the dialogue code.
class ChoiceEntry;

// As a definition: the kind's maxima and attributes. As a character's current
// values: what it has now (health never below 0). Stamina starts at 8.
class CharacterData {
 public:
  CharacterData() = default;

  ECharacterType m_eCharacterType = ECharacterType::None;
  // Top speed in a definition; the current speed of a living character, which
  // rises by the acceleration up to the top speed.
  float m_fSpeed = 0.0f;
  // Backpack slots; 0: the kind carries nothing and gets no default items.
  int32_t m_iBackPackCount = 0;
  // Maximum in a definition, current value in a character (likewise mana and health).
  float m_fStamina = 8.0f;
  float m_fMana = 0.0f;
  float m_fHealth = 0.0f;
  // Added to the damage of every weapon the character uses.
  float m_fAttack = 0.0f;
  // Multiplier of the animation speed.
  float m_fAgility = 0.0f;
  int32_t m_iIntellect = 0;
  int32_t m_iGlamour = 0;
  int32_t m_iFortune = 0;
  // Might one character of the kind adds to its leader's army.
  float m_fMight = 0.0f;
  float m_fJumpForce = 0.0f;

  float GetHealth() const { return m_fHealth; }
  // 0 or below is stored as 0.
  void SetHealth(float fHealth) { m_fHealth = fHealth > 0.0f ? fHealth : 0.0f; }
  float GetAttack() const { return m_fAttack; }
  void SetAttack(float fAttack) { m_fAttack = fAttack; }
};

// A list of item types; none when the kind has no such list.
using ItemTypeList = std::optional<std::vector<EItemType>>;

class CharacterInitial : public CharacterData {
 public:
  CharacterInitial() = default;

  // Candidate lists of the default loadout, drawn in the order Z, Y, X, W, V,
  // U, T, S, R, Q, P, O, K: primary weapons, pistols (their ammunition comes
  // too), melee weapons, throwables (4 at a time), shields (only beside a
  // one-handed melee weapon), medicine, then the further lists.
  ItemTypeList m_pItemZList;
  ItemTypeList m_pItemYList;
  ItemTypeList m_pItemXList;
  ItemTypeList m_pItemWList;
  ItemTypeList m_pItemVList;
  ItemTypeList m_pItemUList;
  ItemTypeList m_pItemTList;
  ItemTypeList m_pItemSList;
  ItemTypeList m_pItemRList;
  ItemTypeList m_pItemQList;
  ItemTypeList m_pItemPList;
  ItemTypeList m_pItemOList;
  ItemTypeList m_pItemKList;
  std::string m_sName;
  std::string m_sDescription;
  // Of the navigation agent and of the current speed.
  float m_fAcceleration = 0.0f;
  // Capsule and agent radius, and the agent's stopping distance.
  float m_fRadius = 0.0f;

 private:
  Hundredths m_stHeight;

 public:
  int32_t m_iExp = 0;
  // Degrees per second.
  float m_fAngleSpeed = 0.0f;
  uint8_t m_byPriority = 0;
  // Rigid-body mass; 0 means 65.
  float m_fMass = 0.0f;
  // Frame colour of the kind's cell in the tavern, hero and partner lists.
  EGrade m_eGrade = EGrade::None;
  // Kind whose template, pool and icon stand for this one.
  ECharacterType m_eAssetCharacterType = ECharacterType::None;
  // Coins: tavern fee per party member, hero price (sells for 30 % of it).
  int32_t m_iPrice = 0;
  // Conversation openers; the first that applies opens when the player talks.
  RecordPtr<std::vector<ChoiceEntry>> m_pTalkList;
  // Goods a dealer of this kind sells.
  std::optional<std::vector<ShopItemData>> m_pShopItemDataList;
  std::optional<std::vector<ItemWeight>> m_pItemWeightList;
  ItemTypeList m_pDropItemTypeList;
  // Items this kind can make at its work table.
  ItemTypeList m_pWorkTableItemTypeList;
  uint16_t m_ustDropCount = 0;

 private:
  Hundredths m_stKnockdownRate{100};
  Hundredths m_stStiffRate{100};

 public:
  std::optional<std::vector<EMagic>> m_pMagicList;

 private:
  Hundredths m_stSuckBlood;

 public:
  float m_fSelfHeal = 0.0f;
  // Army a leader of this kind commands on the large map.
  EArmyType m_eArmyType = EArmyType::None;
  // Special role the match searches for (the food dealer, ...) and the menus show.
  ESpecialCharacter m_eSpecialCharacter = ESpecialCharacter::None;
  // Bit n for ETrunkItemType n: what the kind may use. A hammer deals 1.5
  // times its damage to a kind with the HeavyArmor bit.
  int32_t m_iCanUseTrunkItemType = 0;
  EProfessionType m_eProfessionType = EProfessionType::None;

  // Capsule and agent height (halved while crouching).
  float Height() const { return m_stHeight.Get(); }
  void SetHeight(float fValue) { m_stHeight.Set(fValue); }
  // Multiplier of the chance to be knocked down.
  float KnockdownRate() const { return m_stKnockdownRate.Get(); }
  void SetKnockdownRate(float fValue) { m_stKnockdownRate.Set(fValue); }
  // Multiplier of the chance to stagger when hit.
  float StiffRate() const { return m_stStiffRate.Get(); }
  void SetStiffRate(float fValue) { m_stStiffRate.Set(fValue); }
  // Share of the damage dealt that heals the dealer.
  float SuckBlood() const { return m_stSuckBlood.Get(); }
  void SetSuckBlood(float fValue) { m_stSuckBlood.Set(fValue); }

  // The thirteen candidate lists in their draw order, Z first.
  std::array<const ItemTypeList*, 13> CandidateListsInDrawOrder() const {
    return {&m_pItemZList, &m_pItemYList, &m_pItemXList, &m_pItemWList, &m_pItemVList, &m_pItemUList, &m_pItemTList,
            &m_pItemSList, &m_pItemRList, &m_pItemQList, &m_pItemPList, &m_pItemOList, &m_pItemKList};
  }

  // One uniform draw from a candidate list with the engine's generator: an
  // entry that occurs twice is twice as likely, a None entry draws nothing.
  // None for a missing or empty list (no draw is made then).
  static EItemType DrawCandidate(const ItemTypeList& list);
};

// A row of the partner list: a saved character, or StaticInfo::InvalidId for a
// follower that
// has no saved character of its own.
class PartnerData {
 public:
  PartnerData(int32_t iId, ECharacterType eCharacterType) : m_iId(iId), m_eCharacterType(eCharacterType) {}

  int32_t m_iId = StaticInfo::InvalidId;
  ECharacterType m_eCharacterType = ECharacterType::None;
};

// One character of the troop the army-deployment list shows.
class DeployArmyData {
 public:
  explicit DeployArmyData(ECharacterType eCharacterType) : m_eCharacterType(eCharacterType) {}

  ECharacterType m_eCharacterType = ECharacterType::None;
};

// A kind a tavern row offers. Count and rate are carried but read by nothing.
class TavernData {
 public:
  TavernData() = default;

  ECharacterType m_eCharacterType = ECharacterType::None;
  int32_t m_iCount = 0;
  float m_fRate = 0.0f;
};

}  // namespace torvane
