#pragma once
// A role that always faces where it aims: the player's camera, or the AI's
// focus point, turned to every frame whatever way it walks. Its mover walks
// the navigation path as a role's does, asking for a new path on one frame in
// eight, and crosses off-mesh links by walking or jumping them. A character
// template that carries it in place of Role gets this behaviour; nothing in
// the game asks for it by name.

#include "actors/Role.h"

namespace torvane {

class TPSRole : public Role {
  TORVANE_COMPONENT(TPSRole)

  // The role's shared step, then (unless climbing, without control, driving
  // or riding) the facing is set and turned to.
  void AllExecute() override;
  // The target point becomes the wanted velocity and the run decision; the
  // facing is left to AllExecute. Nothing while the role has lost control.
  void Move(Vector3 vTarget) override;

 private:
  static const RegisterComponent<TPSRole, Role> s_Registration;
};

}  // namespace torvane
