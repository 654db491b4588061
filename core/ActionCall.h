#pragma once
// Bound actions: one thing to do later, a target together with the values of
// its arguments, run with Invoke() by a holder that knows neither the
// target's signature nor its arguments (action clocks, quest lists, the
// dialogue finish callback, the partner chooser's return actions).
//
// ActionCallN binds a target taking N arguments in one of two ways:
//   Bind(target)           late-bound: each Invoke passes the slots m_t, m_k, ...
//                          as SetArgs last wrote them;
//   Bind(target, t, k...)  captured: each Invoke passes the copies given here,
//                          whatever SetArgs writes later.
// ActionCall0::Bind wraps a parameterless target. Binding again replaces the
// stored action; Clear empties it and leaves the slots as they are.
//
// A call is owned by its holder and passed by reference: it cannot be copied
// or moved, so a late-bound action always reads its own call's slots.
// Arguments reach the target by value; an argument of an object type (a list)
// is given as a shared_ptr, so the call holds on to that same object and
// passing it on copies only the handle.
//
// Invoking a call that holds nothing, whose target is empty, or whose target
// object has been destroyed runs nothing; the first such invoke after a Bind
// is reported on stderr. HasAction tells only whether something was bound
// (an empty target bound counts), as the holders' one-shot pattern expects.

#include <memory>
#include <tuple>
#include <utility>

#include "core/CallTarget.h"

namespace torvane {

class ActionCall {
 public:
  ActionCall() = default;
  virtual ~ActionCall() = default;
  ActionCall(const ActionCall&) = delete;
  ActionCall& operator=(const ActionCall&) = delete;

  // Runs the stored action once; the call stays bound. The action may bind,
  // clear or re-arm this very call while it runs and still finishes with the
  // arguments it was given.
  void Invoke() {
    const std::shared_ptr<const detail::BoundThunk<void>> pAction = m_pAction;
    const detail::CallStatus eStatus = pAction ? pAction->Status() : detail::CallStatus::NothingToCall;
    if (eStatus != detail::CallStatus::Ready) {
      if (!m_bReported) detail::ReportBrokenCall("ActionCall", eStatus);
      m_bReported = true;
      return;
    }
    pAction->Call();
  }
  bool HasAction() const { return m_pAction != nullptr; }
  void Clear() { m_pAction.reset(); }

 protected:
  void Store(std::shared_ptr<const detail::BoundThunk<void>> pAction) {
    m_pAction = std::move(pAction);
    m_bReported = false;
  }

  std::shared_ptr<const detail::BoundThunk<void>> m_pAction;

 private:
  bool m_bReported = false;
};

class ActionCall0 : public ActionCall {
 public:
  using Action = CallTarget<void()>;

  void Bind(Action pAction) { Store(detail::MakeCaptured(std::move(pAction))); }
};

template <class T>
class ActionCall1 : public ActionCall {
 public:
  using Action = CallTarget<void(T)>;

  void SetArgs(const T& t) { m_t = t; }
  void Bind(Action pAction) {
    Store(detail::MakeLateBound(std::move(pAction), [this] { return std::tuple<T>(m_t); }));
  }
  void Bind(Action pAction, const T& t) { Store(detail::MakeCaptured(std::move(pAction), t)); }

  T m_t{};
};

template <class T, class K>
class ActionCall2 : public ActionCall {
 public:
  using Action = CallTarget<void(T, K)>;

  void SetArgs(const T& t, const K& k) {
    m_t = t;
    m_k = k;
  }
  void Bind(Action pAction) {
    Store(detail::MakeLateBound(std::move(pAction), [this] { return std::tuple<T, K>(m_t, m_k); }));
  }
  void Bind(Action pAction, const T& t, const K& k) { Store(detail::MakeCaptured(std::move(pAction), t, k)); }

  T m_t{};
  K m_k{};
};

template <class T, class K, class U>
class ActionCall3 : public ActionCall {
 public:
  using Action = CallTarget<void(T, K, U)>;

  void SetArgs(const T& t, const K& k, const U& u) {
    m_t = t;
    m_k = k;
    m_u = u;
  }
  void Bind(Action pAction) {
    Store(detail::MakeLateBound(std::move(pAction), [this] { return std::tuple<T, K, U>(m_t, m_k, m_u); }));
  }
  void Bind(Action pAction, const T& t, const K& k, const U& u) {
    Store(detail::MakeCaptured(std::move(pAction), t, k, u));
  }

  T m_t{};
  K m_k{};
  U m_u{};
};

template <class T, class K, class U, class W>
class ActionCall4 : public ActionCall {
 public:
  using Action = CallTarget<void(T, K, U, W)>;

