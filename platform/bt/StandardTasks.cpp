/*
 * Holds the run state of the ordered composites and the repeater, and registers the standard tasks
 * during static initialisation. The runtime asks CanExecute, runs the child and reports through
 * OnChildExecuted, whose changes decide the next CanExecute.
 */
#include "platform/bt/StandardTasks.h"

namespace torvane {

namespace detail {
void LinkStandardTasks() {}
}  // namespace detail

// ---- Sequence and selector

bool OrderedComposite::CanExecute() const { return !m_bStopped && m_iIndex < static_cast<int>(children().size()); }

// If child 1 of a three-child sequence fails, the index becomes 2 and the stop flag alone keeps
// child 2 from running.
void OrderedComposite::OnChildExecuted(int childIndex, TaskStatus status) {
  m_iIndex = childIndex + 1;
  m_bStopped = StopsAt(status);
}

void OrderedComposite::OnConditionalAbort(int childIndex) {
  m_iIndex = childIndex;
  m_bStopped = false;
}

void OrderedComposite::OnStart() {
  m_iIndex = 0;
  m_bStopped = false;
}

const RegisterTask<Sequence> Sequence::s_Registration{};
const RegisterTask<Selector> Selector::s_Registration{};

// ---- Parallel

const RegisterTask<Parallel> Parallel::s_Registration{};

// ---- Decorators

TaskStatus Inverter::Decorate(TaskStatus status) const {
  if (status == TaskStatus::Success) return TaskStatus::Failure;
  if (status == TaskStatus::Failure) return TaskStatus::Success;
  return status;
}

const RegisterTask<Inverter> Inverter::s_Registration{};
const RegisterTask<ReturnSuccess> ReturnSuccess::s_Registration{};

// The failure test comes first, so it also ends a repeat-forever run. A count of 3 allows runs at
// m_iRuns 0, 1 and 2.
bool Repeater::CanExecute() const {
  if (m_bEndOnFailure && m_eLast == TaskStatus::Failure) return false;
  return m_bRepeatForever || m_iRuns < m_iCount;
}

void Repeater::OnChildExecuted(int /*childIndex*/, TaskStatus status) {
  ++m_iRuns;
  m_eLast = status;
}

void Repeater::OnStart() {
  m_iRuns = 0;
  m_eLast = TaskStatus::Inactive;
}

const RegisterTask<Repeater> Repeater::s_Registration{{
    {"m_iCount", &Repeater::m_iCount},
    {"m_bRepeatForever", &Repeater::m_bRepeatForever},
    {"m_bEndOnFailure", &Repeater::m_bEndOnFailure},
}};

}  // namespace torvane
