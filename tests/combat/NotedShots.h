#pragma once
// Projectile kinds that note each of their shots (kind, projectile, where
// from and where to), so a test can read back what a weapon or a skill
// fired. Each noted kind needs a type name of its own in the test binary.
//
//   NOTED_SHOT_KIND(StaffFireBall, FireBall)   // at namespace scope
//   ... pool template { "type": "StaffFireBall" } ...
//   test::NotedShots()  // every shot since the last clear

#include <string>
#include <vector>

#include "combat/Projectile.h"
#include "platform/ComponentRegistry.h"

namespace torvane::test {

struct NotedShot {
  std::string sKind;
  Projectile* pProjectile;
  Vector3 vPosition;
  Vector3 vDirection;
};

inline std::vector<NotedShot>& NotedShots() {
  static std::vector<NotedShot> s_pShots;
  return s_pShots;
}

}  // namespace torvane::test

#define NOTED_SHOT_KIND(Name, Base)                                                    \
  class Name : public Base {                                                           \
    TORVANE_COMPONENT(Name)                                                            \
    void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override {          \
      Base::Shot(pOwner, vPosition, vDirection);                                       \
      ::torvane::test::NotedShots().push_back({#Base, this, vPosition, vDirection});   \
    }                                                                                  \
                                                                                       \
   private:                                                                            \
    static const RegisterComponent<Name, Base> s_Registration;                         \
  };                                                                                   \
  const RegisterComponent<Name, Base> Name::s_Registration{{}};
