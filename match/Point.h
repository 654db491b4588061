#pragma once
// An invisible marker placed in a level. Its position is read once when it
// wakes and kept in the cached position, which is what every reader takes.

#include "actors/Unit.h"

namespace torvane {

class Match;

class Point : public Unit {
  TORVANE_COMPONENT(Point)

  // The scene's match, for a level object that registers with it; null, and
  // reported once naming the object, when there is none (a level without a
  // match, or one whose match wakes after its objects).
  static Match* MatchToRegisterWith(const Component* pObject);

 protected:
  void Awake() override;

 private:
  static const RegisterComponent<Point, Unit> s_Registration;
};

}  // namespace torvane
