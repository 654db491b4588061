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
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "actors/ActorEnums.h"
#include "actors/IDrivable.h"
#include "actors/PoolUnitBase.h"
#include "combat/Magic.h"
#include "content/CharacterInitial.h"
#include "content/ItemEnums.h"
#include "core/ActionClock.h"
#include "core/Clock.h"
#include "core/StaticInfo.h"
#include "match/MatchEnums.h"
#include "platform/AudioSource.h"
#include "platform/Rigidbody.h"
#include "platform/SerializableDictionary.h"
#include "platform/Sprite.h"
#include "platform/Template.h"

namespace torvane {

class AimIK;
class Animator;
class BehaviorTree;
class CapsuleCollider;
class CharacterBlip;
class CharacterPersist;
class Cloth;
class EventReceiver;
class ExternalBehavior;
class FullBodyBipedIK;
class GameObject;
class GrounderFBBIK;
class InfoUICharacter;
class Inertia;
class Item;
class Material;
class MuscleCollisionBroadcaster;
class NavMeshAgent;
class PuppetMaster;
class RuntimeAnimatorController;
class RectTransform;
class Role;
class SkinnedMeshRenderer;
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
  // take): kind and definition, starting skills, id, place and side; every
  // character but the one the player controls is driven by the AI through
  // the tree of its kind (a clone through the clone tree); IK quality, the
  // minimap blip, and no one has hit it yet. The second flag, the starting
  // items and the saved record are for Role.
  virtual void Init(int32_t iId, ECharacterType eCharacterType, ETeam eTeam, Vector3 vPosition, Quaternion qRotation,
                    bool bRevive, bool bSecond, const std::vector<std::shared_ptr<StackItem>>* pStackItemList,
                    const std::shared_ptr<CharacterPersist>& pCharacterPersist, bool bClone, bool bSummon);
  // Current values from the definition: speed 0, stamina and mana full, and
  // the definition's attack, agility, intellect, glamour, fortune and jump
  // force added to what worn items gave since the last push; the agent's
  // acceleration. Health and the saved talents are Role's.
  virtual void ResetCurrentData(const CharacterPersist* pCharacterPersist);
  // Back into the pool: components on again, the ragdoll and death pose
  // undone, stuck arrows collected, worn references and bonuses (the heal
  // bonus stays), the six added current values, temporary bonuses, armour
  // factors and the AI's calculations cleared, so a reused character does
  // not carry the last one's.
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

  // ---- Set-up, pool life and identity -------------------------------------
  // The tree asset of a kind: "BehaviorTree/..." by the kind's group, the
  // "Magic" variant when the match has custom skills.
  static std::string BehaviorTreePath(ECharacterType eCharacterType, bool bCustomMagic);
  // Taken from the pool again: the ragdoll alive, active, nothing removed yet.
  void OnPop() override;
  // The death entry: unseen and not killed by the player, the character goes
  // back to its pool at once; otherwise it falls (ragdoll, or the death
  // animation when the frame rate is low and the player did not kill it) and
  // is collected CharacterDestoryTime later.
  void SetToInactive() override;
  // Removes what the character leaves in the world: its summons die, its
  // other skill units go back to their pools, and its labels go. Once per take.
  virtual void InactiveImmediateThing();
  // Components on (pooled again) or off (dying): full-body IK, agent, the
  // animation event forwarder; the body always becomes a kinematic trigger.
  virtual void ResetScript(bool bEnable);
  // Player's mates (ids below 0); with the player (ids 0 and below).
  bool IsMateAI() const { return m_iId < 0; }
  bool IsMateAIOrIsLocalPlayer() const { return m_iId <= 0; }
  // Sets or clears the command bits; any of them set.
  void SetCommand(ECommand eCommand, bool bOn);
  bool IsCommand(ECommand eCommand) const;
  void SetAimIKIterations(int32_t iIterations);
  // What the full-body layer weight's switch goes back to on a push.
  static constexpr int32_t SetLayerWeightFullBodyAnimatorInitial = 0;

  // ---- Virtual slots that roles fill
  // Squad leader and might.
  virtual void ElectionLeader() {}
  virtual void SetMight(const CharacterPersist* /*pCharacterPersist*/) {}
  // Large-map hooks.
  virtual void OnLargeMapCombat(Character* /*pCharacter*/) {}
  virtual void OnLargeMapTrade() {}
  virtual void OnLargeMapConscription() {}
  virtual void OnLargeMapDeployArmy() {}
  virtual void OnLargeMapSiege(Town* /*pTown*/) {}

