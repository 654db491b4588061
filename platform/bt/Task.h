#pragma once
// The tasks of a behaviour tree and the order in which the runtime calls them.
//
//   OnAwake   every task of the tree, once, when the tree starts on its owner,
//             depth-first pre-order; all tasks wake before the first tick
//   OnStart   each time its parent enters it
//   OnTick    while it runs; running keeps it for the next tick, anything
//             else ends it and is handed to its parent
//   OnEnd     when it finished or was aborted (a conditional abort, the tree
//             replaced or stopped)
//
// A conditional or action without a tick of its own reports success.
//
// Composites order their children through hooks (the runtime asks them, it
// never walks their children itself):
//   CurrentChildIndex   the child to run next (kNoChild: none)
//   CanExecute          whether another child may run
//   OnChildExecuted     a child finished with its status (inactive possible)
//   OnConditionalAbort  a conditional abort re-enters at that child
// A composite that can run no more children ends with the status of the last
// child that finished; none (or an inactive one) counts as failure. The
// children a composite sees are its children without the disabled ones: a
// disabled task is skipped as if absent. The list is taken again each time
// the composite starts, so a flag set at awake holds from the first tick.
//
// Lifetime: the tasks of one tree live in one shared block (BehaviorGraph);
// anything that holds one task through SharedThis keeps the whole tree alive,
// so a task's references to other tasks of its tree stay valid even after
// the owner replaced that tree.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/EnumTable.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace torvane {

#define TORVANE_TASK_STATUS_LIST(X) X(Inactive, 0) X(Failure, 1) X(Success, 2) X(Running, 3)
TORVANE_ENUM(TaskStatus, int32_t, TORVANE_TASK_STATUS_LIST)

// Which of a composite's own conditional children (the ones that ran in its
// last run) are re-evaluated on each tick: Self while the composite runs a
// later child, LowerPriority while a task after the composite runs. A
// changed result aborts the running branch (its tasks end) and the run
// re-enters the composite at that conditional.
#define TORVANE_ABORT_TYPE_LIST(X) X(None, 0) X(Self, 1) X(LowerPriority, 2)
TORVANE_ENUM(AbortType, int32_t, TORVANE_ABORT_TYPE_LIST)

class BehaviorGraph;
class Composite;

class Task {
 public:
  virtual ~Task() = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  // Registered class name (TORVANE_TASK).
  virtual const char* TypeName() const = 0;

  // ---- Callbacks
  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual TaskStatus OnTick() { return TaskStatus::Success; }
  virtual void OnEnd() {}

  // ---- Identity and owner
  // The authored id, empty when the tree's author gave none.
  const std::string& id() const { return m_sId; }
  // The object that carries the tree; null once it is destroyed.
  GameObject* gameObject() const { return m_pOwner.Get(); }
  template <class T>
  T* GetComponent() const {
    GameObject* owner = gameObject();
    return owner ? owner->GetComponent<T>() : nullptr;
  }
  Composite* parent() const { return m_pParent; }
  // Keeps this task and every task of its tree alive while held.
  std::shared_ptr<Task> SharedThis() const;

  // ---- Disabled flag: the parent skips a disabled task as if it were absent.
  bool disabled() const { return m_bDisabled; }
  void SetDisabled(bool disabled);

  // ---- Runtime state
  // True between start and end.
  bool isRunning() const { return m_bActive; }
  // The status it ended with last (inactive until then, or when aborted).
  TaskStatus status() const { return m_eStatus; }

  virtual bool IsConditional() const { return false; }

 protected:
  Task() = default;

 private:
  friend class BehaviorGraph;
  friend class Composite;
  friend struct GraphBuilder;

  std::string m_sId;
  Ref<GameObject> m_pOwner;
  Composite* m_pParent = nullptr;
  BehaviorGraph* m_pGraph = nullptr;  // the block this task lives in
  uint32_t m_uPreorder = 0;           // position in depth-first pre-order
  uint32_t m_uSubtreeEnd = 0;         // pre-order position of its last descendant
  uint32_t m_uStartedTick = 0;        // tick of its last start (0: never)
  int32_t m_iIndexInParent = -1;      // among the parent's children, disabled ones included
  bool m_bComposite = false;
  bool m_bDisabled = false;
  bool m_bActive = false;
  TaskStatus m_eStatus = TaskStatus::Inactive;
};

// Base of tasks that act.
class Action : public Task {};

// Base of tasks that test; the ones a conditional abort re-evaluates.
class Conditional : public Task {
 public:
  bool IsConditional() const override { return true; }
};

class Composite : public Task {
 public:
  static constexpr int kNoChild = 9999;

  // ---- Hooks
  virtual int CurrentChildIndex() const = 0;
  virtual bool CanExecute() const = 0;
  virtual void OnChildExecuted(int childIndex, TaskStatus status) = 0;
  virtual void OnConditionalAbort(int /*childIndex*/) {}
  // A parallel composite ticks every child that has not finished on each tick.
  virtual bool RunsChildrenInParallel() const { return false; }

  // The children it orders: authored children without the disabled ones.
  std::span<Task* const> children() const { return m_pChildren; }
  // Every authored child, disabled ones included.
  std::span<Task* const> allChildren() const { return m_pAllChildren; }
  AbortType abortType() const { return m_eAbortType; }

 protected:
  // The status the composite ends with, from the last finished child's.
  virtual TaskStatus Decorate(TaskStatus status) const { return status; }

 private:
  friend class BehaviorGraph;
  friend struct GraphBuilder;

  // Takes the children again when a disabled flag changed since last time.
  void RefreshChildren();

  std::vector<Task*> m_pAllChildren;
  std::vector<Task*> m_pChildren;
  std::vector<TaskStatus> m_pParallelStatus;  // per child in m_pChildren, for parallel composites
  uint32_t m_uChildrenGeneration = 0;
  Task* m_pRunningChild = nullptr;
  int m_iRunningIndex = -1;
  TaskStatus m_eLastChildStatus = TaskStatus::Inactive;
  AbortType m_eAbortType = AbortType::None;
};

// A composite of one child that changes what it ends with.
class Decorator : public Composite {};

}  // namespace torvane
