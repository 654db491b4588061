#pragma once
// The definition record of an item kind (ItemInitial), the per-instance
// values a world item keeps for itself (ItemData), and the hit parameters of
// one attack slot (ComplexParam) with the impulses it applies (ForceParam).
//
// Definitions are built once by the item table at start-up and only read
// afterwards; a world item copies what changes into an ItemData of its own
// and shares, never copies, its definition's ComplexParam dictionary.

#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "content/CharacterEnums.h"
#include "content/CompactFraction.h"
#include "content/ItemEnums.h"
#include "platform/Math.h"
#include "platform/SerializableDictionary.h"

namespace torvane {

class ItemInitial;
class ComplexParam;

// Values a definition gives and a world item keeps as its current values. As
// a definition: health by kind, magazine size, projectile (or throw) speed,
// reload seconds. As a world item: current health, rounds in the magazine,
// projectile speed and the reload time left (the lowest finite float while
// no reload runs). Everything starts at zero.
class ItemData {
 public:
  EItemType m_eItemType = EItemType::None;
  float m_fHealth = 0.0f;
  int32_t m_iMagAmmo = 0;
  float m_fBoltFlySpeed = 0.0f;
  float m_fReloadTime = 0.0f;

  // A world item's reload time: above 0 a reload runs; from ReloadIdleBelow
  // up to 0 it has just ended and the magazine fills on the next frame;
  // below ReloadIdleBelow (NoReload) nothing runs.
  static constexpr float ReloadIdleBelow = -9999.0f;
  static constexpr float NoReload = std::numeric_limits<float>::lowest();
};

// One impulse of an attack, in the attacker's space.
class ForceParam {
 public:
  ForceParam() = default;

  // Appends a new force to the owner's list (made on the first force), so
  // forces keep the order in which they were made. The reference stays valid
  // while the owner lives.
  static ForceParam& AddTo(ComplexParam& owner);

  // Seconds after the previous step at which the impulse applies; used when
  // the force type is None.
  float Delay() const { return m_stDelay.Get(); }
  void SetDelay(float fValue) { m_stDelay.Set(fValue); }

 private:
  Hundredths m_stDelay{-100};

 public:
  Vector3 m_vForceDir{0.0f, 0.0f, 0.0f};
  // Velocity or Acceleration on the first force: that step waits the attack's
  // lose-control time instead of its delay.
  EForceType m_eForceType = EForceType::None;
};

// Hit parameters of one attack slot of an item, or of one skill.
class ComplexParam {
 public:
  // The defaults of a skill's parameters; the skill record holds it.
  ComplexParam() = default;

  // Makes the parameters of one slot of an item and files them in the item's
  // dictionary (made on the first slot). Slots SkillA0..SkillA7 (values 0..7)
  // count as attack directions. A slot the item already has is a fault in the
  // item table: throws std::invalid_argument naming item and slot. The
  // reference stays valid while the item lives.
  static ComplexParam& AddTo(ItemInitial& item, EMagic eSlot);

  // Impulses applied to the attacker during the attack, in order; none until
  // the first ForceParam is added.
  std::optional<std::deque<ForceParam>> m_pForceParamList;

 private:
  Hundredths m_stActiveCharacterControllerTime{400};

 public:
  // Where the hit volume starts.
  ECastBodyPart m_eBodyPart = ECastBodyPart::None;
  // Size of the hit volume; zero means the item's default size.
  Vector3 m_vPhysicalSize{0.0f, 0.0f, 0.0f};

 private:
  Hundredths m_stAttackRate{100};
  Hundredths m_stLoseControlTime{0};
  Hundredths m_stAnimationSpeed{100};
  Hundredths m_stKnockdownRate{100};
  Hundredths m_stStiffRate{100};

 public:
  // How long the attacker's character controller stays on when the attack has forces.
  float ActiveCharacterControllerTime() const { return m_stActiveCharacterControllerTime.Get(); }
  void SetActiveCharacterControllerTime(float fValue) { m_stActiveCharacterControllerTime.Set(fValue); }
  // Damage multiplier of this attack.
  float AttackRate() const { return m_stAttackRate.Get(); }
  void SetAttackRate(float fValue) { m_stAttackRate.Set(fValue); }
  // Seconds without control when the attack starts; 0 for none.
  float LoseControlTime() const { return m_stLoseControlTime.Get(); }
  void SetLoseControlTime(float fValue) { m_stLoseControlTime.Set(fValue); }
  float AnimationSpeed() const { return m_stAnimationSpeed.Get(); }
  void SetAnimationSpeed(float fValue) { m_stAnimationSpeed.Set(fValue); }
  float KnockdownRate() const { return m_stKnockdownRate.Get(); }
  void SetKnockdownRate(float fValue) { m_stKnockdownRate.Set(fValue); }
  float StiffRate() const { return m_stStiffRate.Get(); }
  void SetStiffRate(float fValue) { m_stStiffRate.Set(fValue); }
};

// Definition of one item kind. The shared ItemData fields mean different
// things by kind (see the item table); the compact m_st fields are read and
// written only through the float accessors of the same name.
class ItemInitial : public ItemData {
 public:
  ItemInitial() = default;

