/*
 * Lets a behaviour tree work a role's controls as a player's buttons would. Most tasks act once in
 * OnRoleStart and leave their outcome in m_eResult; PressedA and PressedB spread a press over
 * start, ticks and end. The role carries the state the tasks share: m_bPressA and m_bPressB record
 * a press, and m_iEmotionIndex passes the chosen emotion to the M handler. Skills and dialogue
 * follow the same pattern, with a test before they act.
 */
#include "ai/InputTasks.h"

#include "actors/Role.h"
#include "core/GameManager.h"
#include "platform/Random.h"
#include "story/DialogueManager.h"

namespace torvane {

namespace {

// The role's button handlers by name. A handler the role does not declare
// yet presses nothing, so the tasks stand before every button has its
// handler; each call goes straight to the role's own once it has one.
#define TORVANE_AI_BUTTON(Handler)                             \
  template <class R>                                           \
  void Handler(R& role) {                                      \
    if constexpr (requires { role.Handler(); }) role.Handler(); \
  }
// The wrappers have to be templates: only there does if constexpr drop the call when the handler
// is absent. The price is that a handler renamed in Role gives no build error here; its button
// just stops doing anything.
TORVANE_AI_BUTTON(OnTouchDownA)
TORVANE_AI_BUTTON(OnPressedA)
TORVANE_AI_BUTTON(OnTouchUpA)
TORVANE_AI_BUTTON(OnTouchDownB)
TORVANE_AI_BUTTON(OnPressedB)
TORVANE_AI_BUTTON(OnTouchUpB)
TORVANE_AI_BUTTON(OnTouchDownC)
TORVANE_AI_BUTTON(OnTouchDownD)
TORVANE_AI_BUTTON(OnTouchDownE)
TORVANE_AI_BUTTON(OnTouchDownJ)
TORVANE_AI_BUTTON(OnTouchDownK)
TORVANE_AI_BUTTON(OnTouchDownN)
TORVANE_AI_BUTTON(OnTouchDownM)
TORVANE_AI_BUTTON(OnTouchDownPickAllOrCell)
#undef TORVANE_AI_BUTTON

template <class R>
void CastMagic(R& role, EMagic eMagic) {
  // Same test as for the buttons: without a matching Magic on the role, nothing is cast.
  if constexpr (requires { role.Magic(eMagic); }) role.Magic(eMagic);
}

// The emotion of the index, played through M.
void PlayEmotion(Role& role, int32_t iIndex) {
  // The handler is given no index, so it has to be on the role before M is pressed.
  role.m_iEmotionIndex = iIndex;
  OnTouchDownM(role);
}

}  // namespace

// ---- Buttons

void TouchDownA::OnRoleStart() {
  // Set before the test, so a button already held also counts as success, without a second press.
  m_eResult = TaskStatus::Success;
  if (m_pRole->m_bPressA) return;
  OnTouchDownA(*m_pRole);
  m_pRole->m_bPressA = true;
}

void TouchDownB::OnRoleStart() {
  m_eResult = TaskStatus::Success;
  // B has its own flag, so holding A does not block it.
  if (m_pRole->m_bPressB) return;
  OnTouchDownB(*m_pRole);
  m_pRole->m_bPressB = true;
}

void TouchDownC::OnRoleStart() {
  // The buttons from C to N have no held flag here: each start sends a new press.
  OnTouchDownC(*m_pRole);
  m_eResult = TaskStatus::Success;
}

void TouchDownD::OnRoleStart() {
  OnTouchDownD(*m_pRole);
  m_eResult = TaskStatus::Success;
}

void TouchDownE::OnRoleStart() {
  OnTouchDownE(*m_pRole);
  m_eResult = TaskStatus::Success;
}

void TouchDownJ::OnRoleStart() {
  OnTouchDownJ(*m_pRole);
  m_eResult = TaskStatus::Success;
}

void TouchDownK::OnRoleStart() {
  OnTouchDownK(*m_pRole);
  m_eResult = TaskStatus::Success;
}

void TouchDownN::OnRoleStart() {
  OnTouchDownN(*m_pRole);
  m_eResult = TaskStatus::Success;
}

void TouchUpA::OnRoleStart() {
  // Only a held button is released.
  if (!m_pRole->m_bPressA) {
    // Fails without sending a release when A is not held.
    m_eResult = TaskStatus::Failure;
    return;
  }
  OnTouchUpA(*m_pRole);
  m_eResult = TaskStatus::Success;
}

void TouchUpB::OnRoleStart() {
  // Sent without looking at m_bPressB, so this task succeeds whether or not B is held.
  OnTouchUpB(*m_pRole);
  m_eResult = TaskStatus::Success;
}

void TouchDownUpA::OnRoleStart() {
  // A release needs a press before it. When A is up, both are sent within this start; when it is
  // already held, only the release is.
  if (!m_pRole->m_bPressA) {
    OnTouchDownA(*m_pRole);
    m_pRole->m_bPressA = true;
  }
  OnTouchUpA(*m_pRole);
  m_eResult = TaskStatus::Success;
}

void TouchDownPickAll::OnRoleStart() {
  OnTouchDownPickAllOrCell(*m_pRole);
  m_eResult = TaskStatus::Success;
}

void Collect::OnRoleStart() {
  // By the time Role::Collect runs, the role is already marked invisible and taken off its
  // generator.
  m_pRole->m_bIsVisable = false;
  m_pRole->RemoveFromGenerator();
  m_pRole->Collect();
  m_eResult = TaskStatus::Success;
}

// ---- Holding a button

void PressedA::OnAwake() {
  BaseAction::OnAwake();
  // Copied once at wake; later changes to the shared bounds do not alter the draws.
  m_fMaxRandomDurationTime = MaxRandomDurationTime;
  m_fMinRandomDurationTime = MinRandomDurationTime;
}

void PressedA::OnRoleStart() {
  m_fRandomDurationTime = Random::Range(m_fMinRandomDurationTime, m_fMaxRandomDurationTime);
  m_eResult = TaskStatus::Success;
  // The end is fixed before the press goes out: at time 20.0 a draw of 0.4 holds the button until
  // 20.4.
  m_fDurationTime = GameManager::m_fTime + m_fRandomDurationTime;
  Down();
}

TaskStatus PressedA::OnRoleTick() {
  // Comes before the time test, so the finishing tick sends a hold as well.
  Held();
  if (RaisesTickRate()) m_pRole->m_bIsBehaviorRunning = true;
  return m_fDurationTime > GameManager::m_fTime ? TaskStatus::Running : m_eResult;
}

// Also on an abort: the button must not stay held.
void PressedA::OnRoleEnd() {
  Up();
  // Tests the same condition as the tick, so a task that does not raise the flag does not clear it
  // for another one either.
  if (RaisesTickRate()) m_pRole->m_bIsBehaviorRunning = false;
}

void PressedA::Down() { OnTouchDownA(*m_pRole); }
void PressedA::Held() { OnPressedA(*m_pRole); }
void PressedA::Up() { OnTouchUpA(*m_pRole); }
// PressedB swaps just these three handlers; the timing and the release at the end stay those of
// PressedA.
void PressedB::Down() { OnTouchDownB(*m_pRole); }
void PressedB::Held() { OnPressedB(*m_pRole); }
void PressedB::Up() { OnTouchUpB(*m_pRole); }

// ---- Emotions

void TouchDownM::OnRoleStart() {
  // Equal bounds skip the draw: 3 and 3 play emotion 3.
  PlayEmotion(*m_pRole, m_iMinIndex == m_iMaxIndex ? m_iMinIndex : Random::Range(m_iMinIndex, m_iMaxIndex));
  m_eResult = TaskStatus::Success;
}

void TouchDownMShareValue::OnRoleStart() {
  // -1 marks an index not read yet. Once read, it is kept, and later changes of the shared value
  // are not followed; a shared value of -1 is read again at the next start.
  if (m_iIndex == -1) m_iIndex = Index;
  PlayEmotion(*m_pRole, m_iIndex);
  m_eResult = TaskStatus::Success;
}

// ---- Skills

void TouchDownMagic::OnAwake() {
  BaseAction::OnAwake();
  // Parsed at wake, so MayCast and the cast use the enum value.
  m_eSkillGroup = ai::ParseAuthoredEnum<EMagic>(*this, "m_sSkillGroup", m_sSkillGroup);
}

// Does not look at the skill group, only at the role's state.
bool TouchDownMagic::MayCast() const { return m_pRole->m_iPressAAnimator != 0; }

// Replaces the base test rather than adding to it: m_iPressAAnimator is not looked at here.
bool TouchDownWithCheckMagic::MayCast() const { return m_pRole->MagicCheck(m_eSkillGroup, false); }

void TouchDownMagic::OnRoleStart() {
  if (!MayCast()) {
    m_eResult = TaskStatus::Failure;
    return;
  }
  // CastMagic returns nothing, so the success below means that the cast was asked for, not that it
  // took effect.
  CastMagic(*m_pRole, m_eSkillGroup);
  m_eResult = TaskStatus::Success;
}

// ---- Dialogue

void Dialogue::OnRoleStart() {
  DialogueManager* pManager = DialogueManager::Instance();
  // The manager is tested first, then the clock; either one failing sends no dialogue.
  if (pManager == nullptr || !m_pTimeClock.IsElapsed()) {
    m_eResult = TaskStatus::Failure;
    return;
  }
  // Restarted only when the dialogue is sent, so failed tries do not push the next one back.
  m_pTimeClock.Restart();
  pManager->CallBackAction(m_sDialogue);
  m_eResult = TaskStatus::Success;
}

void Answer::OnRoleStart() {
  DialogueManager* pManager = DialogueManager::Instance();
  // Waits for the narration to finish; until then each start fails and the talk is not opened.
  if (pManager == nullptr || !pManager->m_bNarratIsFinish) {
    m_eResult = TaskStatus::Failure;
    return;
  }
  // Enters the container at its entry node, so each successful start begins the talk from the top.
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
// The entries bind the shared bounds, not the float copies that OnAwake fills from them.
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
// No fields of its own: the skill group is declared and registered by TouchDownMagic, named here
// as the parent.
const RegisterTask<TouchDownWithCheckMagic, TouchDownMagic> TouchDownWithCheckMagic::s_Registration{};
const RegisterTask<Dialogue> Dialogue::s_Registration{{{"m_sDialogue", &Dialogue::m_sDialogue}}};
const RegisterTask<Answer> Answer::s_Registration{{{"m_pDialogueContainer", &Answer::m_pDialogueContainer}}};

}  // namespace torvane
