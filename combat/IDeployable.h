#pragma once
// What a role sets up on the ground instead of holding it: a deployable item
// carried as a preview in front of its owner, or a weapon that fires from
// its mount (a machine gun on its bipod, a deployable turret). The role's
// reload button leaves guns of this kind alone: they reload on their mount.

namespace torvane {

class IDeployable {
 public:
  // Sets the thing up where it stands; nothing once it is set up.
  virtual void DoDeploy() = 0;

 protected:
  ~IDeployable() = default;
};

}  // namespace torvane
