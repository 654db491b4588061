#pragma once
// Interrupt latches, chance conditions and the AI-level tasks.
//
//   TimeInterrupt                    signals every listed latch, in order, and succeeds
//   IsTimeInterruptFailureToSuccess  failure until signalled, then success for a
//                                    random hold; a signal in a hold starts a fresh one
//   IsTimeInterruptSuccessToFailure  its mirror
//   IsInterruptFailureToSuccess      success only in the frame of the signal
//   IsRandomProbability              success when a draw in [0, 1] is below the chance
//   AILevelRandomProbability         the same, the chance from the role's AI level
//   IsTimeRandomProbability          draws a hold, then the result, and keeps it for the hold
//   IsTimeAILevelRandomProbability   the same, the chance from the AI level
//   IsAILevel                        the AI level lies in the band
//   WaitByAILevel                    runs for m_fWaitTime × (1 − level), then succeeds
//   AILevelConvertToValue            writes level × ConvertRate + ConvertBase to AILevel
//
// Chances are fixed at wake. A seed switch re-seeds the engine's one
// generator at wake, so every later draw of the game follows that seed.
// Latched and held results live as long as the tree: a branch entered again
// within a hold sees the same result.

#include <cstdint>
#include <vector>

#include "ai/ComparatorConditionals.h"
#include "ai/TaskBase.h"

namespace torvane {

class IsTimeInterrupt : public Conditional {
  TORVANE_TASK(IsTimeInterrupt)
  virtual void DoInterrupt() {}

  SharedFloat MinRandomDurationTime{5.0f};  ///< Seconds of game time. [Limit: <= MaxRandomDurationTime]
  SharedFloat MaxRandomDurationTime{10.0f};
  float m_fDurationTime = 0.0f;  // game time until which the latched result holds
  float m_fRandomDurationTime = 0.0f;
  TaskStatus m_eResult = TaskStatus::Inactive;
  float m_fMinRandomDurationTime = 0.0f;
  float m_fMaxRandomDurationTime = 0.0f;

 protected:
  IsTimeInterrupt() = default;  // only its latches go into trees
  // Copies the hold range and rests at eRest.
  void WakeTimedLatch(TaskStatus eRest);
  // The latched result within the hold, else eRest (kept).
  TaskStatus TickTimedLatch(TaskStatus eRest);
  // A fresh hold from now with the result eHeld.
  void Hold(TaskStatus eHeld);

 private:
  static const RegisterTask<IsTimeInterrupt> s_Registration;
};

class IsTimeInterruptFailureToSuccess : public IsTimeInterrupt {
  TORVANE_TASK(IsTimeInterruptFailureToSuccess)
  void OnAwake() override { WakeTimedLatch(TaskStatus::Failure); }
  TaskStatus OnTick() override { return TickTimedLatch(TaskStatus::Failure); }
  void DoInterrupt() override { Hold(TaskStatus::Success); }

 private:
  static const RegisterTask<IsTimeInterruptFailureToSuccess, IsTimeInterrupt> s_Registration;
};

class IsTimeInterruptSuccessToFailure : public IsTimeInterrupt {
  TORVANE_TASK(IsTimeInterruptSuccessToFailure)
  void OnAwake() override { WakeTimedLatch(TaskStatus::Success); }
  TaskStatus OnTick() override { return TickTimedLatch(TaskStatus::Success); }
  void DoInterrupt() override { Hold(TaskStatus::Failure); }

 private:
  static const RegisterTask<IsTimeInterruptSuccessToFailure, IsTimeInterrupt> s_Registration;
};

class IsInterruptFailureToSuccess : public IsTimeInterrupt {
  TORVANE_TASK(IsInterruptFailureToSuccess)
  void OnAwake() override { m_eResult = TaskStatus::Failure; }
  TaskStatus OnTick() override;
  void DoInterrupt() override;

  int32_t m_iTimeframeCount = 0;  // frame of the last signal