  // ---- Per frame: stats, movement, animation and switches ------------------
  // Stamina: spent while running, regained otherwise (not while a charge runs
  // or running is forbidden); empty makes it unusable until full again.
  virtual void StaminaHandle();
  // Half a percent of the maximum mana a second; the per-frame step does not call it.
  virtual void ManaHandle();
  // The definition's speed with the worn and temporary bonuses; never below 0.01.
  virtual float MaxSpeed();
  // The control branches and the shared one; Role fills them.
  virtual void OnlyLocalAIExecute() {}
  virtual void OnlyLocalPlayerExecute() {}
  virtual void AllExecute() {}
  // Foot grounding on slopes near the camera, and the full-body solver that
  // carries it (off 2 seconds after the last slope frame).
  virtual void GrounderIKHandle();
  virtual void FullBodyBipedIKHandle();
  // The ray down from the feet, every third frame: grounded, slope and landing.
  virtual void GroundCheck();
  virtual void OnReGrounded();
  // Visible to the camera, far, or hidden; run on the match's visibility
  // ticks. Once seen, a character stays visible for 7 seconds.
  void UpdateVisibility();
  // Mesh shown (the keep-visible clock restarts) or hidden (ragdoll off).
  virtual void SetVisible(bool bVisible);
  // Cloth moves only near the camera.
  void ClothHandle();
  // Visible within the squared distance, and the player or a slow frame rate.
  bool IsLowQuality(float fSqrDistance, float fFPSLimit = 60.0f);
  // Control is lost, or the item in hand plays a full-body animation.
  bool LoseInteractive();

  // Moves by the stick (x sideways, y forward): climbs, steers what the
  // character drives or rides, or walks. Dead characters do not move.
  void OnLocomotion(Vector2 vStick);
  virtual void Climb(Vector3 vTarget);
  virtual void Move(Vector3 /*vTarget*/) {}
  virtual void StopMove() {}
  // The movement animator values towards the velocity (critically damped).
  virtual void UpdateMovementAnimation(Vector3 vVelocity);
  // Itself on foot, the ridden animal, none in a vehicle or at a mounted weapon.
  Character* GetDrivableOrSelf();
  // Puts the character, its mount or its vehicle at the position at once.
  void DrivableOrSelfSetPos(Vector3 vPosition);
  // Whether the rigid body (not the navigation agent) moves the character now.
  bool IsChoseCharacterController();
  // The hip point: the position raised by 0.55 of the focus offset.
  Vector3 OffsetHipPos();

  static constexpr size_t kActionStateCount = static_cast<size_t>(EActionState::End);
  // The animator's state tables, from the controller's trigger names
  // ("IdleToSkillD"); what is there already is kept.
  static void BuildAnimatorStateTables(const RuntimeAnimatorController& controller);
  // The trigger from the layer's state to eWanted; 0 when there is none.
  int32_t GetDesireStateTransition(EActionState eWanted, int32_t iLayer) const;
  void SynchronizeBooleanToOthers(int32_t iHash, bool bValue);

  // Switches: each writes to the engine only when its value changes.
  void SetEnabledNavMeshAgent(bool bValue);
  void SetIsStoppedNavMeshAgent(bool bValue);
  void SetUpdatePositionNavMeshAgent(bool bValue);
  void SetEnabledFullBodyBipedIK(bool bValue);
  void SetEnabledAimIK(bool bValue);
  void SetEnabledGrounderIK(bool bValue);
  void SetEnabledSkinnedMeshRenderer(bool bValue);
  void SetActiveModelLod(bool bValue);
  void SetActiveInfoUIGO(bool bValue);
  void SetActiveRagdoll(bool bValue);
  void SetIsKinematicCharacterController(bool bValue);
  void SetIsTriggerCapsuleCollider(bool bValue);
  void SetEnabledCloth(bool bValue);
  void SetLayerWeightFullBodyAnimator(int32_t iValue);
  void SetGroundedAnimator(bool bValue);
  void SetRideAnimator(bool bValue);
  void SetPressBAnimator(int32_t iValue);
  void SetHitForceAnimator(int32_t iValue);
  void SetEmotionIndexAnimator(int32_t iValue);
  // The charge animation's speed: the temporary factor times the value times agility.
  void SetAnimationSpeed(float fValue);
  // The skill's animation; the held item takes the skill's complex parameter.
  void SetMagicDirectionAnimator(int32_t iValue);
  // Crouching halves the agent's and the capsule's height.
  void SetCrouch(bool bCrouch);
  // Hidden, see-through or plain; the other team stops or starts seeing it.
  void SetStealthState(EStealthState eState);
  // Locks on a character (its label shows it), or lets go with none.
  void SetLockCharacter(Character* pCharacter);

