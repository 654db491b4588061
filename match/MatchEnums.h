// Laid out by hand as tables.
// clang-format off
#pragma once
// Sides of a battle and its finish conditions.

#include <cstdint>

#include "platform/EnumTable.h"

namespace torvane {

// None holds what belongs to nobody (unowned vehicles and animals, neutral
// towns). Saved bit sets of sides use bit n for value n.
#define TORVANE_TEAM_LIST(X) X(None, 0) X(TeamA, 1) X(TeamB, 2) X(End, 3)
TORVANE_ENUM(ETeam, std::int32_t, TORVANE_TEAM_LIST)

#define TORVANE_MATCH_CONDITION_LIST(X)                                           \
  X(None, 0) X(Parkour, 1) X(Soccer, 2) X(Survival, 3) X(TimeLimit, 4)            \
  X(Egg, 5) X(Bomb, 6) X(Flag, 7) X(Defend, 8) X(Quest, 9)                        \
  X(Chicken, 10) X(EscapeLoot, 11) X(Endless, 12) X(CarryingGolem, 13)            \
  X(MOBA, 14) X(TeamFight, 15) X(KillAll, 16) X(Strategy, 17) X(EndlessParkour, 18)
TORVANE_ENUM(EMatchCondition, std::int32_t, TORVANE_MATCH_CONDITION_LIST)

// End is never entered.
#define TORVANE_MATCH_STATE_LIST(X) X(None, 0) X(Start, 1) X(RoundEnd, 2) X(End, 3)
TORVANE_ENUM(EMatchState, std::int32_t, TORVANE_MATCH_STATE_LIST)

// Kinds of level event; the game has only None.
#define TORVANE_EVENT_TYPE_LIST(X) X(None, 0)
TORVANE_ENUM(EEventType, std::int32_t, TORVANE_EVENT_TYPE_LIST)

}  // namespace torvane
