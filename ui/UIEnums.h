// Laid out by hand as tables.
// clang-format off
#pragma once
// Panel types. A panel's template is found by the value's name, and each value
// with a panel names the panel class of the same name.

#include <cstdint>

#include "platform/EnumTable.h"

namespace torvane {

#define TORVANE_UI_TYPE_LIST(X)                                                          \
  X(None, 0) X(MatchSettlePanel, 1) X(ShopPanel, 2) X(CharacterPanel, 3)                 \
  X(MatchResultPanel, 4) X(LoginPanel, 5) X(GuidePanel, 6) X(RankPanel, 7)               \
  X(BackPackPanel, 8) X(SettingPanel, 9) X(TalkPanel, 10) X(NarratPanel, 11)             \
  X(LevelSelectPanel, 12) X(DepositoryPanel, 13) X(TreasureBoxPanel, 14)                 \
  X(TavernPanel, 15) X(PartnerPanel, 16) X(ChoosePartnerPanel, 17)                       \
  X(PrivacyPolicyPanel, 18) X(DailySignPanel, 19) X(BlackSmithPanel, 20)                 \
  X(HeroPanel, 21) X(WorkTablePanel, 22) X(QuestPanel, 23) X(TransmitPanel, 24)          \
  X(PartnerBackPackPanel, 25) X(RoguelikeChoosePanel, 26) X(SupportNamePanel, 27)        \
  X(TalentPanel, 28) X(CampPanel, 29) X(LootPanel, 30) X(DeployArmyPanel, 31)            \
  X(TownInfoPanel, 32)
TORVANE_ENUM(EUIType, std::uint8_t, TORVANE_UI_TYPE_LIST)

}  // namespace torvane
