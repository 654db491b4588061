#pragma once
// An animal of the battle: a role with a trimmed shared branch and no IK.
// Animals look at what they look at and jump like roles, but run no aim or
// full-body solvers, no interaction scan and no head label; their tree and
// the shared branch below are all the behaviour they have.

#include "actors/Role.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class Animal : public Role {
  TORVANE_COMPONENT(Animal)

  // No full-body or grounder solver runs on an animal.
  void FullBodyBipedIKHandle() override {}
  void GrounderIKHandle() override {}
  // The animal's shared branch: every sixth frame the sensing caches are
  // emptied; the look-at point and, when seen, the jump values follow; a
  // ragdoll whose clock ends is put away.
  void AllExecute() override;
  // Nor does the aim solver.
  void AimIKWeightHandle() override {}

 protected:
  // The role's start, then the full-body enable clock is stopped: it never
  // fires for an animal.
  void Start() override;

 private:
  static const RegisterComponent<Animal, Role> s_Registration;
};

}  // namespace torvane
