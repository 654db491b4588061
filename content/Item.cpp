/*
 * Carries an item through its life as a pooled object: set up from its shared definition, lying in
 * the world or owned by a role, stowed or in hand, then dropped or returned to the pool. BePickUp
 * ties the item to a role and a stack entry, and DetachFromOwner releases it again. An attack runs
 * as a charge cycle, whose start can push the owner through a list of force steps that
 * TickForceMotion advances. Cached flags keep the setters from touching the platform when nothing
 * changes.
 */
#include "content/Item.h"

#include <limits>

#include "actors/Role.h"
#include "content/StackItem.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/EnumField.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/VirtualCamera.h"
#include "ui/InGamePanel.h"

namespace torvane {

// Ties authored field names to members. Asset fields such as m_pIconSprite fill a path here, and
// Awake loads the asset itself from it. Enum members come with a parser for their names.
const RegisterComponent<Item, PoolUnitBase> Item::s_Registration{{
    {"m_pIconSprite", &Item::m_sIconSpritePath},
    {"m_vPosOffset", &Item::m_vPosOffset},
    {"m_vRotOffset", &Item::m_vRotOffset},
    {"m_vGeneratorPosOffset", &Item::m_vGeneratorPosOffset},
    {"m_eItemType", &Item::m_eItemType, ParseEnumName<EItemType>},
    {"m_pUseSight", &Item::m_pUseSight},
    {"m_bLeft", &Item::m_bLeft},
    {"m_eAimType", &Item::m_eAimType, ParseEnumName<EAimType>},
    {"m_pAim", &Item::m_pAim},
    {"m_pCollider", &Item::m_pCollider},
    {"m_pRigidbody", &Item::m_pRigidbody},
    {"m_pLeftIkPos", &Item::m_pLeftIkPos},
    {"m_pRightIkPos", &Item::m_pRightIkPos},
    {"m_pModel", &Item::m_pModel},
    {"m_pAnimatorOverrideController", &Item::m_sAnimatorOverrideControllerPath},
    {"m_pScopePos", &Item::m_pScopePos},
    {"m_pReloadAudioClipArray", &Item::m_pReloadAudioClipPaths},
    {"m_pSkillAAudioClipArray", &Item::m_pSkillAAudioClipPaths},
    {"m_pChargeStartAudioClipArray", &Item::m_pChargeStartAudioClipPaths},
    {"m_bUseImmediate", &Item::m_bUseImmediate},
    {"m_bFullBodyAnimation", &Item::m_bFullBodyAnimation},
    {"m_bStrafe", &Item::m_bStrafe},
    {"m_pAudioSourceList", &Item::m_pAudioSourceList},
    {"m_bFocusIK", &Item::m_bFocusIK},
    {"m_pCastStart", &Item::m_pCastStart},
    {"m_vDefaultPhysicalSize", &Item::m_vDefaultPhysicalSize},
    {"m_pCastStartList", &Item::m_pCastStartList},
    {"m_pDefaultCastStart", &Item::m_pDefaultCastStart},
}};

namespace {

constexpr float kAimZoomFieldOfView = 25.0f;
constexpr float kSpatialBlendOthers = 0.7f;
constexpr float kZeroSqr = 1e-10f;

const ItemInitial* FindItemInitial(EItemType eType) {
  const auto* pFound = StaticInfo::Instance().m_pItemInitialData.Find(eType);
  return pFound ? pFound->get() : nullptr;
}

// The HUD parts a drawn item shows: normal crosshair, button C, button H.
struct HudRow {
  ERootItemType eRoot;
  bool bNormalCrosshair;
  bool bButtonC;
  bool bButtonH;
};
// OutSlot stops at the first row that matches, so the order of the rows would decide for an item
// that matched more than one root type.
constexpr HudRow kOutSlotHud[] = {
    {ERootItemType::Primary, true, true, true},   {ERootItemType::Secondary, true, true, true},
    {ERootItemType::Melee, false, true, false},   {ERootItemType::Throw, true, true, true},
    {ERootItemType::Shield, false, false, false}, {ERootItemType::Medicine, true, false, false},
    {ERootItemType::Deploy, true, true, true},
};

Transform* BoneOf(Role* pOwner, HumanBodyBones eBone) {
  Animator* pAnimator = pOwner->m_pAnimator.Get();
  return pAnimator ? pAnimator->GetBoneTransform(eBone) : nullptr;
}

}  // namespace

Item::Item() = default;
Item::~Item() = default;

// ---- Creation, pool hooks, per-frame step ---------------------------------------

void Item::Awake() {
  // The cached flags start from the objects' real state. The setters skip a call that matches the
  // cache, so a wrong starting value would swallow the first real change.
  m_bActiveModel = m_pModel ? m_pModel->activeSelf() : false;
  PoolUnitBase::Awake();
  m_eCurrentAimType = m_eAimType;
  m_bEnabledCollider = m_pCollider ? m_pCollider->enabled() : false;
  if (m_pRigidbody)
    m_bIsKinematicRigidbody = m_pRigidbody->isKinematic();
  else
    m_bNoRigidbody = true;
  m_qRotOffset = Quaternion::Euler(m_vRotOffset);
  // Init takes the definition's parameters.
  m_pComplexParamDict = nullptr;
  m_bEnabled = enabled();

  if (!m_sIconSpritePath.empty()) m_pIconSprite = std::make_shared<Sprite>(m_sIconSpritePath.path);
  if (!m_sAnimatorOverrideControllerPath.empty())
    m_pAnimatorOverrideController = RuntimeAnimatorController::Load(m_sAnimatorOverrideControllerPath.path);
  m_pReloadAudioClipArray = AudioClip::LoadAll(m_pReloadAudioClipPaths);
  m_pSkillAAudioClipArray = AudioClip::LoadAll(m_pSkillAAudioClipPaths);
  m_pChargeStartAudioClipArray = AudioClip::LoadAll(m_pChargeStartAudioClipPaths);
}

bool Item::IsDie() { return !m_bActiveGo; }

void Item::OnPush() {
  PoolUnitBase::OnPush();
  // A pooled item must not stay among the ownerless ones, where it would still be found as lying
  // in the world. OnDestroy does the same for an item destroyed without being pushed.
  if (Match* pMatch = Match::Instance) pMatch->m_pAllNoOwnerItemHashSet.Remove(this);
  Enabled(false);
}

void Item::OnDestroy() {
  if (Match* pMatch = Match::Instance) pMatch->m_pAllNoOwnerItemHashSet.Remove(this);
}

void Item::OnPop() {
  PoolUnitBase::OnPop();
  Optimize(true);
}

void Item::Update() {
  // The pool's lifetime still applies (items made only to warm a pool).
  PoolUnitBase::Update();
  // A deadline alone is not enough: InViewBeThrow sets one on every throw, but this check collects
  // just the items that SetToInactive has marked.
  if (m_eCollectState == ECollectState::Inactive && m_fDestoryTime < GameManager::m_fTime) Collect();
}

void Item::Optimize(bool bActive) { ActiveModelGO(bActive); }

// ---- Placing and owning ------------------------------------------------------------

void Item::Init(int32_t iId, EItemType eItemType, Role* pRole, const std::shared_ptr<StackItem>& pStackItem) {
  m_eItemType = eItemType;
  // Definition and root type come before the placement, since InSlot chooses the holder by them.
  // The parameter pointer refers into the shared definition, which must therefore outlive its use
  // here.
  m_pInitialData = FindItemInitial(eItemType);
  if (!m_pComplexParamDict && m_pInitialData && m_pInitialData->m_pComplexParamDict)
    m_pComplexParamDict = &*m_pInitialData->m_pComplexParamDict;
  m_iRootItemType = m_pInitialData ? m_pInitialData->m_iRootItemType : 0;
  m_iId = iId;
  if (pRole)
    BePickUp(pRole, pStackItem, true);
  else
    PlaceInWorld();
  ResetCurrentData();
}

void Item::BePickUp(Role* pRole, const std::shared_ptr<StackItem>& pStackItem, bool bNewItem) {
  // The links are set before InSlot, which reads the entry's index and the owner. A null entry is
  // allowed and is treated there like a carried slot.
  if (pStackItem) pStackItem->m_pItem = this;
  m_pStackItem = pStackItem;
  m_pOwner = pRole;
  UseImmediateAndBePickUp(bNewItem);
  InSlot();
  IsKinematicRigidbody(true);
}

void Item::UseImmediateAndBePickUp(bool bNewItem) {
  m_eCollectState = ECollectState::Active;
  if (!bNewItem)
    if (Match* pMatch = Match::Instance) pMatch->m_pAllNoOwnerItemHashSet.Remove(this);
  RemoveFromGenerator();
}

void Item::PlaceInWorld() {
  m_eCollectState = ECollectState::Active;
  IsKinematicRigidbody(true);
  EnabledCollider(true);
  if (Match* pMatch = Match::Instance) pMatch->m_pAllNoOwnerItemHashSet.Add(this);
  m_iLocalPosFrameCount = StaleFrame;
  LocalPosCache();
}

void Item::InSlot() {
  EnabledCollider(false);
  Role* pOwner = m_pOwner.Get();
  if (!pOwner) return;
  pOwner->m_bStrafe = false;

  Transform* pHolder = pOwner->m_pHiddenSlot.Get();
  // Entries numbered from SlotCount up stay on the hidden holder whatever their type; below that,
  // or with no entry, the root type picks the place on the body.
  const bool bCarriedSlot = !m_pStackItem || m_pStackItem->m_iIndex < StaticInfo::SlotCount;
  if (bCarriedSlot) {
    if (GameUtility::HasRootItemType(m_iRootItemType, ERootItemType::Primary)) {
      pHolder = pOwner->m_pBackPack0.Get();
    } else if (GameUtility::HasRootItemType(m_iRootItemType, ERootItemType::Secondary)) {
      pHolder = pOwner->m_pHiddenSlot.Get();
    } else if (GameUtility::HasRootItemType(m_iRootItemType, ERootItemType::Melee)) {
      pHolder = pOwner->m_pRightLegSlot0.Get();
    } else if (GameUtility::HasRootItemType(m_iRootItemType, ERootItemType::Throw)) {
      pHolder = pOwner->m_pHiddenSlot.Get();
    } else if (GameUtility::HasRootItemType(m_iRootItemType, ERootItemType::Shield)) {
      pHolder = pOwner->m_pRightLegSlot1.Get();
    } else if (GameUtility::HasRootItemType(m_iRootItemType, ERootItemType::Medicine)) {
      const bool bMedkit = m_pInitialData && m_pInitialData->m_eAssetItemType == EItemType::Medkit;
      pHolder = bMedkit ? pOwner->m_pBackPack0.Get() : pOwner->m_pHiddenSlot.Get();
    }
  }
  if (!pHolder) return;
  transform()->SetParent(pHolder, false);
  if (pHolder != pOwner->m_pHiddenSlot.Get())
    transform()->SetLocalPositionAndRotation(Vector3{0.0f, 0.0f, 0.0f}, Quaternion::identity());
}

void Item::OutSlot() {
  Role* pOwner = m_pOwner.Get();
  if (!pOwner) return;
  if (Transform* pHand = m_bLeft ? pOwner->m_pLeftHand.Get() : pOwner->m_pRightHand.Get()) {
    transform()->SetParent(pHand, false);
    transform()->SetLocalPositionAndRotation(m_vPosOffset, m_qRotOffset);
  }
  pOwner->m_bStrafe = m_bStrafe;
  if (!pOwner->IsLocalPlayer()) return;
  InGamePanel* pPanel = InGamePanel::Instance();
  if (!pPanel) return;
  for (const HudRow& row : kOutSlotHud) {
    // A melee item matches the third row: normal crosshair off, button C on, button H off. A root
    // type with no row leaves the HUD as it was.
    if (!GameUtility::HasRootItemType(m_iRootItemType, row.eRoot)) continue;
    pPanel->SetActiveAimCrosshair(false);
    pPanel->SetActiveNormalCrosshair(row.bNormalCrosshair);
    pPanel->SetActiveButtonC(row.bButtonC);
    pPanel->SetActiveButtonH(row.bButtonH);
    return;
  }
}

void Item::OnSwitch(bool bOut) {
  if (bOut)
    OutSlot();
  else
    InSlot();
  Enabled(bOut);
}

void Item::DetachFromOwner() {
  // The entry may already point to another live item, and that link must survive.
  if (m_pStackItem && m_pStackItem->m_pItem == this) m_pStackItem->m_pItem.Reset();
  Role* pOwner = m_pOwner.Get();
  if (pOwner && pOwner->m_pAcitveItem == this) {
    pOwner->m_pPreAcitveItem = pOwner->m_pAcitveItem;
    pOwner->m_pAcitveItem.Reset();
  }
  // The former owner is kept, so after a drop it is still known who had the item. Keeping the
  // world placement below lets it start falling from where it was held.
  m_pPreOwner = m_pOwner;
  m_pOwner.Reset();
  transform()->SetParent(nullptr, true);
}

void Item::ConsumeStack(int32_t iCount) {
  if (StackItem* pSlot = m_pStackItem.get()) {
    // A count of -1 takes the whole stack. Otherwise, taking 2 from 5 leaves 3 and the entry keeps
    // its type, with just the live item detached; taking 3 from 1 gives -2 and goes on to the
    // emptying below.
    if (iCount == -1) {
      pSlot->m_iCount = 0;
    } else {
      pSlot->m_iCount -= iCount;
      if (pSlot->m_iCount > 0) {
        DetachFromOwner();
        return;
      }
    }
    // Emptied in place: going through the type setter would send this very
    // item back to its pool.
    pSlot->m_eItemType = EItemType::None;
    pSlot->m_pItemInitial = nullptr;
    pSlot->m_bEquip = false;
    pSlot->m_iEndure = 0;
    // Taking more than the slot holds empties it, never leaves a negative count.
    pSlot->m_iCount = 0;
  }
  DetachFromOwner();
}

void Item::InViewBeThrow(Vector3 vForce, int32_t iCount) {
  m_fDestoryTime = GameManager::m_fTime + StaticInfo::ItemDestoryTime;
  // The item is detached before physics takes over, and the body stops being kinematic before the
  // force is added, because a kinematic body ignores forces. An iCount of -1 drops the full stack.
  ConsumeStack(iCount);
  if (Match* pMatch = Match::Instance) pMatch->m_pAllNoOwnerItemHashSet.Add(this);
  EnabledCollider(true);
  IsKinematicRigidbody(false);
  if (!m_bNoRigidbody && m_pRigidbody) m_pRigidbody->AddForce(vForce);
  m_iLocalPosFrameCount = StaleFrame;
  LocalPosCache();
}

void Item::CollectBeThrow(int32_t iCount) {
  ConsumeStack(iCount);
  Collect();
}

void Item::CollectInBackPack() {
  // Unlike CollectBeThrow, this leaves the entry's type and count alone; just the live item goes
  // back to the pool.
  DetachFromOwner();
  Collect();
}

void Item::SetToInactive() {
  m_eCollectState = ECollectState::Inactive;
  Role* pOwner = m_pOwner.Get();
  if (!pOwner) return;
  // A visible owner's item drops to the ground and Update collects it after ItemDestoryTime; out
  // of sight there is nothing to show, so it is collected at once. An item without an owner just
  // gets the state.
  if (pOwner->m_bIsVisable) {
    InViewBeThrow(Vector3{0.0f, 0.0f, 0.0f}, -1);
  } else {
    ConsumeStack(-1);
    Collect();
  }
}

// ---- Charge cycle and attack ---------------------------------------------------------

void Item::OnChargePrepare() {
  // Three conditions gate an attack: the interval since the last charge start has passed, no
  // charge is under way, and the owner's block clock has run out. This method only triggers the
  // animation; the charge state changes in OnChargeStart.
  if (m_pFrequencyClock && !m_pFrequencyClock->IsElapsed()) return;
  Role* pOwner = m_pOwner.Get();
  if (!pOwner || pOwner->m_eChargeState != EChargeState::End || !pOwner->m_pBeBlockClock.IsElapsed()) return;
  if (m_bFullBodyAnimation)
    pOwner->SynchronizeTriggerToOthers(EActionState::SkillD, 3, -1, EActionState::None);
  else
    pOwner->SynchronizeTriggerToOthers(EActionState::SkillA, 2, -1, EActionState::None);
}

void Item::OnChargeStart() {
  if (Role* pOwner = m_pOwner.Get()) pOwner->m_eChargeState = EChargeState::Start;
  const float fFrequency = m_pInitialData ? m_pInitialData->Frequency() : 0.0f;
  if (!m_pFrequencyClock) m_pFrequencyClock = std::make_unique<Clock>(fFrequency);
  // The interval runs from the start of the charge, not from its end, so after a charge held
  // longer than the interval this clock adds no further wait.
  m_pFrequencyClock->Begin(fFrequency);
  ComplexParamMotion();
}

void Item::OnChargeEnd() {
  Role* pOwner = m_pOwner.Get();
  if (!pOwner) return;
  pOwner->SetPressAAnimator(1);
  // Moving on to Damage first keeps OnDamage to one run per charge: a second call finds Damage,
  // not Charging. A charge released while still in Start does no damage here.
  if (pOwner->m_eChargeState == EChargeState::Charging) {
    pOwner->m_eChargeState = EChargeState::Damage;
    OnDamage();
  }
}

void Item::OnAim() {
  InGamePanel* pPanel = InGamePanel::Instance();
  if (!pPanel) return;
  bool bZoomed = false;
  Role* pOwner = m_pOwner.Get();
  if (pOwner && pOwner->m_bAim) {
    CameraManager* pCamera = CameraManager::Instance();
    VirtualCamera* pAimCamera = pCamera ? pCamera->m_pAimCamera.Get() : nullptr;
    // Judged by the camera's actual view, not by the aim flag alone: at 40 degrees the normal
    // crosshair stays, at 20 the aim crosshair replaces it.
    bZoomed = pAimCamera && pAimCamera->fieldOfView() < kAimZoomFieldOfView;
  }
  pPanel->SetActiveAimCrosshair(bZoomed);
  pPanel->SetActiveNormalCrosshair(!bZoomed);
}

float Item::Attack() {
  const float fAttack = m_pInitialData ? m_pInitialData->m_fAttack : 0.0f;
  Role* pOwner = m_pOwner.Get();
  if (!pOwner) return fAttack;
  const float fOwnerAttack = pOwner->m_pCurrentData ? pOwner->m_pCurrentData->m_fAttack : 0.0f;
  // An item attack of 30 with an owner attack of 5 and a clock value of 1.2 gives 42. The owner's
  // part includes the attack bonuses that worn equipment has added.
  return (fAttack + fOwnerAttack) * pOwner->m_pTemporaryAttackClock.GetValue();
}

void Item::ResetCurrentData() {
  m_pCurrentData.m_eItemType = m_eItemType;
  m_pCurrentData.m_iMagAmmo = 0;
  m_pCurrentData.m_fHealth = m_pInitialData ? m_pInitialData->m_fHealth : 0.0f;
  m_pCurrentData.m_fReloadTime = ItemData::NoReload;
  m_pCurrentData.m_fBoltFlySpeed = m_pInitialData ? m_pInitialData->m_fBoltFlySpeed : 0.0f;
  if (!m_pFrequencyClock)
    m_pFrequencyClock = std::make_unique<Clock>(m_pInitialData ? m_pInitialData->Frequency() : 0.0f);
  m_pFrequencyClock->Stop();
}

// ---- Change-only setters -------------------------------------------------------------

void Item::Enabled(bool bEnabled) {
  // Compares with the cached flag, not with the component. Code that changes the component
  // directly leaves the flag stale, and a later call here may then be skipped. The three setters
  // below work the same way.
  if (m_bEnabled == bEnabled) return;
  m_bEnabled = bEnabled;
  SetEnabled(bEnabled);
}

void Item::EnabledCollider(bool bEnabled) {
  if (m_bEnabledCollider == bEnabled) return;
  m_bEnabledCollider = bEnabled;
  if (m_pCollider) m_pCollider->SetEnabled(bEnabled);
}

void Item::IsKinematicRigidbody(bool bKinematic) {
  if (m_bNoRigidbody || m_bIsKinematicRigidbody == bKinematic) return;
  m_bIsKinematicRigidbody = bKinematic;
  if (m_pRigidbody) m_pRigidbody->SetIsKinematic(bKinematic);
}

void Item::ActiveModelGO(bool bActive) {
  if (m_bActiveModel == bActive) return;
  m_bActiveModel = bActive;
  if (m_pModel) m_pModel->SetActive(bActive);
}

// ---- Sound ------------------------------------------------------------------------------

void Item::PlayAudio(const AudioClipArray& pClips) {
  if (pClips.empty() || m_pAudioSourceList.empty()) return;
  const std::shared_ptr<const AudioClip>& pClip =
      pClips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(pClips.size())))];
  if (m_pAudioSourceList.size() == 1) {
    AudioSource* pSource = m_pAudioSourceList.front().Get();
    if (!pSource) return;
    // With a single source, an unchanged clip is not set again; Play starts it over and cuts off
    // the sound still playing.
    if (pClip != m_pLastAudioClip) {
      pSource->SetClip(pClip);
      m_pLastAudioClip = pClip;
    }
    pSource->Play();
    return;
  }
  AudioSource* pChosen = nullptr;
  for (const Ref<AudioSource>& pSource : m_pAudioSourceList) {
    if (pSource && !pSource->isPlaying()) {
      pChosen = pSource.Get();
      break;
    }
  }
  // With every source busy the last one is taken over, so the new sound is heard at the cost of an
  // old one.
  if (!pChosen) pChosen = m_pAudioSourceList.back().Get();
  if (!pChosen) return;
  pChosen->SetClip(pClip);
  pChosen->Play();
}

