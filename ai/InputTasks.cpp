#include "ai/InputTasks.h"

#include "actors/Role.h"
#include "core/GameManager.h"
#include "platform/Random.h"
#include "story/DialogueManager.h"

namespace torvane {

namespace {

// The emotion of the index, played through M.
void PlayEmotion(Role& role, int32_t iIndex) {
  role.m_iEmotionIndex = iIndex;
  role.OnTouchDownM();
}

}  // namespace

// ---- Buttons

void TouchDownA::OnRoleStart() {
  m_eResult = TaskStatus::Success;
  if (m_pRole->m_bPressA) return;
  m_pRole->OnTouchDownA();
  m_pRole->m_bPressA = true;
}

void TouchDownB::OnRoleStart() {
  m_eResult = TaskStatus::Success;
  if (m_pRole->m_bPressB) return;
  m_pRole->OnTouchDownB();
  m_pRole->m_bPressB = true;
}

void TouchDownC::OnRoleStart() {
  m_pRole->OnTouchDownC();
  m_eResult = TaskStatus::Success;
}

void TouchDownD::OnRoleStart() {
  m_pRole->OnTouchDownD();
  m_eResult = TaskStatus::Success;
}

void TouchDownE::OnRoleStart() {
  m_pRole->OnTouchDownE();
  m_eResult = TaskStatus::Success;
}

void TouchDownJ::OnRoleStart() {
  m_pRole->OnTouchDownJ();
  m_eResult = TaskStatus::Success;
}

void TouchDownK::OnRoleStart() {
  m_pRole->OnTouchDownK();
  m_eResult = TaskStatus::Success;
}

void TouchDownN::OnRoleStart() {
  m_pRole->OnTouchDownN();
  m_eResult = TaskStatus::Success;
}

void TouchUpA::OnRoleStart() {
  // Only a held button is released.
  if (!m_pRole->m_bPressA) {
    m_eResult = TaskStatus::Failure;
    return;
  }
  m_pRole->OnTouchUpA();
  m_eResult = TaskStatus::Success;
}

void TouchUpB::OnRoleStart() {
  m_pRole->OnTouchUpB();
  m_eResult = TaskStatus::Success;
}

void TouchDownUpA::OnRoleStart() {
  if (!m_pRole->m_bPressA) {
    m_pRole->OnTouchDownA();
    m_pRole->m_bPressA = true;
  }
  m_pRole->OnTouchUpA();
  m_eResult = TaskStatus::Success;
}

void TouchDownPickAll::OnRoleStart() {
  m_pRole->OnTouchDownPickAllOrCell();
  m_eResult = TaskStatus::Success;
}

void Collect::OnRoleStart() {
  m_pRole->m_bIsVisable = false;
  m_pRole->RemoveFromGenerator();
  m_pRole->Collect();
  m_eResult = TaskStatus::Success;
}

// ---- Holding a button

void PressedA::OnAwake() {
  BaseAction::OnAwake();
  m_fMaxRandomDurationTime = MaxRandomDurationTime;
  m_fMinRandomDurationTime = MinRandomDurationTime;
}

void PressedA::OnRoleStart() {
  m_fRandomDurationTime = Random::Range(m_fMinRandomDurationTime, m_fMaxRandomDurationTime);
  m_eResult = TaskStatus::Success;
  m_fDurationTime = GameManager::m_fTime + m_fRandomDurationTime;
  Down();
}

TaskStatus PressedA::OnRoleTick() {
  Held();
  if (RaisesTickRate()) m_pRole->m_bIsBehaviorRunning = true;
  return m_fDurationTime > GameManager::m_fTime ? TaskStatus::Running : m_eResult;
}

// Also on an abort: the button must not stay held.
void PressedA::OnRoleEnd() {
  Up();
  if (RaisesTickRate()) m_pRole->m_bIsBehaviorRunning = false;
}

void PressedA::Down() { m_pRole->OnTouchDownA(); }
void PressedA::Held() { m_pRole->OnPressedA(); }
void PressedA::Up() { m_pRole->OnTouchUpA(); }
void PressedB::Down() { m_pRole->OnTouchDownB(); }
void PressedB::Held() { m_pRole->OnPressedB(); }
void PressedB::Up() { m_pRole->OnTouchUpB(); }

// ---- Emotions

void TouchDownM::OnRoleStart() {
  PlayEmotion(*m_pRole, m_iMinIndex == m_iMaxIndex ? m_iMinIndex : Random::Range(m_iMinIndex, m_iMaxIndex));
  m_eResult = TaskStatus::Success;
}

void TouchDownMShareValue::OnRoleStart() {
  if (m_iIndex == -1) m_iIndex = Index;
  PlayEmotion(*m_pRole, m_iIndex);
  m_eResult = TaskStatus::Success;
}

// ---- Skills

void TouchDownMagic::OnAwake() {
  BaseAction::OnAwake();
  m_eSkillGroup = ai::ParseAuthoredEnum<EMagic>(*this, "m_sSkillGroup", m_sSkillGroup);
}

bool TouchDownMagic::MayCast() const { return m_pRole->m_iPressAAnimator != 0; }

bool TouchDownWithCheckMagic::MayCast() const { return m_pRole->MagicCheck(m_eSkillGroup, false); }

void TouchDownMagic::OnRoleStart() {
  if (!MayCast()) {
    m_eResult = TaskStatus::Failure;
    return;
  }
  m_pRole->Magic(m_eSkillGroup);
  m_eResult = TaskStatus::Success;
}

// ---- Dialogue

void Dialogue::OnRoleStart() {
  DialogueManager* pManager = DialogueManager::Instance();
  if (pManager == nullptr || !m_pTimeClock.IsElapsed()) {
    m_eResult = TaskStatus::Failure;
    return;
  }
  m_pTimeClock.Restart();
  pManager->CallBackAction(m_sDialogue);
  m_eResult = TaskStatus::Success;
}

void Answer::OnRoleStart() {
  DialogueManager* pManager = DialogueManager::Instance();
  if (pManager == nullptr || !pManager->m_bNarratIsFinish) {
    m_eResult = TaskStatus::Failure;
    return;
  }
  pManager->ShowTalkCore(m_pDialogueContainer, DialogueManager::kEntryNode);
  m_eResult = TaskStatus::Success;
}

// ---- Registrations

const RegisterTask<TouchDownA> TouchDownA::s_Registration{};
const RegisterTask<TouchDownB> TouchDownB::s_Registration{};
const RegisterTask<TouchDownC> TouchDownC::s_Registration{};
const RegisterTask<TouchDownD> TouchDownD::s_Registration{};
const RegisterTask<TouchDownE> TouchDownE::s_Registration{};
const RegisterTask<TouchDownJ> TouchDownJ::s_Registration{};
const RegisterTask<TouchDownK> TouchDownK::s_Registration{};
const RegisterTask<TouchDownN> TouchDownN::s_Registration{};
const RegisterTask<TouchUpA> TouchUpA::s_Registration{};
const RegisterTask<TouchUpB> TouchUpB::s_Registration{};
const RegisterTask<TouchDownUpA> TouchDownUpA::s_Registration{};
const RegisterTask<TouchDownPickAll> TouchDownPickAll::s_Registration{};
const RegisterTask<Collect> Collect::s_Registration{};
const RegisterTask<PressedA> PressedA::s_Registration{{
    {"MinRandomDurationTime", &PressedA::MinRandomDurationTime},
    {"MaxRandomDurationTime", &PressedA::MaxRandomDurationTime},
}};
const RegisterTask<PressedB, PressedA> PressedB::s_Registration{};
const RegisterTask<TouchDownM> TouchDownM::s_Registration{{
    {"m_iMinIndex", &TouchDownM::m_iMinIndex},
    {"m_iMaxIndex", &TouchDownM::m_iMaxIndex},
}};
const RegisterTask<TouchDownMShareValue> TouchDownMShareValue::s_Registration{{
    {"Index", &TouchDownMShareValue::Index},
}};
const RegisterTask<TouchDownMagic> TouchDownMagic::s_Registration{{
    {"m_sSkillGroup", &TouchDownMagic::m_sSkillGroup},
}};
const RegisterTask<TouchDownWithCheckMagic, TouchDownMagic> TouchDownWithCheckMagic::s_Registration{};
const RegisterTask<Dialogue> Dialogue::s_Registration{{{"m_sDialogue", &Dialogue::m_sDialogue}}};
const RegisterTask<Answer> Answer::s_Registration{{{"m_pDialogueContainer", &Answer::m_pDialogueContainer}}};

}  // namespace torvane
