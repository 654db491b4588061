#pragma once
// Composites that pick among their children by weighted chance, so actors of
// one kind do not all act alike. One authored weight per child, in child order
// (a list of another length does not load); a weight of 0 is never drawn.
//
//   RandomPrioritySelector      tries children in a weighted random order until
//                               one succeeds; a failed child drops out for the run
//   TimeRandomPrioritySelector  the same, but holds its pick for a random
//                               m_fMinRandomDurationTime..m_fMaxRandomDurationTime
//                               seconds of game time across runs; a failure
//                               re-draws at once
//   TimeRandomPriorityComplete  runs its held pick once and ends with its success
//                               or failure; weights never drop out
//
// The draw is the answer to the runtime's question which child runs next, so
// a run draws once per child it starts and never when no weight is left.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bt/TaskRegistry.h"

namespace torvane {

class RandomPriorityComposite : public Composite {
 public:
  int CurrentChildIndex() const override;
  void OnAwake() override;
  void OnStart() override;
  void OnConditionalAbort(int /*childIndex*/) override { executionStatus = TaskStatus::Inactive; }
  void OnEnd() override { executionStatus = TaskStatus::Inactive; }
  std::string CheckAuthored() const override;

  std::vector<int32_t> m_pProbabilityList;         ///< One weight per child. [Limit: >= 0]
  std::vector<int32_t> m_pProbabilityListGCAvoid;  // the weights as woken
  std::vector<int32_t> m_pProbabilityTempList;     // this run's working weights
  int32_t m_iProbabilitySum = 0;
  int32_t m_iProbabilitySumTemp = 0;
  int32_t m_iCurrentChildIndex = 0;  // among the authored children
  TaskStatus executionStatus = TaskStatus::Inactive;

 protected:
  // The pick, as an authored child index, or kNoChild.
  virtual int RecursionChild();
  // Steps of the draw shared by the timed composites.
  int DrawChild();
  // A failed child's weight leaves the working weights.
  void DropChild(int childIndex);
  // Between the indices of the authored children and of those the runtime runs.
  int AuthoredIndex(int childIndex) const;
  int RunIndex(int authoredIndex) const;
};

class RandomPrioritySelector : public RandomPriorityComposite {
  TORVANE_TASK(RandomPrioritySelector)
  bool CanExecute() const override;
  void OnChildExecuted(int childIndex, TaskStatus status) override;

 private:
  static const RegisterTask<RandomPrioritySelector> s_Registration;
};

// The held pick of the timed composites.
class TimeRandomPriorityComposite : public RandomPriorityComposite {
 public:
  void OnAwake() override;

  float m_fMinRandomDurationTime = 5.0f;  ///< Seconds of game time. [Limit: <= m_fMaxRandomDurationTime]
  float m_fMaxRandomDurationTime = 10.0f;
  float m_fRandomDurationTime = 0.0f;
  float m_fDurationTime = 0.0f;  // game time until which the pick holds; 0: draw at once

 protected:
  int RecursionChild() override;
};

class TimeRandomPrioritySelector : public TimeRandomPriorityComposite {
  TORVANE_TASK(TimeRandomPrioritySelector)
  bool CanExecute() const override;
  void OnChildExecuted(int childIndex, TaskStatus status) override;

 private:
  static const RegisterTask<TimeRandomPrioritySelector> s_Registration;
};

class TimeRandomPriorityComplete : public TimeRandomPriorityComposite {
  TORVANE_TASK(TimeRandomPriorityComplete)
  bool CanExecute() const override;
  void OnChildExecuted(int childIndex, TaskStatus status) override;

 private:
  static const RegisterTask<TimeRandomPriorityComplete> s_Registration;
};

}  // namespace torvane