  // Display name; graded series wrap the base name in the grade's template.
  std::string m_sName;
  // Durability of a new inventory entry of a melee weapon or staff.
  int32_t m_iEndure = 0;
  // Reserve rounds of m_eConsumeItemType that come with the weapon.
  int32_t m_iTotalAmmo = 0;
  // Damage per hit; for wearables an attack bonus of the wearer.
  float m_fAttack = 0.0f;

 private:
  Hundredths m_stFrequency;
  Thousandths m_stRecoilY;
  Thousandths m_stRecoilZ;

 public:
  // Projectiles per shot.
  uint16_t m_iBulletCount = 0;

 private:
  Hundredths m_stBulletScatter;
  Hundredths m_stFieldOfView;

 public:
  int32_t m_iPrice = 0;
  // Item-detail text; empty for items without one.
  std::string m_sDescription;
  // Bit n for ERootItemType n (bit 0 never set).
  int32_t m_iRootItemType = 0;
  // Bit n for ETrunkItemType n.
  int32_t m_iTrunkItemType = 0;
  // Largest count of one inventory entry.
  int32_t m_iStackLimit = 0;
  // Ammunition the weapon uses; None for none.
  EItemType m_eConsumeItemType = EItemType::None;
  // Count received when picked up in the world.
  uint16_t m_ustPickUpCount = 0;
  EEquipType m_eEquipType = EEquipType::None;
  EGrade m_eGrade = EGrade::None;
  // Type whose template, pool and icon stand for this item; shared by a series.
  EItemType m_eAssetItemType = EItemType::None;
  // Subtracted from the wearer's damage factor of the covered part.
  float m_fArmor = 0.0f;
  // Bandage: health fraction healed up to; painkiller and syringe: seconds between ticks.
  float m_fSecondOrMaxHealRate = 0.0f;
  // Ticks of a painkiller or syringe.
  int32_t m_iHealOrInjuryCout = 0;
  // Effect kind of food.
  EBuffType m_eBuffType = EBuffType::None;
  // Backpack slots a bag adds.
  int32_t m_iSpace = 0;
  // Syringe: health restored at once; head wearable: heal bonus.
  float m_fHealOrLossRate = 0.0f;
  // Jump force added by footwear.
  float m_fJumpForce = 0.0f;
  // Instances a battle pre-creates in its item pool.
  uint8_t m_byPreCreateCount = 0;
  // Hit parameters per attack slot; none when the item has none.
  std::optional<SerializableDictionary<EMagic, ComplexParam>> m_pComplexParamDict;
  // Crafting ingredients, one element per unit; none when it cannot be crafted.
  std::optional<std::vector<EItemType>> m_pFormulaItemTypeList;
  // Chance in percent that crafting fails and the materials are lost.
  uint8_t m_byMakeFailureRate = 0;

 private:
  Hundredths m_stKnockdown;
  Hundredths m_stStiff;

 public:
  // Ingredient category of a material (VegetableSubType .. GemSubType).
  EItemType m_eSubType = EItemType::None;
  // Attack slots SkillA0..SkillA7 that have parameters; kept by ComplexParam::AddTo.
  uint16_t m_stDirectionCount = 0;
  // Kind a role carrying this item may drive.
  ECharacterType m_eDriveCharacterType = ECharacterType::None;
  // EAttackDirection flags the melee charge may use.
  int32_t m_iAllowedAttackDirection = 0;
  // Squared attack range of the AI's in-range tests.
  float m_fSqrRange = 0.0f;
  int32_t m_iStaminaSP = 0;
  int32_t m_iManaSP = 0;
  int32_t m_iIntellectSP = 0;
  int32_t m_iGlamourSP = 0;
  int32_t m_iFortuneSP = 0;
  // Skills attached to the item.
  std::optional<std::vector<EMagic>> m_pMagicList;

 private:
  Hundredths m_stStamina{100};
  Hundredths m_stMana;

 public:
  // Interval between attacks in seconds; drives the item's attack clock.
  float Frequency() const { return m_stFrequency.Get(); }
  void SetFrequency(float fValue) { m_stFrequency.Set(fValue); }
  // Vertical and backward recoil per shot, in thousandths.
  float RecoilY() const { return m_stRecoilY.Get(); }
  void SetRecoilY(float fValue) { m_stRecoilY.Set(fValue); }
  float RecoilZ() const { return m_stRecoilZ.Get(); }
  void SetRecoilZ(float fValue) { m_stRecoilZ.Set(fValue); }
  // Spread of the projectiles of one shot.
  float BulletScatter() const { return m_stBulletScatter.Get(); }
  void SetBulletScatter(float fValue) { m_stBulletScatter.Set(fValue); }
  // Camera field of view in degrees while the item is held.
  float FieldOfView() const { return m_stFieldOfView.Get(); }
  void SetFieldOfView(float fValue) { m_stFieldOfView.Set(fValue); }
  float Knockdown() const { return m_stKnockdown.Get(); }
  void SetKnockdown(float fValue) { m_stKnockdown.Set(fValue); }
  float Stiff() const { return m_stStiff.Get(); }
  void SetStiff(float fValue) { m_stStiff.Set(fValue); }
  // Stamina an attack needs (refused below it); 1.0 unless the table sets it.
  float Stamina() const { return m_stStamina.Get(); }
  void SetStamina(float fValue) { m_stStamina.Set(fValue); }
  // Mana an attack needs; 0 means none.
  float Mana() const { return m_stMana.Get(); }
  void SetMana(float fValue) { m_stMana.Set(fValue); }
};

}  // namespace torvane
