#pragma once
// Routines: C++20 coroutines that the frame loop resumes on later frames.
//
//   Routine Blink(Light* light) {
//     for (;;) { light->Toggle(); co_await WaitForSeconds(0.5f); }
//   }
//   component->StartCoroutine(Blink(light));
//
// A started routine runs at once up to its first co_await; waits are checked
// each frame after Update. A routine started by a component ends when that
// component is destroyed or its object deactivated.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Object.h"

namespace torvane {

class AsyncOperation;
class Component;

namespace detail {
struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds, RealSeconds, Until, Async, Nested };
  Kind kind = Kind::None;
  float until = 0.0f;
  int32_t frame = 0;  // frame of the suspension: nothing resumes in the same frame
  std::function<bool()> condition;
  std::shared_ptr<AsyncOperation> operation;
  std::coroutine_handle<> nested;
};
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : m_hHandle(std::exchange(o.m_hHandle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      m_hHandle = std::exchange(o.m_hHandle, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(m_hHandle); }
  bool done() const { return !m_hHandle || m_hHandle.done(); }

  // Awaiting a routine from another one runs it to its end first.
  bool await_ready() noexcept;
  bool await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
  void await_resume() noexcept {}

  Handle Release() { return std::exchange(m_hHandle, {}); }

 private:
  explicit Routine(Handle h) : m_hHandle(h) {}
  void Reset() {
    if (m_hHandle) m_hHandle.destroy();
    m_hHandle = {};
  }
  Handle m_hHandle;
};

// Awaitables.
struct WaitForNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
inline WaitForNextFrame NextFrame() { return {}; }

struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> condition;
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

struct WaitForOperation {
  std::shared_ptr<AsyncOperation> operation;
  bool await_ready() const noexcept;
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
inline WaitForOperation operator co_await(std::shared_ptr<AsyncOperation> op) { return {std::move(op)}; }

// Identifies a started routine, so it can be stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  uint64_t id() const { return m_uId; }
  explicit operator bool() const { return m_uId != 0; }

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(uint64_t id) : m_uId(id) {}
  uint64_t m_uId = 0;
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();

  // owner may be null: the routine then lives until it ends or is stopped.
  RoutineHandle Start(Routine routine, Component* owner);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component* owner);
  bool IsRunning(const RoutineHandle& handle) const;
  size_t count() const { return m_pRoutines.size(); }

  // Resumes every routine whose wait is over.
  void Tick();
  void Clear();

 private:
  struct Entry {
    uint64_t id;
    Routine::Handle handle;
    std::shared_ptr<detail::LifeBlock> owner;  // null: no owner
    bool hasOwner;
    bool stopped = false;
  };
  bool OwnerGone(const Entry& e) const;
  // Resumes the innermost routine of a nested chain when its wait is over;
  // returns true when the top routine has finished.
  static bool Advance(Routine::Handle handle);

  std::vector<Entry> m_pRoutines;
  uint64_t m_uNextId = 1;
  bool m_bTicking = false;
};

}  // namespace torvane
