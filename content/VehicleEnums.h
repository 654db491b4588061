#pragma once
// Kinds of drivable vehicle.

#include <cstdint>

#include "platform/EnumTable.h"

namespace torvane {

#define TORVANE_VEHICLE_TYPE_LIST(X) X(None, 0) X(Tank, 1) X(Helicopter, 2)
TORVANE_ENUM(EVehicleType, std::int32_t, TORVANE_VEHICLE_TYPE_LIST)

}  // namespace torvane
