#pragma once
// The state icon a label over a character or prop shows.

#include <cstdint>

namespace torvane {

enum class EStatetInfo : int32_t {
  None = 0,
  // Locked on by the player.
  Lock = 1,
};

}  // namespace torvane
