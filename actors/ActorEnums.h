// Laid out by hand as tables.
// clang-format off
#pragma once
// States of units and characters: pool collection, the attack charge cycle
// and the animator's action states.

#include <cstdint>

#include "platform/EnumTable.h"

namespace torvane {

// Units start Active; nothing enters Destory, but the name stays as written.
#define TORVANE_COLLECT_STATE_LIST(X) X(None, 0) X(Active, 1) X(Inactive, 2) X(Destory, 3)
TORVANE_ENUM(ECollectState, std::int32_t, TORVANE_COLLECT_STATE_LIST)

#define TORVANE_CHARGE_STATE_LIST(X) X(None, 0) X(Start, 1) X(Charging, 2) X(Damage, 3) X(End, 4)
TORVANE_ENUM(EChargeState, std::int32_t, TORVANE_CHARGE_STATE_LIST)

// Animator action states. Animator states are named after these values and
// transition triggers join two names with "To" ("IdleToSkillD").
#define TORVANE_ACTION_STATE_LIST(X)                                                  \
  X(None, 0) X(Move, 1) X(Die, 2) X(BePush, 3) X(SkillA, 4) X(SkillB, 5)              \
  X(SkillC, 6) X(Jump, 7) X(Idle, 8) X(Ride, 9) X(BeHit, 10) X(BlockRecoil, 11)       \
  X(BeBlock, 12) X(Switch, 13) X(Throw, 14) X(Emotion, 15) X(Catch, 16)               \
  X(PickUp, 17) X(Fallen, 18) X(HelpGetUp, 19) X(SkillD, 20) X(SkillE, 21)            \
  X(SkillF, 22) X(SkillG, 23) X(Roll, 24) X(SkillV, 25) X(Gather, 26) X(End, 27)
TORVANE_ENUM(EActionState, std::int32_t, TORVANE_ACTION_STATE_LIST)

// Squad commands given to a character, as bits of its command word.
#define TORVANE_COMMAND_LIST(X)                                                              \
  X(None, 0) X(Assault, 1) X(FollowMe, 2) X(Stand, 4) X(Gather, 16) X(StopAssault, 32)       \
  X(Cure, 64) X(CutTree, 128) X(DestroyBox, 256) X(End, 257)
TORVANE_ENUM(ECommand, std::int32_t, TORVANE_COMMAND_LIST)

// How a character shows to the camera and to the other side: normally, see-through
// to its own side while hidden from the other, or gone from the other side's view.
#define TORVANE_STEALTH_STATE_LIST(X) X(None, 0) X(Translucent, 1) X(Disappear, 2)
TORVANE_ENUM(EStealthState, std::int32_t, TORVANE_STEALTH_STATE_LIST)

// The ragdoll force waiting to be applied; nothing queues Item.
#define TORVANE_RAGDOLL_FORCE_MODE_LIST(X) X(None, 0) X(Muscle, 1) X(WholeBody, 2) X(Item, 3)
TORVANE_ENUM(ERagdollForceMode, std::int32_t, TORVANE_RAGDOLL_FORCE_MODE_LIST)

}  // namespace torvane
