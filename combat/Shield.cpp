#include "combat/Shield.h"

#include <utility>

#include "actors/Role.h"
#include "content/StackItem.h"
#include "platform/AudioSource.h"
#include "ui/InGamePanel.h"

namespace torvane {

const RegisterComponent<Shield, EquipItem> Shield::s_Registration{{
    {"m_pBeBlockAudioClipArray", &Shield::m_pBeBlockAudioClipPaths},
}};

namespace {
// Blows on shields farther from the camera than this (squared metres) are
// heard only when the local player struck them.
constexpr float kBlockSoundSqrDistance = 20.0f;
constexpr int32_t kBlockRecoilLayer = 1;
// The PressB value of a shield that is not held up.
constexpr int32_t kShieldLowered = 1;
}  // namespace

void Shield::Awake() {
  EquipItem::Awake();
  m_pBeBlockAudioClipArray = AudioClip::LoadAll(m_pBeBlockAudioClipPaths);
}

void Shield::Init(int32_t iId, EItemType eItemType, Role* pRole, const std::shared_ptr<StackItem>& pStackItem) {
  EquipItem::Init(iId, eItemType, pRole, pStackItem);
  EnabledCollider(true);
}

void Shield::Equip() {
  EquipItem::Equip();
  if (Role* pOwner = m_pOwner.Get()) pOwner->m_pAcitveShield = this;
}

void Shield::UnEquip() {
  EquipItem::UnEquip();
  if (Role* pOwner = m_pOwner.Get()) pOwner->m_pAcitveShield.Reset();
}

void Shield::OnPush() {
  if (Role* pOwner = m_pOwner.Get()) {
    if (pOwner->m_pPreShield == this) pOwner->m_pPreShield.Reset();
    if (pOwner->m_pAcitveShield == this) pOwner->m_pAcitveShield.Reset();
  }
  EquipItem::OnPush();
  // Moved out first: a unit going back to its pool may reach this list.
  std::vector<Ref<PoolUnitBase>> pStuck = std::move(m_pArrowList);
  m_pArrowList.clear();
  for (const Ref<PoolUnitBase>& pUnit : pStuck)
    if (PoolUnitBase* p = pUnit.Get()) p->Collect();
}

void Shield::Block(float fDamage, Character* pAttacker) {
  Role* pOwner = m_pOwner.Get();
  if (!pOwner) return;
  m_pCurrentData.m_fHealth -= fDamage;
  if (m_pCurrentData.m_fHealth <= 0.0f) {
    const bool bLocal = pOwner->IsLocalPlayer();
    pOwner->m_pPreShield.Reset();
    pOwner->m_pAcitveShield.Reset();
    pOwner->SetPressBAnimator(kShieldLowered);
    // Emptying the slot clears its worn mark before the shield leaves, which
    // would keep the shield's bonuses on the wearer for good: take it off first.
    if (m_pStackItem && m_pStackItem->m_bEquip) UnEquip();
    ConsumeStack(-1);
    Collect();
    if (bLocal)
      if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->RefreshInfo();
    return;
  }
  if (pOwner->m_fCameraSqrDistance < kBlockSoundSqrDistance || (pAttacker && pAttacker->IsLocalPlayer()))
    PlayAudio(m_pBeBlockAudioClipArray);
  if (pOwner->m_bIsVisable)
    pOwner->SynchronizeTriggerToOthers(EActionState::BlockRecoil, kBlockRecoilLayer, -1, EActionState::None);
}

}  // namespace torvane
