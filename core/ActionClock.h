#pragma once
// Action clocks: a Clock that calls a stored action after a delay, once or a
// given number of times one interval apart, without a routine and without
// the holder polling. While armed the clock is registered with the current
// match, whose frame tick asks every registered clock and fires those whose
// countdown has ended (Match::TickActionClocks).
//
//   using SlotClock = ActionClock1<int32_t>;
//   m_pReloadSlotActionClock = std::make_unique<SlotClock>(SlotClock::Action{this, &Role::ReloadSlot});
//   m_pReloadSlotActionClock->Begin(0.8f, 1, iSlot);   // ReloadSlot(iSlot) in 0.8 s
//
// A repeat count of n gives n firings; 0, 1 and negative counts give one.
// Each firing re-arms from the time of that frame, so a late frame pushes the
// following firings back instead of firing twice to catch up. Stop only asks
// the match to drop the clock at the end of its next tick. Without a current
// match Begin and Stop do nothing.
//
// A clock is owned by its holder; the match's sets only refer to it. A clock
// destroyed while registered takes itself out of the current match's sets.

#include <cstdint>
#include <utility>

#include "core/ActionCall.h"
#include "core/Clock.h"

namespace torvane {

class ActionClockBase : public Clock {
 public:
  ActionClockBase() : Clock(0.0f) {}
  virtual ~ActionClockBase();
  ActionClockBase(const ActionClockBase&) = delete;
  ActionClockBase& operator=(const ActionClockBase&) = delete;

  // Arms the clock: first firing one interval from now, iRepeatCount firings
  // in all. Arming an armed clock starts count and countdown afresh.
  void Begin(float fInterval, int32_t iRepeatCount) { Arm(fInterval, iRepeatCount); }
  // Drops the clock at the end of the match's next tick. It is not disarmed:
  // a countdown that ends in that tick still fires.
  void Stop();
  // One firing, called by the match's tick: counts down and re-arms from now
  // or retires the clock. Member classes then invoke their bound call.
  virtual void Invoke();

  int32_t m_iRepeatCount = 0;
  float m_fInterval = 0.0f;

 protected:
  // Begin's work; false (nothing changed) when there is no current match.
  bool Arm(float fInterval, int32_t iRepeatCount);
};

class ActionClock : public ActionClockBase {
 public:
  using Action = ActionCall0::Action;

  explicit ActionClock(Action pAction) { m_pActionCall.Bind(std::move(pAction)); }

  void Invoke() override {
    ActionClockBase::Invoke();
    m_pActionCall.Invoke();
  }

  ActionCall0 m_pActionCall;
};

template <class T>
class ActionClock1 : public ActionClockBase {
 public:
  using Action = typename ActionCall1<T>::Action;
  using ActionClockBase::Begin;

  // Late-bound: each arming gives the argument.
  explicit ActionClock1(Action pAction) { m_pActionCall.Bind(std::move(pAction)); }
  // Bound to this argument for every firing.
  ActionClock1(const T& t, Action pAction) { m_pActionCall.Bind(std::move(pAction), t); }

  void Begin(float fInterval, int32_t iRepeatCount, const T& t) {
    if (Arm(fInterval, iRepeatCount)) m_pActionCall.SetArgs(t);
  }
  void Invoke() override {
    ActionClockBase::Invoke();
    m_pActionCall.Invoke();
  }

  ActionCall1<T> m_pActionCall;
};

template <class T, class K>
class ActionClock2 : public ActionClockBase {
 public:
  using Action = typename ActionCall2<T, K>::Action;
  using ActionClockBase::Begin;

  explicit ActionClock2(Action pAction) { m_pActionCall.Bind(std::move(pAction)); }
  ActionClock2(const T& t, const K& k, Action pAction) { m_pActionCall.Bind(std::move(pAction), t, k); }

  void Begin(float fInterval, int32_t iRepeatCount, const T& t, const K& k) {
    if (Arm(fInterval, iRepeatCount)) m_pActionCall.SetArgs(t, k);
  }
  void Invoke() override {
    ActionClockBase::Invoke();
    m_pActionCall.Invoke();
  }

  ActionCall2<T, K> m_pActionCall;
};

template <class T, class K, class U>
class ActionClock3 : public ActionClockBase {
 public:
  using Action = typename ActionCall3<T, K, U>::Action;
  using ActionClockBase::Begin;