  void SetArgs(const T& t, const K& k, const U& u, const W& w) {
    m_t = t;
    m_k = k;
    m_u = u;
    m_w = w;
  }
  void Bind(Action pAction) {
    Store(detail::MakeLateBound(std::move(pAction), [this] { return std::tuple<T, K, U, W>(m_t, m_k, m_u, m_w); }));
  }
  void Bind(Action pAction, const T& t, const K& k, const U& u, const W& w) {
    Store(detail::MakeCaptured(std::move(pAction), t, k, u, w));
  }

  T m_t{};
  K m_k{};
  U m_u{};
  W m_w{};
};

template <class T, class K, class U, class W, class X>
class ActionCall5 : public ActionCall {
 public:
  using Action = CallTarget<void(T, K, U, W, X)>;

  void SetArgs(const T& t, const K& k, const U& u, const W& w, const X& x) {
    m_t = t;
    m_k = k;
    m_u = u;
    m_w = w;
    m_x = x;
  }
  void Bind(Action pAction) {
    Store(detail::MakeLateBound(std::move(pAction),
                                [this] { return std::tuple<T, K, U, W, X>(m_t, m_k, m_u, m_w, m_x); }));
  }
  void Bind(Action pAction, const T& t, const K& k, const U& u, const W& w, const X& x) {
    Store(detail::MakeCaptured(std::move(pAction), t, k, u, w, x));
  }

  T m_t{};
  K m_k{};
  U m_u{};
  W m_w{};
  X m_x{};
};

template <class T, class K, class U, class W, class X, class Y>
class ActionCall6 : public ActionCall {
 public:
  using Action = CallTarget<void(T, K, U, W, X, Y)>;

  void SetArgs(const T& t, const K& k, const U& u, const W& w, const X& x, const Y& y) {
    m_t = t;
    m_k = k;
    m_u = u;
    m_w = w;
    m_x = x;
    m_y = y;
  }
  void Bind(Action pAction) {
    Store(detail::MakeLateBound(std::move(pAction),
                                [this] { return std::tuple<T, K, U, W, X, Y>(m_t, m_k, m_u, m_w, m_x, m_y); }));
  }
  void Bind(Action pAction, const T& t, const K& k, const U& u, const W& w, const X& x, const Y& y) {
    Store(detail::MakeCaptured(std::move(pAction), t, k, u, w, x, y));
  }

  T m_t{};
  K m_k{};
  U m_u{};
  W m_w{};
  X m_x{};
  Y m_y{};
};

template <class T, class K, class U, class W, class X, class Y, class Z>
class ActionCall7 : public ActionCall {
 public:
  using Action = CallTarget<void(T, K, U, W, X, Y, Z)>;

  void SetArgs(const T& t, const K& k, const U& u, const W& w, const X& x, const Y& y, const Z& z) {
    m_t = t;
    m_k = k;
    m_u = u;
    m_w = w;
    m_x = x;
    m_y = y;
    m_z = z;
  }
  void Bind(Action pAction) {
    Store(detail::MakeLateBound(std::move(pAction),
                                [this] { return std::tuple<T, K, U, W, X, Y, Z>(m_t, m_k, m_u, m_w, m_x, m_y, m_z); }));
  }
  void Bind(Action pAction, const T& t, const K& k, const U& u, const W& w, const X& x, const Y& y, const Z& z) {
    Store(detail::MakeCaptured(std::move(pAction), t, k, u, w, x, y, z));
  }

  T m_t{};
  K m_k{};
  U m_u{};
  W m_w{};
  X m_x{};
  Y m_y{};
  Z m_z{};
};

// The bound-action class for a list of argument types:
// ActionCallOf<int, bool> is ActionCall2<int, bool>.
template <class... P>
struct ActionCallFor;
template <>
struct ActionCallFor<> {
  using type = ActionCall0;
};
template <class T>
struct ActionCallFor<T> {
  using type = ActionCall1<T>;
};
template <class T, class K>
struct ActionCallFor<T, K> {
  using type = ActionCall2<T, K>;
};
template <class T, class K, class U>
struct ActionCallFor<T, K, U> {
  using type = ActionCall3<T, K, U>;
};
template <class T, class K, class U, class W>
struct ActionCallFor<T, K, U, W> {
  using type = ActionCall4<T, K, U, W>;
};
template <class T, class K, class U, class W, class X>
struct ActionCallFor<T, K, U, W, X> {
  using type = ActionCall5<T, K, U, W, X>;
};
template <class T, class K, class U, class W, class X, class Y>
struct ActionCallFor<T, K, U, W, X, Y> {
  using type = ActionCall6<T, K, U, W, X, Y>;
};
template <class T, class K, class U, class W, class X, class Y, class Z>
struct ActionCallFor<T, K, U, W, X, Y, Z> {
  using type = ActionCall7<T, K, U, W, X, Y, Z>;
};
template <class... P>
using ActionCallOf = typename ActionCallFor<P...>::type;

}  // namespace torvane
