#pragma once
// What movement and focus actions share. Each task of the kind owns one slot
// of the role's delegate list, taken when the tree wakes it; each start draws
// a run time, selects a target (a miss keeps the last one) and installs the
// task's routine as the role's mover or aimer, which the role's AI branch
// then runs on its own frames until another task of the kind starts. The
// tick only runs out the drawn time and then reports m_eResult, which the
// selections set (the start never resets it).
//
// The routine in the list holds the task weakly: a call after the task's tree
// is gone does nothing. A role that emptied its list (back to its pool, or
// its tree replaced) gets the slot again at the next start.

#include <cstdint>
#include <functional>
#include <memory>

#include "ai/TaskBase.h"
#include "ai/TaskDeclare.h"
#include "platform/Object.h"

namespace torvane {

class Unit;

namespace ai {

class TargetAction;

// The routine a task puts in the role's delegate list: it runs the task's
// SetDestination while the task's tree lives.
struct TargetCall {
  std::weak_ptr<Task> pTree;  // shares the tree's life
  TargetAction* pAction = nullptr;
  void operator()() const;
};

class TargetAction : public BaseAction {
 public:
  void OnAwake() override;

  // The target; kept from run to run when a selection finds nothing.
  Ref<Unit> m_pDestinationUnit;
  float m_fRandomDurationTime = 0.0f;
  float m_fDurationTime = 0.0f;  // game time at which the run ends
  // This task's slot in the role's delegate list.
  int32_t m_iNodeId = -1;
  // All angles 0: the target's own position is used.
  bool m_bFixAngle = false;

  // The target of this run, or null; the base selects nothing.
  virtual Unit* SelectUnit() { return nullptr; }
  // The routine the role runs on its own frames.
  virtual void SetDestination() {}

 protected:
  // Draws the run time, selects and installs the routine into pSlot.
  void StartRun(float fMin, float fMax, std::function<void()>& pSlot);
  TaskStatus OnRoleTick() override;

  // The result phrases of the selections.
  Unit* SetsSuccess(Unit* pUnit) {
    m_eResult = TaskStatus::Success;
    return pUnit;
  }
  Unit* SuccessIfFound(Unit* pUnit) {
    m_eResult = pUnit ? TaskStatus::Success : TaskStatus::Failure;
    return pUnit;
  }

 private:
  // Appends this task's routine to the role's list and keeps its slot.
  void TakeSlot();
};

}  // namespace ai

}  // namespace torvane
