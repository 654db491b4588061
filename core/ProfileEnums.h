// Laid out by hand as tables.
// clang-format off
#pragma once
// Enumerations of the player's account: ladder ranks and the kinds of reward
// and price.

#include <cstdint>

#include "platform/EnumTable.h"

namespace torvane {

// Each rank's value is the ladder score at which it starts; None (-1) sorts
// after Challenger when stepping through the ranks.
#define TORVANE_LADDER_RANK_LIST(X)                                       \
  X(None, -1) X(Bronze, 0) X(Silver, 10) X(Gold, 30) X(Platinum, 90)      \
  X(Diamond, 270) X(Master, 810) X(Challenger, 2430)
TORVANE_ENUM(ELadderRank, std::int32_t, TORVANE_LADDER_RANK_LIST)

// Kind of a reward (coins, an item, a character) or how a hero is paid for
// (coins, an advertisement, or either).
#define TORVANE_BASE_TYPE_LIST(X)                                                   \
  X(None, 0) X(Coin, 1) X(Item, 2) X(Character, 3) X(AD, 4) X(CoinOrAD, 5)
TORVANE_ENUM(EBaseType, std::int32_t, TORVANE_BASE_TYPE_LIST)

}  // namespace torvane
