#pragma once
// An invisible marker placed in a level. Its position is read once when it
// wakes and kept in the cached position, which is what every reader takes.

#include "actors/Unit.h"

namespace torvane {

class Point : public Unit {
  TORVANE_COMPONENT(Point)

 protected:
  void Awake() override;

 private:
  static const RegisterComponent<Point, Unit> s_Registration;
};

}  // namespace torvane
