#pragma once
// An item that is put down rather than held: drawn, it leaves the hand and
// stands as a preview 2 m in front of its owner, settled on the ground below
// and tilted to its slope; used, it is deployed where the preview stands (by
// an owner the camera cannot see, it is used up and vanishes instead). A
// deployed item is no free item for anyone to pick up; it stays until its
// pool takes it back.

#include "combat/IDeployable.h"
#include "content/Item.h"

namespace torvane {

class Deployable : public Item, public IDeployable {
  TORVANE_COMPONENT(Deployable)

  // ---- Virtuals ----------------------------------------------------------------
  void OnPush() override;
  // Drawn: detached from any parent instead of hung in the hand.
  void OutSlot() override;
  // Use deploys it; the charge cycle does not start.
  void OnChargeStart() override;
  void DoDeploy() override;

  bool m_bIsDeployed = false;

 protected:
  // The preview while held (Item's own step does not run).
  void Update() override;

 private:
  static const RegisterComponent<Deployable, Item> s_Registration;
};

}  // namespace torvane
