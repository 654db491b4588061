// What a role prepares when an action state is asked for, and how it reacts
// to the events its animation clips send at fixed moments.

#include "actors/Role.h"
#include "combat/MeleeWeapon.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "platform/Animator.h"

namespace torvane {

namespace {

// Seconds the role is held while it picks something up or helps a mate up.
constexpr float kPickUpLoseControlSeconds = 1.2f;
constexpr float kHelpGetUpLoseControlSeconds = 6.5f;
// Squared camera distances within which reload and swing sounds play.
constexpr float kReloadAudioSqrDistance = 16.0f;

const torvane::Magic* MagicDefinition(EMagic eMagic) {
  const RecordPtr<torvane::Magic>* pDefinition = StaticInfo::Instance().m_pMagicInitialData.Find(eMagic);
  return pDefinition ? pDefinition->get() : nullptr;
}

// The "LoadSlot" value the switch animation picks its holster by.
float LoadSlotOf(const Item& item) {
  if (GameUtility::HasRootItemType(item.m_iRootItemType, ERootItemType::Primary)) return 0.0f;
  if (GameUtility::HasRootItemType(item.m_iRootItemType, StaticInfo::SecondaryMeleeMask)) return 1.0f;
  return 2.0f;
}

}  // namespace

void Role::BeforeReciveTrigger(EActionState eWanted, int32_t iParam) {
  Item* pItem = m_pAcitveItem.Get();
  switch (eWanted) {
    case EActionState::SkillA:
      m_eSkillGroup = EMagic::None;
      // A medicine remembers itself as it starts; any other charge forgets it.
      m_pChargedMedicine.Reset();
      if (pItem) pItem->OnChargeStart();
      break;
    case EActionState::SkillC:
      if (pItem) {
        if (m_fCameraSqrDistance < kReloadAudioSqrDistance) pItem->PlayAudio(pItem->m_pReloadAudioClipArray);
        pItem->m_pCurrentData.m_fReloadTime = MaxReloadTime();
      }
      if (m_bAim) SwitchCMV(false);
      break;
    case EActionState::Switch:
      m_iDesireSlotIndex = iParam;
      m_bStartFocusIK = false;
      if (pItem)
        if (Animator* pAnimator = m_pAnimator.Get()) pAnimator->SetFloat(StaticInfo::LoadSlot, LoadSlotOf(*pItem));
      if (m_bAim) SwitchCMV(false);
      break;
    case EActionState::Emotion:
      SetEmotionIndexAnimator(iParam);
      StopForInteractive();
      break;
    case EActionState::PickUp:
      m_bStartFocusIK = false;
      m_pLoseControlClock.Begin(kPickUpLoseControlSeconds);
      StopForInteractive();
      break;
    case EActionState::HelpGetUp:
      // The item's root type goes as the parameter, where a slot is meant;
      // kept as the game has it.
      if (pItem)
        SynchronizeTriggerToOthers(EActionState::Switch, StaticInfo::RightArmLayer, pItem->m_iRootItemType,
                                   EActionState::None);
      m_pLoseControlClock.Begin(kHelpGetUpLoseControlSeconds);
      StopForInteractive();
      break;
    case EActionState::SkillV: {
      const EMagic eMagic = static_cast<EMagic>(iParam);
      torvane::Magic* const* ppSlot = m_pCurrentMagicDict.Find(eMagic);
      if (!ppSlot || !*ppSlot) break;
      m_pCurrentMagic = *ppSlot;
      m_pInitialMagic = MagicDefinition(eMagic);
      // The cool-down runs from the start of the cast, not from its effect.
      m_pCurrentMagic->m_fCD = GameManager::m_fTime + (m_pInitialMagic ? m_pInitialMagic->m_fCD : 0.0f);
      MagicTrigger();
      break;
    }
    default:
      break;
  }
}

void Role::ReceiverAnimEvent(int32_t iEvent) {
  Item* pItem = m_pAcitveItem.Get();
  switch (iEvent) {
    case StaticInfo::StartFocusIKEvent:
      if (pItem && pItem->m_eCurrentAimType != EAimType::None && m_pBeBlockClock.IsElapsed()) m_bStartFocusIK = true;
      break;
    case StaticInfo::SkillStartAEvent:
      // A blocked role's strike is lost.
      if (!pItem || m_pBeBlockClock.IsRunning()) break;
      if (pItem->m_eCurrentAimType != EAimType::None) m_bStartFocusIK = true;
      if (m_bPressA && !pItem->m_bFullBodyAnimation) {
        // The strike waits while A is held.
        SetPressAAnimator(0);
        m_eChargeState = EChargeState::Charging;
      } else if (m_eChargeState == EChargeState::Start) {
        m_eChargeState = EChargeState::Damage;
        pItem->OnDamage();
      }
      break;
    case StaticInfo::SkillEndAEvent:
      m_bStartFocusIK = false;
      m_eChargeState = EChargeState::End;
      m_pRunForbidClock.Restart();
      break;
    case StaticInfo::ReachEvent:
      SwitchItem();
      break;
    case StaticInfo::PickUpEvent:
      CompletePickUp();
      break;
    case StaticInfo::MedicineEvent:
      UseHeldItem();
      break;
    case StaticInfo::SkillResetAEvent:
      if (auto* pMelee = dynamic_cast<MeleeWeapon*>(pItem)) {
        if (m_fCameraSqrDistance < StaticInfo::MeleeAudioSqrDistance) pMelee->PlayAudio(pMelee->m_pSkillAAudioClipArray);
        pMelee->m_pPenetrateUnitHashSet.clear();
      }
      break;
    case StaticInfo::MagicStartEvent:
      if (!IsDie()) MagicRelease();
      break;
    default:
      break;
  }
}

}  // namespace torvane
