/*
 * Ties a bolt weapon to its owner: the sound owner on pick-up, the aim and the item in hand on
 * detaching, and the backpack's ammunition on each draw.
 */
#include "combat/BoltWeapon.h"

#include "actors/Role.h"
#include "content/StackItem.h"
#include "platform/FullBodyBipedIK.h"
#include "ui/InGamePanel.h"

namespace torvane {

const RegisterComponent<BoltWeapon, Item> BoltWeapon::s_Registration{{}};

void BoltWeapon::BePickUp(Role* pRole, const std::shared_ptr<StackItem>& pStackItem, bool bNewItem) {
  Item::BePickUp(pRole, pStackItem, bNewItem);
  SetAudioOwner(pRole);
}

void BoltWeapon::DetachFromOwner() {
  Role* pOwner = m_pOwner.Get();
  // Settled before Item's detach, because the later steps depend on the state the weapon had while
  // still owned.
  const bool bInLivingHand = pOwner && pOwner->m_pAcitveItem == this && !pOwner->IsDie();
  if (bInLivingHand) {
    pOwner->m_bStartFocusIK = false;
    if (AimIK* pAim = pOwner->m_pAimIK.Get()) pAim->solver.IKPositionWeight = 0.0f;
  }
  Item::DetachFromOwner();
  m_eCurrentAimType = m_eAimType;
  if (!bInLivingHand) return;
  if (Role* pPrevious = m_pPreOwner.Get()) pPrevious->SwitchItem();
}

void BoltWeapon::AutoConsume() {
  Role* pOwner = m_pOwner.Get();
  if (!pOwner) return;
  // Without initial data the kind is None: nothing is taken, but the refresh at the end still
  // runs.
  const EItemType eAmmo = m_pInitialData ? m_pInitialData->m_eConsumeItemType : EItemType::None;
  if (eAmmo != EItemType::None) {
    for (auto it = pOwner->m_pBackPackDataList.rbegin(); it != pOwner->m_pBackPackDataList.rend(); ++it) {
      // Held: emptying the entry lets go of the item stacked in it.
      const std::shared_ptr<StackItem> pEntry = *it;
      if (!pEntry || pEntry->m_eItemType != eAmmo) continue;
      // One unit per call: an entry of 3 drops to 2 and stays, an entry of 1 drops to 0 and is
      // emptied. The loop then stops, so other entries keep their counts.
      if (--pEntry->m_iCount <= 0) pEntry->ItemType(EItemType::None);
      break;
    }
  }
  if (pOwner->IsLocalPlayer())
    if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->RefreshInfo();
}

}  // namespace torvane
