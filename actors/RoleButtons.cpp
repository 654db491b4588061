// The role's virtual buttons. The HUD binds its on-screen buttons to these
// handlers of the player's role; the AI tasks, the guns (C), the interaction
// ray (A) and the end of a conversation (M) press the same ones.

#include <cstddef>

#include "actors/IDrivable.h"
#include "actors/Role.h"
#include "combat/GunWeapon.h"
#include "combat/IDeployable.h"
#include "combat/MeleeWeapon.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "content/StackItem.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "match/Match.h"
#include "platform/Animator.h"
#include "platform/Random.h"
#include "ui/InGamePanel.h"
#include "ui/UIManager.h"

namespace torvane {

namespace {

// How long a refused press explains itself.
constexpr float kRefusalSeconds = 0.5f;
// The crouch toggle holds the role still this long.
constexpr float kCrouchLoseControlSeconds = 0.15f;
// Slot that button V asks about; it then draws the next one (see OnTouchDownV).
constexpr int32_t kSlotV = 4;

void TellPlayer(const Role& role, const std::string& sText) {
  if (!role.IsLocalPlayer()) return;
  if (UIManager* pUi = UIManager::Instance()) pUi->ShowPopMessage(sText, kRefusalSeconds, false);
}

bool HasEquipSlot(const StackItem& slot) {
  return slot.m_pItemInitial && slot.m_pItemInitial->m_eEquipType != EEquipType::None;
}

}  // namespace

// ---- A: the item in hand's charge --------------------------------------------

void Role::OnTouchDownA() {
  if (LoseControl()) return;
  if (Item* pItem = m_pAcitveItem.Get(); pItem && !m_bIsClimb) {
    const ItemInitial* pInitial = pItem->m_pInitialData;
    const float fStamina = pInitial ? pInitial->Stamina() : 0.0f;
    const float fMana = pInitial ? pInitial->Mana() : 0.0f;
    if (m_pCurrentData->m_fStamina < fStamina || !m_bStaminaUsable) {
      TellPlayer(*this, Translation::InsufficientStamina());
      return;
    }
    if (fMana != 0.0f) {
      if (m_pCurrentData->m_fMana < fMana) {
        TellPlayer(*this, Translation::InsufficientMana());
        return;
      }
      if (m_pDrivable) {
        TellPlayer(*this, Translation::Cannotusemagicwandwhileridingahorse());
        return;
      }
    }
    pItem->OnChargePrepare();
  }
  SetStealthState(EStealthState::None);
}

void Role::OnPressedA() {
  if (LoseControl()) return;
  m_bPressA = true;
  Item* pItem = m_pAcitveItem.Get();
  if (pItem && pItem->m_pCurrentData.m_fReloadTime <= 0.0f && !m_bIsClimb) pItem->OnCharging();
}

void Role::OnTouchUpA() {
  m_bPressA = false;
  if (Item* pItem = m_pAcitveItem.Get()) pItem->OnChargeEnd();
}

// ---- B: the shield --------------------------------------------------------------

void Role::OnTouchDownB() {
  if (LoseControl() || !m_pAcitveShield) return;
  SetPressBAnimator(0);
  SynchronizeTriggerToOthers(EActionState::SkillB, StaticInfo::LeftArmLayer, -1, EActionState::None);
}

void Role::OnPressedB() { m_bPressB = true; }

void Role::OnTouchUpB() {
  m_bPressB = false;
  SetPressBAnimator(1);
}

// ---- C: reload a gun, or roll with a melee weapon -------------------------------

void Role::OnTouchDownC() {
  if (LoseControl()) return;
  Item* pItem = m_pAcitveItem.Get();
  if (!pItem) return;
  // A gun set up on a mount reloads there, not from this button.
  if (auto* pGun = dynamic_cast<GunWeapon*>(pItem); pGun && !dynamic_cast<IDeployable*>(pItem)) {
    // Only when no reload runs and the backpack holds its rounds.
    if (pGun->m_pCurrentData.m_fReloadTime >= ItemData::ReloadIdleBelow ||
        !BackPackHaveConsumeItemType(pGun->m_pInitialData))
      return;
    // The reload animation sets the reload time as it starts.
    if (m_bIsVisable)
      SynchronizeTriggerToOthers(EActionState::SkillC, StaticInfo::RightArmLayer, -1, EActionState::None);
    else
      pGun->m_pCurrentData.m_fReloadTime = MaxReloadTime();
    return;
  }
  if (!m_bIsVisable || !m_bIsGrounded || !dynamic_cast<MeleeWeapon*>(pItem)) return;
  if (m_pCurrentData->m_fStamina >= StaticInfo::StaminaRoll && m_bStaminaUsable) {
    const int32_t iLayer = pItem->m_bFullBodyAnimation ? StaticInfo::FullBodyLayer : StaticInfo::RightArmLayer;
    if (CurrentState(iLayer) == EActionState::Idle)
      SynchronizeTriggerToOthers(EActionState::Roll, StaticInfo::BaseLayer, -1, EActionState::None);
  } else {
    TellPlayer(*this, Translation::InsufficientStamina());
  }
}

// ---- D: jump, or stand up -------------------------------------------------------

void Role::OnTouchDownD() {
  if (m_pJumpClock.IsRunning() || LoseControl()) return;
  if (m_bIsCrouch) {
    OnTouchDownE();
    return;
  }
  // The player jumps only from the ground; the AI's tasks know where they are.
  if (!IsLocalPlayer() || m_bIsGrounded) {
    m_bIsJump = true;
    m_pRunForbidClock.Restart();
  }
}

void Role::OnPressedD() { m_bPressD = true; }
void Role::OnTouchUpD() { m_bPressD = false; }

// ---- E: crouch toggle -------------------------------------------------------------

void Role::OnTouchDownE() {
  if (LoseControl() || m_bUseModelHeightRadius || m_pCrouchClock.IsRunning() || !m_bIsGrounded || m_pDrivable) return;
  SetCrouch(!m_bIsCrouch);
  m_pLoseControlClock.Begin(kCrouchLoseControlSeconds);
  StopForInteractive();
  if (IsLocalPlayer())
    if (Match* pMatch = Match::Instance) pMatch->FollowTransOffset();
  if (Animator* pAnimator = m_pAnimator.Get()) pAnimator->SetBool(StaticInfo::CrouchHash, m_bIsCrouch);
  m_pCrouchClock.Restart();
}

void Role::OnPressedE() { m_bPressE = true; }
void Role::OnTouchUpE() { m_bPressE = false; }

// ---- G, H, J, K, L, M ---------------------------------------------------------------

void Role::OnTouchDownG() {
  SynchronizeTriggerToOthers(EActionState::Throw, StaticInfo::RightArmLayer, -1, EActionState::None);
}

void Role::OnTouchDownH() { SwitchCMV(false); }

void Role::OnTouchDownJ() {
  if (m_pExitDrivableClock.IsRunning()) return;
  m_pExitDrivableClock.Restart();
  if (IDrivable* pDrivable = m_pDrivable.Get()) pDrivable->DriverExit(this);
}

void Role::OnTouchDownK() {
  if (m_pTouchDownKClock.IsRunning() || LoseInteractive()) return;
  m_pTouchDownKClock.Restart();
  InteractRayHandle(false);
  CheckNearbyItem(false);
}

void Role::OnTouchDownL() { m_bRun = true; }

void Role::OnTouchDownM() {
  if (!m_bIsVisable || !m_bIsGrounded || LoseControl()) return;
  // One in three plays the first emotion.
  m_iEmotionIndex = Random::Range(0, 3) == 0 ? 1 : 2;
  SynchronizeTriggerToOthers(EActionState::Emotion, StaticInfo::BaseLayer, m_iEmotionIndex, EActionState::None);
}

// ---- Slot buttons -------------------------------------------------------------------

void Role::SlotButton(int32_t iSlot) {
  if (LoseControl() || LoseSwitch(iSlot)) return;
  if (iSlot < 0 || static_cast<size_t>(iSlot) >= m_pBackPackDataList.size()) return;
  const std::shared_ptr<StackItem>& pSlot = m_pBackPackDataList[static_cast<size_t>(iSlot)];
  if (!pSlot) return;
  if (!HasEquipSlot(*pSlot)) {
    SynchronizeTriggerToOthers(EActionState::Switch, StaticInfo::RightArmLayer, iSlot, EActionState::None);
    return;
  }
  StackItem::ToggleEquip(pSlot, m_pBackPackDataList, this);
  if (IsLocalPlayer())
    if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->RefreshInfo();
}

void Role::OnTouchDownZ() { SlotButton(0); }
void Role::OnTouchDownY() { SlotButton(1); }
void Role::OnTouchDownX() { SlotButton(2); }
void Role::OnTouchDownW() { SlotButton(3); }
void Role::OnTouchDownU() { SlotButton(4); }
void Role::OnTouchDownT() { SlotButton(5); }

void Role::OnTouchDownV() {
  // Kept as the game has it: the checks are about slot 4, the draw is slot 5,
  // and there is no equipment branch.
  if (LoseControl() || LoseSwitch(kSlotV)) return;
  if (static_cast<size_t>(kSlotV) >= m_pBackPackDataList.size()) return;
  const std::shared_ptr<StackItem>& pSlot = m_pBackPackDataList[kSlotV];
  if (!pSlot || HasEquipSlot(*pSlot)) return;
  SynchronizeTriggerToOthers(EActionState::Switch, StaticInfo::RightArmLayer, kSlotV + 1, EActionState::None);
}

// ---- Skills -----------------------------------------------------------------------

void Role::SkillButton(int32_t iIndex) {
  // The buttons show the match player's skills.
  Match* pMatch = Match::Instance;
  Role* pPlayer = pMatch ? pMatch->m_pPlayer.Get() : nullptr;
  if (!pPlayer) return;
  for (const auto& [eMagic, pMagic] : pPlayer->m_pCurrentMagicDict) {
    if (!pMagic || pMagic->m_iIndex != iIndex) continue;
    if (MagicCheck(eMagic, true)) Magic(eMagic);
    return;
  }
}

void Role::OnTouchDownAA() { SkillButton(0); }
void Role::OnTouchDownAB() { SkillButton(1); }
void Role::OnTouchDownAC() { SkillButton(2); }
void Role::OnTouchDownAD() { SkillButton(3); }

void Role::Magic(EMagic eMagic) {
  SetStealthState(EStealthState::None);
  SynchronizeTriggerToOthers(EActionState::SkillV, StaticInfo::FullBodyLayer, static_cast<int32_t>(eMagic),
                             EActionState::None);
}

}  // namespace torvane
