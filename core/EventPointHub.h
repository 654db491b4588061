#pragma once
// Receives the start of every event point of a level. This product reacts to
// none of them.

#include <cstdint>

#include "core/Singleton.h"

namespace torvane {

class EventPoint;

class EventPointHub : public Singleton<EventPointHub> {
 public:
  void OnEventPointStart(EventPoint* /*pEventPoint*/, int32_t /*iValue*/) {}

 private:
  friend class Singleton<EventPointHub>;
  EventPointHub() = default;
};

}  // namespace torvane
