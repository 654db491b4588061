#pragma once
// An item as a scene object: lying in the world after a drop or a throw, or
// held by a role (in a hand, on the back or a leg, or hidden while it waits
// in the backpack). A pooled unit, and the base of every weapon, wearable,
// consumable and loot box. The owner drives it through the virtuals below
// (slot in and out, the charge cycle of an attack, aiming, equipping); this
// class gives the pick-up, drop and throw paths, the pool hooks, the pushes
// an attack gives its owner, sound and the small change-only setters.

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "actors/PoolUnitBase.h"
#include "combat/CombatEnums.h"
#include "content/ItemEnums.h"
#include "content/ItemInitial.h"
#include "core/Clock.h"
#include "platform/EnumTable.h"
#include "platform/Math.h"
#include "platform/SerializableDictionary.h"
#include "platform/Sprite.h"
#include "platform/Template.h"

namespace torvane {

class AudioClip;
class AudioSource;
class Collider;
class GameObject;
class Rigidbody;
class Role;
class RuntimeAnimatorController;
class StackItem;
class Transform;

class Item : public PoolUnitBase {
  TORVANE_COMPONENT(Item)
  using AudioClipArray = std::vector<std::shared_ptr<const AudioClip>>;
  using ComplexParamDict = SerializableDictionary<EMagic, ComplexParam>;

  Item();
  ~Item() override;

  // ---- Virtuals, in the order subclasses know them ---------------------------
  // (creation step is Awake, per-frame step is Update, both below)
  // Not out of its pool.
  bool IsDie() override;
  // Removal: with an owner, dropped where it is seen, else consumed at once.
  void SetToInactive() override;
  void OnPush() override;
  void OnPop() override;
  // Links item and slot both ways and puts the item in its holder.
  virtual void BePickUp(Role* pRole, const std::shared_ptr<StackItem>& pStackItem, bool bNewItem);
  virtual void OnChargeEnd();
  virtual void UnEquip() {}
  // Into the owner's hand; sets up the local player's HUD.
  virtual void OutSlot();
  virtual void OnChargeStart();
  virtual void OnCharging() {}
  virtual void Equip() {}
  // Fresh current values; the attack clock is made once and stopped.
  virtual void ResetCurrentData();
  // The owner lets go: slot unlinked, hand emptied, item unparented.
  virtual void DetachFromOwner();
  virtual void OnSwitch(bool bOut);
  // Shows or hides the model.
  virtual void Optimize(bool bActive);
  // Dropped or thrown into the world for the destroy time.
  virtual void InViewBeThrow(Vector3 vForce, int32_t iCount);
  virtual void Init(int32_t iId, EItemType eItemType, Role* pRole, const std::shared_ptr<StackItem>& pStackItem);
  virtual void OnAttackDone() {}
  virtual void OnDamage() {}
  // Crosshairs for the zoom of the aim camera.
  virtual void OnAim();
  virtual void OnChargePrepare();
  // Lies in the world without an owner.
  virtual void PlaceInWorld();
  // The definition's attack, with the owner's attack and boost when held.
  virtual float Attack();

  // ---- Non-virtual operations ------------------------------------------------
  void UseImmediateAndBePickUp(bool bNewItem);
  // Into the owner's holder for its slot and kind.
  void InSlot();
  // Uses up iCount of the linked slot (-1: all of it) and leaves the owner.
  void ConsumeStack(int32_t iCount);
  void CollectBeThrow(int32_t iCount);
  // Back to the pool; the slot keeps its contents.
  void CollectInBackPack();

  // Change-only setters; the rigid body one does nothing without a body.
  void Enabled(bool bEnabled);
  void EnabledCollider(bool bEnabled);
  void IsKinematicRigidbody(bool bKinematic);
  void ActiveModelGO(bool bActive);

  void PlayAudio(const AudioClipArray& pClips);
  // Flat sound for the local player's items, mostly spatial for others.
  void SetAudioOwner(Role* pRole);

