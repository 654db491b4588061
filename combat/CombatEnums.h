// Laid out by hand as tables.
// clang-format off
#pragma once
// Skill animations and aim modes of weapons.

#include <cstdint>

#include "platform/EnumTable.h"

namespace torvane {

// The skill animation a caster plays (the animator's skill state value);
// several skills share one, hence the joined names.
#define TORVANE_MAGIC_EFFECT_LIST(X)                                                            \
  X(None, 0) X(SkillV1, 1) X(SkillV2, 2) X(SkillV3, 3) X(SkillV4, 4) X(SkillV5, 5)              \
  X(HealCircle, 6) X(StunKnife_PushBomb_PinBall, 7) X(EchoStomp, 8) X(DashMove, 9)              \
  X(FlashBack, 10) X(EnergyShield_RopeBolt_AbsorbBomb, 11)                                      \
  X(Earthshatter_SkillLandmine_SilenceSpell, 12) X(Jet, 13) X(Summon, 14)                       \
  X(ShieldingField, 15) X(CeleritySpell, 16) X(PoisonedDagger, 17) X(Pounce, 18)                \
  X(AssaultBuff_Clone, 19) X(HealSelf, 20) X(Stealth, 21) X(SelfExplosion, 22)                  \
  X(ShieldBolt_HealBall_SkillFlashbang, 23) X(SupportTeleportation, 24) X(Nothingness, 25)      \
  X(Portal, 26) X(ElectronicGuard, 27) X(TimeBomb, 28) X(SlideShovel, 29) X(End, 30)
TORVANE_ENUM(EMagicEffect, std::int32_t, TORVANE_MAGIC_EFFECT_LIST)

// What a weapon aims at.
#define TORVANE_AIM_TYPE_LIST(X) X(None, 0) X(Item, 1) X(Character, 2)
TORVANE_ENUM(EAimType, std::int32_t, TORVANE_AIM_TYPE_LIST)

}  // namespace torvane
