/*
 * Keeps one callable together with its arguments and runs it on demand for a result. The base
 * class owns the stored thunk and the whole invoke path; the numbered classes differ only in their
 * argument slots and in which thunk their Bind hands to Store. Binding again replaces the thunk,
 * and SetArgs touches the slots alone. The FuncCallFor specialisations at the end map an argument
 * list to the class with that many slots.
 */
#pragma once
// Bound functions: the counterpart of bound actions for checks that return a
// value (quest start conditions and objective checks, talk-list conditions).
// FuncCall<R>::Invoke takes no arguments and returns the target's result,
// computed afresh at every call.
//
// FuncCall0<R> stores its target directly. FuncCallN<R, T, K, ...> stores it
// late-bound (constructor or Bind with the target alone: each Invoke passes
// the slots as SetArgs last wrote them) or captured (with the argument values:
// each Invoke passes those copies). Calls are owned by their holder and cannot
// be copied or moved.
//
// Invoking a call that holds nothing, whose target is empty, or whose target
// object has been destroyed calls nothing and returns R's default value (false,
// EQuestState::None); the first such invoke after a Bind is reported on stderr.

#include <memory>
#include <tuple>
#include <utility>

#include "core/CallTarget.h"

namespace torvane {

// R must be default constructible, because an invoke that cannot reach its target returns R{}.
template <class R>
class FuncCall {
 public:
  FuncCall() = default;
  virtual ~FuncCall() = default;
  // A late-bound thunk reads the slots through the this pointer of the call that made it. A copy
  // sharing that thunk would read the original's slots, and would dangle once the original was
  // gone. Deleting the copy operations also keeps moves from being generated.
  FuncCall(const FuncCall&) = delete;
  FuncCall& operator=(const FuncCall&) = delete;

  R Invoke() {
    // The local pointer keeps the thunk alive while it runs. A target may bind this same call
    // again, and Store would otherwise destroy the callable in the middle of its own execution.
    const std::shared_ptr<const detail::BoundThunk<R>> pFunc = m_pFunc;
    const detail::CallStatus eStatus = pFunc ? pFunc->Status() : detail::CallStatus::NothingToCall;
    if (eStatus != detail::CallStatus::Ready) {
      // Three invokes on a destroyed target print one line; the flag is cleared only by Store.
      if (!m_bReported) detail::ReportBrokenCall("FuncCall", eStatus);
      m_bReported = true;
      return R{};
    }
    return pFunc->Call();
  }

 protected:
  // Accepts null, which empties the call.
  void Store(std::shared_ptr<const detail::BoundThunk<R>> pFunc) {
    m_pFunc = std::move(pFunc);
    m_bReported = false;
  }

  std::shared_ptr<const detail::BoundThunk<R>> m_pFunc;

 private:
  bool m_bReported = false;
};

template <class R>
class FuncCall0 : public FuncCall<R> {
 public:
  using Func = CallTarget<R()>;

  FuncCall0() = default;
  explicit FuncCall0(Func pFunc) { Bind(std::move(pFunc)); }

  // An empty function leaves the call empty.
  void Bind(Func pFunc) {
    // With no arguments there are no slots to read later, so the captured form serves with an
    // empty tuple. The this-> is required: Store belongs to a base that depends on R, and the bare
    // name would not be found there.
    if (pFunc.HasFunction())
      this->Store(detail::MakeCaptured(std::move(pFunc)));
    else
      this->Store(nullptr);
  }
};

// T must be default constructible for the slot and copyable for the thunks. The slot exists in
// captured calls too, though they do not read it.
template <class R, class T>
class FuncCall1 : public FuncCall<R> {
 public:
  using Func = CallTarget<R(T)>;

  FuncCall1() = default;
  explicit FuncCall1(Func pFunc) { Bind(std::move(pFunc)); }
  FuncCall1(Func pFunc, const T& t) { Bind(std::move(pFunc), t); }

  // Matters only to a late-bound call. After Bind(f), SetArgs(3) makes Invoke run f(3) and
  // SetArgs(5) then makes it f(5); after Bind(f, 3), SetArgs(5) still leaves f(3).
  void SetArgs(const T& t) { m_t = t; }
  void Bind(Func pFunc) {
    // The tuple type is spelled out because deduction would unwrap a T that is itself a tuple. An
    // empty target is stored here rather than turned into null; its thunk reports NothingToCall,
    // so Invoke behaves the same.
    this->Store(detail::MakeLateBound(std::move(pFunc), [this] { return std::tuple<T>(m_t); }));
  }
  void Bind(Func pFunc, const T& t) { this->Store(detail::MakeCaptured(std::move(pFunc), t)); }

  T m_t{};
};

// The number of arguments given to Bind picks the form: the target alone is late-bound, the target
// with both values is captured. There is no form that fixes just one of them.
template <class R, class T, class K>
class FuncCall2 : public FuncCall<R> {
 public:
  using Func = CallTarget<R(T, K)>;