  // Last values written by the switches.
  bool m_bEnabledNavMeshAgent = false;
  bool m_bIsStoppedNavMeshAgent = false;
  bool m_bUpdatePositionNavMeshAgent = false;
  bool m_bEnabledFullBodyBipedIK = false;
  bool m_bEnabledAimIK = false;
  bool m_bEnabledGrounderIK = false;
  bool m_bEnabledSkinnedMeshRenderer = true;
  bool m_bActiveModelLod = false;
  bool m_bActiveInfoUIGO = false;
  bool m_bActiveRagdoll = false;
  bool m_bIsKinematicCharacterController = false;
  bool m_bIsTriggerCapsuleCollider = false;
  bool m_bEnabledCloth = true;
  int32_t m_iSetLayerWeightFullBodyAnimator = 0;
  bool m_bGroundedAnimator = true;
  bool m_bSetRideAnimator = false;
  int32_t m_iPressBAnimator = 1;
  int32_t m_iHitForceAnimator = 0;
  int32_t m_iEmotionIndexAnimator = 0;
  int32_t m_iMagicDirectionAnimator = -1;

  // The animator's states by short-name hash, names by hash, and per
  // from-state the trigger of each to-state (0: none); one set for all.
  static inline std::unordered_map<int32_t, EActionState> m_pStateHashToStringDict;
  static inline std::unordered_map<std::string, int32_t> m_pStateStringToHashDict;
  static inline std::array<std::optional<std::array<int32_t, kActionStateCount>>, kActionStateCount> m_pTransionArray;

  // ---- Hits, stun, death and ragdoll ---------------------------------------
  // Damage by the body part of the layer hit and the armour; true for a
  // headshot. Callers check invincibility first.
  virtual bool BeHit(Character* pAttacker, float fDamage, int32_t iLayer);
  // On the killer: the battle's result of its kill.
  virtual void RecordKill(bool bHeadshot, Character* pVictim);
  // Blood and the hit reaction where it can be seen.
  virtual void BeHitEffect(Item* pItem, bool bByPlayer, Vector3 vPoint, Vector3 vDirection, bool bHeadshot);
  // ---- Hit blood shared with the mounts
  // Blood from the match's pools for a second at the point (the head's own,
  // facing back along the hit, on a head hit), heard near the camera or
  // when the player is in it.
  void ShowHitBlood(bool bByPlayer, Vector3 vPoint, Vector3 vDirection, bool bHeadshot);
  // No control for the time (nothing while invincible or stunned already).
  virtual void Stun(float fSeconds);
  void UseRagdoll(bool bOn);
  // Queues a push on the ragdoll, applied once the delay has passed.
  void RagdollWholeBodyAddForce(Vector3 vForce, float fDelay, Item* pItem);
  void RagdollMuscleAddForce(Transform* pBone, Vector3 vForce, Vector3 vPoint, float fDelay);
  void ApplyWholeBodyForce();
  void ApplyMuscleForce();
  // Listeners of the ragdoll's balance events.
  void OnLoseBalance();
  void OnRegainBalance();

  // ---- Animation receivers ------------------------------------------------
  // An animation event of the clips; Role handles them.
  virtual void ReceiverAnimEvent(int32_t /*iEvent*/) {}
  // The head looks at m_vLookAtPos when alive, seen and near.
  virtual void ReceiverAnimIK(int32_t iLayer);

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
  float m_fCameraSqrDistance = std::numeric_limits<float>::max();
  // A ridden animal's rider.
  Ref<Role> m_pOwner;
  // What the character drives or rides.
  DrivableRef m_pDrivable;
  // Ground steeper than the slope threshold, and the up component of its normal.
  bool m_bOnSlope = false;
  float m_fSlopeCos = 1.0f;
  // On the ground; left it and not yet back; running.
  bool m_bIsGrounded = false;
  bool m_bOnReGrounded = false;
  bool m_bRun = false;

