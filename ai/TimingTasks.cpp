/*
 * Gives behaviour trees results that depend on time, chance and the role's AI level. Latches rest
 * on one result until an interrupt makes them hold another, for a random time or for the current
 * frame. Chance tasks compare a random draw with a probability fixed at wake, and the held
 * variants repeat one outcome until its time runs out. Authored values are copied at wake, and
 * game time comes from GameManager.
 */
#include "ai/TimingTasks.h"

#include <algorithm>
#include <limits>

#include "core/GameManager.h"
#include "platform/Random.h"

namespace torvane {

namespace {
// The comparison is strict and the probability is not clamped: at 0.25 a draw of 0.1 succeeds and
// a draw of 0.25 fails.
TaskStatus Chance(float fProbability) {
  return Random::value() < fProbability ? TaskStatus::Success : TaskStatus::Failure;
}
}  // namespace

// ---- Latches

void IsTimeInterrupt::WakeTimedLatch(TaskStatus eRest) {
  m_fMinRandomDurationTime = MinRandomDurationTime;
  m_fMaxRandomDurationTime = MaxRandomDurationTime;
  // The lowest float stands in until the first Hold draws a real duration.
  m_fRandomDurationTime = std::numeric_limits<float>::lowest();
  m_eResult = eRest;
}

TaskStatus IsTimeInterrupt::TickTimedLatch(TaskStatus eRest) {
  // Despite its name m_fDurationTime is the moment the hold ends, not a length. A hold of 2.5
  // begun at 10 returns the held result until 12.5, and at 12.5 itself the latch falls back to
  // eRest.
  if (m_fDurationTime > GameManager::m_fTime) return m_eResult;
  m_eResult = eRest;
  return eRest;
}

void IsTimeInterrupt::Hold(TaskStatus eHeld) {
  m_fRandomDurationTime = Random::Range(m_fMinRandomDurationTime, m_fMaxRandomDurationTime);
  // Counts from now, so a second call replaces the running hold and does not extend it: a hold due
  // to end at 15, held again at 12 for 1, ends at 13.
  m_fDurationTime = GameManager::m_fTime + m_fRandomDurationTime;
  m_eResult = eHeld;
}

TaskStatus IsInterruptFailureToSuccess::OnTick() {
  // Success is seen by ticks that come after DoInterrupt within the same frame; a tick in a later
  // frame resets the result to Failure. No clock time is involved.
  if (m_iTimeframeCount == GameManager::m_iTimeframeCount) return m_eResult;
  m_eResult = TaskStatus::Failure;
  return m_eResult;
}

void IsInterruptFailureToSuccess::DoInterrupt() {
  m_eResult = TaskStatus::Success;
  m_iTimeframeCount = GameManager::m_iTimeframeCount;
}

TaskStatus TimeInterrupt::OnTick() {
  // Empty entries are skipped, and the task succeeds even when no latch was reached.
  for (IsTimeInterrupt* latch : m_pIsTimeInterrupt)
    if (latch) latch->DoInterrupt();
  return TaskStatus::Success;
}

const RegisterTask<IsTimeInterrupt> IsTimeInterrupt::s_Registration{{
    {"MinRandomDurationTime", &IsTimeInterrupt::MinRandomDurationTime},
    {"MaxRandomDurationTime", &IsTimeInterrupt::MaxRandomDurationTime},
}};
const RegisterTask<IsTimeInterruptFailureToSuccess, IsTimeInterrupt> IsTimeInterruptFailureToSuccess::s_Registration{};
const RegisterTask<IsTimeInterruptSuccessToFailure, IsTimeInterrupt> IsTimeInterruptSuccessToFailure::s_Registration{};
const RegisterTask<IsInterruptFailureToSuccess, IsTimeInterrupt> IsInterruptFailureToSuccess::s_Registration{};
const RegisterTask<TimeInterrupt> TimeInterrupt::s_Registration{{
    {"m_pIsTimeInterrupt", &TimeInterrupt::m_pIsTimeInterrupt},
}};

// ---- Chances

void IsRandomProbability::OnAwake() {
  m_fSuccessProbability = SuccessProbability;
  // This seeds Random itself and not a generator of this task, so other code drawing from Random
  // continues from the new seed too.
  if (UseSeed) Random::InitState(Seed);
}

TaskStatus IsRandomProbability::OnTick() { return Chance(m_fSuccessProbability); }

void AILevelRandomProbability::OnAwake() {
  BaseConditional::OnAwake();
  if (useSeed) Random::InitState(seed);
  // Worked out once at wake, so later changes of the AI level are not seen: level 0.5 with a
  // multiplier of 0.8 stays at 0.4. The zero without a role is just a filler, as the base tick
  // then reports failure.
  m_fSuccessProbability = m_pRole ? m_pRole->m_fAILevel * m_fSuccessProbabilityMultipy : 0.0f;
}

TaskStatus AILevelRandomProbability::OnRoleTick() { return Chance(m_fSuccessProbability); }

// Copies the hold limits but not the probability, which each subclass sets in its own OnAwake.
void HeldChanceConditional::WakeHold() {
  m_fMinRandomDurationTime = MinRandomDurationTime;
  m_fMaxRandomDurationTime = MaxRandomDurationTime;
}

TaskStatus HeldChanceConditional::OnRoleTick() {
  if (m_fDurationTime > GameManager::m_fTime) return m_eResult;
  // The hold is drawn before the result.
  m_fRandomDurationTime = Random::Range(m_fMinRandomDurationTime, m_fMaxRandomDurationTime);
  // Failure is held just like success: drawn at 10 with a hold of 2, either result repeats until
  // 12.
  m_fDurationTime = GameManager::m_fTime + m_fRandomDurationTime;
  m_eResult = Chance(m_fSuccessProbability);
  return m_eResult;
}

void IsTimeRandomProbability::OnAwake() {
  BaseConditional::OnAwake();
  WakeHold();
  m_fSuccessProbability = SuccessProbability;
  m_fRandomDurationTime = std::numeric_limits<float>::lowest();
}

void IsTimeAILevelRandomProbability::OnAwake() {
  BaseConditional::OnAwake();
  WakeHold();
  m_fSuccessProbability = m_pRole ? m_pRole->m_fAILevel * m_fSuccessProbabilityMultipy : 0.0f;
  m_fRandomDurationTime = std::numeric_limits<float>::lowest();
}

const RegisterTask<IsRandomProbability> IsRandomProbability::s_Registration{{
    {"SuccessProbability", &IsRandomProbability::SuccessProbability},
    {"Seed", &IsRandomProbability::Seed},
    {"UseSeed", &IsRandomProbability::UseSeed},
}};
const RegisterTask<AILevelRandomProbability> AILevelRandomProbability::s_Registration{{
    {"m_fSuccessProbabilityMultipy", &AILevelRandomProbability::m_fSuccessProbabilityMultipy},
    {"seed", &AILevelRandomProbability::seed},
    {"useSeed", &AILevelRandomProbability::useSeed},
}};
// The hold limits are listed by both held tasks, each through its own registration.
const RegisterTask<IsTimeRandomProbability> IsTimeRandomProbability::s_Registration{{
    {"MinRandomDurationTime", &IsTimeRandomProbability::MinRandomDurationTime},
    {"MaxRandomDurationTime", &IsTimeRandomProbability::MaxRandomDurationTime},
    {"SuccessProbability", &IsTimeRandomProbability::SuccessProbability},
}};
const RegisterTask<IsTimeAILevelRandomProbability> IsTimeAILevelRandomProbability::s_Registration{{
    {"MinRandomDurationTime", &IsTimeAILevelRandomProbability::MinRandomDurationTime},
    {"MaxRandomDurationTime", &IsTimeAILevelRandomProbability::MaxRandomDurationTime},
    {"m_fSuccessProbabilityMultipy", &IsTimeAILevelRandomProbability::m_fSuccessProbabilityMultipy},
}};

// ---- AI level

const RegisterTask<IsAILevel, GreaterLessFloatConditional> IsAILevel::s_Registration{};

void WaitByAILevel::OnRoleStart() {
  // Replaces the base's start; a finished wait reports success.
  m_fDurationTime = GameManager::m_fTime;
  m_eResult = TaskStatus::Success;
}

TaskStatus WaitByAILevel::OnRoleTick() {
  // The wait shrinks as the level rises: with m_fWaitTime 4, level 0.25 waits 3 and level 1
  // finishes on its first tick. Without the clamp a negative level would wait longer than
  // m_fWaitTime.
  const float level = std::clamp(m_pRole->m_fAILevel, 0.0f, 1.0f);
  if (GameManager::m_fTime - m_fDurationTime < m_fWaitTime * (1.0f - level)) return TaskStatus::Running;
  return m_eResult;
}

const RegisterTask<WaitByAILevel> WaitByAILevel::s_Registration{{
    {"m_fWaitTime", &WaitByAILevel::m_fWaitTime},
}};

void AILevelConvertToValue::OnRoleStart() {
  m_eResult = TaskStatus::Failure;
  // Uses the level unclamped, unlike WaitByAILevel: level 0.5 with rate 10 and base 2 stores 7.
  AILevel = m_pRole->m_fAILevel * ConvertRate.Get() + ConvertBase.Get();
  m_eResult = TaskStatus::Success;
}

const RegisterTask<AILevelConvertToValue> AILevelConvertToValue::s_Registration{{
    {"ConvertRate", &AILevelConvertToValue::ConvertRate},
    {"ConvertBase", &AILevelConvertToValue::ConvertBase},
    {"AILevel", &AILevelConvertToValue::AILevel},
}};

}  // namespace torvane
