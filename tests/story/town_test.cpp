/*
 * Checks how a town's saved state is made from its definition, and how a waking town gets its id,
 * scene name and saved state from its object's name. Definitions go into the StaticInfo singleton,
 * which outlives a test, so the fixture takes its two keys out after each one. Saved states live
 * in a PersistManager made anew for each test. NewTownPersist is tested on its own first, then
 * through towns that wake, and the name parser comes last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/ArmyInitial.h"
#include "content/ItemWeight.h"
#include "core/PersistManager.h"
#include "core/StaticInfo.h"
#include "platform/Diagnostics.h"
#include "platform/GameObject.h"
#include "story/Town.h"
#include "story/TownPersist.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

constexpr EArmyType kArmy = EArmyType::EnglandLevel3;
// The value 3 must match the "3#" that starts the object names below and the key 3 in the saved
// dictionary.
constexpr ETown kTown = static_cast<ETown>(3);

class TownTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    m_pPersist = GameObject::Create("Save")->AddComponent<PersistManager>();
  }
  // Both keys are removed whether or not the test added them. Without this, a definition would
  // reach later tests, and the one that needs a missing army would find one.
  void TearDown() override {
    StaticInfo& info = StaticInfo::Instance();
    info.m_pArmyInitialData.Remove(kArmy);
    info.m_pTownInitialData.Remove(kTown);
    test::EngineTest::TearDown();
  }

  // Fills the finished draw list directly, so the army needs no weighted rows. An army set earlier
  // in the test is replaced.
  void SetArmyDrawList(std::vector<ECharacterType> pDrawList) {
    auto pArmy = std::make_unique<ArmyInitial>();
    pArmy->m_pCharacterTypeList = std::move(pDrawList);
    StaticInfo::Instance().m_pArmyInitialData.Remove(kArmy);
    StaticInfo::Instance().m_pArmyInitialData.Add(kArmy, std::move(pArmy));
  }
  static TownInitial Definition(int32_t iPopulation) {
    TownInitial town;
    town.m_sName = "铁堡";
    town.m_eArmyType = kArmy;
    town.m_eTeam = ETeam::TeamB;
    town.m_fHealthRate = 0.75f;
    town.m_iPopulation = iPopulation;
    return town;
  }
  void SetTownDefinition(int32_t iPopulation) {
    StaticInfo::Instance().m_pTownInitialData.Remove(kTown);
    StaticInfo::Instance().m_pTownInitialData.Add(kTown, std::make_unique<TownInitial>(Definition(iPopulation)));
  }
  // The town reads its name and looks up its state while it is being added, so definitions and
  // saved entries must be in place before this is called.
  Town* Wake(const std::string& sName) { return GameObject::Create(sName)->AddComponent<Town>(); }

  PersistManager* m_pPersist = nullptr;
};

struct GarrisonCase {
  int32_t iPopulation;
  std::size_t iGarrison;
};

// population x 0.01, cut toward zero, draws.
TEST_F(TownTest, GarrisonSizeFollowsThePopulation) {
  SetArmyDrawList({ECharacterType::SwordmanA, ECharacterType::ArcherTeamA});
  // The cases sit around the cut: 99 gives 0.99 and so nobody, 100 gives one, and 1999 gives 19.99
  // and so 19.
  for (const GarrisonCase& c :
       {GarrisonCase{0, 0}, GarrisonCase{99, 0}, GarrisonCase{100, 1}, GarrisonCase{250, 2}, GarrisonCase{1999, 19}}) {
    const TownPersist record = Town::NewTownPersist(Definition(c.iPopulation));
    EXPECT_EQ(record.FlLi.size(), c.iGarrison) << c.iPopulation;
    for (ECharacterType eType : record.FlLi)
      EXPECT_TRUE(eType == ECharacterType::SwordmanA || eType == ECharacterType::ArcherTeamA);
    EXPECT_EQ(record.Tm, ETeam::TeamB);
    EXPECT_EQ(record.Pop, c.iPopulation);
    EXPECT_FLOAT_EQ(record.HlRa, 0.75f);
  }
}

TEST_F(TownTest, NoneDrawsLeaveTheGarrisonShort) {
  SetArmyDrawList({ECharacterType::None});
  // 800 people make eight draws, but each one gives None and is left out instead of being stored
  // or drawn again.
  EXPECT_TRUE(Town::NewTownPersist(Definition(800)).FlLi.empty());
}

// An army whose rows were not expanded yet is drawn from its rows by weight.
TEST_F(TownTest, ArmyRowsAreExpandedForTheDraw) {
  auto pArmy = std::make_unique<ArmyInitial>();
  // With a single row, each of the four draws (400 x 0.01) must give a Soldier whatever the random
  // numbers are.
  pArmy->m_pCharacterWeightList = std::vector<CharacterWeight>{{ECharacterType::Soldier, 3}};
  StaticInfo::Instance().m_pArmyInitialData.Add(kArmy, std::move(pArmy));
  const TownPersist record = Town::NewTownPersist(Definition(400));
  EXPECT_EQ(record.FlLi, std::vector<ECharacterType>(4, ECharacterType::Soldier));
}

TEST_F(TownTest, MissingArmyGivesAnEmptyGarrisonAndSaysSo) {
  DiagnosticCollector reports;
  // No army is registered under the definition's type. The garrison stays empty, but the record is
  // still made and keeps its population.
  const TownPersist record = Town::NewTownPersist(Definition(300));
  EXPECT_TRUE(reports.Contains("army"));
  EXPECT_TRUE(record.FlLi.empty());
  EXPECT_EQ(record.Pop, 300);
}

// The first town to wake makes the saved state; later ones reuse it.
TEST_F(TownTest, WakingTownMakesItsSavedStateOnce) {
  SetArmyDrawList({ECharacterType::Soldier});
  SetTownDefinition(300);
  Town* pTown = Wake("3#Castle_3");
  EXPECT_EQ(pTown->m_eTown, kTown);
  EXPECT_EQ(pTown->m_iId, 3);
  EXPECT_EQ(pTown->m_sSceneName, "Castle_3");
  ASSERT_NE(pTown->m_pTownPersist, nullptr);
  // The town points at the dictionary's own entry, not at a copy, so a change made through the
  // town is a change to the saved state.
  EXPECT_EQ(m_pPersist->m_pTownPersistDict.Find(3), pTown->m_pTownPersist);
  EXPECT_EQ(pTown->m_pTownPersist->FlLi, std::vector<ECharacterType>(3, ECharacterType::Soldier));
  EXPECT_EQ(pTown->m_pTownPersist->Tm, ETeam::TeamB);

  // The garrison has changed hands since; a later scene keeps that.
  pTown->m_pTownPersist->Tm = ETeam::TeamA;
  pTown->m_pTownPersist->FlLi.clear();
  // A state built afresh here would be TeamB with three soldiers again, so TeamA and an empty
  // garrison show that the entry was reused.
  Town* pAgain = Wake("3#Castle_3");
  EXPECT_EQ(pAgain->m_pTownPersist, pTown->m_pTownPersist);
  EXPECT_EQ(m_pPersist->m_pTownPersistDict.Count(), 1u);
  EXPECT_EQ(pAgain->m_pTownPersist->Tm, ETeam::TeamA);
  EXPECT_TRUE(pAgain->m_pTownPersist->FlLi.empty());
}

// A loaded save's entry is used even when the town has no definition.
TEST_F(TownTest, SavedStateIsUsedAsLoaded) {
  TownPersist saved;
  saved.Tm = ETeam::TeamA;
  saved.Pop = 77;
  m_pPersist->m_pTownPersistDict.Add(3, saved);
  // No definition was set, so the population of 77 can only come from the loaded entry.
  Town* pTown = Wake("3#Castle_3");
  ASSERT_NE(pTown->m_pTownPersist, nullptr);
  EXPECT_EQ(pTown->m_pTownPersist->Pop, 77);
}

TEST_F(TownTest, MisnamedOrUndefinedTownGetsNoSavedState) {
  SetTownDefinition(300);
  // In turn: no hash, a None id, an unknown name, a letter after the digit, and a well-formed id
  // 12 that has no definition, as only 3 is defined.
  for (const char* sName : {"Castle", "None#Castle_3", "Nowhere#Castle_3", "3x#Castle_3", "12#Harbour_12"}) {
    // Made anew for each name, so that a report about one can't count for the next.
    DiagnosticCollector reports;
    Town* pTown = Wake(sName);
    EXPECT_FALSE(reports.empty()) << sName;
    EXPECT_EQ(pTown->m_pTownPersist, nullptr) << sName;
  }
  EXPECT_TRUE(m_pPersist->m_pTownPersistDict.Empty());
}

TEST(TownNameTest, IdBeforeTheHashAndSceneAfterIt) {
  ETown eTown = ETown::None;
  std::string sScene;
  EXPECT_TRUE(Town::ParseObjectName("12#Harbour_12", eTown, sScene));
  EXPECT_EQ(static_cast<int32_t>(eTown), 12);
  EXPECT_EQ(sScene, "Harbour_12");
  // The scene name ends at a second hash, so "old" is dropped.
  EXPECT_TRUE(Town::ParseObjectName("5#Market#old", eTown, sScene));
  EXPECT_EQ(sScene, "Market");
  // Both outputs still hold 5 and "Market" from the call before, so the checks below show that a
  // failed parse clears them.
  EXPECT_FALSE(Town::ParseObjectName("Harbour", eTown, sScene));
  EXPECT_EQ(eTown, ETown::None);
  EXPECT_TRUE(sScene.empty());
}

}  // namespace
}  // namespace torvane