  FuncCall2() = default;
  explicit FuncCall2(Func pFunc) { Bind(std::move(pFunc)); }
  FuncCall2(Func pFunc, const T& t, const K& k) { Bind(std::move(pFunc), t, k); }

  void SetArgs(const T& t, const K& k) {
    m_t = t;
    m_k = k;
  }
  void Bind(Func pFunc) {
    // The slots must be listed in the order of the signature. If T and K are the same type,
    // swapping them still compiles and passes the values the wrong way round.
    this->Store(detail::MakeLateBound(std::move(pFunc), [this] { return std::tuple<T, K>(m_t, m_k); }));
  }
  void Bind(Func pFunc, const T& t, const K& k) { this->Store(detail::MakeCaptured(std::move(pFunc), t, k)); }

  T m_t{};
  K m_k{};
};

template <class R, class T, class K, class U>
class FuncCall3 : public FuncCall<R> {
 public:
  using Func = CallTarget<R(T, K, U)>;

  FuncCall3() = default;
  explicit FuncCall3(Func pFunc) { Bind(std::move(pFunc)); }
  FuncCall3(Func pFunc, const T& t, const K& k, const U& u) { Bind(std::move(pFunc), t, k, u); }

  void SetArgs(const T& t, const K& k, const U& u) {
    m_t = t;
    m_k = k;
    m_u = u;
  }
  // Binding a new target leaves the slots alone, so values from an earlier SetArgs go to the new
  // target. Slots never written hold value-initialised arguments, 0 for an int.
  void Bind(Func pFunc) {
    this->Store(detail::MakeLateBound(std::move(pFunc), [this] { return std::tuple<T, K, U>(m_t, m_k, m_u); }));
  }
  // The values go into the thunk only; the slots keep what they had, and a later late-bound Bind
  // would pass those.
  void Bind(Func pFunc, const T& t, const K& k, const U& u) {
    this->Store(detail::MakeCaptured(std::move(pFunc), t, k, u));
  }

  T m_t{};
  K m_k{};
  U m_u{};
};

template <class R, class T, class K, class U, class W>
class FuncCall4 : public FuncCall<R> {
 public:
  using Func = CallTarget<R(T, K, U, W)>;

  FuncCall4() = default;
  explicit FuncCall4(Func pFunc) { Bind(std::move(pFunc)); }
  FuncCall4(Func pFunc, const T& t, const K& k, const U& u, const W& w) { Bind(std::move(pFunc), t, k, u, w); }

  // Called from inside the running target, this affects the next Invoke, not the current one.
  void SetArgs(const T& t, const K& k, const U& u, const W& w) {
    m_t = t;
    m_k = k;
    m_u = u;
    m_w = w;
  }
  void Bind(Func pFunc) {
    this->Store(detail::MakeLateBound(std::move(pFunc), [this] { return std::tuple<T, K, U, W>(m_t, m_k, m_u, m_w); }));
  }
  // A pointer argument is copied as a pointer, so what it points to must live until the last
  // Invoke. The life check covers the target object, not the arguments.
  void Bind(Func pFunc, const T& t, const K& k, const U& u, const W& w) {
    this->Store(detail::MakeCaptured(std::move(pFunc), t, k, u, w));
  }

  T m_t{};
  K m_k{};
  U m_u{};
  W m_w{};
};

template <class R, class T, class K, class U, class W, class X>
class FuncCall5 : public FuncCall<R> {
 public:
  using Func = CallTarget<R(T, K, U, W, X)>;

  FuncCall5() = default;
  explicit FuncCall5(Func pFunc) { Bind(std::move(pFunc)); }
  // The slots are initialised before this body runs and stay at their defaults, since the values
  // are captured.
  FuncCall5(Func pFunc, const T& t, const K& k, const U& u, const W& w, const X& x) {
    Bind(std::move(pFunc), t, k, u, w, x);
  }

  void SetArgs(const T& t, const K& k, const U& u, const W& w, const X& x) {
    m_t = t;
    m_k = k;
    m_u = u;
    m_w = w;
    m_x = x;
  }
  void Bind(Func pFunc) {
    this->Store(
        detail::MakeLateBound(std::move(pFunc), [this] { return std::tuple<T, K, U, W, X>(m_t, m_k, m_u, m_w, m_x); }));
  }
  // The stored tuple is const during a call, so a target taking its parameters by value works on
  // fresh copies and cannot change what the next Invoke passes.
  void Bind(Func pFunc, const T& t, const K& k, const U& u, const W& w, const X& x) {
    this->Store(detail::MakeCaptured(std::move(pFunc), t, k, u, w, x));
  }

