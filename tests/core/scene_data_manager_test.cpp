/*
 * Checks the scene tables that SceneDataManager::Init builds: the scene names in order, and for
 * each scene the entries with their two character type lists. The fixture creates the component
 * without filling it, so each test calls Init first and then reads the dictionaries directly.
 * Rosters are compared as totals per type for the whole table, and as exact order for two scenes.
 * The last test covers a repeated Init.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/SceneDataManager.h"
#include "platform/GameObject.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

using enum ECharacterType;
using Counts = std::map<ECharacterType, int>;

class SceneDataManagerTest : public test::EngineTest {
 protected:
  // A fatal failure here makes gtest skip the test body, so the tests use m_pManager without a
  // null check. The component must already be the instance before Init runs.
  void SetUp() override {
    EngineTest::SetUp();
    m_pManager = GameObject::Create("Loading")->AddComponent<SceneDataManager>();
    ASSERT_NE(m_pManager, nullptr);
    ASSERT_EQ(SceneDataManager::Instance(), m_pManager);
  }
  SceneDataManager* m_pManager = nullptr;
};

// Drops the order and keeps totals. A type missing from the list gets no key, so comparing two
// Counts also fails on an unexpected type.
Counts CountOf(const std::vector<ECharacterType>& list) {
  Counts counts;
  for (ECharacterType e : list) ++counts[e];
  return counts;
}

TEST_F(SceneDataManagerTest, SceneNamesInOrder) {
  ASSERT_TRUE(m_pManager->Init());
  // Pairs in a vector rather than a map, because a map would sort the keys and hide a wrong order.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"", "随机"},
      {"FieldOfBattle_13", "生化之地"},
      {"FrozenFortress_14", "寒霜城"},
      {"JapaneseStreet_15", "大都会"},
      {"MedievalVillage_16", "中世纪"},
      {"Road_16", "战斗大路"},
      {"Toybox_17", "玩具小屋"},
      {"DesertAssault_18", "沙漠突击"},
      {"MiddleEast_21", "沙漠古城"},
      {"Wasteland_22", "浣熊镇"},
      {"RetroOffice_23", "办公室"},
  };
  const std::vector<std::pair<std::string, std::string>> actual(m_pManager->m_pSceneNameDict.begin(),
                                                                m_pManager->m_pSceneNameDict.end());
  EXPECT_EQ(actual, expected);
}

TEST_F(SceneDataManagerTest, RostersPerScene) {
  ASSERT_TRUE(m_pManager->Init());
  struct Entry {
    Counts a;
    Counts b;
  };
  // The counts are totals over a whole list: 18 EriSchooluniform and 9 Naoko are nine groups of
  // two and one, 27 characters. Road_16 and MedievalVillage_16 share these four entries.
  const Entry roadA = {{{KnightTeamA, 12}, {SwordmanA, 12}, {ArcherTeamA, 12}}, {{EriSchooluniform, 18}, {Naoko, 9}}};
  const Entry roadB = {{{KnightTeamA, 12}, {SwordmanA, 12}, {ArcherTeamA, 12}}, {{Soldier, 18}, {BlackSwat, 9}}};
  const Entry roadC = {{{BlackSwat, 13}, {Soldier, 13}}, {{Riko, 16}, {Naoko, 8}}};
  const Entry roadD = {{{BlackSwat, 13}, {Soldier, 13}}, {{EriSchooluniform, 16}, {Naoko, 8}}};
  const Counts girls8 = {{EriSchooluniform, 8}, {Riko, 8}, {Naoko, 8}};
  const std::vector<std::pair<std::string, std::vector<Entry>>> expected = {
      {"FieldOfBattle_13", {{{{Soldier, 12}, {BlackSwat, 12}}, girls8}, {{{AlienEngineer, 20}}, girls8}}},
      {"DesertAssault_18", {{{{Soldier, 40}}, {{Riko, 40}}}}},
      {"Road_16", {roadA, roadB, roadC, roadD}},
      {"Toybox_17", {{{{ArcherTeamA, 20}}, {{ArcherTeamB, 20}}}}},
      {"MedievalVillage_16", {roadA, roadB, roadC, roadD}},
      {"FrozenFortress_14", {{{{SwordmanA, 20}}, {{SwordmanB, 20}}}, {{{NinjaA, 20}}, {{NinjaB, 20}}}}},
      {"JapaneseStreet_15", {{{{Zombie, 40}}, {{EriSchooluniform, 4}, {Riko, 4}, {Naoko, 4}}}}},
      {"MiddleEast_21", {{{{Naoko, 40}}, {{BlackSwat, 40}}}}},
      {"Wasteland_22", {{{{Zombie, 60}}, {{NinjaA, 10}}}, {{{KnightTeamA, 20}}, {{KnightTeamB, 20}}}}},
      {"RetroOffice_23", {{{{EriSchooluniform, 20}}, {{Soldier, 20}}}}},
  };

  const auto& dict = m_pManager->m_pSceneDataEntityDict;
  // Fatal, because the loop below moves the iterator once for each expected scene and would run
  // past the end of a shorter dictionary.
  ASSERT_EQ(dict.Count(), expected.size());
  EXPECT_FALSE(dict.ContainsKey(""));
  auto it = dict.begin();
  int iEntries = 0;
  for (const auto& [sScene, entries] : expected) {
    ASSERT_EQ(it->first, sScene);
    ASSERT_EQ(it->second.size(), entries.size()) << sScene;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(CountOf(it->second[i].m_pCharacterTypeListA), entries[i].a) << sScene << " entry " << i;
      EXPECT_EQ(CountOf(it->second[i].m_pCharacterTypeListB), entries[i].b) << sScene << " entry " << i;
      ++iEntries;
    }
    ++it;
  }
  EXPECT_EQ(iEntries, 19);

  const SceneDataEntity& street = dict.Find("JapaneseStreet_15")->front();
  EXPECT_EQ(street.m_pCharacterTypeListA.size(), 40u);
  EXPECT_EQ(street.m_pCharacterTypeListB.size(), 12u);
}

// Groups are appended in turn, not type by type.
TEST_F(SceneDataManagerTest, GroupsRepeatInTurn) {
  ASSERT_TRUE(m_pManager->Init());
  const SceneDataEntity& e = m_pManager->m_pSceneDataEntityDict.Find("Road_16")->front();
  const std::vector<ECharacterType> head(e.m_pCharacterTypeListB.begin(), e.m_pCharacterTypeListB.begin() + 6);
  EXPECT_EQ(head, (std::vector<ECharacterType>{EriSchooluniform, EriSchooluniform, Naoko, EriSchooluniform,
                                               EriSchooluniform, Naoko}));
  const SceneDataEntity& f = m_pManager->m_pSceneDataEntityDict.Find("FieldOfBattle_13")->front();
  EXPECT_EQ(f.m_pCharacterTypeListA[0], Soldier);
  EXPECT_EQ(f.m_pCharacterTypeListA[1], BlackSwat);
  // Twelve pairs fill indices 0 to 23, so the last place holds a BlackSwat again.
  EXPECT_EQ(f.m_pCharacterTypeListA[23], BlackSwat);
}

// Init returns false once the tables are filled. Appending a second time would show up as 8
// entries for Road_16 instead of 4.
TEST_F(SceneDataManagerTest, SecondInitChangesNothing) {
  ASSERT_TRUE(m_pManager->Init());
  EXPECT_FALSE(m_pManager->Init());
  EXPECT_EQ(m_pManager->m_pSceneNameDict.Count(), 11u);
  EXPECT_EQ(m_pManager->m_pSceneDataEntityDict.Count(), 10u);
  EXPECT_EQ(m_pManager->m_pSceneDataEntityDict.Find("Road_16")->size(), 4u);
}

}  // namespace
}  // namespace torvane
