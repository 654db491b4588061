// The field units in a shipped battle: the first fighter of each side of the
// toy house casts four of them with the match's own pools and the shipped
// templates, and the battle fights on around them to its end.

#include <gtest/gtest.h>

#include <algorithm>

#include "actors/Role.h"
#include "combat/FieldUnits.h"
#include "combat/FlashExplosion.h"
#include "combat/Magic.h"
#include "combat/ShippedBattleWorld.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"

namespace torvane {
namespace {

class SkillUnitFieldSceneTest : public test::ShippedBattleWorld {
 protected:
  SkillUnitFieldSceneTest() : ShippedBattleWorld(23) {}

  // The skills given to the role and cast at their moments, one after another.
  static void CastAll(Role& role, std::initializer_list<EMagic> skills) {
    const StaticInfo& info = StaticInfo::Instance();
    for (const EMagic eMagic : skills) Magic::AddToCharacter(&role, info.m_pMagicInitialData.Find(eMagic)->get());
    for (const EMagic eMagic : skills) {
      role.m_pCurrentMagic = *role.m_pCurrentMagicDict.Find(eMagic);
      role.m_pInitialMagic = info.m_pMagicInitialData.Find(eMagic)->get();
      role.MagicTrigger();
      role.MagicRelease();
    }
  }
};

TEST_F(SkillUnitFieldSceneTest, GuardsMinesShieldsFlashbangsShellsAndFlightsFightInTheToyHouseBattle) {
  Match* pMatch = BuildBattle("Toybox_17", 6);
  ASSERT_NE(pMatch, nullptr);
  Frames(1);
  ASSERT_EQ(pMatch->m_eMatchState, EMatchState::Start);
  auto* pGuarder = dynamic_cast<Role*>(pMatch->m_pAllCharacterDict[ETeam::TeamA].front());
  auto* pThrower = dynamic_cast<Role*>(pMatch->m_pAllCharacterDict[ETeam::TeamB].front());
  ASSERT_NE(pGuarder, nullptr);
  ASSERT_NE(pThrower, nullptr);

  CastAll(*pGuarder, {EMagic::ElectronicGuard, EMagic::SkillLandmine, EMagic::EnergyShield, EMagic::ShieldingField});
  CastAll(*pThrower, {EMagic::SkillFlashbang, EMagic::SkillMortar, EMagic::Flight, EMagic::Propulsion});
  EXPECT_EQ(pMatch->m_pAllMagicDict[ETeam::TeamA][EMagic::ElectronicGuard].size(), 1u);
  EXPECT_EQ((*pGuarder->m_pCurrentMagicDict.Find(EMagic::SkillLandmine))->m_pMagicUnitList.size(), 1u);
  EXPECT_EQ((*pThrower->m_pCurrentMagicDict.Find(EMagic::SkillFlashbang))->m_pMagicUnitList.size(), 1u);
  size_t iDamaging = 0;
  for (Unit* pUnit : pMatch->m_pAllDamageUnitHashSet)
    if (dynamic_cast<SkillFlashbang*>(pUnit) || dynamic_cast<SkillMortar*>(pUnit)) ++iDamaging;
  EXPECT_EQ(iDamaging, 2u) << "the flash-bang and the shell";

  for (int i = 0; i < kMostFrames && pMatch->m_eMatchState == EMatchState::Start; ++i) Frames(1);
  EXPECT_EQ(pMatch->m_eMatchState, EMatchState::RoundEnd);
  // The flash-bang went off and the shell came down or went back long ago.
  for (Unit* pUnit : pMatch->m_pAllDamageUnitHashSet) {
    EXPECT_EQ(dynamic_cast<SkillFlashbang*>(pUnit), nullptr);
    EXPECT_EQ(dynamic_cast<SkillMortar*>(pUnit), nullptr);
  }
  EXPECT_GE(pMatch->m_pFlashExplosionPool->MadeCount(), 1u);
}

}  // namespace
}  // namespace torvane
