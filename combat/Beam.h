#pragma once
// A thin projectile that passes through a set number of characters and
// shows its own impact: the beam guns and a staff fire it. It flies by the
// base step, gravity included; the ground shows its impact and lets it on.

#include <cstdint>
#include <unordered_set>

#include "combat/Projectile.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class Beam : public Projectile {
  TORVANE_COMPONENT(Beam)

  // The base shot and the hit set emptied.
  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override;
  // The base rows, with the penetration of characters and the ground let through.
  void OnImpact() override;

  // Ids of the characters met this flight; made once, emptied by Shot.
  std::unordered_set<int32_t> m_pPenetrateUnitHashSet;
  // Template setting: characters it passes through; 0 stops at the first. [Limit: >= 0]
  int32_t m_iPenetrateCount = 0;

 protected:
  // Ends the gun's last muzzle flash and places a beam impact by distance.
  void ShowImpactEffect(int32_t iKind) override;

 private:
  static const RegisterComponent<Beam, Projectile> s_Registration;
};

}  // namespace torvane