void Item::SetAudioOwner(Role* pRole) {
  // A blend of 0 plays flat for the local player; 0.7 lets the items of others, or of nobody,
  // sound mostly from their position.
  const float fBlend = pRole && pRole->IsLocalPlayer() ? 0.0f : kSpatialBlendOthers;
  for (const Ref<AudioSource>& pSource : m_pAudioSourceList)
    if (pSource) pSource->SetSpatialBlend(fBlend);
}

// ---- The push an attack gives its owner -------------------------------------------------

float Item::AnimationSpeedFactor() const {
  const Role* pOwner = m_pOwner.Get();
  // Times are divided by this factor: a delay of 0.6 at a factor of 1.5 becomes 0.4, which keeps
  // the push in step with a faster animation.
  const float fFactor = pOwner ? pOwner->m_pTemporaryAnimationSpeedClock.GetValue() : 1.0f;
  // A zero factor would make every time infinite.
  return fFactor != 0.0f ? fFactor : 1.0f;
}

void Item::ComplexParamMotion() {
  Role* pOwner = m_pOwner.Get();
  if (!m_pComplexParam || !pOwner) return;
  const float fFactor = AnimationSpeedFactor();
  const float fLoseControl = m_pComplexParam->LoseControlTime();
  if (fLoseControl != 0.0f) {
    pOwner->m_pLoseControlClock.Begin(fLoseControl / fFactor);
    pOwner->StopForAttack();
  }
  if (!m_pComplexParam->m_pForceParamList || m_pComplexParam->m_pForceParamList->empty()) return;
  m_iForceParamIndex = 0;
  pOwner->m_pActiveCharacterControllerClock.Begin(m_pComplexParam->ActiveCharacterControllerTime());
  pOwner->CharacterControllerEnable(true);
  const ForceParam& first = m_pComplexParam->m_pForceParamList->front();
  m_eForceType = first.m_eForceType;
  // A first step of type None waits out its delay and then pushes once; another type acts over
  // time, for as long as the owner lacks control.
  if (m_eForceType == EForceType::None)
    m_pForceDelayClock.Begin(first.Delay() / fFactor);
  else
    m_pForceDurationClock.Begin(fLoseControl / fFactor);
}

