/*
 * Turns the entering and leaving of animator states into changes on the role that owns the
 * animator. Each handler first asks FindRole, which looks the role up once on the animator's
 * parent, and gives up quietly when there is none. Timed effects go through the role's clocks,
 * while charge state, skill group and aim IK are set directly. Some states work as a pair of
 * calls: an emotion begins the lose-control clock and stops it, and a skill cast raises the
 * full-body layer and lowers it.
 */
#include "actors/StateMachineReceivers.h"

#include "actors/Role.h"
#include "combat/Magic.h"
#include "content/Item.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace torvane {

namespace {

const RegisterStateMachineBehaviour<SwitchSMReceiver> s_SwitchSMReceiver{"SwitchSMReceiver"};
const RegisterStateMachineBehaviour<IdleSMReceiver> s_IdleSMReceiver{"IdleSMReceiver"};
const RegisterStateMachineBehaviour<EmotionSMReceiver> s_EmotionSMReceiver{"EmotionSMReceiver"};
const RegisterStateMachineBehaviour<RollSMReceiver> s_RollSMReceiver{"RollSMReceiver"};
// Attack states.
const RegisterStateMachineBehaviour<SkillASMReceiver> s_SkillASMReceiver{"SkillASMReceiver"};
const RegisterStateMachineBehaviour<SkillDSMReceiver> s_SkillDSMReceiver{"SkillDSMReceiver"};
const RegisterStateMachineBehaviour<SkillESMReceiver> s_SkillESMReceiver{"SkillESMReceiver"};
const RegisterStateMachineBehaviour<SkillFSMReceiver> s_SkillFSMReceiver{"SkillFSMReceiver"};
const RegisterStateMachineBehaviour<SkillGSMReceiver> s_SkillGSMReceiver{"SkillGSMReceiver"};

// A roll's push, its moment of invincibility and its costs.
constexpr float kRollControllerSeconds = 2.0f;
constexpr float kRollForce = 10000.0f;
constexpr float kRollInvincibleSeconds = 0.5f;
constexpr float kRollLoseControlSeconds = 0.7f;
constexpr float kLeastRollDirection = 1e-5f;

}  // namespace

Role* RoleStateBehaviour::FindRole(Animator& animator) {
  // Marked before the search, so a failed one isn't repeated: the role must be on the parent when
  // the first state event arrives.
  if (!m_bSearched) {
    m_bSearched = true;
    Transform* pParent = animator.transform() ? animator.transform()->parent() : nullptr;
    if (pParent) m_pRole = pParent->GetComponent<Role>();
  }
  return m_pRole.Get();
}

void SwitchSMReceiver::OnStateExit(Animator& animator, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
  Role* pRole = FindRole(animator);
  // With no slot asked for, the state ended without a switch to carry out.
  if (!pRole || pRole->m_iDesireSlotIndex == StaticInfo::InvalidId) return;
  // The role's hook draws the slot as the trigger fires.
  pRole->SynchronizeTriggerToOthers(EActionState::Switch, StaticInfo::RightArmLayer, pRole->m_iDesireSlotIndex,
                                    EActionState::None);
}

void IdleSMReceiver::OnStateEnter(Animator& animator, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
  if (Role* pRole = FindRole(animator)) pRole->m_eChargeState = EChargeState::End;
}

void EmotionSMReceiver::OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int /*layerIndex*/) {
  // Control is lost for the length of the state itself; leaving early stops the clock in
  // OnStateExit.
  if (Role* pRole = FindRole(animator)) pRole->m_pLoseControlClock.Begin(stateInfo.length);
}

void EmotionSMReceiver::OnStateExit(Animator& animator, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
  Role* pRole = FindRole(animator);
  if (!pRole) return;
  pRole->m_pLoseControlClock.Stop();
  // Puts the agent where the role now stands, so that its path doesn't go on from an older place.
  if (NavMeshAgent* pAgent = pRole->m_pNavMeshAgent.Get()) pAgent->Warp(pRole->LocalPosCache());
}

void RollSMReceiver::OnStateEnter(Animator& animator, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
  Role* pRole = FindRole(animator);
  if (!pRole) return;
  pRole->m_pActiveCharacterControllerClock.Begin(kRollControllerSeconds);
  // The body has to be switched on before the force below is added.
  pRole->CharacterControllerEnable(true);
  // Along the way the role moves; from a standstill the push is nothing.
  m_vTempVector3 = Vector3(pRole->m_fMovementX, 0.0f, pRole->m_fMovementZ);
  // Scaled to length 1, so (0.3, 0, 0.4) becomes (0.6, 0, 0.8) and a slow walk rolls as hard as a
  // fast one.
  m_vTempVector3 = m_vTempVector3.magnitude() > kLeastRollDirection ? m_vTempVector3.normalized() : Vector3::zero();
  pRole->m_fMovementX = m_vTempVector3.x;
  pRole->m_fMovementZ = m_vTempVector3.z;
  animator.SetFloat(StaticInfo::MovementX, m_vTempVector3.x);
  animator.SetFloat(StaticInfo::MovementZ, m_vTempVector3.z);
  // The movement values are in the role's own frame; its rotation turns them into the direction of
  // the push.
  const Vector3 vWorld = pRole->LocalQuaternionCache() * m_vTempVector3;
  // A running invincibility is neither cut short nor lengthened.
  if (pRole->m_pInvincibleClock.IsElapsed()) pRole->m_pInvincibleClock.Begin(kRollInvincibleSeconds);
  if (Rigidbody* pBody = pRole->m_pCharacterController.Get()) pBody->AddForce(vWorld * kRollForce);
  if (pRole->m_pCurrentData) pRole->m_pCurrentData->m_fStamina -= StaticInfo::StaminaRoll;
  pRole->m_pRunForbidClock.Restart();
  pRole->m_pLoseControlClock.Begin(kRollLoseControlSeconds);
}

