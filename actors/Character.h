#pragma once
// The actor of everything that fights or lives in a battle: the player's
// character, AI mates and enemies, villagers, zombies and animals. A pooled
// unit: the match takes characters from its pools and gives them back when
// they are removed. Role is the humanoid subclass that carries items.
//
// This class grows with its parts; what is here is the character's identity,
// its current values and maxima, the worn-equipment modifiers, its timed
// state and the heal-or-injury ticks.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "actors/ActorEnums.h"
#include "actors/PoolUnitBase.h"
#include "combat/Magic.h"
#include "content/CharacterInitial.h"
#include "core/ActionClock.h"
#include "core/Clock.h"
#include "match/MatchEnums.h"
#include "platform/SerializableDictionary.h"
#include "platform/Sprite.h"
#include "platform/Template.h"

namespace torvane {

class Animator;
class CharacterPersist;
class Item;
class Rigidbody;
class StackItem;
class Town;
class Transform;

class Character : public PoolUnitBase {
  TORVANE_COMPONENT(Character)
  Character();
  ~Character() override;

  // Current health 0 or below (false while the character has no current values).
  bool IsDie() override;
  // The character the player controls.
  bool IsLocalPlayer() const;

  // The definition's health (times the player's difficulty factor for the
  // player's character) plus the worn bonus.
  virtual float MaxHealth();
  virtual float MaxStamina();
  virtual float MaxMana();
  // Caps health at MaxHealth; an AI character of the player's team gets 100
  // more on the easiest difficulties.
  void HealthClamp();
  // One heal-or-injury tick: health changes by m_fHealOrInjury, the clock
  // restarts while ticks remain.
  void OnHealOrInjury();
  // The lose-control clock is running.
  bool LoseControl() const { return m_pLoseControlClock.IsRunning(); }
  // The head point: the position raised by the focus offset (0.65 of it while crouching).
  Vector3 OffsetHeadPos();

  // Stop where the character stands for an attack or an interaction; Role moves.
  virtual void StopForAttack() {}
  virtual void StopForInteractive() {}

  // Experience into the saved record; past the current level's threshold the
  // level rises by one (surplus dropped) with one more talent point, the
  // local player is told, and the level-up effect shows for 4 seconds.
  // Nothing at the top level or without a saved record.
  virtual void LevelUp(int32_t iExperience);

  // Set-up for a take from the pool (the match calls it right after the
  // take): kind and definition, id, place and side; every character but the
  // one the player controls is driven by the AI. The second flag, the
  // starting items and the saved record are for Role; skills, behaviour tree,
  // IK and minimap set-up join here with their systems.
  virtual void Init(int32_t iId, ECharacterType eCharacterType, ETeam eTeam, Vector3 vPosition, Quaternion qRotation,
                    bool bRevive, bool bSecond, const std::vector<std::shared_ptr<StackItem>>* pStackItemList,
                    const std::shared_ptr<CharacterPersist>& pCharacterPersist, bool bClone, bool bSummon);
  // Current values from the definition: speed 0, stamina and mana full, and
  // the definition's attack, agility, intellect, glamour, fortune and jump
  // force added to what worn items gave since the last push. Health and the
  // saved talents are Role's.
  virtual void ResetCurrentData(const CharacterPersist* pCharacterPersist);
  // Back into the pool: worn references and bonuses (the heal bonus stays)
  // and the six added current values are cleared, so a reused character
  // does not carry the last one's.
  void OnPush() override;
  // Rides an animal mount (a vehicle does not count).
  bool RidesAnimal() const;

  // ---- Animator values and triggers that items drive ----------------------
  // The state playing on the animator layer; None when it is none of ours.
  EActionState CurrentState(int32_t iLayer) const;
  // Fires the transition from the layer's state (eKnown, or the animator's
  // when None) to eWanted, when the controller has one; the hook hears of it
  // first. Nothing when the layer is in eWanted already.
  void SynchronizeTriggerToOthers(EActionState eWanted, int32_t iLayer, int32_t iParam, EActionState eKnown);
  // Called just before a trigger is set; Role reacts.
  virtual void BeforeReciveTrigger(EActionState /*eWanted*/, int32_t /*iParam*/) {}
  // Picks the blow (and the held item's complex parameter of that direction);
  // the animator hears of it only when it changes.
  int32_t AttackDirectionAnimator() const { return m_iAttackDirectionAnimator; }
  void SetAttackDirectionAnimator(int32_t iDirection);
  int32_t PressAAnimator() const { return m_iPressAAnimator; }
  void SetPressAAnimator(int32_t iValue);
  // Physics on (solid capsule, dynamic body) or off (trigger, kinematic).
  void CharacterControllerEnable(bool bEnable);

