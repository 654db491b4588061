#pragma once
// A level point that reports its start, with its number, to the event-point
// hub. The kind and the objects it lists are for the level designer.

#include <cstdint>
#include <vector>

#include "match/MatchEnums.h"
#include "match/Point.h"
#include "platform/EnumTable.h"
#include "platform/GameObject.h"

namespace torvane {

class EventPoint : public Point {
  TORVANE_COMPONENT(EventPoint)

  EEventType m_eEventType = EEventType::None;
  int32_t m_iData = 0;
  std::vector<Ref<GameObject>> m_pAcitveGoArray;

 protected:
  void Start() override;

 private:
  static const RegisterComponent<EventPoint, Point> s_Registration;
};

}  // namespace torvane