// ---- Attack states ---------------------------------------------------------------------

void SkillASMReceiver::OnStateExit(Animator& animator, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
  Role* pRole = FindRole(animator);
  if (!pRole) return;
  pRole->m_bStartFocusIK = false;
  pRole->m_eChargeState = EChargeState::End;
  pRole->m_bPressA = false;
  // CapMoveSpeed allows no run until this clock has elapsed, so an attack is followed by a spell
  // of walking.
  pRole->m_pRunForbidClock.Restart();
  // A medicine's use is over with its state: the user and the one treated act again.
  const Item* pItem = pRole->m_pAcitveItem.Get();
  if (!pItem || !GameUtility::HasRootItemType(pItem->m_iRootItemType, ERootItemType::Medicine)) return;
  pRole->m_pLoseControlClock.Stop();
  if (Character* pTreated = pRole->m_pDesireInteractiveCharacter.Get()) pTreated->m_pLoseControlClock.Stop();
}

template <EMagic eGroup>
void SkillGroupSMReceiver<eGroup>::OnStateEnter(Animator& animator, const AnimatorStateInfo& /*stateInfo*/,
                                                int /*layerIndex*/) {
  Role* pRole = this->FindRole(animator);
  if (!pRole) return;
  // The group is set before the item's charge starts, so that the role already carries the current
  // one during OnChargeStart.
  pRole->m_eSkillGroup = eGroup;
  if (Item* pItem = pRole->m_pAcitveItem.Get()) pItem->OnChargeStart();
}

// The template's body lives in this file, so a group used elsewhere without a line here would fail
// to link.
template class SkillGroupSMReceiver<EMagic::SkillD0>;
template class SkillGroupSMReceiver<EMagic::SkillE0>;
template class SkillGroupSMReceiver<EMagic::SkillF0>;
template class SkillGroupSMReceiver<EMagic::SkillG0>;

// ---- Skill casts -------------------------------------------------------------------

namespace {
const RegisterStateMachineBehaviour<SkillVSMReceiver> s_SkillVSMReceiver{"SkillVSMReceiver"};
}  // namespace

void SkillVSMReceiver::OnStateEnter(Animator& animator, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
  Role* pRole = FindRole(animator);
  if (!pRole) return;
  // Every group above the attack groups marks a skill cast.
  pRole->m_eSkillGroup = EMagic::HealCircle;
  // 0 stands for no current magic.
  pRole->SetMagicDirectionAnimator(pRole->m_pCurrentMagic ? static_cast<int32_t>(pRole->m_pCurrentMagic->m_eMagic) : 0);
  Item* pItem = pRole->m_pAcitveItem.Get();
  if (!pItem) return;
  pRole->m_eChargeState = EChargeState::Start;
  pItem->m_pPenetrateUnitHashSet.clear();
  pItem->m_bSkipFrame = true;
  pItem->ComplexParamMotion();
  if (pItem->m_pComplexParam) {
    pItem->m_pCastStartList.clear();
    pItem->ComplexParamCastSize();
    // The list is left with at least one start point: if ComplexParamCastSize adds none, the
    // item's single one is used.
    if (pItem->m_pCastStartList.empty()) pItem->m_pCastStartList.push_back(pItem->m_pCastStart);
  }
  // OnStateExit lowers the layer again under the same condition, so the two tests have to stay
  // alike.
  if (!pItem->m_bFullBodyAnimation) pRole->SetLayerWeightFullBodyAnimator(1);
}

void SkillVSMReceiver::OnStateExit(Animator& animator, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
  Role* pRole = FindRole(animator);
  if (!pRole) return;
  if (const Item* pItem = pRole->m_pAcitveItem.Get()) {
    if (!pItem->m_bFullBodyAnimation) pRole->SetLayerWeightFullBodyAnimator(0);
    // An item without focus IK leaves the flag as it was; with no item in hand it is cleared.
    if (pItem->m_bFocusIK) pRole->m_bStartFocusIK = true;
  } else {
    pRole->m_bStartFocusIK = false;
  }
  pRole->SetPressAAnimator(1);
}

}  // namespace torvane
