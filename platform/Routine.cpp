/*
 * Runs coroutines that wait for frames, time, conditions, operations or each other, by polling
 * them on each Tick. Awaiting stores a wait record in the coroutine's promise; Advance checks that
 * record, clears it and resumes the coroutine. The scheduler lists only the routines given to
 * Start, and an awaited child is reached through its parent's wait record. Stopping just marks an
 * entry: frames are destroyed at the end of the outermost Tick or in Clear.
 */
#include "platform/Routine.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace torvane {
namespace {

using Wait = detail::RoutineWait;

void Suspend(Routine::Handle h, Wait::Kind kind, float until = 0.0f) {
  Wait& w = h.promise().wait;
  w = Wait{};
  w.kind = kind;
  w.until = until;
  w.frame = Time::frameCount();
}

// Timed waits and conditions also need a later frame: 0.5 seconds awaited at frame 10, time 2.0,
// ends at the first tick past frame 10 with time at least 2.5, and 0 seconds still costs a frame.
// An operation has no such rule.
bool Ready(const Wait& w) {
  const bool laterFrame = Time::frameCount() > w.frame;
  switch (w.kind) {
    case Wait::Kind::None: return true;
    case Wait::Kind::NextFrame: return laterFrame;
    case Wait::Kind::Seconds: return laterFrame && Time::time() >= w.until;
    case Wait::Kind::RealSeconds: return laterFrame && Time::unscaledTime() >= w.until;
    case Wait::Kind::Until: return laterFrame && (!w.condition || w.condition());
    case Wait::Kind::Async: return !w.operation || w.operation->isDone();
    case Wait::Kind::Nested: return false;
  }
  return true;
}

}  // namespace

bool Routine::await_ready() noexcept { return done(); }

bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
  // Runs the child at once. If it finishes without waiting, returning false lets the parent go on
  // in the same frame; otherwise the parent records the child and stays suspended.
  m_hHandle.resume();
  if (m_hHandle.done()) return false;
  Wait& w = parent.promise().wait;
  w = Wait{};
  w.kind = Wait::Kind::Nested;
  w.nested = m_hHandle;
  w.frame = Time::frameCount();
  return true;
}

void WaitForNextFrame::await_suspend(Routine::Handle h) const noexcept { Suspend(h, Wait::Kind::NextFrame); }
void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  Suspend(h, Wait::Kind::Seconds, Time::time() + seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  Suspend(h, Wait::Kind::RealSeconds, Time::unscaledTime() + seconds);
}
void WaitUntil::await_suspend(Routine::Handle h) noexcept {
  Suspend(h, Wait::Kind::Until);
  // Must follow Suspend, which resets the whole record and would wipe the condition.
  h.promise().wait.condition = std::move(condition);
}
void WaitWhile::await_suspend(Routine::Handle h) noexcept {
  Suspend(h, Wait::Kind::Until);
  h.promise().wait.condition = [c = std::move(condition)] { return !c(); };
}
bool WaitForOperation::await_ready() const noexcept { return !operation || operation->isDone(); }
void WaitForOperation::await_suspend(Routine::Handle h) noexcept {
  Suspend(h, Wait::Kind::Async);
  h.promise().wait.operation = std::move(operation);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  if (!routine.valid() || routine.done()) return {};
  if (owner && (!owner->IsAlive() || !owner->gameObject()->activeInHierarchy())) return {};
  // Release hands the coroutine frame to the entry, so the scheduler destroys it. hasOwner keeps a
  // routine started without an owner apart from one whose owner is gone.
  Entry e{m_uNextId++, routine.Release(), owner ? owner->LifeBlock() : nullptr, owner != nullptr};
  const uint64_t id = e.id;
  const Routine::Handle h = e.handle;
  m_pRoutines.push_back(std::move(e));
  // Runs at once up to its first wait. The entry may move while it runs
  // (it can start other routines), so look it up again by id afterwards.
  h.resume();
  if (h.done()) {
    auto it = std::find_if(m_pRoutines.begin(), m_pRoutines.end(), [&](const Entry& x) { return x.id == id; });
    if (it != m_pRoutines.end()) it->stopped = true;  // reclaimed by the next tick
  }
  return RoutineHandle(id);
}

