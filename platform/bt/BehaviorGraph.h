#pragma once
// One built behaviour tree: its tasks, its variables and where it is in its
// run. Made from a tree asset (ExternalBehavior::Instantiate) for one owner;
// the BehaviorTree component drives it. Held through a shared_ptr: a task
// handed out by Task::SharedThis keeps the whole graph alive.
//
// A tick:
//   1. when the root finished on the last tick, the run starts again from it;
//   2. the conditionals that aborts watch are re-evaluated (their OnTick only);
//      the first whose result changed aborts the running branch (its tasks get
//      OnEnd, deepest first) and the run re-enters at that conditional;
//   3. the root runs down to the running tasks.
// A composite never starts the same child twice in one tick: a loop that
// would (a repeater whose child ends at once) goes on at the next tick.
//
// Once warm a tick allocates nothing.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bt/SharedVariable.h"
#include "platform/bt/Task.h"

namespace torvane {

class BehaviorGraph : public std::enable_shared_from_this<BehaviorGraph> {
 public:
  ~BehaviorGraph();
  BehaviorGraph(const BehaviorGraph&) = delete;
  BehaviorGraph& operator=(const BehaviorGraph&) = delete;

  // The asset's path ("BehaviorTree/Soldier"), for messages.
  const std::string& name() const { return m_sName; }
  Task* root() const { return m_pTasks.empty() ? nullptr : m_pTasks.front().get(); }
  // Every task in depth-first pre-order.
  std::span<const std::unique_ptr<Task>> tasks() const { return m_pTasks; }
  Task* FindTask(std::string_view id) const;

  std::span<BehaviorVariable> variables() { return m_pVariables; }
  BehaviorVariable* FindVariable(std::string_view name);

  // Wakes every task (once; later calls do nothing).
  void Awake();
  bool awake() const { return m_bAwake; }
  // One tick; returns the root's status (running while it runs). A tick
  // asked for while this tree is ticking does nothing and gives inactive.
  TaskStatus Tick();
  // Ends every running task (OnEnd, deepest first); the next tick starts from
  // the root. A task may stop its own tree (or have it replaced) inside a
  // callback: the tick then ends there and gives inactive.
  void Stop();

 private:
  friend class Task;
  friend class Composite;
  friend struct GraphBuilder;
  BehaviorGraph() = default;

  struct Watch {  // a conditional an abort re-evaluates
    Conditional* pConditional;
    Composite* pComposite;
    int iChildIndex;  // in the composite's children
    TaskStatus eStatus;
  };

  TaskStatus TickRoot(Task* root);
  TaskStatus Run(Task* task);
  TaskStatus RunComposite(Composite* composite);
  TaskStatus RunParallel(Composite* composite);
  void Start(Task* task);
  void End(Task* task, TaskStatus status);
  void AbortBelow(Task* task);  // ends task's running descendants, not task
  void Abort(Task* task);       // ends task and its running descendants
  void Record(Composite* composite, int childIndex, Task* child, TaskStatus status);
  void Forget(Composite* composite);
  bool IsWatchLive(const Watch& watch) const;
  bool EvaluateAborts();
  void AbortTo(const Watch& watch);
  // Makes the composite run again from its child (at index, or looked up when
  // index is -1), re-entering its parents first up to the running one.
  bool Reenter(Composite* composite, Task* child, int index);

  std::string m_sName;
  std::vector<std::unique_ptr<Task>> m_pTasks;
  std::vector<BehaviorVariable> m_pVariables;  // never resized once built: fields point into it
  std::vector<Watch> m_pWatches;               // sorted by the conditional's pre-order
  uint32_t m_uTick = 0;
  uint32_t m_uDisabledGeneration = 1;  // changes whenever a task's disabled flag does
  bool m_bAwake = false;
  bool m_bRootFinished = false;
  bool m_bTicking = false;
  bool m_bHalted = false;  // stopped during the tick under way
};

}  // namespace torvane
