// Whom a role follows, and the might of the army it leads on the large map.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/CharacterPersist.h"
#include "actors/RoleTestWorld.h"
#include "content/ArmyInitial.h"
#include "core/GameManager.h"
#include "core/StaticInfo.h"

namespace torvane {
namespace {

constexpr ECharacterType kKind = ECharacterType::Soldier;

// Defines one kind of fighter and gives the match a pool for it; both must be there before Spawn
// asks the match to create one.
class RoleLeaderTest : public test::RoleTestWorld {
 protected:
  void SetUp() override {
    RoleTestWorld::SetUp();
    CharacterInitial& kind = DefineCharacter(kKind);
    kind.m_fHealth = 100.0f;
    kind.m_iBackPackCount = 8;
    m_pMatch->m_pCharacterPoolDict[kKind] = std::make_shared<UnitPool<Character>>("Fighter");
  }

  // The match returns a general character, and the cast gives null if it is not a role. EXPECT_NE
  // reports that but does not stop the test, so the caller would go on with the null pointer.
  Role* Spawn(int32_t iId, ETeam eTeam) {
    auto* pRole = dynamic_cast<Role*>(m_pMatch->CreateCharacter(iId, kKind, eTeam, {}, Quaternion::identity(), false,
                                                                 false, nullptr, nullptr, false, false));
    EXPECT_NE(pRole, nullptr);
    return pRole;
  }
};

struct LeaderCase {
  const char* sName;
  int32_t iId;
  ETeam eTeam;
  bool bFirstOfSideBefore;  // another fighter of its side came first
  const char* sLeader;      // "player", "first", "self" or "none"
};

class ElectionLeaderTest : public RoleLeaderTest, public testing::WithParamInterface<LeaderCase> {};

// The leader depends on both the id and the side. A negative id on the player's side follows the
// player, and another id there gets no leader. On the other side the sign makes no difference: the
// first fighter is followed, or the role leads itself if none came before.
TEST_P(ElectionLeaderTest, FollowsThePlayerOrTheFirstOfItsSide) {
  const LeaderCase& c = GetParam();
  StaticInfo::PlayerId = 0;
  // The player is created first, and any earlier fighter of the side second, so both already exist
  // when the leader of the tested role is chosen.
  Role* pPlayer = Spawn(0, ETeam::TeamA);
  Role* pFirst = c.bFirstOfSideBefore ? Spawn(30, c.eTeam) : nullptr;
  Role* pRole = Spawn(c.iId, c.eTeam);
  const std::string sLeader = c.sLeader;
  const Character* pExpected = sLeader == "player" ? pPlayer
                               : sLeader == "first" ? pFirst
                               : sLeader == "self"  ? pRole
                                                    : nullptr;
  EXPECT_EQ(pRole->m_pLeaderCharacter.Get(), pExpected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Leaders, ElectionLeaderTest, testing::Values(
  LeaderCase{"ARivalFollowsTheFirstOfItsSide",   11, ETeam::TeamB, true,  "first"},
  LeaderCase{"ALoneRivalLeadsItself",            11, ETeam::TeamB, false, "self"},
  LeaderCase{"ASavedMateFollowsThePlayer",       -2, ETeam::TeamA, true,  "player"},
  LeaderCase{"AnotherFighterOfThePlayersSide",   12, ETeam::TeamA, true,  "none"},
  LeaderCase{"AMateIdOnTheOtherSide",            -3, ETeam::TeamB, true,  "first"}),
  [](const auto& info) { return std::string(info.param.sName); });
// clang-format on

// ---- Might ------------------------------------------------------------------------

constexpr EArmyType kArmy = EArmyType::EnglandLevel3;

struct MightCase {
  const char* sName;
  int32_t iScene;
  bool bRecord;                        // a saved record with followers
  std::vector<ECharacterType> pArmy;   // the definition's army, when it has one
  // With might 2 and 3.5 for the two kinds, the saved followers give 2 + 2 + 3.5 = 7.5. The
  // definition's army gives 3.5 + 3.5 = 7, the None entry between them adding nothing.
  float fMight;                        // -1: left as it was
};

class SetMightTest : public RoleLeaderTest, public testing::WithParamInterface<MightCase> {
 protected:
  void TearDown() override {
    // The army data sits in a shared instance that outlives the test. Left there, it would give
    // the row without an army a might it must not have.
    StaticInfo::Instance().m_pArmyInitialData.Remove(kArmy);
    m_pGameManager->m_iSceneNumberName = m_iOldScene;
    RoleLeaderTest::TearDown();
  }
  int32_t m_iOldScene = 0;
};

TEST_P(SetMightTest, SumsTheFollowersMightOnTheLargeMapOnly) {
  const MightCase& c = GetParam();
  // Saved before anything changes it, because TearDown writes this value back whatever the row
  // did.
  m_iOldScene = m_pGameManager->m_iSceneNumberName;
  DefineCharacter(ECharacterType::SwordmanA).m_fMight = 2.0f;
  DefineCharacter(ECharacterType::ArcherTeamA).m_fMight = 3.5f;
  CharacterInitial& kind = DefineCharacter(kKind);
  kind.m_fHealth = 100.0f;
  kind.m_eArmyType = kArmy;
  // An empty list adds no entry at all, so that row tests a kind whose army type has no
  // definition. Otherwise a left-over entry is removed first, and the new one is then handed over
  // for the shared data to own.
  if (!c.pArmy.empty()) {
    auto pArmy = std::make_unique<ArmyInitial>();
    pArmy->m_pCharacterTypeList = c.pArmy;
    StaticInfo::Instance().m_pArmyInitialData.Remove(kArmy);
    StaticInfo::Instance().m_pArmyInitialData.Add(kArmy, std::move(pArmy));
  }
  Role* pRole = Spawn(40, ETeam::TeamB);
  // No sum of might can give -1, so this mark tells a might that was left alone from one that was
  // set to 0.
  pRole->m_pCurrentData->m_fMight = -1.0f;
  // Changed only after the role has been created, so the scene number counts for the call to
  // SetMight below and not for the spawn.
  m_pGameManager->m_iSceneNumberName = c.iScene;
  CharacterPersist record;
  record.FlLi = {ECharacterType::SwordmanA, ECharacterType::SwordmanA, ECharacterType::ArcherTeamA};
  // The first row offers both a record and an army, and 7.5 instead of 3.5 shows that the record
  // is preferred. Null means there is no record.
  pRole->SetMight(c.bRecord ? &record : nullptr);
  EXPECT_FLOAT_EQ(pRole->m_pCurrentData->m_fMight, c.fMight);
}

using CT = ECharacterType;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Might, SetMightTest, testing::Values(
  MightCase{"TheSavedFollowers",         3, true,  {CT::ArcherTeamA},                             7.5f},
  MightCase{"TheDefinitionsArmy",        3, false, {CT::ArcherTeamA, CT::None, CT::ArcherTeamA},  7.0f},
  MightCase{"NoArmyNoMight",             3, false, {},                                            0.0f},
  MightCase{"NotOnTheLargeMap",          2, true,  {CT::ArcherTeamA},                            -1.0f}),
  [](const auto& info) { return std::string(info.param.sName); });
// clang-format on

}  // namespace
}  // namespace torvane