  explicit ActionClock3(Action pAction) { m_pActionCall.Bind(std::move(pAction)); }
  ActionClock3(const T& t, const K& k, const U& u, Action pAction) { m_pActionCall.Bind(std::move(pAction), t, k, u); }

  void Begin(float fInterval, int32_t iRepeatCount, const T& t, const K& k, const U& u) {
    if (Arm(fInterval, iRepeatCount)) m_pActionCall.SetArgs(t, k, u);
  }
  void Invoke() override {
    ActionClockBase::Invoke();
    m_pActionCall.Invoke();
  }

  ActionCall3<T, K, U> m_pActionCall;
};

template <class T, class K, class U, class W>
class ActionClock4 : public ActionClockBase {
 public:
  using Action = typename ActionCall4<T, K, U, W>::Action;
  using ActionClockBase::Begin;

  explicit ActionClock4(Action pAction) { m_pActionCall.Bind(std::move(pAction)); }
  ActionClock4(const T& t, const K& k, const U& u, const W& w, Action pAction) {
    m_pActionCall.Bind(std::move(pAction), t, k, u, w);
  }

  void Begin(float fInterval, int32_t iRepeatCount, const T& t, const K& k, const U& u, const W& w) {
    if (Arm(fInterval, iRepeatCount)) m_pActionCall.SetArgs(t, k, u, w);
  }
  void Invoke() override {
    ActionClockBase::Invoke();
    m_pActionCall.Invoke();
  }

  ActionCall4<T, K, U, W> m_pActionCall;
};

template <class T, class K, class U, class W, class X>
class ActionClock5 : public ActionClockBase {
 public:
  using Action = typename ActionCall5<T, K, U, W, X>::Action;
  using ActionClockBase::Begin;

  explicit ActionClock5(Action pAction) { m_pActionCall.Bind(std::move(pAction)); }
  ActionClock5(const T& t, const K& k, const U& u, const W& w, const X& x, Action pAction) {
    m_pActionCall.Bind(std::move(pAction), t, k, u, w, x);
  }

  void Begin(float fInterval, int32_t iRepeatCount, const T& t, const K& k, const U& u, const W& w, const X& x) {
    if (Arm(fInterval, iRepeatCount)) m_pActionCall.SetArgs(t, k, u, w, x);
  }
  void Invoke() override {
    ActionClockBase::Invoke();
    m_pActionCall.Invoke();
  }

  ActionCall5<T, K, U, W, X> m_pActionCall;
};

template <class T, class K, class U, class W, class X, class Y>
class ActionClock6 : public ActionClockBase {
 public:
  using Action = typename ActionCall6<T, K, U, W, X, Y>::Action;
  using ActionClockBase::Begin;

  explicit ActionClock6(Action pAction) { m_pActionCall.Bind(std::move(pAction)); }
  ActionClock6(const T& t, const K& k, const U& u, const W& w, const X& x, const Y& y, Action pAction) {
    m_pActionCall.Bind(std::move(pAction), t, k, u, w, x, y);
  }

  void Begin(float fInterval, int32_t iRepeatCount, const T& t, const K& k, const U& u, const W& w, const X& x,
             const Y& y) {
    if (Arm(fInterval, iRepeatCount)) m_pActionCall.SetArgs(t, k, u, w, x, y);
  }
  void Invoke() override {
    ActionClockBase::Invoke();
    m_pActionCall.Invoke();
  }

  ActionCall6<T, K, U, W, X, Y> m_pActionCall;
};

template <class T, class K, class U, class W, class X, class Y, class Z>
class ActionClock7 : public ActionClockBase {
 public:
  using Action = typename ActionCall7<T, K, U, W, X, Y, Z>::Action;
  using ActionClockBase::Begin;

  explicit ActionClock7(Action pAction) { m_pActionCall.Bind(std::move(pAction)); }
  ActionClock7(const T& t, const K& k, const U& u, const W& w, const X& x, const Y& y, const Z& z, Action pAction) {
    m_pActionCall.Bind(std::move(pAction), t, k, u, w, x, y, z);
  }

  void Begin(float fInterval, int32_t iRepeatCount, const T& t, const K& k, const U& u, const W& w, const X& x,
             const Y& y, const Z& z) {
    if (Arm(fInterval, iRepeatCount)) m_pActionCall.SetArgs(t, k, u, w, x, y, z);
  }
  void Invoke() override {
    ActionClockBase::Invoke();
    m_pActionCall.Invoke();
  }

  ActionCall7<T, K, U, W, X, Y, Z> m_pActionCall;
};

}  // namespace torvane
