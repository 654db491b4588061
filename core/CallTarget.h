#pragma once
// What a bound call calls: any callable of the signature, or a method of an
// object ({pRole, &Role::ReloadSlot}). A method of a scene object remembers
// the object's life, so that a call made after the object was destroyed is
// not made at all instead of reaching freed memory.
//
// The stored forms shared by ActionCall and FuncCall live here too: the
// captured form (its own copy of the arguments) and the late-bound form
// (reads the argument slots of its call object when it runs).

#include <functional>
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/Object.h"

namespace torvane {

template <class Sig>
class CallTarget;

template <class R, class... A>
class CallTarget<R(A...)> {
 public:
  using Function = std::function<R(A...)>;

  CallTarget() = default;
  CallTarget(std::nullptr_t) {}  // NOLINT: an empty target, written as nullptr

  // Lambdas, free functions, std::function. An empty one stays empty.
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, CallTarget> &&
           !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> && std::is_constructible_v<Function, F>)
      CallTarget(F&& f)
      : m_fn(std::forward<F>(f)) {}  // NOLINT: implicit, so a lambda can be passed as is

  // A method of an object (or of one of its bases). Null object or method:
  // an empty target.
  template <class C, class B, class M>
  requires(std::is_function_v<M>&& std::is_base_of_v<B, C>) CallTarget(C* pObject, M B::*pMethod) {
    if (!pObject || !pMethod) return;
    m_fn = [pObject, pMethod](A... args) -> R { return (pObject->*pMethod)(std::forward<A>(args)...); };
    if constexpr (std::is_base_of_v<Object, C>) m_pLife = static_cast<const Object*>(pObject)->LifeBlock();
  }

  // Something to call was given.
  bool HasFunction() const { return static_cast<bool>(m_fn); }
  // False once the object of a method target has been destroyed.
  bool IsAlive() const { return !m_pLife || m_pLife->object != nullptr; }

  R operator()(A... args) const { return m_fn(std::forward<A>(args)...); }

 private:
  Function m_fn;
  std::shared_ptr<detail::LifeBlock> m_pLife;
};

namespace detail {

enum class CallStatus { Ready, NothingToCall, TargetGone };

// Prints the reason an invoke did nothing (the game keeps running).
void ReportBrokenCall(std::string_view sFamily, CallStatus eStatus);

// One stored call: the target and where its arguments come from.
template <class R>
class BoundThunk {
 public:
  virtual ~BoundThunk() = default;
  virtual CallStatus Status() const = 0;
  virtual R Call() const = 0;
};

template <class Target>
CallStatus StatusOf(const Target& target) {
  if (!target.HasFunction()) return CallStatus::NothingToCall;
  return target.IsAlive() ? CallStatus::Ready : CallStatus::TargetGone;
}

// The target with its own copies of the arguments (none for a plain action).
template <class R, class... A>
class CapturedThunk final : public BoundThunk<R> {
 public:
  CapturedThunk(CallTarget<R(A...)> target, const A&... args) : m_target(std::move(target)), m_args(args...) {}
  CallStatus Status() const override { return StatusOf(m_target); }
  R Call() const override { return std::apply(m_target, m_args); }

 private:
  CallTarget<R(A...)> m_target;
  std::tuple<A...> m_args;
};

// The target and a reader of its call object's argument slots. The slots are
// copied before the target runs, so a target that writes them again (an
// action clock re-arming itself) keeps the arguments it was given.
template <class R, class Reader, class... A>
class LateBoundThunk final : public BoundThunk<R> {
 public:
  LateBoundThunk(CallTarget<R(A...)> target, Reader read) : m_target(std::move(target)), m_read(std::move(read)) {}
  CallStatus Status() const override { return StatusOf(m_target); }
  R Call() const override { return std::apply(m_target, m_read()); }

 private:
  CallTarget<R(A...)> m_target;
  Reader m_read;
};

template <class R, class... A>
std::shared_ptr<const BoundThunk<R>> MakeCaptured(CallTarget<R(A...)> target, const A&... args) {
  return std::make_shared<const CapturedThunk<R, A...>>(std::move(target), args...);
}

template <class R, class... A, class Reader>
std::shared_ptr<const BoundThunk<R>> MakeLateBound(CallTarget<R(A...)> target, Reader read) {
  return std::make_shared<const LateBoundThunk<R, Reader, A...>>(std::move(target), std::move(read));
}

}  // namespace detail
}  // namespace torvane