void Item::TickForceMotion() {
  if (!m_pComplexParam || !m_pOwner) return;
  if (m_eForceType == EForceType::None) {
    if (m_pForceDelayClock.FireOnce()) {
      // Push first, then advance: ApplyForceImpulse reads the step at the current index.
      ApplyForceImpulse();
      NextForceParam();
    }
    return;
  }
  if (!m_pForceDelayClock.IsElapsed()) return;
  if (m_pForceDurationClock.IsRunning()) {
    if (m_eForceType == EForceType::Velocity)
      ApplyForceVelocity();
    else
      ApplyForceAcceleration();
  } else if (m_pForceDurationClock.FireOnce()) {
    NextForceParam();
  }
}

namespace {
// Also serves as the end test of the step list: NextForceParam asks for the current index plus 1
// and gets null past the last step. The Apply methods do nothing on null.
const ForceParam* ForceAt(const ComplexParam* pParam, int32_t iIndex) {
  if (!pParam || !pParam->m_pForceParamList || iIndex < 0) return nullptr;
  const auto& list = *pParam->m_pForceParamList;
  return static_cast<std::size_t>(iIndex) < list.size() ? &list[static_cast<std::size_t>(iIndex)] : nullptr;
}
}  // namespace

void Item::ApplyForceImpulse() {
  const ForceParam* pForce = ForceAt(m_pComplexParam, m_iForceParamIndex);
  Role* pOwner = m_pOwner.Get();
  Rigidbody* pBody = pOwner ? pOwner->m_pCharacterController.Get() : nullptr;
  if (!pForce || !pBody) return;
  // A direction equal to InvalidPos is a marker, not a push: it stops the body dead. Other
  // directions are relative to the owner and are turned by its rotation.
  if ((pForce->m_vForceDir - StaticInfo::InvalidPos).sqrMagnitude() < kZeroSqr)
    pBody->SetVelocity(Vector3{0.0f, 0.0f, 0.0f});
  else
    pBody->AddForce(pOwner->LocalQuaternionCache() * pForce->m_vForceDir);
}

