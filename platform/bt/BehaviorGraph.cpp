/*
 * Runs a behaviour tree one tick at a time, resuming composites at the child they left running.
 * Tick enters through TickRoot, which checks the watched conditionals before Run walks down the
 * tree, starting, ticking and ending tasks. Results of conditionals under composites with an abort
 * type are kept as watches, and a changed result on a later tick moves the run back to that
 * conditional. Task callbacks may stop the tree at almost any point, so m_bHalted tells the calls
 * still on the stack to return without going on with tasks that have already ended.
 */
#include "platform/bt/BehaviorGraph.h"

#include <algorithm>

namespace torvane {

// ---- Task

std::shared_ptr<Task> Task::SharedThis() const {
  if (!m_pGraph) return nullptr;
  std::shared_ptr<BehaviorGraph> graph = m_pGraph->weak_from_this().lock();
  if (!graph) return nullptr;
  // The aliasing constructor shares the graph's ownership but points at the task. The graph
  // already owns the task through a unique_ptr, so a separate owner would delete it twice.
  return std::shared_ptr<Task>(std::move(graph), const_cast<Task*>(this));
}

const std::string& Task::treeName() const {
  static const std::string s_none;
  return m_pGraph ? m_pGraph->m_sName : s_none;
}

void Task::SetDisabled(bool disabled) {
  // An unchanged flag must not bump the generation, or composites would rebuild their child lists
  // for nothing.
  if (m_bDisabled == disabled) return;
  m_bDisabled = disabled;
  if (m_pGraph) ++m_pGraph->m_uDisabledGeneration;
}

void Composite::RefreshChildren() {
  const uint32_t generation = m_pGraph ? m_pGraph->m_uDisabledGeneration : 0;
  if (generation == m_uChildrenGeneration) return;
  m_uChildrenGeneration = generation;
  // Capacities were reserved for every child when the tree was built.
  m_pChildren.clear();
  for (Task* child : m_pAllChildren)
    if (!child->m_bDisabled) m_pChildren.push_back(child);
  // Entry i belongs to m_pChildren[i], so both must be rebuilt together.
  m_pParallelStatus.assign(m_pChildren.size(), TaskStatus::Inactive);
}

// ---- BehaviorGraph

BehaviorGraph::~BehaviorGraph() = default;

Task* BehaviorGraph::FindTask(std::string_view id) const {
  // Tasks may have an empty id, so an empty search must not match one of them.
  if (id.empty()) return nullptr;
  for (const auto& task : m_pTasks)
    if (task->m_sId == id) return task.get();
  return nullptr;
}

BehaviorVariable* BehaviorGraph::FindVariable(std::string_view name) {
  for (BehaviorVariable& v : m_pVariables)
    if (v.sName == name) return &v;
  return nullptr;
}

void BehaviorGraph::Awake() {
  if (m_bAwake) return;
  // Set before the loop, so a task that calls Awake from its OnAwake does not wake the tasks a
  // second time.
  m_bAwake = true;
  // Pre-order: the order the tasks are stored in.
  for (const auto& task : m_pTasks) task->OnAwake();
}

TaskStatus BehaviorGraph::Tick() {
  Task* root = this->root();
  if (!root || m_bTicking) return TaskStatus::Inactive;
  // A task may release the last owner of this tree (replacing it) mid-tick.
  const std::shared_ptr<BehaviorGraph> keep = weak_from_this().lock();
  m_bTicking = true;
  // Cleared for each tick, so a halt in an earlier tick cannot cut this one short.
  m_bHalted = false;
  const TaskStatus status = TickRoot(root);
  m_bTicking = false;
  return m_bHalted ? TaskStatus::Inactive : status;
}

TaskStatus BehaviorGraph::TickRoot(Task* root) {
  Awake();
  if (++m_uTick == 0) m_uTick = 1;  // 0 means "never started"
  if (m_bRootFinished) {
    // The run starts again from the root: nothing of the last run is watched.
    m_bRootFinished = false;
    m_pWatches.clear();
  }
  // A disabled root starts no new run, but one already running may finish.
  if (root->m_bDisabled && !root->m_bActive) return TaskStatus::Inactive;
  // An abort alone does not end the tick: Run then goes down the re-entered branch at once. Only a
  // halt returns here.
  if (root->m_bActive && EvaluateAborts() && m_bHalted) return TaskStatus::Inactive;
  const TaskStatus status = Run(root);
  if (m_bHalted) return TaskStatus::Inactive;
  if (status != TaskStatus::Running) m_bRootFinished = true;
  return status;
}

void BehaviorGraph::Stop() {
  // Raised before the tasks end, so the Run calls still on the stack see it when control returns
  // to them.
  if (m_bTicking) m_bHalted = true;
  if (Task* root = this->root(); root && root->m_bActive) Abort(root);
  m_pWatches.clear();
  m_bRootFinished = false;
}

void BehaviorGraph::Start(Task* task) {
  task->m_bActive = true;
  task->m_uStartedTick = m_uTick;
  if (task->m_bComposite) {
    auto* c = static_cast<Composite*>(task);
    c->RefreshChildren();
    c->m_pRunningChild = nullptr;
    c->m_iRunningIndex = -1;
    c->m_eLastChildStatus = TaskStatus::Inactive;
    // RefreshChildren resets the statuses only when the generation changed, so a plain restart
    // needs this fill.
    std::fill(c->m_pParallelStatus.begin(), c->m_pParallelStatus.end(), TaskStatus::Inactive);
    // Results recorded in the composite's previous run must not trigger an abort in the new one.
    if (c->m_eAbortType != AbortType::None) Forget(c);
  }
  task->OnStart();
}

void BehaviorGraph::End(Task* task, TaskStatus status) {
  // Cleared before OnEnd: if that callback stops the tree, Abort skips this task and it does not
  // get a second OnEnd.
  task->m_bActive = false;
  task->m_eStatus = status;
  if (task->m_bComposite) {
    auto* c = static_cast<Composite*>(task);
    c->m_pRunningChild = nullptr;
    c->m_iRunningIndex = -1;
  }
  task->OnEnd();
}

TaskStatus BehaviorGraph::Run(Task* task) {
  if (!task->m_bActive) {
    Start(task);
    if (m_bHalted) return TaskStatus::Inactive;
  }
  const TaskStatus status = task->m_bComposite ? RunComposite(static_cast<Composite*>(task)) : task->OnTick();
  if (m_bHalted) return TaskStatus::Inactive;  // everything has ended already
  // OnEnd may halt the tree too, which is why callers test m_bHalted after Run returns.
  if (status != TaskStatus::Running) End(task, status);
  return status;
}

TaskStatus BehaviorGraph::RunComposite(Composite* c) {
  if (c->RunsChildrenInParallel()) return RunParallel(c);
  while (true) {
    Task* child = c->m_pRunningChild;
    int index = c->m_iRunningIndex;
    // A child left running is resumed without asking CanExecute or CurrentChildIndex again.
    if (!child) {
      if (!c->CanExecute()) break;
      index = c->CurrentChildIndex();
      if (index < 0 || index >= static_cast<int>(c->m_pChildren.size())) break;
      child = c->m_pChildren[static_cast<size_t>(index)];
      // Once per tick: a loop whose child ends at once goes on next tick.
      if (!child->m_bActive && child->m_uStartedTick == m_uTick) return TaskStatus::Running;
    }
    const TaskStatus status = Run(child);
    if (m_bHalted) return TaskStatus::Inactive;
    if (status == TaskStatus::Running) {
      c->m_pRunningChild = child;
      c->m_iRunningIndex = index;
      return TaskStatus::Running;
    }
    c->m_pRunningChild = nullptr;
    c->m_iRunningIndex = -1;
    c->m_eLastChildStatus = status;
    if (c->m_eAbortType != AbortType::None && child->IsConditional()) Record(c, index, child, status);
    c->OnChildExecuted(index, status);
  }
  const TaskStatus last = c->m_eLastChildStatus;
  // If no child has finished since the start, as with an empty composite, the status is still
  // Inactive and counts as a failure.
  return c->Decorate(last == TaskStatus::Inactive ? TaskStatus::Failure : last);
}

TaskStatus BehaviorGraph::RunParallel(Composite* c) {
  const size_t n = c->m_pChildren.size();
  bool anyRunning = false;
  bool anyFailure = false;
  for (size_t i = 0; i < n; ++i) {
    TaskStatus& s = c->m_pParallelStatus[i];
    // Finished children keep their status between ticks and are not run again. With success,
    // running, success, only the second child runs on the next tick.
    if (s == TaskStatus::Inactive || s == TaskStatus::Running) {
      Task* child = c->m_pChildren[i];
      // This child has already started and ended in this tick, so it counts as running and waits
      // for the next one.
      if (!child->m_bActive && child->m_uStartedTick == m_uTick) {
        anyRunning = true;
        continue;
      }
      const TaskStatus result = Run(child);
      if (m_bHalted) return TaskStatus::Inactive;
      s = result == TaskStatus::Inactive ? TaskStatus::Failure : result;
      if (s != TaskStatus::Running) {
        c->m_eLastChildStatus = s;
        if (c->m_eAbortType != AbortType::None && child->IsConditional()) Record(c, static_cast<int>(i), child, s);
        c->OnChildExecuted(static_cast<int>(i), result);
      }
    }
    anyRunning = anyRunning || s == TaskStatus::Running;
    anyFailure = anyFailure || s == TaskStatus::Failure;
  }
  // Tested after the loop, so children behind the failed one have still had their turn in this
  // tick.
  if (anyFailure) {
    AbortBelow(c);  // the others stop with the failed one
    return c->Decorate(TaskStatus::Failure);
  }
  if (anyRunning) return TaskStatus::Running;
  // Past the two tests above, every child has succeeded, unless there was none.
  return c->Decorate(n == 0 ? TaskStatus::Failure : TaskStatus::Success);
}

void BehaviorGraph::AbortBelow(Task* task) {
  if (!task->m_bComposite) return;
  auto* c = static_cast<Composite*>(task);
  // Goes through all children, not just the enabled ones, so a running child still gets its OnEnd
  // after being disabled.
  for (Task* child : c->m_pAllChildren)
    if (child->m_bActive) Abort(child);
  c->m_pRunningChild = nullptr;
  c->m_iRunningIndex = -1;
}

void BehaviorGraph::Abort(Task* task) {
  AbortBelow(task);
  End(task, TaskStatus::Inactive);
}

// ---- Conditional aborts

void BehaviorGraph::Record(Composite* composite, int childIndex, Task* child, TaskStatus status) {
  // The cast relies on the callers having tested IsConditional. Each conditional has at most one
  // watch, so finishing again updates the existing entry.
  auto* conditional = static_cast<Conditional*>(child);
  for (Watch& w : m_pWatches)
    if (w.pConditional == conditional) {
      w.pComposite = composite;
      w.iChildIndex = childIndex;
      w.eStatus = status;
      return;
    }
  // Capacity for every watchable conditional was reserved when the tree was built.
  const auto at = std::find_if(m_pWatches.begin(), m_pWatches.end(),
                               [&](const Watch& w) { return w.pConditional->m_uPreorder > conditional->m_uPreorder; });
  // Inserting before the first larger pre-order keeps the list sorted: 4 goes between 2 and 5.
  // EvaluateAborts thus meets earlier conditionals first.
  m_pWatches.insert(at, Watch{conditional, composite, childIndex, status});
}

void BehaviorGraph::Forget(Composite* composite) {
  std::erase_if(m_pWatches, [composite](const Watch& w) { return w.pComposite == composite; });
}

bool BehaviorGraph::IsWatchLive(const Watch& w) const {
  if (w.pConditional->m_bDisabled) return false;
  const Composite* c = w.pComposite;
  auto runsAfter = [](const Composite* p, uint32_t position) {
    for (const Task* child : p->m_pAllChildren)
      if (child->m_bActive && child->m_uPreorder > position) return true;
    return false;
  };
  // Live only while a later child of the composite runs. With the conditional at position 2 and a
  // running sibling at 3, 3 > 2 holds; while the conditional itself runs, 2 > 2 does not.
  if (c->m_eAbortType == AbortType::Self) return c->m_bActive && runsAfter(c, w.pConditional->m_uPreorder);
  if (c->m_eAbortType == AbortType::LowerPriority) {
    // The composite must have ended, and under its nearest running ancestor a branch behind its
    // whole subtree must be running.
    if (c->m_bActive) return false;
    const Composite* p = c->m_pParent;
    while (p && !p->m_bActive) p = p->m_pParent;
    return p && runsAfter(p, c->m_uSubtreeEnd);
  }
  return false;
}

bool BehaviorGraph::EvaluateAborts() {
  for (const Watch& w : m_pWatches) {
    if (!IsWatchLive(w)) continue;
    const TaskStatus status = w.pConditional->OnTick();
    // Stop has emptied the list being walked, so w must not be touched again.
    if (m_bHalted) return true;
    // The stored status is left as it is on a change; Record replaces it when the conditional next
    // finishes in a normal run.
    if (status == w.eStatus) continue;
    const Watch changed = w;  // AbortTo changes the list
    AbortTo(changed);
    return true;
  }
  return false;
}

void BehaviorGraph::AbortTo(const Watch& w) {
  Composite* c = w.pComposite;
  if (c->m_eAbortType == AbortType::Self) {
    // The composite itself stays active, so it gets neither OnEnd nor OnStart; only its running
    // descendants end.
    AbortBelow(c);
    // A parallel composite runs all its children again.
    std::fill(c->m_pParallelStatus.begin(), c->m_pParallelStatus.end(), TaskStatus::Inactive);
    c->OnConditionalAbort(w.iChildIndex);
    return;
  }
  // Lower priority: end what runs under the lowest running ancestor, then
  // re-enter every composite on the way down to the conditional.
  Reenter(c, w.pConditional, -1);
}

bool BehaviorGraph::Reenter(Composite* c, Task* child, int index) {
  auto indexIn = [](const Composite* p, const Task* t) {
    // m_pChildren holds enabled children only, so a disabled one gives -1 and the re-entry stops
    // there.
    const auto it = std::find(p->m_pChildren.begin(), p->m_pChildren.end(), t);
    return it == p->m_pChildren.end() ? -1 : static_cast<int>(it - p->m_pChildren.begin());
  };
  if (c->m_bActive) {  // the lowest running ancestor
    if (index < 0) index = indexIn(c, child);
    if (index < 0) return false;
    if (c->RunsChildrenInParallel()) {
      // Siblings in a parallel composite keep running; resetting this one slot makes RunParallel
      // visit the child again.
      c->m_pParallelStatus[static_cast<size_t>(index)] = TaskStatus::Inactive;
    } else {
      AbortBelow(c);
      c->OnConditionalAbort(index);
    }
    return true;
  }
  // Parents come first. For a running root over idle A over idle B, the root ends its running
  // branch and turns to A, then A starts and turns to B, then B starts and turns to the
  // conditional.
  if (!c->m_pParent || !Reenter(c->m_pParent, c, -1)) return false;
  // Run later finds the composite active and goes on from the chosen child without starting it
  // again.
  Start(c);
  if (index < 0) index = indexIn(c, child);  // after the start, which takes the children again
  if (index < 0) return false;
  c->OnConditionalAbort(index);
  return true;
}

}  // namespace torvane
