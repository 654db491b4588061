/*
 * Carries out the small tasks that steer a behaviour tree. BehaviorRunning works from start to
 * tick to end: the start fixes an end time, the ticks compare it with GameManager::m_fTime, and
 * the end drops the flag the ticks raised on the role. The product switches settle their status at
 * wake and their ticks just return it, while the match and clock conditions look at live state on
 * each tick.
 */
#include "ai/FlowTasks.h"

#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "platform/Random.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterTask<Running> Running::s_Registration{};
const RegisterTask<Idle> Idle::s_Registration{};
const RegisterTask<Success> Success::s_Registration{};
const RegisterTask<Failure> Failure::s_Registration{};

// ---- BehaviorRunning

void BehaviorRunning::OnAwake() {
  BaseAction::OnAwake();
  // The shared bounds are copied at wake, so a later change to them does not reach the draws
  // below.
  m_fMaxRandomDurationTime = MaxRandomDurationTime;
  m_fMinRandomDurationTime = MinRandomDurationTime;
}

void BehaviorRunning::OnRoleStart() {
  // Drawn afresh on each start. At time 12.0 a draw of 0.3 sets the end to 12.3.
  m_fRandomDurationTime = Random::Range(m_fMinRandomDurationTime, m_fMaxRandomDurationTime);
  m_eResult = TaskStatus::Success;
  m_fDurationTime = GameManager::m_fTime + m_fRandomDurationTime;
}

TaskStatus BehaviorRunning::OnRoleTick() {
  // Raised on the finishing tick too, so the flag can only be dropped afterwards, in OnRoleEnd.
  m_pRole->m_bIsBehaviorRunning = true;
  // The comparison is strict: a tick exactly at the end time already returns the result.
  return m_fDurationTime > GameManager::m_fTime ? TaskStatus::Running : m_eResult;
}

// Also on an abort: the role must not stay at frame rate.
void BehaviorRunning::OnRoleEnd() { m_pRole->m_bIsBehaviorRunning = false; }

const RegisterTask<BehaviorRunning> BehaviorRunning::s_Registration{{
    {"MinRandomDurationTime", &BehaviorRunning::MinRandomDurationTime},
    {"MaxRandomDurationTime", &BehaviorRunning::MaxRandomDurationTime},
}};

// ---- ShowFlowText

TaskStatus ShowFlowText::OnTick() {
  // No UI manager (a tree run headless without one): nothing to show.
  if (UIManager* pUi = UIManager::Instance()) pUi->ShowFlowText(m_sText, 0.0f, 0.0f, 1.0f);
  return TaskStatus::Success;
}

const RegisterTask<ShowFlowText> ShowFlowText::s_Registration{{{"m_sText", &ShowFlowText::m_sText}}};

// ---- Product switches

void IsGameName::OnAwake() {
  // Passes is virtual: IsGameNameNo inverts it, so one comparison serves both tasks.
  if (Passes(m_sGameName == StaticInfo::GameName)) {
    m_eTaskStatus = TaskStatus::Success;
    return;
  }
  m_eTaskStatus = TaskStatus::Failure;
  // Set at wake, so the branch is skipped from the first tick.
  if (m_pRootTask) m_pRootTask->SetDisabled(true);
}

const RegisterTask<IsGameName> IsGameName::s_Registration{{
    {"m_sGameName", &IsGameName::m_sGameName},
    {"m_pRootTask", &IsGameName::m_pRootTask},
}};
const RegisterTask<IsGameNameNo, IsGameName> IsGameNameNo::s_Registration{};

// ---- Scene conditions

void IsMatchConditionFinish::OnAwake() {
  // Parsed once at wake, so that the ticks compare enum values and not strings.
  m_eMatchConditionFinish =
      ai::ParseAuthoredEnum<EMatchCondition>(*this, "m_sMatchConditionFinish", m_sMatchConditionFinish);
}

TaskStatus IsMatchConditionFinish::OnTick() {
  const GameManager* manager = GameManager::Instance;
  // Without a game manager the condition fails, even when the authored value is None.
  return manager && manager->m_eMatchConditionFinish == m_eMatchConditionFinish ? TaskStatus::Success
                                                                                : TaskStatus::Failure;
}

const RegisterTask<IsMatchConditionFinish> IsMatchConditionFinish::s_Registration{{
    {"m_sMatchConditionFinish", &IsMatchConditionFinish::m_sMatchConditionFinish},
}};

TaskStatus IsBeBlockClock::OnRoleTick() {
  // An equality, not an and: with m_bTrueDone false the task succeeds while the clock still runs
  // and fails once it has run out; with true it is the other way round.
  return m_pRole->m_pBeBlockClock.IsElapsed() == m_bTrueDone ? TaskStatus::Success : TaskStatus::Failure;
}

const RegisterTask<IsBeBlockClock> IsBeBlockClock::s_Registration{{
    {"m_bTrueDone", &IsBeBlockClock::m_bTrueDone},
}};

}  // namespace torvane