  ETeam m_eTeam = ETeam::None;
  bool m_bIsAi = false;
  bool m_bAnimal = false;
  ECharacterType m_eCharacterType = ECharacterType::None;
  // Definition of the type, read only; set when the character is set up.
  const CharacterInitial* m_pInitialData = nullptr;
  // The character's own current values; made when it is created in a match.
  std::unique_ptr<CharacterData> m_pCurrentData;
  // Saved record of the player's characters and mates, none for others.
  std::shared_ptr<CharacterPersist> m_pCharacterPersist;
  bool m_bIsVisable = false;
  // On the ground (the movement step keeps it).
  bool m_bIsGrounded = false;
  // Made only to warm a pool (its removal drops nothing); a clone of another
  // character; summoned by a skill.
  bool m_bCreateForPool = false;
  bool m_bIsClone = false;
  bool m_bIsSummon = false;
  // Made by a revival (or a roster spawn that may revive).
  bool m_bRevive = false;
  float m_fCameraSqrDistance = std::numeric_limits<float>::max();

  // Where the head looks; zero while it looks at nothing.
  Vector3 m_vLookAtPos;
  // The unit the AI heads for (written by the AI tasks); none when it has none.
  Ref<Unit> m_pAiDestUnit;

  Ref<Item> m_pAcitveItem;
  Ref<Item> m_pPreAcitveItem;
  bool m_bStrafe = false;
  bool m_bAim = false;
  EChargeState m_eChargeState = EChargeState::End;

  // Worn equipment and what it adds.
  Ref<Item> m_pHeadEquip;
  Ref<Item> m_pArmEquip;
  Ref<Item> m_pChestEquip;
  Ref<Item> m_pFootEquip;
  Ref<Item> m_pBagEquip;
  float m_fAdditionalSpeed = 0.0f;
  float m_fAdditionalReloadTime = 0.0f;
  float m_fAdditionalHealth = 0.0f;
  float m_fAdditionalStamina = 0.0f;
  float m_fAdditionalMana = 0.0f;
  float m_fAdditionalHeal = 0.0f;
  // Damage factors by body part: lower means less damage.
  float m_fHeadArmor = 2.5f;
  float m_fLimbArmor = 0.7f;
  float m_fBodyArmor = 1.0f;

  // Attachment of the head (template) and the body's rigid body.
  Ref<Transform> m_pHeadAim;
  Ref<Rigidbody> m_pCharacterController;
  // The model's animator (template).
  Ref<Animator> m_pAnimator;
  // The character's icon in the menus (authored as a sprite path).
  SpriteHandle m_pIconSprite;
  AssetPath m_sIconSpritePath;
  int32_t m_iAttackDirectionAnimator = 0;
  int32_t m_iPressAAnimator = 0;
  // Speed factor of the charge animation that the press value scales.
  float m_fAnimationSpeed = 1.0f;

  // Timed state.
  Clock m_pLoseControlClock{0.0f};
  Clock m_pBeBlockClock{0.0f};
  Clock m_pActiveCharacterControllerClock{0.0f};
  // Runs while a mate's medicine is used on this character.
  Clock m_pInUseSlotUClock{8.0f};
  TemporaryClock m_pTemporaryStaminaClock{0.0f, 0.0f};
  TemporaryClock m_pTemporaryManaClock{0.0f, 0.0f};
  TemporaryClock m_pTemporaryArmorClock{0.0f, 1.0f};
  TemporaryClock m_pTemporaryAttackClock{0.0f, 1.0f};
  TemporaryClock m_pTemporaryAnimationSpeedClock{0.0f, 1.0f};
  TemporaryClock m_pTemporaryGunRecoilSpeedClock{0.0f, 1.0f};
  Clock m_pTemporarySpeedClock{0.0f};
  float m_fTemporarySpeed = 0.0f;
  // Ticks of a healing or injuring effect: count left and amount per tick.
  Clock m_pHealOrInjuryClock{0.0f};
  int32_t m_iHealOrInjuryCout = 0;
  float m_fHealOrInjury = 0.0f;

  // Skills: four slots made once and reused, the skills the character has
  // (kind -> its slot), the next free slot, the slot being cast and its
  // definition. No skills while the silence clock runs.
  std::array<Magic, 4> m_pMagicCacheArray{Magic(EMagic::None, 0), Magic(EMagic::None, 1), Magic(EMagic::None, 2),
                                          Magic(EMagic::None, 3)};
  SerializableDictionary<EMagic, Magic*> m_pCurrentMagicDict;
  int32_t m_iMagicEmptyIndex = 0;
  bool m_bHaveMagic = false;
  Magic* m_pCurrentMagic = nullptr;
  const Magic* m_pInitialMagic = nullptr;
  Clock m_pSilenceClock{0.0f};

  // Large-map combat and siege delays that the strategy tasks test; nothing
  // makes them yet, and a missing clock counts as elapsed.
  std::unique_ptr<ActionClock3<bool, float, Ref<Character>>> m_pCombatActionClock;
  std::unique_ptr<ActionClock4<bool, ETeam, float, Ref<Town>>> m_pSiegeActionClock;

 protected:
  // Outside a battle only the body is made kinematic; in a match the
  // character gets its current values.
  void Awake() override;
  // The per-frame step (replaces the pooled unit's collect-on-time step).
  void Update() override;
  // Leaves the match's registries so that nothing keeps a dead pointer.
  void OnDestroy() override;

 private:
  static const RegisterComponent<Character, PoolUnitBase> s_Registration;
};

}  // namespace torvane
