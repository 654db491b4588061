#pragma once
// A carried weapon that is set up on the ground before it fires (a machine
// gun on its bipod, a deployable turret). The role's reload button leaves
// such guns alone: they reload on their mount.

namespace torvane {

class IDeployable {
 public:
  // Sets the item up where its owner stands.
  virtual void DoDeploy() = 0;

 protected:
  ~IDeployable() = default;
};

}  // namespace torvane
