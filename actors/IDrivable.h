#pragma once
// What a character can take control of: a vehicle, a mount or a mounted
// weapon. Entering, leaving, steering and the usable test all go through
// here; the player's stick and the AI's destination both end in Move.

#include <cstddef>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class Role;

class IDrivable {
 public:
  // Steer toward the world point this frame.
  virtual void Move(Vector3 vTarget) = 0;
  // Stop driving: motors released, brakes on.
  virtual void StopMove() = 0;
  // The role takes control; unless bKeepTeam the thing joins the role's side.
  virtual void DriverEnter(Role* pRole, bool bKeepTeam) = 0;
  // The role gives up control.
  virtual void DriverExit(Role* pRole) = 0;
  // One step faster or slower (mounts).
  virtual void Acceleration() = 0;
  virtual void Deceleration() = 0;
  // Can be entered now: not dead and nobody in control.
  virtual bool IsUsable() = 0;

 protected:
  ~IDrivable() = default;
};

// Non-owning handle to a component that drives as IDrivable; reads null once
// that component is gone, like Ref.
class DrivableRef {
 public:
  DrivableRef() = default;
  DrivableRef(std::nullptr_t) {}
  // T is a component that implements IDrivable.
  template <class T>
  DrivableRef(T* pDrivable) : m_pComponent(pDrivable), m_pDrivable(pDrivable) {}  // NOLINT: implicit, like Ref

  IDrivable* Get() const { return m_pComponent ? m_pDrivable : nullptr; }
  IDrivable* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const IDrivable* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  // The component behind the interface (null once gone).
  Component* GetComponent() const { return m_pComponent.Get(); }
  void Reset() {
    m_pComponent.Reset();
    m_pDrivable = nullptr;
  }

 private:
  Ref<Component> m_pComponent;
  IDrivable* m_pDrivable = nullptr;
};

}  // namespace torvane
