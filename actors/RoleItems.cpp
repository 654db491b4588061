// How a role holds its items: equipment on and off, drawing and holstering,
// the reload timer and magazine refills, backpack counts and the aim camera.

#include <algorithm>
#include <limits>

#include "actors/Role.h"
#include "combat/BoltWeapon.h"
#include "combat/MountedWeapon.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "content/StackItem.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Animator.h"
#include "platform/FullBodyBipedIK.h"
#include "platform/GameObject.h"
#include "platform/VirtualCamera.h"
#include "ui/ButtonSprite.h"
#include "ui/InGamePanel.h"

namespace torvane {

namespace {

// Other roles and a missing panel are filtered out here, so callers can ask for a redraw after a
// change to any role's items without checking whose role it is.
void RefreshPlayerHud(const Role& role) {
  if (!role.IsLocalPlayer()) return;
  if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->RefreshInfo();
}

}  // namespace

// The order of the tests matters: each one guards the next, down to reading m_pItemInitial.
// Callers rely on a true result to dereference the slot and its m_pItemInitial without checking
// again.
bool Role::IsEquipmentSlot(const StackItem* pSlot) {
  return pSlot && pSlot->m_eItemType != EItemType::None && pSlot->m_pItemInitial &&
         pSlot->m_pItemInitial->m_eEquipType != EEquipType::None;
}

// Takes an item from the pool of the slot's type and ties it to this role and slot through Init.
// Null means there is no match, no slot, no pool for the type, or nothing to be had from the pool.
// EquipItem uses the result only as a success test and then reads the item from the slot.
Item* Role::MakeSlotItem(const std::shared_ptr<StackItem>& pSlot) {
  Match* pMatch = Match::Instance;
  if (!pMatch || !pSlot) return nullptr;
  const auto found = pMatch->m_pItemTypePoolDict.find(pSlot->m_eItemType);
  if (found == pMatch->m_pItemTypePoolDict.end() || !found->second) return nullptr;
  // It stays out until the role gives it back.
  Item* pItem = found->second->Take(std::numeric_limits<float>::max());
  if (pItem) pItem->Init(GameUtility::NextInstanceId(), pSlot->m_eItemType, this, pSlot);
  return pItem;
}

// The caller must set m_bEquip on the slot first; this method only tests the flag and returns
// false without it. A slot that has no item yet gets one before that test, so a false result can
// still leave a new item behind.
bool Role::EquipItem(const std::shared_ptr<StackItem>& pStackItem, bool bKeepOthers) {
  if (!IsEquipmentSlot(pStackItem.get())) return false;
  if (!pStackItem->m_pItem && !MakeSlotItem(pStackItem)) return false;
  if (!pStackItem->m_bEquip) return false;
  // Without bKeepOthers one item per equip type stays on. Putting on a second shield takes off the
  // first, while worn items of other equip types are left alone.
  if (!bKeepOthers) {
    const EEquipType eSlot = pStackItem->m_pItemInitial->m_eEquipType;
    for (const std::shared_ptr<StackItem>& pOther : m_pBackPackDataList) {
      // The wanted slot is already marked as equipped, so it has to be skipped by name or it would
      // be taken off in its own favour.
      if (!pOther || pOther == pStackItem || !pOther->m_bEquip || !IsEquipmentSlot(pOther.get())) continue;
      if (pOther->m_pItemInitial->m_eEquipType != eSlot) continue;
      // The flag is cleared even when the slot has no item object, so no other slot of this type
      // still counts as worn.
      if (Item* pOtherItem = pOther->m_pItem.Get()) pOtherItem->UnEquip();
      pOther->m_bEquip = false;
    }
  }
  if (Item* pItem = pStackItem->m_pItem.Get()) pItem->Equip();
  return true;
}

// Only the item is told. The slot's m_bEquip stays as it was, in contrast to UnloadShield, which
// clears it.
bool Role::UnEquipItem(const std::shared_ptr<StackItem>& pStackItem) {
  if (!IsEquipmentSlot(pStackItem.get())) return false;
  if (Item* pItem = pStackItem->m_pItem.Get()) pItem->UnEquip();
  return true;
}

// Takes off one worn shield and remembers it in m_pPreShield, from where ReloadPreShield can put
// it back on. False means nothing was changed.
bool Role::UnloadShield(const std::shared_ptr<StackItem>& pStackItem) {
  if (!pStackItem || !pStackItem->m_bEquip || !IsEquipmentSlot(pStackItem.get())) return false;
  if (pStackItem->m_pItemInitial->m_eEquipType != EEquipType::Shield) return false;
  Item* pItem = pStackItem->m_pItem.Get();
  if (!pItem) return false;
  pItem->UnEquip();
  pStackItem->m_bEquip = false;
  m_pPreShield = pItem;
  RefreshPlayerHud(*this);
  return true;
}

// Slots that are empty or hold no worn shield fall through UnloadShield's own tests. If several
// shields come off, the last one in list order is the one remembered.
void Role::UnloadEquippedShields() {
  for (const std::shared_ptr<StackItem>& pSlot : m_pBackPackDataList) UnloadShield(pSlot);
}

// Gathers what the shield rule needs to know at this moment: the data of the item in hand, and
// whether the role rides an animal or has a drivable. With empty hands pActiveItem keeps its
// default.
GameUtility::ShieldEquipState Role::ShieldState() const {
  GameUtility::ShieldEquipState state;
  if (const Item* pHeld = m_pAcitveItem.Get()) state.pActiveItem = pHeld->m_pInitialData;
  state.bRiding = RidesAnimal() || static_cast<bool>(m_pDrivable);
  return state;
}

// Puts the remembered shield back on if it still may be worn. The result depends on the item in
// hand, so it has to run after m_pAcitveItem has changed.
void Role::ReloadPreShield() {
  Item* pShield = m_pPreShield.Get();
  if (!pShield) return;
  const std::shared_ptr<StackItem> pSlot = pShield->m_pStackItem;
  // The slot may have changed since the shield came off. It must still hold this very item, and
  // must not be worn already.
  if (!pSlot || pSlot->m_pItem != pShield || pSlot->m_bEquip) return;
  if (!StackItem::IsBetterThanEquipped(m_pBackPackDataList, pSlot, false)) return;
  const GameUtility::ShieldEquipState state = ShieldState();
  if (!GameUtility::CanEquipShield(pSlot->m_pItemInitial, &state, false)) return;
  // The flag goes first because EquipItem turns away a slot whose m_bEquip is not set.
  pSlot->m_bEquip = true;
  EquipItem(pSlot, false);
  RefreshPlayerHud(*this);
}

void Role::ApplyAnimationSet(const std::shared_ptr<const RuntimeAnimatorController>& pSet) {
  Animator* pAnimator = m_pAnimator.Get();
  // Without a set the animator keeps the controller it has.
  if (!pAnimator || !pSet) return;
  pAnimator->SetRuntimeAnimatorController(pSet);
  // A new controller starts from its defaults; the posture must survive it.
  if (m_bIsCrouch) pAnimator->SetBool(StaticInfo::CrouchHash, true);
  if (RidesAnimal()) pAnimator->SetBool(StaticInfo::Ride, true);
}

// Changes only the role's own fields and writes nothing to the Animator. SwitchItem runs it after
// each successful draw, even when the item brought no controller of its own.
void Role::ResetAnimatorValues() {
  m_bGroundedAnimator = true;
  m_bSetRideAnimator = false;
  m_iPressAAnimator = 1;
  m_iPressBAnimator = 1;
  m_iHitForceAnimator = 0;
  m_iEmotionIndexAnimator = 0;
  m_iAttackDirectionAnimator = -1;
  m_iMagicDirectionAnimator = -1;
}

// One call either holsters or draws, never both. Holding slot 0 and wanting slot 2, the first call
// puts slot 0 away and keeps the wish; the next call finds empty hands and draws slot 2. Wanting
// slot 0 again clears the wish, so the hands stay empty.
void Role::SwitchItem() {
  FullBodyBipedIK* pFullBody = m_pFullBodyBipedIK.Get();
  AimIK* pAimIK = m_bAnimal ? nullptr : m_pAimIK.Get();
  if (Item* pHeld = m_pAcitveItem.Get()) {
    // Asking for the slot in hand only puts it away.
    if (pHeld->m_pStackItem && pHeld->m_pStackItem->m_iIndex == m_iDesireSlotIndex) {
      m_iDesireSlotIndex = StaticInfo::InvalidId;
      ApplyAnimationSet(m_pDefaultAOT);
    }
    m_pPreAcitveItem = pHeld;
    // OnSwitch runs while m_pAcitveItem still points at the item, and on drawing the pointer is
    // likewise set first. Keep this order, so that the item finds itself in hand in both cases.
    pHeld->OnSwitch(false);
    m_pAcitveItem.Reset();
    // Frees the left hand, which would otherwise keep reaching for the grip point of the item just
    // put away.
    if (pFullBody) pFullBody->solver.leftHandEffector.target.Reset();
    m_bStartFocusIK = false;
  } else {
    std::shared_ptr<StackItem> pWanted;
    // The match is on the slot's own m_iIndex, not on its place in the list, and a slot with a
    // count of zero cannot be drawn.
    for (const std::shared_ptr<StackItem>& pSlot : m_pBackPackDataList)
      if (pSlot && pSlot->m_iIndex == m_iDesireSlotIndex && pSlot->m_iCount > 0) {
        pWanted = pSlot;
        break;
      }
    if (pWanted) {
      GameUtility::UnloadShieldsForTwoHanded(pWanted->m_pItemInitial, [this] { UnloadEquippedShields(); });
      Item* pItem = pWanted->m_pItem.Get();
      // An item the slot already has is used again, with its magazine and reload time; the pool is
      // asked only when there is none.
      if (!pItem) pItem = MakeSlotItem(pWanted);
      if (pItem) {
        m_pAcitveItem = pItem;
        pItem->OnSwitch(true);
        ReloadPreShield();
      }
    }
    // The wish is spent whether or not the draw worked, so a missing slot is not tried again on
    // the next call.
    m_iDesireSlotIndex = StaticInfo::InvalidId;
    m_eChargeState = EChargeState::End;
    if (Item* pItem = m_pAcitveItem.Get()) {
      if (pFullBody) pFullBody->solver.leftHandEffector.target = pItem->m_pLeftIkPos;
      if (pAimIK) {
        // An aim type other than these two leaves the solver's transform as it was.
        if (pItem->m_eAimType == EAimType::Character)
          pAimIK->solver.transform = m_pHeadAim;
        else if (pItem->m_eAimType == EAimType::Item)
          pAimIK->solver.transform = pItem->m_pAim;
      }
      ApplyAnimationSet(pItem->m_pAnimatorOverrideController);
      ResetAnimatorValues();
      // The full-body layer counts only for items that animate the whole body. LoseSwitch reads
      // the same flag to hold back a change during such an action.
      SetLayerWeightFullBodyAnimator(pItem->m_bFullBodyAnimation ? 1 : 0);
    } else {
      if (pAimIK) pAimIK->solver.transform.Reset();
      ApplyAnimationSet(m_pDefaultAOT);
    }
  }
  // Runs after both branches; after holstering the buttons are given a null item.
  if (IsLocalPlayer())
    if (Match* pMatch = Match::Instance)
      for (ButtonSprite* pButton : pMatch->m_pButtonSpriteList)
        if (pButton) pButton->SpriteReplace(m_pAcitveItem.Get());
}

void Role::ReloadSlot(int32_t iSlot) { SynchronizeTriggerToOthers(EActionState::Switch, 2, iSlot, EActionState::None); }

// True means the change is refused. With -1 the slot test is skipped and only the held item can
// refuse. Here iSlot is a place in the list: with five slots, 5 and -2 are both refused, as is an
// empty slot.
bool Role::LoseSwitch(int32_t iSlot) {
  if (iSlot != -1) {
    const bool bInside = iSlot >= 0 && static_cast<size_t>(iSlot) < m_pBackPackDataList.size();
    const StackItem* pSlot = bInside ? m_pBackPackDataList[static_cast<size_t>(iSlot)].get() : nullptr;
    if (!pSlot || pSlot->m_eItemType == EItemType::None) return true;
  }
  const Item* pHeld = m_pAcitveItem.Get();
  // Mounted weapons: hands stay on a weapon that is set up.
  if (const auto* pMounted = dynamic_cast<const MountedWeapon*>(pHeld); pMounted && pMounted->m_bIsDeployed) return true;
  // A full-body action must play out before the hands change.
  if (pHeld && pHeld->m_bFullBodyAnimation && CurrentState(StaticInfo::FullBodyLayer) != EActionState::Idle)
    return true;
  return false;
}

// The role's extra time is added to the item's own, so 2.5 s and 0.5 s give 3 s. With empty hands
// only the extra time is returned.
float Role::MaxReloadTime() {
  const Item* pHeld = m_pAcitveItem.Get();
  const float fBase = pHeld && pHeld->m_pInitialData ? pHeld->m_pInitialData->m_fReloadTime : 0.0f;
  return fBase + m_fAdditionalReloadTime;
}

void Role::ReloadHandle() {
  Item* pHeld = m_pAcitveItem.Get();
  if (!pHeld) return;
  // This is a reference into the item's own data, so the time left stays with the item. Only the
  // item in hand is counted down here; a holstered one keeps its remaining time.
  float& fReloadTime = pHeld->m_pCurrentData.m_fReloadTime;
  if (fReloadTime > 0.0f) {
    fReloadTime -= GameManager::m_fDeltaTime;
  } else if (fReloadTime > ItemData::ReloadIdleBelow) {
    fReloadTime = ItemData::NoReload;
    RefillMagazine(pHeld);
  }
}

// Rounds come out of the backpack slots that hold the item's consume type. If they run out, the
// magazine stays partly filled.
void Role::RefillMagazine(Item* pItem) {
  // A bow takes its arrows one by one as it draws.
  if (!pItem || dynamic_cast<BoltWeapon*>(pItem)) return;
  const ItemInitial* pInitial = pItem->m_pInitialData;
  if (!pInitial) return;
  const int32_t iFull = pInitial->m_iMagAmmo;
  int32_t& iMagazine = pItem->m_pCurrentData.m_iMagAmmo;
  const EItemType eAmmo = pInitial->m_eConsumeItemType;
  if (eAmmo == EItemType::None) {
    iMagazine = iFull;
  } else {
    // The last slots are emptied first, so the hand slots keep their rounds longest.
    for (auto it = m_pBackPackDataList.rbegin(); it != m_pBackPackDataList.rend(); ++it) {
      StackItem* pSlot = it->get();
      if (!pSlot || pSlot->m_eItemType != eAmmo) continue;
      // With a full size of 30, 10 rounds loaded and slots of 50 and 15, the last slot gives its
      // 15 and is emptied, making 25. The next need is 5, which leaves 45 in the other slot. The
      // floor of zero keeps an overfull magazine from adding rounds to a slot.
      const int32_t iNeed = std::max(iFull - iMagazine, 0);
      if (pSlot->m_iCount >= iNeed) {
        pSlot->m_iCount -= iNeed;
        iMagazine = iFull;
        if (pSlot->m_iCount <= 0) pSlot->ItemType(EItemType::None);
        break;
      }
      iMagazine += pSlot->m_iCount;
      pSlot->ItemType(EItemType::None);
    }
  }
  RefreshPlayerHud(*this);
}

// An item that consumes nothing lacks nothing, so the answer is true. Only the type is compared,
// not the count; RefillMagazine sets slots it has emptied to None, so they no longer match.
bool Role::BackPackHaveConsumeItemType(const ItemInitial* pInitial) const {
  if (!pInitial || pInitial->m_eConsumeItemType == EItemType::None) return true;
  return std::any_of(m_pBackPackDataList.begin(), m_pBackPackDataList.end(),
                     [&](const auto& pSlot) { return pSlot && pSlot->m_eItemType == pInitial->m_eConsumeItemType; });
}

// The reverse question: does some slot hold an item that consumes this one? Missing data or type
// None again gives true.
bool Role::BackPackConsumeHaveOwnerItemType(const ItemInitial* pInitial) const {
  if (!pInitial || pInitial->m_eItemType == EItemType::None) return true;
  return std::any_of(m_pBackPackDataList.begin(), m_pBackPackDataList.end(), [&](const auto& pSlot) {
    return pSlot && pSlot->m_eItemType != EItemType::None && pSlot->m_pItemInitial &&
           pSlot->m_pItemInitial->m_eConsumeItemType == pInitial->m_eItemType;
  });
}

int32_t Role::BackPackHaveItemTypeCount(EItemType eType) const {
  int32_t iCount = 0;
  for (const std::shared_ptr<StackItem>& pSlot : m_pBackPackDataList)
    if (pSlot && pSlot->m_eItemType == eType) iCount += pSlot->m_iCount;
  return iCount;
}

// This count is not const because it can change the role: shields that come off here also update
// m_pPreShield and the panel.
int32_t Role::BackPackHaveRootItemTypeCount(ERootItemType eRoot) {
  int32_t iCount = 0;
  for (const std::shared_ptr<StackItem>& pSlot : m_pBackPackDataList) {
    if (!pSlot || pSlot->m_eItemType == EItemType::None || !pSlot->m_pItemInitial) continue;
    if (!GameUtility::HasRootItemType(pSlot->m_pItemInitial->m_iRootItemType, eRoot)) continue;
    // Counting a two-handed weapon takes the worn shields off, as drawing it would.
    if (!GameUtility::UnloadShieldsForTwoHanded(pSlot->m_pItemInitial, [this] { UnloadEquippedShields(); })) continue;
    iCount += pSlot->m_iCount;
  }
  return iCount;
}

// The cases rank in this order: forced off, driving, then an item in hand, which toggles the aim.
// With none of them the cameras and m_bAim stay as they are.
void Role::SwitchCMV(bool bForceOff) {
  if (!IsLocalPlayer()) return;
  CameraManager* pRig = CameraManager::Instance();
  GameObject* pNormal = pRig && pRig->m_pNormalCamera ? pRig->m_pNormalCamera->gameObject() : nullptr;
  GameObject* pAim = pRig && pRig->m_pAimCamera ? pRig->m_pAimCamera->gameObject() : nullptr;
  GameObject* pVehicle = pRig && pRig->m_pVehicleCamera ? pRig->m_pVehicleCamera->gameObject() : nullptr;
  Item* pItem = m_pAcitveItem.Get();
  if (bForceOff) {
    m_bAim = false;
    if (pNormal) pNormal->SetActive(true);
    if (pAim) pAim->SetActive(false);
    if (pVehicle) pVehicle->SetActive(false);
  } else if (DrivesVehicle()) {
    if (pNormal) pNormal->SetActive(false);
    if (pAim) pAim->SetActive(false);
    if (pVehicle) pVehicle->SetActive(true);
    m_bAim = false;
  } else if (pItem) {
    if (pNormal && pAim) {
      // Each camera flips its own state, so the pair must start out opposite. Normal on and aim
      // off become normal off and aim on, and m_bAim then reads true from the normal camera.
      pNormal->SetActive(!pNormal->activeSelf());
      pAim->SetActive(!pAim->activeSelf());
      m_bAim = !pNormal->activeSelf();
      if (m_bAim && pItem->m_pInitialData) {
        VirtualCamera* pAimCamera = pRig->m_pAimCamera.Get();
        // The lens is a local copy; the new field of view reaches the camera only through SetLens.
        LensSettings lens = pAimCamera->lens();
        lens.fieldOfView = pItem->m_pInitialData->FieldOfView();
        pAimCamera->SetLens(lens);
      }
    } else {
      // Without the rig's cameras the aim still toggles.
      m_bAim = !m_bAim;
    }
  }
  // Set on each path from the final m_bAim. The value is static and shared, which is one more
  // reason why roles other than the local player must return early.
  StaticInfo::FarLODSqrDistance = m_bAim ? StaticInfo::FarLODSqrDistanceAim : StaticInfo::FarLODSqrDistanceNormal;
  if (pItem) {
    pItem->OnAim();
  } else if (InGamePanel* pPanel = InGamePanel::Instance()) {
    pPanel->SetActiveAimCrosshair(false);
    pPanel->SetActiveNormalCrosshair(false);
  }
}

}  // namespace torvane