  // Item in hand, left-hand item, previous item, the shield taken off last
  // (for a two-handed weapon) and the shield worn.
  Ref<Item> m_pAcitveItem;
  Ref<Item> m_pLeftAcitveItem;
  Ref<Item> m_pPreAcitveItem;
  Ref<Item> m_pPreShield;
  Ref<Item> m_pAcitveShield;

  // Next revival stamp of the role's death handling.
  float m_fReviveTime = -9999.0f;
  // Made by a revival (or a roster spawn that may revive); a clone of another
  // character; summoned by a skill.
  bool m_bRevive = false;
  bool m_bIsClone = false;
  bool m_bIsSummon = false;
  // False once stamina reached 0, until it is full again.
  bool m_bStaminaUsable = true;

  // Large-map combat and siege delays that the strategy tasks test; nothing
  // makes them yet, and a missing clock counts as elapsed.
  std::unique_ptr<ActionClock3<bool, float, Ref<Character>>> m_pCombatActionClock;
  std::unique_ptr<ActionClock4<bool, ETeam, float, Ref<Town>>> m_pSiegeActionClock;

  // Made only to warm a pool (its removal drops nothing).
  bool m_bCreateForPool = false;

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

  // Temporary bonuses and factors.
  TemporaryClock m_pTemporaryStaminaClock{0.0f, 0.0f};
  TemporaryClock m_pTemporaryManaClock{0.0f, 0.0f};
  TemporaryClock m_pTemporaryArmorClock{0.0f, 1.0f};
  TemporaryClock m_pTemporaryAttackClock{0.0f, 1.0f};
  Clock m_pTemporarySpeedClock{0.0f};
  float m_fTemporarySpeed = 0.0f;
  TemporaryClock m_pTemporaryAnimationSpeedClock{0.0f, 1.0f};
  TemporaryClock m_pTemporaryGunRecoilSpeedClock{0.0f, 1.0f};
  // Invincible while running (damage sources check it); no skills while
  // the silence clock runs.
  Clock m_pInvincibleClock{0.0f};
  Clock m_pSilenceClock{0.0f};

  // Skills: the skills the character has (kind -> its slot), the next free
  // slot, four slots made once and reused, the slot being cast and its
  // definition.
  SerializableDictionary<EMagic, Magic*> m_pCurrentMagicDict;
  int32_t m_iMagicEmptyIndex = 0;
  bool m_bHaveMagic = false;
  std::array<Magic, 4> m_pMagicCacheArray{Magic(EMagic::None, 0), Magic(EMagic::None, 1), Magic(EMagic::None, 2),
                                          Magic(EMagic::None, 3)};
  Magic* m_pCurrentMagic = nullptr;
  const Magic* m_pInitialMagic = nullptr;

  // Camera distance while this character is the selected role.
  float m_fNormalCameraDistance = 2.0f;
  // Virtual buttons held.
  bool m_bPressA = false;
  bool m_bPressB = false;
  bool m_bPressD = false;
  bool m_bPressE = false;

  // The label above the head (made by Role) and its height above the position.
  Ref<RectTransform> m_pInfoUIRect;
  Ref<InfoUICharacter> m_pInfoUICharacter;
  Ref<GameObject> m_pInfoUIGo;
  float m_fInfoUIHeight = 0.0f;
  // The minimap blip; the character's icon in the menus (authored as a sprite path).
  Ref<CharacterBlip> m_pCharacterBlip;
  SpriteHandle m_pIconSprite;
  AssetPath m_sIconSpritePath;

