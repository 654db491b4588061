#pragma once
// The composites and decorators every tree may use.
//
//   Sequence       runs its children in order until one does not succeed
//   Selector       runs its children in order until one succeeds
//   Parallel       ticks every child that has not finished on each tick;
//                  fails (ending the others) as soon as one fails, succeeds
//                  when all have succeeded
//   Inverter       success and failure of its child swapped
//   Repeater       runs its child m_iCount times, or forever, optionally
//                  stopping at the first failure; ends with the last result
//   ReturnSuccess  succeeds whatever its child ended with

#include <cstdint>

#include "platform/bt/TaskRegistry.h"

namespace torvane {

// Runs the children in order until one ends with a status it stops at.
class OrderedComposite : public Composite {
 public:
  int CurrentChildIndex() const override { return m_iIndex; }
  bool CanExecute() const override;
  void OnChildExecuted(int childIndex, TaskStatus status) override;
  void OnConditionalAbort(int childIndex) override;
  void OnStart() override;
  void OnEnd() override { OnStart(); }

 protected:
  virtual bool StopsAt(TaskStatus status) const = 0;

 private:
  int m_iIndex = 0;
  bool m_bStopped = false;
};

class Sequence : public OrderedComposite {
  TORVANE_TASK(Sequence)
 protected:
  bool StopsAt(TaskStatus status) const override { return status != TaskStatus::Success; }

 private:
  static const RegisterTask<Sequence> s_Registration;
};

class Selector : public OrderedComposite {
  TORVANE_TASK(Selector)
 protected:
  bool StopsAt(TaskStatus status) const override { return status == TaskStatus::Success; }

 private:
  static const RegisterTask<Selector> s_Registration;
};

class Parallel : public Composite {
  TORVANE_TASK(Parallel)
  bool RunsChildrenInParallel() const override { return true; }
  int CurrentChildIndex() const override { return kNoChild; }
  bool CanExecute() const override { return false; }
  void OnChildExecuted(int /*childIndex*/, TaskStatus /*status*/) override {}

 private:
  static const RegisterTask<Parallel> s_Registration;
};

// Decorators run their one child once (the repeater: as often as it says).
class OnceDecorator : public Decorator {
 public:
  int CurrentChildIndex() const override { return 0; }
  bool CanExecute() const override { return !m_bDone; }
  void OnChildExecuted(int /*childIndex*/, TaskStatus /*status*/) override { m_bDone = true; }
  void OnConditionalAbort(int /*childIndex*/) override { m_bDone = false; }
  void OnStart() override { m_bDone = false; }

 private:
  bool m_bDone = false;
};

class Inverter : public OnceDecorator {
  TORVANE_TASK(Inverter)
 protected:
  TaskStatus Decorate(TaskStatus status) const override;

 private:
  static const RegisterTask<Inverter> s_Registration;
};

class ReturnSuccess : public OnceDecorator {
  TORVANE_TASK(ReturnSuccess)
 protected:
  TaskStatus Decorate(TaskStatus /*status*/) const override { return TaskStatus::Success; }

 private:
  static const RegisterTask<ReturnSuccess> s_Registration;
};

class Repeater : public Decorator {
  TORVANE_TASK(Repeater)
  int CurrentChildIndex() const override { return 0; }
  bool CanExecute() const override;
  void OnChildExecuted(int childIndex, TaskStatus status) override;
  void OnConditionalAbort(int /*childIndex*/) override {}
  void OnStart() override;

  int32_t m_iCount = 1;           ///< Runs of the child. [Limit: >= 0]
  bool m_bRepeatForever = false;  ///< Ignores m_iCount.
  bool m_bEndOnFailure = false;   ///< Stops at the child's first failure.

 private:
  int32_t m_iRuns = 0;
  TaskStatus m_eLast = TaskStatus::Inactive;
  static const RegisterTask<Repeater> s_Registration;
};

}  // namespace torvane
