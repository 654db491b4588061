// Skill units in a shipped battle: an archer of the toy house casts a
// healing circle, its clones and a zombie, which fight on with the real
// templates until the round ends.

#include <gtest/gtest.h>

#include "actors/Role.h"
#include "combat/Magic.h"
#include "combat/ShippedBattleWorld.h"
#include "combat/SkillUnits.h"
#include "content/StackItem.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Diagnostics.h"

namespace torvane {
namespace {

// Plays a whole shipped battle in which the first fighter of one side casts a healing circle,
// clones and a zombie. The skills are first added to the fighter and then cast one by one, and the
// units are looked up in the match's and the skills' lists right after. The battle then runs to
// the end of its round, while a collector gathers reports that name these units. The constant is
// the side count passed to the battle's builder.
constexpr int32_t kSideCount = 6;

class SkillUnitSceneTest : public test::ShippedBattleWorld {
 protected:
  SkillUnitSceneTest() : ShippedBattleWorld(17) {}
};

TEST_F(SkillUnitSceneTest, AnArchersCirclesClonesAndZombieJoinTheToyHouseBattleUntilItEnds) {
  // Made before the battle is built, so that it also catches what is reported during the setup.
  DiagnosticCollector reports;
  Match* pMatch = BuildBattle("Toybox_17", kSideCount);
  ASSERT_NE(pMatch, nullptr);
  Frames(1);
  ASSERT_EQ(pMatch->m_eMatchState, EMatchState::Start);
  auto* pCaster = dynamic_cast<Role*>(pMatch->m_pAllCharacterDict[ETeam::TeamA].front());
  ASSERT_NE(pCaster, nullptr);

  // The skills as the level selection would give them, cast at their moments.
  const StaticInfo& info = StaticInfo::Instance();
  for (const EMagic eMagic : {EMagic::HealCircle, EMagic::Clone, EMagic::SummonZombie})
    Magic::AddToCharacter(pCaster, info.m_pMagicInitialData.Find(eMagic)->get());
  for (const EMagic eMagic : {EMagic::HealCircle, EMagic::Clone, EMagic::SummonZombie}) {
    // The trigger and release calls take no skill as argument, so the current skill and its
    // initial data are set on the caster before each cast.
    pCaster->m_pCurrentMagic = *pCaster->m_pCurrentMagicDict.Find(eMagic);
    pCaster->m_pInitialMagic = info.m_pMagicInitialData.Find(eMagic)->get();
    // The circle is cast on the trigger, the clones and the zombie on the release.
    if (eMagic == EMagic::HealCircle)
      pCaster->MagicTrigger();
    else
      pCaster->MagicRelease();
  }
  EXPECT_EQ(pMatch->m_pAllMagicDict[ETeam::TeamA][EMagic::HealCircle].size(), 1u);
  const Magic& clones = **pCaster->m_pCurrentMagicDict.Find(EMagic::Clone);
  ASSERT_EQ(clones.m_pMagicUnitList.size(), 5u);
  for (const Ref<PoolUnitBase>& pUnit : clones.m_pMagicUnitList) {
    // The skill's list holds pooled units of any kind, so the cast also proves that each clone is
    // a full role.
    auto* pClone = dynamic_cast<Role*>(pUnit.Get());
    ASSERT_NE(pClone, nullptr);
    EXPECT_EQ(pClone->m_eCharacterType, pCaster->m_eCharacterType);
    EXPECT_EQ(pClone->m_eTeam, ETeam::TeamA);
    // Equal sizes must be certain before the loop below indexes both backpacks.
    ASSERT_EQ(pClone->m_pBackPackDataList.size(), pCaster->m_pBackPackDataList.size());
    for (size_t i = 0; i < pClone->m_pBackPackDataList.size(); ++i)
      EXPECT_EQ(pClone->m_pBackPackDataList[i]->m_eItemType, pCaster->m_pBackPackDataList[i]->m_eItemType) << i;
  }
  const Magic& summons = **pCaster->m_pCurrentMagicDict.Find(EMagic::SummonZombie);
  ASSERT_EQ(summons.m_pMagicUnitList.size(), 1u);
  auto* pZombie = dynamic_cast<Character*>(summons.m_pMagicUnitList.front().Get());
  ASSERT_NE(pZombie, nullptr);
  EXPECT_EQ(pZombie->m_eCharacterType, ECharacterType::Zombie);
  EXPECT_EQ(pZombie->m_eTeam, ETeam::TeamA);

  // The frame limit turns a battle that never ends into a failed check instead of an endless loop.
  for (int i = 0; i < kMostFrames && pMatch->m_eMatchState == EMatchState::Start; ++i) Frames(1);
  EXPECT_EQ(pMatch->m_eMatchState, EMatchState::RoundEnd);
  for (const char* sUnit : {"HealCircle", "Clone", "Summon"}) EXPECT_FALSE(reports.Contains(sUnit)) << sUnit;
}

}  // namespace
}  // namespace torvane
