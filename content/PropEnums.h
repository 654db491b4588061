#pragma once
// Kinds of destructible prop and how a prop gives its items.

#include <cstdint>

#include "platform/EnumTable.h"

namespace torvane {

// Only the bounds are named; the prop kinds between them are numbers that the
// prop data gives.
#define TORVANE_PROP_TYPE_LIST(X) X(None, 0) X(End, 1)
TORVANE_ENUM(EPropType, std::int32_t, TORVANE_PROP_TYPE_LIST)

#define TORVANE_PROP_YIELD_LIST(X) \
  X(None, 0) X(DestroyAddBackPackOrDrop, 1) X(DestroyDrop, 2) X(HitAddBackPack, 3) X(SpendTimeGather, 4)
TORVANE_ENUM(EPropYield, std::int32_t, TORVANE_PROP_YIELD_LIST)

}  // namespace torvane