  // Arrows and bolts stuck in the body; collected on push.
  std::vector<Ref<PoolUnitBase>> m_pArrowList;
  Vector2 m_vTempVector2;
  Vector3 m_vTempVector3;
  // Smoothing state of the movement animator values.
  float m_fMovementXVelocity = 0.0f;
  float m_fMovementZVelocity = 0.0f;
  // Buffs playing on the character.
  std::unordered_set<EBuffType> m_pPlayingBuffHashSet;
  // AI frame spreading: the tree ticks when (offset + frame) is a multiple of the tick.
  int32_t m_iAITickOffset = 0;
  int32_t m_iAITick = 0;
  // Squad commands, as ECommand bits.
  int32_t m_iCommand = 0;
  // Inside a level jump or wait trigger.
  bool m_bInJumpTrigger = false;
  bool m_bInWaitTrigger = false;
  // Last destination given to the navigation agent; InvalidPos: none.
  Vector3 m_vAgentDestination = StaticInfo::InvalidPos;
  int32_t m_iPreAttackDirection = 0;
  int32_t m_iAIAttackDirection = 0;
  // The character this one has locked on.
  bool m_bIsLock = false;
  Ref<Character> m_pLockCharacter;
  // The character a clone copies; the squad leader.
  Ref<Character> m_pCloneMother;
  Ref<Character> m_pLeaderCharacter;
  // Last mate and last rival that hit this character.
  Ref<Character> m_pMateHostility;
  Ref<Character> m_pRivalHostility;

  // ---- Behaviour-tree AI
  // The tree component (template), the tree asset loaded for the type, and
  // while set the tree ticks on every frame, not only on its AI-tick frames.
  Ref<BehaviorTree> m_pBehaviourTree;
  std::shared_ptr<const ExternalBehavior> m_pExternalBehavior;
  bool m_bIsBehaviorRunning = false;
  // AI skill from 0 to 1: higher levels wait less and pass level-based chances more often.
  float m_fAILevel = 0.0f;
  // What the AI tasks write: last move direction, where to go, where to aim,
  // and the unit it heads for.
  Vector3 m_vLastMoveDirection;
  Vector3 m_vAIDestination;
  Vector3 m_vAIFocusPos;
  Ref<Unit> m_pAiDestUnit;
  // Game time of the last hit.
  float m_fBeAttackedTime = 0.0f;
  // Per-frame calculations the AI tasks register: the current move and aim
  // calculations, and every task's own slot. The tasks own what they bind,
  // so all three are cleared whenever the tree goes or is replaced.
  std::function<void()> m_pCalculateMovePos;
  std::function<void()> m_pCalculateFocusPos;
  std::vector<std::function<void()>> m_pCalculateActionList;

  // Solvers of the full-body IK package (template).
  Ref<GrounderFBBIK> m_pGrounderIK;
  Ref<FullBodyBipedIK> m_pFullBodyBipedIK;
  Ref<AimIK> m_pAimIK;
  Ref<Inertia> m_pInertia;

  // Timed state.
  Clock m_pKeepVisibleClock{7.0f};
  Clock m_pJumpClock{0.5f};
  Clock m_pExitDrivableClock{2.0f};
  Clock m_pTouchDownKClock{0.5f};
  Clock m_pLoseControlClock{0.0f};
  Clock m_pCrouchClock{0.5f};
  Clock m_pActiveCharacterControllerClock{0.0f};
  Clock m_pRagdollClock{3.0f};
  Clock m_pEnableFullBodyBipedIKClock{2.0f};
  Clock m_pBeBlockClock{0.0f};
  Clock m_pRunForbidClock{2.0f};
  Clock m_pRagdollForceClock{0.0f};
  Clock m_pHealOrInjuryClock{0.0f};
  Clock m_pSelfHealClock{2.0f};

  bool m_bStrafe = false;
  bool m_bAim = false;
  bool m_bIsClimb = false;
  // 2 s after climbing starts; 2 s after it ends.
  Clock m_pClimbStartClock{2.0f};
  Clock m_pClimbCooldownClock{2.0f};
  // Made at set-up when the template has none.
  Ref<NavMeshAgent> m_pNavMeshAgent;
  // The ragdoll has lost balance.
  bool m_bLoseBalance = false;
  // The body's physics (template).
  Ref<Rigidbody> m_pCharacterController;
  Ref<CapsuleCollider> m_pCapsuleCollider;
  // Wanted movement velocity.
  Vector3 m_vVelocity;
  bool m_bIsJump = false;
  bool m_bIsDive = false;
  // Wanted facing.
  Vector3 m_vToWardDir;
  bool m_bStartFocusIK = false;
  // Movement animator values.
  float m_fMovementX = 0.0f;
  float m_fMovementZ = 0.0f;
  float m_fMovementY = 0.0f;
  // Offset of the active skill group added to attack directions.
  EMagic m_eSkillGroup = EMagic::SkillA0;

