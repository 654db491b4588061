#pragma once
// A drive interface that does nothing: test mounts and carts override only
// what their test watches.

#include "actors/IDrivable.h"
#include "platform/Math.h"

namespace torvane::test {

class IdleDrivable : public IDrivable {
 public:
  void Move(Vector3) override {}
  void StopMove() override {}
  void DriverEnter(Role*, bool) override {}
  void DriverExit(Role*) override {}
  void Acceleration() override {}
  void Deceleration() override {}
  bool IsUsable() override { return true; }
};

}  // namespace torvane::test