void Item::ApplyForceVelocity() {
  const ForceParam* pForce = ForceAt(m_pComplexParam, m_iForceParamIndex);
  Role* pOwner = m_pOwner.Get();
  Rigidbody* pBody = pOwner ? pOwner->m_pCharacterController.Get() : nullptr;
  if (!pForce || !pBody) return;
  pBody->SetVelocity(pOwner->LocalQuaternionCache() * pForce->m_vForceDir * GameManager::m_fDeltaTime);
}

void Item::ApplyForceAcceleration() {
  const ForceParam* pForce = ForceAt(m_pComplexParam, m_iForceParamIndex);
  Role* pOwner = m_pOwner.Get();
  Rigidbody* pBody = pOwner ? pOwner->m_pCharacterController.Get() : nullptr;
  if (!pForce || !pBody) return;
  pBody->AddForce(pOwner->LocalQuaternionCache() * pForce->m_vForceDir * GameManager::m_fDeltaTime);
}

void Item::NextForceParam() {
  if (const ForceParam* pNext = ForceAt(m_pComplexParam, m_iForceParamIndex + 1)) {
    ++m_iForceParamIndex;
    m_eForceType = pNext->m_eForceType;
    m_pForceDelayClock.Begin(pNext->Delay() / AnimationSpeedFactor());
    return;
  }
  // After the last step the type falls back to None, which doubles as the idle state: a delay
  // clock that has already fired does not fire again.
  m_eForceType = EForceType::None;
}

