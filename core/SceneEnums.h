// Laid out by hand as tables.
// clang-format off
#pragma once
// Battle scenes. A value's name is the scene's name and its file's name; the
// number after the underscore is the scene number.

#include <cstdint>

#include "platform/EnumTable.h"

namespace torvane {

#define TORVANE_SCENE_NAME_LIST(X)                                                   \
  X(None, 0) X(FieldOfBattle_13, 1) X(FrozenFortress_14, 2) X(JapaneseStreet_15, 3)  \
  X(MedievalVillage_16, 4) X(Road_16, 5) X(Toybox_17, 6) X(DesertAssault_18, 7)      \
  X(MiddleEast_21, 8) X(Wasteland_22, 9) X(RetroOffice_23, 10)
TORVANE_ENUM(ESceneName, std::int32_t, TORVANE_SCENE_NAME_LIST)

}  // namespace torvane
