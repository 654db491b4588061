// Laid out by hand as tables.
// clang-format off
#pragma once
// Enumerations of characters: the kinds, their special roles and professions,
// and the army compositions that leaders command on the large map.

#include <cstdint>

#include "platform/EnumTable.h"

namespace torvane {

// Kinds of character. Kinds without a translated name show these names, so
// they are spelled as players see them (EriSchooluniform, BlackSwat).
#define TORVANE_CHARACTER_TYPE_LIST(X)                                              \
  X(None, 0) X(KnightTeamA, 1) X(SwordmanA, 2) X(ArcherTeamA, 3)                    \
  X(Soldier, 4) X(Horse, 5) X(EriSchooluniform, 6) X(BlackSwat, 7)                  \
  X(Naoko, 8) X(Riko, 9) X(Zombie, 10) X(ArcherTeamB, 11)                           \
  X(KnightTeamB, 12) X(SwordmanB, 13) X(NinjaA, 14) X(NinjaB, 15)                   \
  X(TrialItem, 16) X(GolemRockRune, 17) X(AlienEngineer, 18) X(GermanShepherd, 19)  \
  X(Crocodile0, 20) X(Crocodile1, 21) X(End, 22)
// The numbers are written out, so moving an entry within the list does not change its value. They
// follow no pattern between variants: SwordmanA is 2 and SwordmanB is 13, so one cannot be
// computed from the other. None and End are bounds and have no definition record; the values 1 to
// 21 between them each have one row in CharacterInitialTable.cpp. A new kind therefore takes a
// number below End, with End moved up, and needs a row there together with a matching RecordCount.
TORVANE_ENUM(ECharacterType, std::int32_t, TORVANE_CHARACTER_TYPE_LIST)

// Special role of a kind, searched for by the match and shown by the menus.
#define TORVANE_SPECIAL_CHARACTER_LIST(X)                        \
  X(None, 0) X(QuestReporter, 1) X(FoodDealer, 2) X(Cavalry, 3)  \
  X(Infantry, 4) X(Archer, 5) X(Bandit, 6) X(Caravan, 7)         \
  X(Hero, 8) X(Farmer, 9) X(WeaponDealer, 10) X(All, 11)
TORVANE_ENUM(ESpecialCharacter, std::uint8_t, TORVANE_SPECIAL_CHARACTER_LIST)

#define TORVANE_PROFESSION_TYPE_LIST(X)                           \
  X(None, 0) X(Rogue, 1) X(Hunter, 2) X(Mage, 3) X(Barbarian, 4)  \
  X(Warlock, 5) X(Priest, 6) X(Paladin, 7) X(Warrior, 8)
TORVANE_ENUM(EProfessionType, std::uint8_t, TORVANE_PROFESSION_TYPE_LIST)

// Army compositions: None, then five countries of 71 levels (0 to 70) each,
// England, France, Aragon, Viking and Germany, numbered on from 1.
#define TORVANE_ARMY_COUNTRY_(X, Country, first)                                                                                           \
  X(Country##Level0, (first) + 0) X(Country##Level1, (first) + 1) X(Country##Level2, (first) + 2) X(Country##Level3, (first) + 3)          \
  X(Country##Level4, (first) + 4) X(Country##Level5, (first) + 5) X(Country##Level6, (first) + 6) X(Country##Level7, (first) + 7)          \
  X(Country##Level8, (first) + 8) X(Country##Level9, (first) + 9) X(Country##Level10, (first) + 10) X(Country##Level11, (first) + 11)      \
  X(Country##Level12, (first) + 12) X(Country##Level13, (first) + 13) X(Country##Level14, (first) + 14) X(Country##Level15, (first) + 15)  \
  X(Country##Level16, (first) + 16) X(Country##Level17, (first) + 17) X(Country##Level18, (first) + 18) X(Country##Level19, (first) + 19)  \
  X(Country##Level20, (first) + 20) X(Country##Level21, (first) + 21) X(Country##Level22, (first) + 22) X(Country##Level23, (first) + 23)  \
  X(Country##Level24, (first) + 24) X(Country##Level25, (first) + 25) X(Country##Level26, (first) + 26) X(Country##Level27, (first) + 27)  \
  X(Country##Level28, (first) + 28) X(Country##Level29, (first) + 29) X(Country##Level30, (first) + 30) X(Country##Level31, (first) + 31)  \
  X(Country##Level32, (first) + 32) X(Country##Level33, (first) + 33) X(Country##Level34, (first) + 34) X(Country##Level35, (first) + 35)  \
  X(Country##Level36, (first) + 36) X(Country##Level37, (first) + 37) X(Country##Level38, (first) + 38) X(Country##Level39, (first) + 39)  \
  X(Country##Level40, (first) + 40) X(Country##Level41, (first) + 41) X(Country##Level42, (first) + 42) X(Country##Level43, (first) + 43)  \
  X(Country##Level44, (first) + 44) X(Country##Level45, (first) + 45) X(Country##Level46, (first) + 46) X(Country##Level47, (first) + 47)  \
  X(Country##Level48, (first) + 48) X(Country##Level49, (first) + 49) X(Country##Level50, (first) + 50) X(Country##Level51, (first) + 51)  \
  X(Country##Level52, (first) + 52) X(Country##Level53, (first) + 53) X(Country##Level54, (first) + 54) X(Country##Level55, (first) + 55)  \
  X(Country##Level56, (first) + 56) X(Country##Level57, (first) + 57) X(Country##Level58, (first) + 58) X(Country##Level59, (first) + 59)  \
  X(Country##Level60, (first) + 60) X(Country##Level61, (first) + 61) X(Country##Level62, (first) + 62) X(Country##Level63, (first) + 63)  \
  X(Country##Level64, (first) + 64) X(Country##Level65, (first) + 65) X(Country##Level66, (first) + 66) X(Country##Level67, (first) + 67)  \
  X(Country##Level68, (first) + 68) X(Country##Level69, (first) + 69) X(Country##Level70, (first) + 70)
#define TORVANE_ARMY_TYPE_LIST(X)                                   \
  X(None, 0)                                                        \
  TORVANE_ARMY_COUNTRY_(X, England, 1)                              \
  TORVANE_ARMY_COUNTRY_(X, France, 72)                              \
  TORVANE_ARMY_COUNTRY_(X, Aragon, 143)                             \
  TORVANE_ARMY_COUNTRY_(X, Viking, 214)                             \
  TORVANE_ARMY_COUNTRY_(X, Germany, 285)
TORVANE_ENUM(EArmyType, std::int32_t, TORVANE_ARMY_TYPE_LIST)

}  // namespace torvane