void Item::ComplexParamCastSize() {
  if (!m_pComplexParam) return;
  const Vector3 vSize = m_pComplexParam->m_vPhysicalSize;
  // An all-zero size means the parameters give none, so the item's own default is used.
  m_vPhysicalSize = vSize.sqrMagnitude() < kZeroSqr ? m_vDefaultPhysicalSize : vSize;
  Role* pOwner = m_pOwner.Get();
  switch (m_pComplexParam->m_eBodyPart) {
    case ECastBodyPart::None: m_pCastStart = m_pDefaultCastStart; return;
    // The left item parts keep the current cast start. These and None need no owner, unlike the
    // bones below.
    case ECastBodyPart::LeftItem:
    case ECastBodyPart::LeftDualItem: return;
    default: break;
  }
  if (!pOwner) return;
  switch (m_pComplexParam->m_eBodyPart) {
    case ECastBodyPart::RightHand: m_pCastStart = BoneOf(pOwner, HumanBodyBones::RightHand); break;
    case ECastBodyPart::LeftHand: m_pCastStart = BoneOf(pOwner, HumanBodyBones::LeftHand); break;
    case ECastBodyPart::RightFoot: m_pCastStart = BoneOf(pOwner, HumanBodyBones::RightFoot); break;
    case ECastBodyPart::LeftFoot: m_pCastStart = BoneOf(pOwner, HumanBodyBones::LeftFoot); break;
    case ECastBodyPart::Head: m_pCastStart = BoneOf(pOwner, HumanBodyBones::Head); break;
    // Parts with several bones fill m_pCastStartList and leave m_pCastStart as it was.
    case ECastBodyPart::RightHandLeftHand:
      m_pCastStartList.emplace_back(BoneOf(pOwner, HumanBodyBones::RightHand));
      m_pCastStartList.emplace_back(BoneOf(pOwner, HumanBodyBones::LeftHand));
      break;
    case ECastBodyPart::RightHandLeftHandHead:
      m_pCastStartList.emplace_back(BoneOf(pOwner, HumanBodyBones::Head));
      m_pCastStartList.emplace_back(BoneOf(pOwner, HumanBodyBones::RightHand));
      m_pCastStartList.emplace_back(BoneOf(pOwner, HumanBodyBones::LeftHand));
      break;
    default: m_pCastStart = BoneOf(pOwner, HumanBodyBones::Hips); break;
  }
}

}  // namespace torvane