  T m_t{};
  K m_k{};
  U m_u{};
  W m_w{};
  X m_x{};
};

template <class R, class T, class K, class U, class W, class X, class Y>
class FuncCall6 : public FuncCall<R> {
 public:
  using Func = CallTarget<R(T, K, U, W, X, Y)>;

  FuncCall6() = default;
  explicit FuncCall6(Func pFunc) { Bind(std::move(pFunc)); }
  FuncCall6(Func pFunc, const T& t, const K& k, const U& u, const W& w, const X& x, const Y& y) {
    Bind(std::move(pFunc), t, k, u, w, x, y);
  }

  void SetArgs(const T& t, const K& k, const U& u, const W& w, const X& x, const Y& y) {
    m_t = t;
    m_k = k;
    m_u = u;
    m_w = w;
    m_x = x;
    m_y = y;
  }
  // The reader runs once per Invoke and copies all six slots, which counts when an argument is
  // costly to copy.
  void Bind(Func pFunc) {
    this->Store(detail::MakeLateBound(std::move(pFunc),
                                      [this] { return std::tuple<T, K, U, W, X, Y>(m_t, m_k, m_u, m_w, m_x, m_y); }));
  }
  void Bind(Func pFunc, const T& t, const K& k, const U& u, const W& w, const X& x, const Y& y) {
    this->Store(detail::MakeCaptured(std::move(pFunc), t, k, u, w, x, y));
  }

  T m_t{};
  K m_k{};
  U m_u{};
  W m_w{};
  X m_x{};
  Y m_y{};
};

// The largest form. An eighth argument needs a new class and a matching FuncCallFor
// specialisation.
template <class R, class T, class K, class U, class W, class X, class Y, class Z>
class FuncCall7 : public FuncCall<R> {
 public:
  using Func = CallTarget<R(T, K, U, W, X, Y, Z)>;

  FuncCall7() = default;
  explicit FuncCall7(Func pFunc) { Bind(std::move(pFunc)); }
  FuncCall7(Func pFunc, const T& t, const K& k, const U& u, const W& w, const X& x, const Y& y, const Z& z) {
    Bind(std::move(pFunc), t, k, u, w, x, y, z);
  }

  void SetArgs(const T& t, const K& k, const U& u, const W& w, const X& x, const Y& y, const Z& z) {
    m_t = t;
    m_k = k;
    m_u = u;
    m_w = w;
    m_x = x;
    m_y = y;
    m_z = z;
  }
  void Bind(Func pFunc) {
    this->Store(detail::MakeLateBound(
        std::move(pFunc), [this] { return std::tuple<T, K, U, W, X, Y, Z>(m_t, m_k, m_u, m_w, m_x, m_y, m_z); }));
  }
  void Bind(Func pFunc, const T& t, const K& k, const U& u, const W& w, const X& x, const Y& y, const Z& z) {
    this->Store(detail::MakeCaptured(std::move(pFunc), t, k, u, w, x, y, z));
  }

  T m_t{};
  K m_k{};
  U m_u{};
  W m_w{};
  X m_x{};
  Y m_y{};
  Z m_z{};
};

// The bound-function class for a result and a list of argument types:
// FuncCallOf<bool, int> is FuncCall1<bool, int>.
template <class R, class... P>
struct FuncCallFor;
// An empty argument list selects the class without slots.
template <class R>
struct FuncCallFor<R> {
  using type = FuncCall0<R>;
};
template <class R, class T>
struct FuncCallFor<R, T> {
  using type = FuncCall1<R, T>;
};
template <class R, class T, class K>
struct FuncCallFor<R, T, K> {
  using type = FuncCall2<R, T, K>;
};
template <class R, class T, class K, class U>
struct FuncCallFor<R, T, K, U> {
  using type = FuncCall3<R, T, K, U>;
};
template <class R, class T, class K, class U, class W>
struct FuncCallFor<R, T, K, U, W> {
  using type = FuncCall4<R, T, K, U, W>;
};
template <class R, class T, class K, class U, class W, class X>
struct FuncCallFor<R, T, K, U, W, X> {
  using type = FuncCall5<R, T, K, U, W, X>;
};
template <class R, class T, class K, class U, class W, class X, class Y>
struct FuncCallFor<R, T, K, U, W, X, Y> {
  using type = FuncCall6<R, T, K, U, W, X, Y>;
};
// A longer list matches only the undefined primary template and so fails to compile.
template <class R, class T, class K, class U, class W, class X, class Y, class Z>
struct FuncCallFor<R, T, K, U, W, X, Y, Z> {
  using type = FuncCall7<R, T, K, U, W, X, Y, Z>;
};
// Saves callers the typename and ::type; FuncCallOf<bool, int, float> is FuncCall2<bool, int,
// float>.
template <class R, class... P>
using FuncCallOf = typename FuncCallFor<R, P...>::type;

}  // namespace torvane
