// Laid out by hand as tables.
// clang-format off
#pragma once
// Quests and towns.

#include <cstdint>

#include "platform/EnumTable.h"

namespace torvane {

// Scene object names, dialogue keywords and narration graph names are parsed
// into quest types, and completion reports the name, so the names matter.
#define TORVANE_QUEST_TYPE_LIST(X)                                                       \
  X(None, 0) X(RunToGatherA, 1) X(RunToGatherB, 2) X(RunToGatherC, 3)                    \
  X(RunToGatherD, 4) X(RunToGatherE, 5) X(RunToGatherF, 6) X(RunToGatherG, 7)            \
  X(RunToGatherH, 8) X(RunToTrap, 9) X(HoldPositionA, 10) X(RunToEscapeZone, 11)         \
  X(HoldPositionB, 12) X(Win, 13) X(GuideA, 14) X(GuideB, 15) X(Guide, 16)               \
  X(GuideC, 17) X(End, 18)
TORVANE_ENUM(EQuestType, std::int32_t, TORVANE_QUEST_TYPE_LIST)

// State of a quest, and the answer of one objective check.
#define TORVANE_QUEST_STATE_LIST(X)                                          \
  X(None, 0) X(Running, 1) X(WaitingReport, 2) X(Complete, 3) X(Failure, 4)
TORVANE_ENUM(EQuestState, std::int32_t, TORVANE_QUEST_STATE_LIST)

// Town id. Only None is named: the ids are the keys of the town table and are
// written as numbers, so a town prints as its number.
#define TORVANE_TOWN_LIST(X) X(None, 0)
TORVANE_ENUM(ETown, std::int32_t, TORVANE_TOWN_LIST)

}  // namespace torvane
