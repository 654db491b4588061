// How a role finds and uses what is around it: the ray towards its look-at
// point (seats, mates to cure, items, ladders), items at its feet, the
// prompts of HUD button K and the treasure-box panel, the pick-up and the
// medicine use that complete at their animation events, and ladders.
//
// The player's prompts are rebuilt every frame: the ray hides K and clears
// the panel flag first, the checks set them again.

#include "actors/IDrivable.h"
#include "actors/Role.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "content/Medicine.h"
#include "content/StackItem.h"
#include "content/TreasureBox.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "match/Match.h"
#include "match/MatchSettleData.h"
#include "platform/Collider.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "ui/InGamePanel.h"
#include "ui/TreasureBoxPanel.h"
#include "ui/UIManager.h"

namespace torvane {

namespace {

// AI roles look around on one frame in this many.
constexpr int32_t kAIScanFrames = 17;
// Reach of the ray from the eye, and of the player's from the camera.
constexpr float kEyeReach = 2.5f;
constexpr float kCameraReach = 4.5f;
// Items nearer than this (squared) are offered without looking at them.
constexpr float kNearbyItemSqrDistance = 1.0f;
// A ladder point farther than this (squared, horizontally) is out of reach.
constexpr float kLadderSqrReach = 2.0f;

// The range test comes first because a hit without a collider arrives as layer -1, and shifting by
// that is undefined. Layer 3 tests bit value 8; anything outside 0 to 31 matches no mask.
bool InMask(int32_t iMask, int32_t iLayer) { return iLayer >= 0 && iLayer < 32 && (iMask & (1 << iLayer)) != 0; }

// The interface on the hit's root object, when one of its components has it.
IDrivable* FindDrivable(GameObject* pObject) {
  if (!pObject) return nullptr;
  // The first component in the object's list that has the interface wins; an object with none
  // gives null, which TryEnterDrivable accepts.
  for (const std::unique_ptr<Component>& pComponent : pObject->components())
    if (auto* pDrivable = dynamic_cast<IDrivable*>(pComponent.get())) return pDrivable;
  return nullptr;
}

// Null for every role but the local player, so callers settle "is there a HUD to update" with one
// test.
InGamePanel* PlayerHud(const Role& role) { return role.IsLocalPlayer() ? InGamePanel::Instance() : nullptr; }

void RefreshHud(const Role& role) {
  if (InGamePanel* pPanel = PlayerHud(role)) pPanel->RefreshInfo();
}

}  // namespace

// ---- The interaction ray ------------------------------------------------------------

void Role::InteractRayHandle(bool bScan) {
  // With 17, an AI scan runs on frame counts 0, 17, 34 and so on. A skipped frame does not reach
  // ClimbHandle either, so a climbing AI role keeps its state until its next scan. A button press
  // (bScan false) casts on any frame.
  if (bScan && m_bIsAi && GameManager::m_iTimeframeCount % kAIScanFrames != 0) return;
  const bool bFromEye = m_bIsAi || m_bIsClimb;
  const Vector3 vOrigin = bFromEye ? LocalPosCache() + Vector3::up() * m_fFocusOffset
                                   : CameraManager::GetCachedPosition();
  const float fReach = bFromEye ? kEyeReach : kCameraReach;
  if (InGamePanel* pPanel = PlayerHud(*this)) {
    pPanel->ActiveButtonK(false);
    TreasureBoxPanel::m_bShow = false;
  }
  // Only an AI role's scan uses the narrower mask; its button press casts with the same one as the
  // player's.
  m_iInteractLayerMask = bScan && m_bIsAi ? StaticInfo::SeatVehicleLadderPropLayerMask
                                          : StaticInfo::SeatVehicleItemLadderWholeBodyPropLayerMask;

  bool bLadder = false;
  RaycastHit hit;
  const Vector3 vToward = m_vLookAtPos - vOrigin;
  // A look-at point equal to the origin gives no direction and counts as a miss. The default hit
  // then goes to ClimbHandle unread, as bLadder is false.
  if (vToward.sqrMagnitude() > 0.0f &&
      Physics::Raycast(vOrigin, vToward.normalized(), hit, fReach, m_iInteractLayerMask)) {
    const Collider* pCollider = hit.collider.Get();
    const int32_t iLayer = pCollider ? pCollider->gameObject()->layer() : -1;
    Transform* pRoot = pCollider ? pCollider->transform()->root() : nullptr;
    GameObject* pRootObject = pRoot ? pRoot->gameObject() : nullptr;
    // The layer is that of the collider that was hit, while the components below are looked up on
    // its root object.
    if (InMask(StaticInfo::SeatVehicleLayerMask, iLayer)) {
      // Looking at a seat in reach is enough to get in.
      if (!m_pDrivable && !m_bIsCrouch && m_bIsGrounded && m_pExitDrivableClock.IsElapsed())
        TryEnterDrivable(FindDrivable(pRootObject), bScan);
    } else if (InMask(StaticInfo::WholeBodyLayerMask, iLayer)) {
      Character* pMate = pRootObject ? pRootObject->GetComponent<Character>() : nullptr;
      const Item* pItem = m_pAcitveItem.Get();
      // A cure needs a living team mate other than this role, a medicine in hand, and the mate's
      // own clock to have run out.
      if (pMate && pMate != this && !pMate->IsDie() && pMate->m_eTeam == m_eTeam && pItem &&
          GameUtility::HasRootItemType(pItem->m_iRootItemType, ERootItemType::Medicine) &&
          pMate->m_pInUseSlotUClock.IsElapsed()) {
        if (InGamePanel* pPanel = PlayerHud(*this)) {
          std::string sName;
          if (const GameManager* pGameManager = GameManager::Instance) {
            const auto found = pGameManager->m_pMatchSettleDataDict.find(pMate->m_iId);
            if (found != pGameManager->m_pMatchSettleDataDict.end()) sName = found->second.m_sName;
          }
          pPanel->GradeButtonK(Format(Translation::Cure(), sName), EGrade::White);
          pPanel->ActiveButtonK(true);
        }
        if (!bScan && m_pLoseControlClock.IsElapsed()) {
          // The mate is stored before the charge begins, since UseHeldItem reads it at the later
          // animation event to tell a cure from using the medicine on oneself.
          m_pDesireInteractiveCharacter = pMate;
          OnTouchDownA();
        }
      }
    } else if (InMask(StaticInfo::ItemLayerMask, iLayer)) {
      OfferItem(pRootObject ? pRootObject->GetComponent<Item>() : nullptr, bScan);
    } else {
      bLadder = InMask(StaticInfo::LadderLayerMask, iLayer) && !m_bIsCrouch;
    }
  }
  // Called after every cast, hit or not: a climb ends by the ray no longer finding a ladder.
  ClimbHandle(bLadder, hit.point, hit.normal);
}

void Role::CheckNearbyItem(bool bScan) {
  // Must follow InteractRayHandle in the same frame: a K prompt the ray has just set takes
  // precedence over an item at the feet. AI roles have no HUD here and go on to the search.
  if (const InGamePanel* pPanel = PlayerHud(*this); pPanel && pPanel->m_bActiveButtonK) return;
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  Item* pItem = MatchBase::GetNearestUnitCache(this, pMatch->m_pAllNoOwnerItemHashSet, m_pNearestItem);
  if (pItem && (pItem->LocalPosCache() - LocalPosCache()).sqrMagnitude() < kNearbyItemSqrDistance)
    OfferItem(pItem, bScan);
}

// A scan only shows the prompt, while a press also starts the pick-up. Items with an owner are
// passed over, and nothing is offered while the held item's reload time is above zero.
void Role::OfferItem(Item* pItem, bool bScan) {
  if (!pItem || pItem->m_pOwner) return;
  if (const Item* pHeld = m_pAcitveItem.Get(); pHeld && pHeld->m_pCurrentData.m_fReloadTime > 0.0f) return;
  if (IsLocalPlayer()) {
    if (auto* pBox = dynamic_cast<TreasureBox*>(pItem)) {
      if (UIManager* pUi = UIManager::Instance()) {
        pUi->ShowSurface(EUIType::TreasureBoxPanel);
        if (auto* pPanel = pUi->GetUIBase<TreasureBoxPanel>(EUIType::TreasureBoxPanel))
          pPanel->ReloadData(&pBox->m_pStackItemList);
      }
      TreasureBoxPanel::m_bShow = true;
    } else if (InGamePanel* pPanel = InGamePanel::Instance()) {
      const ItemInitial* pInitial = pItem->m_pInitialData;
      pPanel->GradeButtonK(Format(Translation::Pickup(), pInitial ? pInitial->m_sName : std::string()),
                           pInitial ? pInitial->m_eGrade : EGrade::None);
      pPanel->ActiveButtonK(true);
    }
  }
  if (bScan || m_pLoseControlClock.IsRunning()) return;
  // The trigger only starts the animation. CompletePickUp fetches this item at the clip's event,
  // so it has to be set first.
  m_pDesireInteractiveItem = pItem;
  SynchronizeTriggerToOthers(EActionState::PickUp, StaticInfo::RightArmLayer, -1, EActionState::None);
}

void Role::TryEnterDrivable(IDrivable* pDrivable, bool /*bScan*/) {
  if (pDrivable && pDrivable->IsUsable()) pDrivable->DriverEnter(this, false);
}

void Role::OnTouchDownPickCell(const std::shared_ptr<StackItem>& pCell) {
  if (LoseInteractive()) return;
  // The choice outlives this call: PickUpTreasureBox reads and clears it when the animation gets
  // there. Without a chosen cell the whole box is transferred.
  m_pClickCellStackItem = pCell;
  OnTouchDownPickAllOrCell();
}

void Role::OnTouchDownPickAllOrCell() {
  if (LoseInteractive()) return;
  InteractRayHandle(false);
  CheckNearbyItem(false);
}

// ---- Completions at animation events ---------------------------------------------------

void Role::AutoEquip(const std::shared_ptr<StackItem>& pSlot) {
  if (!pSlot) return;
  GameUtility::ShieldEquipState state;
  if (const Item* pHeld = m_pAcitveItem.Get()) state.pActiveItem = pHeld->m_pInitialData;
  if (!GameUtility::CanEquipShield(pSlot->m_pItemInitial, &state, false)) return;
  if (!StackItem::IsBetterThanEquipped(m_pBackPackDataList, pSlot, IsLocalPlayer())) return;
  pSlot->m_bEquip = true;
  EquipItem(pSlot, false);
}

bool Role::PickUpTreasureBox(TreasureBox* pBox) {
  if (!pBox) return false;
  bool bTaken = true;
  // The local copy keeps the cell alive after the member is cleared, so the move below can still
  // read it.
  if (const std::shared_ptr<StackItem> pCell = m_pClickCellStackItem) {
    m_pClickCellStackItem.reset();
    // What fits moves; the rest stays in the box.
    int32_t iMoved = 0;
    const std::shared_ptr<StackItem> pAdded =
        StackItem::MoveInto(m_pBackPackDataList, *pCell, pCell->EndureInit(), iMoved);
    bTaken = iMoved > 0;
    AutoEquip(pAdded);
  } else {
    StackItem::TransferAll(this, pBox->m_pStackItemList, m_pBackPackDataList);
  }
  // Runs after either kind of move, so it sees the box's list as the move left it.
  pBox->CheckCollect();
  return bTaken;
}

void Role::CompletePickUp() {
  Item* pWanted = m_pDesireInteractiveItem.Get();
  // Cleared at once, so a repeated event finds no item and only resets the state at the end.
  m_pDesireInteractiveItem.Reset();
  bool bTried = false;
  bool bTaken = false;
  if (auto* pBox = dynamic_cast<TreasureBox*>(pWanted)) {
    bTried = true;
    bTaken = PickUpTreasureBox(pBox);
  } else if (pWanted && !pWanted->m_pOwner && pWanted->m_eCollectState == ECollectState::Active &&
             pWanted->gameObject()->activeInHierarchy()) {
    bTried = true;
    // Stays true even when the backpack has no room: that case shows its own message below, and
    // PickupFailed is left to boxes.
    bTaken = true;
    const ItemInitial* pInitial = pWanted->m_pInitialData;
    const std::shared_ptr<StackItem> pSlot =
        StackItem::AddToBackPack(m_pBackPackDataList, pWanted->m_eItemType, pInitial ? pInitial->m_ustPickUpCount : 0,
                                 pInitial ? pInitial->m_iEndure : 0);
    if (pSlot) {
      if (pSlot->m_pItem) {
        // The slot has its object already: the picked one only adds to the count.
        pWanted->UseImmediateAndBePickUp(false);
        pWanted->Collect();
      } else {
        pWanted->BePickUp(this, pSlot, false);
        if (!pWanted->m_bUseImmediate && !m_pAcitveItem) {
          // SwitchItem is called directly, without the switch animation, so the slot index that
          // BeforeReciveTrigger would have set is set here. It applies only to empty hands.
          m_iDesireSlotIndex = pSlot->m_iIndex;
          SwitchItem();
        }
      }
      AutoEquip(pSlot);
    } else if (IsLocalPlayer()) {
      // The item stays in the world.
      if (UIManager* pUi = UIManager::Instance()) pUi->ShowPopMessage(Translation::BackpackIsFullPickupFailed());
    }
    RefreshHud(*this);
  }
  if (bTried && IsLocalPlayer()) {
    UIManager* pUi = UIManager::Instance();
    if (!bTaken) {
      if (pUi) pUi->ShowPopMessage(Translation::PickupFailed());
    } else {
      if (pUi && pUi->UIBaseIsActive(EUIType::BackPackPanel))
        pUi->RefreshUIBase(EUIType::BackPackPanel);
      else
        RefreshHud(*this);
      if (pUi) pUi->RefreshUIBase(EUIType::TreasureBoxPanel);
    }
  }
  // Done whatever the outcome. The held item is read again because SwitchItem may have changed it,
  // and PickUp had turned the focus IK off. Clearing the A press keeps the next strike from
  // waiting as if the button were held.
  const Item* pHeld = m_pAcitveItem.Get();
  m_bStartFocusIK = pHeld && pHeld->m_bFocusIK;
  m_eChargeState = EChargeState::End;
  m_pRunForbidClock.Restart();
  m_bPressA = false;
}

void Role::UseHeldItem() {
  // Only the medicine whose use started is used up: an item drawn since
  // (a weapon, after a switch) stays.
  auto* pMedicine = dynamic_cast<Medicine*>(m_pAcitveItem.Get());
  if (pMedicine && pMedicine == m_pChargedMedicine.Get()) {
    // True means that no mate was chosen. The hand is compared again afterwards, so a medicine no
    // longer held is not touched.
    pMedicine->OnMedicineEvent(!m_pDesireInteractiveCharacter);
    if (m_pAcitveItem.Get() == pMedicine) pMedicine->CollectBeThrow(1);
  }
  m_pChargedMedicine.Reset();
  m_pDesireInteractiveCharacter.Reset();
  RefreshHud(*this);
}

// ---- Ladders ------------------------------------------------------------------------------

void Role::ClimbHandle(bool bLadder, Vector3 vPoint, Vector3 vNormal) {
  // Right after a climb ends the role may still face the ladder; this pause keeps it from being
  // attached again at once.
  if (m_pClimbCooldownClock.IsRunning()) return;
  Rigidbody* pBody = m_pCharacterController.Get();
  constexpr RigidbodyConstraints kHorizontal = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ;
  if (m_bIsClimb) {
    // A role that mounts from the ground is still grounded, so landing counts only after the start
    // clock has run out and while it moves down.
    const bool bLanded = m_pClimbStartClock.IsElapsed() && m_bIsGrounded && m_vVelocity.y < 0.0f;
    if (bLadder && !bLanded) return;
    if (pBody) {
      pBody->SetUseGravity(true);
      // Only the X and Z position freezes are lifted; the body's other constraints stay as they
      // were.
      pBody->SetConstraints(pBody->constraints() & ~kHorizontal);
      // Off the top: a hop up and forward.
      if (!m_bIsGrounded)
        pBody->AddForce((Vector3::up() + ForwardCache()) * (m_pCurrentData ? m_pCurrentData->m_fJumpForce : 0.0f));
    }
    SynchronizeBooleanToOthers(StaticInfo::Climb, false);
    m_bIsClimb = false;
    SetAimIKIterations(IsLocalPlayer() ? 4 : 1);
    m_pClimbCooldownClock.Restart();
    return;
  }
  if (!bLadder) return;
  const Vector3 vPosition = LocalPosCache();
  // Height is left out, so a ray that meets the ladder high up still counts. The limit is squared:
  // 1.2 away gives 1.44 and attaches, 1.5 gives 2.25 and does not.
  const Vector3 vFlat{vPoint.x - vPosition.x, 0.0f, vPoint.z - vPosition.z};
  if (vFlat.sqrMagnitude() >= kLadderSqrReach) return;
  if (pBody) {
    pBody->SetUseGravity(false);
    pBody->SetConstraints(pBody->constraints() | kHorizontal);
  }
  // Onto the ladder's plane at the same height, a body's radius out.
  const Vector3 vNormalFlat = vNormal;
  // Subtracting the signed distance along the normal puts the role on the plane. From (0,0,0) with
  // point (0,1,1) and normal (0,0,-1) the distance is 1, giving (0,0,1); a radius of 0.3 then
  // moves it back to z 0.7. The height is restored next because a leaning ladder's normal would
  // change it.
  Vector3 vOnPlane = vPosition - vNormalFlat * Vector3::Dot(vPosition - vPoint, vNormalFlat);
  vOnPlane.y = vPosition.y;
  const float fRadius = m_pInitialData ? m_pInitialData->m_fRadius : 0.0f;
  if (Transform* pTransform = m_pTransform) pTransform->SetLocalPosition(vOnPlane + vNormalFlat * fRadius);
  // The transform was moved directly, so the cached position is marked stale.
  m_iLocalPosFrameCount = StaleFrame;
  // Facing against the normal turns the role to the ladder, which also aims the hop off the top
  // forward over it.
  SetForwardCache(-vNormal);
  SynchronizeBooleanToOthers(StaticInfo::Climb, true);
  m_bIsClimb = true;
  SetAimIKIterations(0);
  m_pClimbStartClock.Restart();
}

}  // namespace torvane
