#pragma once
// Trigger volumes the level designer drops onto objects with a trigger
// collider. Those that act on a character take the Character on the root
// object of the collider that touches them and ignore colliders whose root
// has none.

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"

namespace torvane {

class Character;
class Collider;
class GameObject;

// The Character on the root object of the collider, or null.
Character* TriggerCharacter(const Collider* pOther);

// Marks a character that enters as standing in a jump trigger; the
// character clears the mark itself (when it lands again).
class JumpTrigger : public Component {
  TORVANE_COMPONENT(JumpTrigger)

 protected:
  void OnTriggerEnter(Collider* pOther) override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<JumpTrigger> s_Registration;
};

// Marks a character as waiting while it stands inside.
class WaitTrigger : public Component {
  TORVANE_COMPONENT(WaitTrigger)

 protected:
  void OnTriggerEnter(Collider* pOther) override;
  void OnTriggerExit(Collider* pOther) override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<WaitTrigger> s_Registration;
};

// Takes all health from a character that enters it, and again from one
// that leaves it. Its collider is switched on when the scene starts.
class KillTrigger : public Component {
  TORVANE_COMPONENT(KillTrigger)

 protected:
  void Start() override;
  void OnTriggerEnter(Collider* pOther) override;
  void OnTriggerExit(Collider* pOther) override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static void Kill(const Collider* pOther);

  static const RegisterComponent<KillTrigger> s_Registration;
};

// Destroys its own object when a collider whose object carries the tag enters.
class DestroyOnTrigger : public Component {
  TORVANE_COMPONENT(DestroyOnTrigger)

  std::string m_Tag = "Player";

 protected:
  void OnTriggerEnter(Collider* pOther) override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<DestroyOnTrigger> s_Registration;
};

// Shows an object on the first entering collider of a listed layer, then
// removes itself. Without an object set it takes its first child, hidden at
// wake-up.
class ActiveGOTrigger : public Component {
  TORVANE_COMPONENT(ActiveGOTrigger)

  // Layers whose colliders fire it (bits by layer number).
  int32_t m_vLayerMask = 0;
  Ref<GameObject> m_pGO;

 protected:
  void Awake() override;
  void OnTriggerEnter(Collider* pOther) override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  bool m_bFired = false;
  static const RegisterComponent<ActiveGOTrigger> s_Registration;
};

}  // namespace torvane