// Only marks the entry, since a routine may stop itself and a running frame must not be destroyed.
void RoutineScheduler::Stop(const RoutineHandle& handle) {
  for (Entry& e : m_pRoutines)
    if (e.id == handle.id()) e.stopped = true;
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (Entry& e : m_pRoutines)
    if (e.hasOwner && e.owner && e.owner->object == owner) e.stopped = true;
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
  for (const Entry& e : m_pRoutines)
    if (e.id == handle.id()) return !e.stopped && !e.handle.done() && !OwnerGone(e);
  return false;
}

// An inactive object counts as gone too. Tick then marks the routine stopped for good, so
// activating the object again does not resume it.
bool RoutineScheduler::OwnerGone(const Entry& e) const {
  if (!e.hasOwner) return false;
  if (!e.owner || !e.owner->object) return true;
  const auto* owner = static_cast<const Component*>(e.owner->object);
  return !owner->gameObject()->activeInHierarchy();
}

// The innermost child moves first; when it finishes, its parent resumes in the same tick.
bool RoutineScheduler::Advance(Routine::Handle handle) {
  Wait& w = handle.promise().wait;
  if (w.kind == Wait::Kind::Nested) {
    auto child = Routine::Handle::from_address(w.nested.address());
    if (!child.done() && !Advance(child)) return false;
  } else if (!Ready(w)) {
    return false;
  }
  // Cleared before resuming, because the coroutine writes its next wait here while it runs.
  w = Wait{};
  handle.resume();
  return handle.done();
}

void RoutineScheduler::Tick() {
  const bool outer = !m_bTicking;
  m_bTicking = true;
  // Routines started during the loop have already run to their first wait, so the count taken here
  // leaves them for a later tick. Entries are reached by index because starting a routine may
  // reallocate the vector.
  const size_t n = m_pRoutines.size();
  for (size_t i = 0; i < n && i < m_pRoutines.size(); ++i) {
    if (m_pRoutines[i].stopped || m_pRoutines[i].handle.done()) continue;
    if (OwnerGone(m_pRoutines[i])) {
      m_pRoutines[i].stopped = true;
      continue;
    }
    const Routine::Handle h = m_pRoutines[i].handle;
    if (Advance(h)) m_pRoutines[i].stopped = true;
  }
  // An inner Tick leaves removal to the outer one, whose index would otherwise point at a
  // different entry.
  if (outer) {
    m_bTicking = false;
    auto dead = std::stable_partition(m_pRoutines.begin(), m_pRoutines.end(),
                                      [](const Entry& e) { return !e.stopped && !e.handle.done(); });
    std::vector<Routine::Handle> frames;
    for (auto it = dead; it != m_pRoutines.end(); ++it) frames.push_back(it->handle);
    m_pRoutines.erase(dead, m_pRoutines.end());
    // Destroying a frame runs destructors of its locals, which may stop others.
    for (auto h : frames) h.destroy();
  }
}

void RoutineScheduler::Clear() {
  // Swapped out first, so destructors that stop routines do not touch the list being walked.
  std::vector<Entry> all;
  all.swap(m_pRoutines);
  for (Entry& e : all) e.handle.destroy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  Engine* engine = Engine::Current();
  if (!engine) return {};
  return engine->routines().Start(std::move(routine), this);
}
void Component::StopCoroutine(const RoutineHandle& handle) {
  if (Engine* engine = Engine::Current()) engine->routines().Stop(handle);
}
void Component::StopAllCoroutines() {
  if (Engine* engine = Engine::Current()) engine->routines().StopAll(this);
}

}  // namespace torvane