  // The model's cloth (template), counted at creation.
  bool m_bHaveCloth = false;
  int32_t m_iClothCount = 0;
  std::vector<Ref<Cloth>> m_pClothArray;
  // The ragdoll's hit receiver of each bone.
  std::unordered_map<const Transform*, Ref<MuscleCollisionBroadcaster>> m_pRagdollHitReceiverDict;

  // Animation event forwarder, the model's transform, the ragdoll controller
  // and its first muscle's hit receiver.
  Ref<EventReceiver> m_pEventReceiver;
  Ref<Transform> m_pModel;
  Ref<PuppetMaster> m_pPuppetMaster;
  Ref<MuscleCollisionBroadcaster> m_pRootMuscle;
  // Bones, mesh and aim target (template).
  Ref<Transform> m_pHip;
  Ref<Transform> m_pHead;
  Ref<SkinnedMeshRenderer> m_pSkinnedMeshRenderer;
  Ref<Transform> m_pHeadAim;
  // Where the head looks; zero while it looks at nothing.
  Vector3 m_vLookAtPos;
  // The model's animator; the far level-of-detail model (template).
  Ref<Animator> m_pAnimator;
  Ref<GameObject> m_pModelLod;
  EChargeState m_eChargeState = EChargeState::End;

  // Footsteps and voice (template; Role plays them).
  std::vector<AudioClipHandle> m_pFootStepAudioClipArray;
  Ref<AudioSource> m_pAudioSource;
  Ref<AudioSource> m_pFootstepAudioSource;
  float m_fFootstepSoundTime = 0.0f;
  // Runs while a mate's medicine is used on this character.
  Clock m_pInUseSlotUClock{8.0f};
  // Keep the template's capsule instead of the definition's height and radius.
  bool m_bUseModelHeightRadius = false;

  // Last values written by the animator switches that items drive.
  int32_t m_iAttackDirectionAnimator = -1;
  // 1 until an item switch restores the role's own value.
  int32_t m_iPressAAnimator = 1;
  // Speed factor of the charge animation that the press value scales.
  float m_fAnimationSpeed = 1.0f;

  EStealthState m_eStealthState = EStealthState::None;
  // The mesh's material, cached for shader swaps.
  std::shared_ptr<Material> m_pMeshMaterial;
  // InactiveImmediateThing has run since the last pop.
  bool m_bInactiveImmediateDone = false;
  // Ticks of a healing or injuring effect: count left and amount per tick.
  int32_t m_iHealOrInjuryCout = 0;
  float m_fHealOrInjury = 0.0f;

  // A ragdoll force waiting for the ragdoll-force clock.
  ERagdollForceMode m_eRagdollForceMode = ERagdollForceMode::None;
  Ref<Transform> m_pRagdollForceBone;
  Vector3 m_vRagdollMuscleForce;
  Vector3 m_vRagdollForcePoint;
  Vector3 m_vRagdollWholeBodyForce;
  Ref<Item> m_pRagdollForceItem;

 protected:
  // Outside a battle only the body is made kinematic; in a match the
  // character gets its current values, its transform becomes the model's and
  // the switches learn what the template has on.
  void Awake() override;
  // Before the first frame: the agent and the capsule take the definition's
  // size, the ragdoll is put away and its hit receivers are mapped by bone.
  void Start() override;
  // The per-frame step (replaces the pooled unit's collect-on-time step).
  void Update() override;
  // Leaves the match's registries so that nothing keeps a dead pointer.
  void OnDestroy() override;

 public:
  // ---- Headless autopilot
  // The player's own character steered by its kind's tree as an AI of its
  // kind is: the tree's tasks press the virtual buttons the HUD would. Lasts
  // for this life (a revive makes the player's character again); does
  // nothing for an AI or the dead.
  void EngageAutopilot();

 private:
  // Puts the asset on the tree component; what the old tree's tasks bound goes with it.
  void SetBehaviorTreeAsset(std::shared_ptr<const ExternalBehavior> pBehavior);
  // Switches the tree on with the kind's asset, loaded once (an AI's set-up).
  void EnableKindTree(BehaviorTree& tree, ECharacterType eCharacterType);
  // The animator when it has a controller, the state tables filled from it
  // when nothing has filled them yet.
  Animator* StateAnimator() const;
  // Drives a vehicle (a mount or a mounted weapon does not count).
  bool DrivesVehicle() const;

  static const RegisterComponent<Character, PoolUnitBase> s_Registration;
};

}  // namespace torvane
