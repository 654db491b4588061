#pragma once
// Enumerations that the AI's trees are authored with.

#include <cstdint>

#include "platform/EnumTable.h"

namespace torvane {

// Whose hit a hostility task follows: the last rival, the last team-mate, or
// (None, All) the mate when there is one, else the rival.
#define TORVANE_RELATION_TYPE_LIST(X) X(None, 0) X(Rival, 1) X(Mate, 2) X(All, 3)
TORVANE_ENUM(ERelationType, std::int32_t, TORVANE_RELATION_TYPE_LIST)

// The body part a focus action aims at.
#define TORVANE_FOCUS_PART_LIST(X) X(Head, 0) X(Hip, 1)
TORVANE_ENUM(EFocusPart, std::int32_t, TORVANE_FOCUS_PART_LIST)

}  // namespace torvane