  // The push an attack gives its owner (the current complex parameter).
  void ComplexParamMotion();
  // One frame of it; weapons call it every frame.
  void TickForceMotion();
  void ApplyForceImpulse();
  void ApplyForceVelocity();
  void ApplyForceAcceleration();
  void NextForceParam();
  // Hit-volume size and cast start(s) of the current complex parameter.
  void ComplexParamCastSize();

  // ---- Fields ------------------------------------------------------------------
  Ref<Role> m_pPreOwner;
  Ref<Role> m_pOwner;
  SpriteHandle m_pIconSprite;
  const ItemInitial* m_pInitialData = nullptr;
  ItemData m_pCurrentData;
  Vector3 m_vPosOffset;
  // Degrees.
  Vector3 m_vRotOffset;
  Vector3 m_vGeneratorPosOffset;
  EItemType m_eItemType = EItemType::None;
  bool m_pUseSight = true;
  bool m_bLeft = false;
  EAimType m_eAimType = EAimType::None;
  EAimType m_eCurrentAimType = EAimType::None;
  Ref<Transform> m_pAim;
  Ref<Collider> m_pCollider;
  Ref<Rigidbody> m_pRigidbody;
  Ref<Transform> m_pLeftIkPos;
  Ref<Transform> m_pRightIkPos;
  Ref<GameObject> m_pModel;
  std::shared_ptr<const RuntimeAnimatorController> m_pAnimatorOverrideController;
  Ref<Transform> m_pScopePos;
  std::unique_ptr<Clock> m_pFrequencyClock;
  AudioClipArray m_pReloadAudioClipArray;
  AudioClipArray m_pSkillAAudioClipArray;
  AudioClipArray m_pChargeStartAudioClipArray;
  bool m_bUseImmediate = false;
  bool m_bFullBodyAnimation = false;
  bool m_bStrafe = false;
  std::vector<Ref<AudioSource>> m_pAudioSourceList;
  Quaternion m_qRotOffset = Quaternion::identity();
  int32_t m_iRootItemType = 0;
  std::shared_ptr<StackItem> m_pStackItem;
  bool m_bFocusIK = false;
  // Shared with the definition, never copied.
  const ComplexParamDict* m_pComplexParamDict = nullptr;
  const ComplexParam* m_pComplexParam = nullptr;
  int32_t m_iForceParamIndex = -1;
  bool m_bNoRigidbody = false;
  Ref<Transform> m_pCastStart;
  Vector3 m_vPhysicalSize{0.05f, 0.05f, 0.05f};
  Vector3 m_vDefaultPhysicalSize;
  std::vector<Ref<Transform>> m_pCastStartList;
  Ref<Transform> m_pDefaultCastStart;
  std::unordered_set<int32_t> m_pPenetrateUnitHashSet;
  bool m_bSkipFrame = false;
  bool m_bEnabledCollider = false;
  bool m_bEnabled = false;
  bool m_bActiveModel = false;
  bool m_bIsKinematicRigidbody = false;
  std::shared_ptr<const AudioClip> m_pLastAudioClip;
  EForceType m_eForceType = EForceType::None;
  Clock m_pForceDelayClock{0.0f};
  Clock m_pForceDurationClock{0.0f};

 protected:
  // Creation step: caches model, collider and body states, converts the
  // hand rotation and loads the authored assets.
  void Awake() override;
  // Per-frame step: a dropped item gives itself back at its destroy time.
  void Update() override;
  // Leaves the ownerless-item set, so the match keeps no destroyed item.
  void OnDestroy() override;

 private:
  // The owner's time factor of attack animations (1 when none runs).
  float AnimationSpeedFactor() const;

  // Authored asset paths, loaded into the handles above at creation.
  AssetPath m_sIconSpritePath;
  AssetPath m_sAnimatorOverrideControllerPath;
  std::vector<AssetPath> m_pReloadAudioClipPaths;
  std::vector<AssetPath> m_pSkillAAudioClipPaths;
  std::vector<AssetPath> m_pChargeStartAudioClipPaths;

  static const RegisterComponent<Item, PoolUnitBase> s_Registration;
};

}  // namespace torvane
