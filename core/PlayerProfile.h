#pragma once
// The player's account-wide numbers, kept outside the save document: coins,
// army experience, ladder score, matches played, tutorial step and the
// rewarded-video unlock counters, each under its own preference key and
// written the moment it changes. Also who the player is in a match. Main
// thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/CharacterEnums.h"
#include "content/ItemEnums.h"
#include "core/ADUnLock.h"
#include "core/Singleton.h"
#include "platform/SerializableDictionary.h"

namespace torvane {

class PlayerProfile : public Singleton<PlayerProfile> {
 public:
  static constexpr std::string_view CoinKey = "Coin";
  static constexpr std::string_view ArmyExpKey = "ArmyExp";
  static constexpr std::string_view LadderScoreKey = "LadderScore";
  static constexpr std::string_view MatchCountKey = "MatchCount";
  static constexpr std::string_view GuideIndexKey = "GuideIndex";
  static constexpr std::string_view ADWeaponKey = "ADWeapon";
  static constexpr std::string_view UnLockLevelKey = "UnLockLevel";
  // Byte separators of the two dictionaries' stored text.
  static constexpr char ADWeaponSeparator = '_';
  static constexpr char UnLockLevelSeparator = '=';

  // Loads every value from the store (a missing key reads 0) and makes the
  // player's own character (id 0) the controlled one. The weapon unlocks come
  // from "ADWeapon", the level unlocks from "UnLockLevel" (each with its own
  // separator). An unreadable value leaves its unlocks empty, says why on
  // stderr and makes Init return false; everything else is still loaded.
  bool Init();

  // Each setter stores its key at once; false when the store refused.
  // Coins never go below 0: a negative value stores 0.
  bool SetCoin(int32_t iValue);
  bool SetArmyExp(int32_t iValue);
  int32_t GetArmyExp() const { return m_iArmyExp; }
  bool AddMatchCount();
  // Held at 0 from below.
  bool SetLadderScore(int32_t iValue);
  bool SetGuideIndex(int32_t iValue);

  // The ladder rank's score threshold over 810: 0, 10/810, 30/810, 90/810,
  // 270/810, 1 or 3.
  float GetLadderTierRatio() const;
  // A new role's AI level: the tier ratio plus a uniform draw in 0..1 of the
  // engine generator, held to 0..1.
  float NewAILevel() const;

  // Keys of the weapon unlocks that are unlocked, in dictionary order.
  std::vector<EItemType> GetADUnlockedWeapons() const;

  // One more rewarded video watched for the entry (counted only while below
  // what is needed), then the dictionary is stored. Entries are never made
  // here: false, and nothing stored, when the entry does not exist.
  bool AddADWeaponCount(EItemType eType);
  bool AddADLevelCount(const std::string& sLevelName);
  // Store the dictionaries as their serialised bytes in decimal text.
  bool SaveADWeaponDict() const;
  bool SaveADLevelDict() const;

  int32_t m_iCoin = 0;
  int32_t m_iArmyExp = 0;
  int32_t m_iLadderScore = 0;
  int32_t m_iMatchCount = 0;
  int32_t m_iGuideIndex = 0;
  SerializableDictionary<EItemType, ADUnLock> m_pADWeaponDict;
  // By the level's display name.
  SerializableDictionary<std::string, ADUnLock> m_pADLevelDict;
  // Id of the character the player controls; every other character is AI.
  int32_t m_iPlayerId = 0;
  // The player's role type (KnightTeamA is shown for None).
  ECharacterType m_ePlayerCharacterType = ECharacterType::None;
  // Item granted with the lobby's trial character.
  EItemType m_eTrialItemType = EItemType::None;

 private:
  friend class Singleton<PlayerProfile>;
  PlayerProfile() = default;
};

}  // namespace torvane
