#pragma once
// Plain flow tasks: fixed results, the timed hold of the tree at frame rate,
// product switches and the scene's finish condition.
//
//   Running, Idle    running on every tick
//   Success, Failure that result on every tick
//   BehaviorRunning  keeps the role's tree ticking every frame for a random
//                    time, then succeeds; the flag is cleared however it ends
//   IsGameName       at wake, switches m_pRootTask off when m_sGameName is not
//                    this product; IsGameNameNo when it is
//   IsMatchConditionFinish  the scene's finish condition is the authored one
//   IsBeBlockClock   whether the role's blocked-attack clock has run out

#include <cstdint>
#include <string>

#include "ai/TaskBase.h"
#include "match/MatchEnums.h"

namespace torvane {

class Running : public Action {
  TORVANE_TASK(Running)
  TaskStatus OnTick() override { return TaskStatus::Running; }

 private:
  static const RegisterTask<Running> s_Registration;
};

class Idle : public Action {
  TORVANE_TASK(Idle)
  TaskStatus OnTick() override { return TaskStatus::Running; }

 private:
  static const RegisterTask<Idle> s_Registration;
};

class Success : public Action {
  TORVANE_TASK(Success)
  TaskStatus OnTick() override { return TaskStatus::Success; }

 private:
  static const RegisterTask<Success> s_Registration;
};

class Failure : public Action {
  TORVANE_TASK(Failure)
  TaskStatus OnTick() override { return TaskStatus::Failure; }

 private:
  static const RegisterTask<Failure> s_Registration;
};

class BehaviorRunning : public BaseAction {
  TORVANE_TASK(BehaviorRunning)
  void OnAwake() override;

  SharedFloat MinRandomDurationTime{0.1f};  ///< Seconds of game time. [Limit: <= MaxRandomDurationTime]
  SharedFloat MaxRandomDurationTime{0.5f};
  float m_fMinRandomDurationTime = 0.0f;
  float m_fMaxRandomDurationTime = 0.0f;
  float m_fRandomDurationTime = 0.0f;
  float m_fDurationTime = 0.0f;  // game time at which the hold ends

 protected:
  void OnRoleStart() override;
  TaskStatus OnRoleTick() override;
  void OnRoleEnd() override;

 private:
  static const RegisterTask<BehaviorRunning> s_Registration;
};

// Shows m_sText as a flow text at the UI root's origin for a second, each
// tick, and succeeds.
class ShowFlowText : public Action {
  TORVANE_TASK(ShowFlowText)
  TaskStatus OnTick() override;

  std::string m_sText;

 private:
  static const RegisterTask<ShowFlowText> s_Registration;
};

class IsGameName : public Conditional {
  TORVANE_TASK(IsGameName)
  void OnAwake() override;
  TaskStatus OnTick() override { return m_eTaskStatus; }

  std::string m_sGameName;
  // Switched off for the tree's life when this product's test fails.
  Task* m_pRootTask = nullptr;
  TaskStatus m_eTaskStatus = TaskStatus::Inactive;

 protected:
  // Whether the tree's branch belongs to this product.
  virtual bool Passes(bool bThisProduct) const { return bThisProduct; }

 private:
  static const RegisterTask<IsGameName> s_Registration;
};

class IsGameNameNo : public IsGameName {
  TORVANE_TASK(IsGameNameNo)

 protected:
  bool Passes(bool bThisProduct) const override { return !bThisProduct; }

 private:
  static const RegisterTask<IsGameNameNo, IsGameName> s_Registration;
};

class IsMatchConditionFinish : public Conditional {
  TORVANE_TASK(IsMatchConditionFinish)
  void OnAwake() override;
  TaskStatus OnTick() override;

  std::string m_sMatchConditionFinish;
  EMatchCondition m_eMatchConditionFinish = EMatchCondition::None;

 private:
  static const RegisterTask<IsMatchConditionFinish> s_Registration;
};

class IsBeBlockClock : public BaseConditional {
  TORVANE_TASK(IsBeBlockClock)

  // Success when the clock's having run out equals this.
  bool m_bTrueDone = false;

 protected:
  TaskStatus OnRoleTick() override;

 private:
  static const RegisterTask<IsBeBlockClock> s_Registration;
};

}  // namespace torvane