 private:
  static const RegisterTask<IsInterruptFailureToSuccess, IsTimeInterrupt> s_Registration;
};

class TimeInterrupt : public Action {
  TORVANE_TASK(TimeInterrupt)
  TaskStatus OnTick() override;

  std::vector<IsTimeInterrupt*> m_pIsTimeInterrupt;  // latches of the same tree

 private:
  static const RegisterTask<TimeInterrupt> s_Registration;
};

// ---- Chances

class IsRandomProbability : public Conditional {
  TORVANE_TASK(IsRandomProbability)
  void OnAwake() override;
  TaskStatus OnTick() override;

  SharedFloat SuccessProbability{0.5f};  ///< Chance per tick. 0 or less never passes, above 1 always.
  SharedInt Seed;
  SharedBool UseSeed;
  float m_fSuccessProbability = 0.0f;

 private:
  static const RegisterTask<IsRandomProbability> s_Registration;
};

class AILevelRandomProbability : public BaseConditional {
  TORVANE_TASK(AILevelRandomProbability)
  void OnAwake() override;

  float m_fSuccessProbabilityMultipy = 1.0f;  ///< Chance per unit of AI level.
  SharedInt seed;
  SharedBool useSeed;
  float m_fSuccessProbability = 0.0f;

 protected:
  TaskStatus OnRoleTick() override;

 private:
  static const RegisterTask<AILevelRandomProbability> s_Registration;
};

// The held chance of the two timed chance conditions.
class HeldChanceConditional : public BaseConditional {
 public:
  SharedFloat MinRandomDurationTime{5.0f};  ///< Seconds of game time. [Limit: <= MaxRandomDurationTime]
  SharedFloat MaxRandomDurationTime{10.0f};
  float m_fDurationTime = 0.0f;  // 0 until the first draw: the first tick draws
  float m_fRandomDurationTime = 0.0f;
  TaskStatus m_eResult = TaskStatus::Inactive;
  float m_fMinRandomDurationTime = 0.0f;
  float m_fMaxRandomDurationTime = 0.0f;
  float m_fSuccessProbability = 0.0f;

 protected:
  void WakeHold();
  TaskStatus OnRoleTick() override;
};

class IsTimeRandomProbability : public HeldChanceConditional {
  TORVANE_TASK(IsTimeRandomProbability)
  void OnAwake() override;

  SharedFloat SuccessProbability{1.0f};

 private:
  static const RegisterTask<IsTimeRandomProbability> s_Registration;
};

class IsTimeAILevelRandomProbability : public HeldChanceConditional {
  TORVANE_TASK(IsTimeAILevelRandomProbability)
  void OnAwake() override;

  float m_fSuccessProbabilityMultipy = 1.0f;

 private:
  static const RegisterTask<IsTimeAILevelRandomProbability> s_Registration;
};

// ---- AI level

class IsAILevel : public GreaterLessFloatConditional {
  TORVANE_TASK(IsAILevel)

 protected:
  TaskStatus OnRoleTick() override { return BandTest(m_pRole->m_fAILevel); }

 private:
  static const RegisterTask<IsAILevel, GreaterLessFloatConditional> s_Registration;
};

class WaitByAILevel : public BaseAction {
  TORVANE_TASK(WaitByAILevel)

  float m_fDurationTime = 0.0f;  // game time at which the run started
  float m_fWaitTime = 0.1f;      ///< Seconds of wait at AI level 0. [Limit: >= 0]

 protected:
  void OnRoleStart() override;
  TaskStatus OnRoleTick() override;

 private:
  static const RegisterTask<WaitByAILevel> s_Registration;
};

class AILevelConvertToValue : public BaseAction {
  TORVANE_TASK(AILevelConvertToValue)

  SharedFloat ConvertRate{1.0f};
  SharedFloat ConvertBase{0.0f};
  SharedFloat AILevel;  // the output: bound to a variable of the tree

 protected:
  void OnRoleStart() override;

 private:
  static const RegisterTask<AILevelConvertToValue> s_Registration;
};

}  // namespace torvane
