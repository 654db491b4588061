#pragma once
// A hand grenade: thrown as a physical body (one force at the release), it
// flies and bounces under the physics on the obstacle layer and explodes
// once, where it lies, when its fuse runs out: the item's use interval,
// counted by its frequency clock from the throw. The thrower draws the next
// one of the same slot 0.8 s after the release.

#include "content/Item.h"

namespace torvane {

class Grenade : public Item {
  TORVANE_COMPONENT(Grenade)

  // ---- Virtuals ----------------------------------------------------------------
  // Disarmed, back on the item layer, out of the damaging units.
  void OnPush() override;
  // The throwing animation, then the charge cycle's start.
  void OnChargeStart() override;
  // One in the magazine.
  void ResetCurrentData() override;
  // The release: armed, then thrown towards the owner's aim point.
  void OnDamage() override;
  // The definition's attack plus the thrower's current attack, without the
  // temporary attack factor.
  float Attack() override;

  // Thrown and armed.
  bool m_bThrown = false;
  // Template: radius of the blast in metres. [Limit: > 0]
  float m_fExplosionRadius = 5.0f;

 protected:
  // Item's step; then, thrown, the blast once the fuse has run out.
  void Update() override;
  // A grenade destroyed while armed leaves the damaging units.
  void OnDestroy() override;

 private:
  void Explode();

  static const RegisterComponent<Grenade, Item> s_Registration;
};

}  // namespace torvane
