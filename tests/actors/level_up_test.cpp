/*
 * Checks how experience turns into levels: LevelUp adds the amount given to the role's record, and
 * once the total exceeds the level's threshold it raises the level by one, empties the experience,
 * grants a TaSP point and shows an effect from the match's pool. Roles made through the fixture
 * share one record, so a second role goes on from the level the first one reached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/CharacterPersist.h"
#include "actors/RoleTestWorld.h"
#include "combat/LevelUp.h"
#include "core/ObjectPool.h"

namespace torvane {
namespace {

class LevelUpTest : public test::RoleTestWorld {
 protected:
  // The base SetUp has to run first, because the pool is then hung on m_pMatch.
  void SetUp() override {
    RoleTestWorld::SetUp();
    m_pMatch->m_pLevelUpPool = std::make_shared<UnitPool<LevelUp>>("LevelUp");
    m_pRecord = std::make_shared<CharacterPersist>();
  }

  Role* WithRecord(int32_t iId) {
    Role* pRole = MakeRole();
    pRole->m_iId = iId;
    pRole->m_pCharacterPersist = m_pRecord;
    return pRole;
  }
  // The level must be a key of the dictionary, since the result of Find is dereferenced directly.
  static int32_t Threshold(int32_t iLevel) { return *StaticInfo::Instance().m_pLevelUpExpDict.Find(iLevel); }
  // Needs a pool on the match, so the last test calls it before it resets the pool.
  size_t EffectsShown() const { return m_pMatch->m_pLevelUpPool->MadeCount(); }

  std::shared_ptr<CharacterPersist> m_pRecord;
};

struct ExperienceCase {
  const char* sName;
  int32_t iLevel;
  int32_t iExBefore;
  int32_t iOverThreshold;  // experience given = threshold of the level + this
  int32_t iLevelAfter;
  int32_t iExAfter;  // -1: the experience before plus what was given
};

class ExperienceTest : public LevelUpTest, public testing::WithParamInterface<ExperienceCase> {};

TEST_P(ExperienceTest, TheLevelRisesOnlyWhenTheThresholdIsExceeded) {
  const ExperienceCase& c = GetParam();
  m_pRecord->Lv = c.iLevel;
  m_pRecord->Ex = c.iExBefore;
  m_pRecord->TaSP = 2;
  // Chosen so that the total lands at the threshold plus iOverThreshold: with 300 before and 1
  // over, the gift is threshold - 299 and the total is threshold + 1.
  const int32_t iGiven = Threshold(c.iLevel) + c.iOverThreshold - c.iExBefore;
  WithRecord(-1)->LevelUp(iGiven);
  EXPECT_EQ(m_pRecord->Lv, c.iLevelAfter);
  EXPECT_EQ(m_pRecord->Ex, c.iExAfter == -1 ? c.iExBefore + iGiven : c.iExAfter);
  const bool bRose = c.iLevelAfter > c.iLevel;
  // One point per call that levels, also in the case that ends 500 past the threshold.
  EXPECT_EQ(m_pRecord->TaSP, bRose ? 3 : 2);
  EXPECT_EQ(EffectsShown(), bRose ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExperienceTest,
                         testing::Values(ExperienceCase{"ReachingTheThresholdIsNotEnough", 0, 0, 0, 0, -1},
                                         ExperienceCase{"OnePastItLevelsAndDropsTheSurplus", 0, 0, 1, 1, 0},
                                         ExperienceCase{"FarPastItStillOneLevel", 3, 40, 500, 4, 0},
                                         ExperienceCase{"GatheredOverSeveralGains", 10, 300, 1, 11, 0},
                                         ExperienceCase{"TheLastLevelThatTakesExperience", 58, 0, 1, 59, 0}),
                         [](const auto& info) { return std::string(info.param.sName); });

TEST_F(LevelUpTest, TheTopLevelTakesNoMoreExperience) {
  m_pRecord->Lv = 59;
  m_pRecord->Ex = 12;
  WithRecord(-1)->LevelUp(100000);
  EXPECT_EQ(m_pRecord->Lv, 59);
  EXPECT_EQ(m_pRecord->Ex, 12);
  EXPECT_EQ(m_pRecord->TaSP, 0);
  EXPECT_EQ(EffectsShown(), 0u);
}

TEST_F(LevelUpTest, OnlyThePlayerIsToldOfTheNewLevel) {
  Role* pMate = WithRecord(-1);
  pMate->m_pCurrentData->m_fHealth = 100.0f;
  pMate->LevelUp(Threshold(0) + 1);
  EXPECT_TRUE(m_pUi->PopMessageText().empty());
  EXPECT_EQ(EffectsShown(), 1u);

  Role* pPlayer = WithRecord(0);
  pPlayer->m_pCurrentData->m_fHealth = 100.0f;
  // The shared record already stands at level 1 from the mate's gain, so the threshold of level 1
  // applies here and the message names level 2.
  pPlayer->LevelUp(Threshold(1) + 1);
  EXPECT_EQ(m_pRecord->Lv, 2);
  EXPECT_EQ(m_pUi->PopMessageText(), "已升级到LV2");
  // The effects follow the living characters for four seconds, then go back.
  const float fStart = GameManager::m_fTime;
  while (GameManager::m_fTime < fStart + 3.9f) Frames(1);
  // No frame ran between the two gains, so both effects end together: none is back at 3.9 s, both
  // are at 4.1 s.
  EXPECT_EQ(m_pMatch->m_pLevelUpPool->IdleCount(), 0u);
  while (GameManager::m_fTime < fStart + 4.1f) Frames(1);
  EXPECT_EQ(m_pMatch->m_pLevelUpPool->IdleCount(), 2u);
}

TEST_F(LevelUpTest, WithoutARecordOrAnEffectPoolNothingBreaks) {
  Role* pEnemy = MakeRole();
  pEnemy->m_iId = 20001;
  pEnemy->LevelUp(100000);  // enemies keep no record
  EXPECT_EQ(EffectsShown(), 0u);

  // The role still has its record here, so the level must rise even though no effect can be taken.
  m_pMatch->m_pLevelUpPool.reset();
  WithRecord(-1)->LevelUp(Threshold(0) + 1);
  EXPECT_EQ(m_pRecord->Lv, 1);
}

}  // namespace
}  // namespace torvane
