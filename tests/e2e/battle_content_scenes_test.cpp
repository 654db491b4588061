// The battle scenes as level content: their ground carries a nav mesh that
// joins every spawn place to every flag, walls stand on it as obstacles, and
// the scene data gives the mode and time the match plays by.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SceneData.h"
#include "e2e/BattleContentWorld.h"
#include "platform/NavMesh.h"
#include "platform/Transform.h"

namespace torvane::test {
namespace {

// Enters each battle scene with two fighters a side and checks the level itself, without playing
// the round. A case names the scene, the mode its data must hold and how many flags belong to no
// team. The test first gathers the spawn places of all flags, then asks the nav mesh for a path
// from each of them to each flag, the other side's included.
struct SceneCase {
  const char* sScene;
  EMatchCondition eMode;
  size_t iNeutralFlags;
};

class BattleSceneTest : public BattleContentWorld, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(BattleSceneTest, EverySpawnPlaceWalksToEveryFlag) {
  const SceneCase& scene = GetParam();
  DiagnosticCollector reports;
  Boot(3);
  Match* pMatch = Enter(scene.sScene, scene.eMode, 2);
  ASSERT_NE(pMatch, nullptr);
  ExpectNoFaults(reports);

  const SceneData* pSceneData = SceneData::Instance();
  ASSERT_NE(pSceneData, nullptr);
  // Enter hands the mode to the game manager; this reads the scene's own data, so a case must name
  // the mode stored there.
  EXPECT_EQ(pSceneData->m_eMatchConditionFinish, scene.eMode);
  EXPECT_GT(pSceneData->m_fRoundEndTime, 0.0f);
  EXPECT_GT(pSceneData->m_iMatchDefaultAICount, 0);

  size_t iNeutral = 0;
  std::vector<Vector3> pSpawns;
  bool bTeamA = false;
  bool bTeamB = false;
  for (Flag* pFlag : pMatch->m_pAllFlagList) {
    iNeutral += pFlag->m_eTeam == ETeam::None ? 1 : 0;
    bTeamA = bTeamA || pFlag->m_eTeam == ETeam::TeamA;
    bTeamB = bTeamB || pFlag->m_eTeam == ETeam::TeamB;
    EXPECT_FALSE(pFlag->m_pSpawnPosList.empty()) << pFlag->name() << " has no spawn places";
    for (const Ref<Transform>& pSpawn : pFlag->m_pSpawnPosList) pSpawns.push_back(pSpawn->position());
  }
  EXPECT_TRUE(bTeamA && bTeamB) << "each side needs a home flag";
  EXPECT_EQ(iNeutral, scene.iNeutralFlags);

  for (const Vector3& vSpawn : pSpawns) {
    NavMeshHit hit;
    // Moves the spawn place onto the mesh, at most 0.5 away. Without a hit there is no valid start
    // for the paths, so the test stops here.
    ASSERT_TRUE(NavMesh::SamplePosition(vSpawn, hit, 0.5f, NavMesh::AllAreas)) << "spawn place off the mesh";
    for (Flag* pFlag : pMatch->m_pAllFlagList) {
      NavMeshPath path;
      EXPECT_TRUE(NavMesh::CalculatePath(hit.position, pFlag->m_vLocalPosCache, NavMesh::AllAreas, path));
      // A partial path ends short of the flag, so the status is checked besides the call's result.
      EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete) << "no way to " << pFlag->name();
    }
  }
}

const SceneCase kScenes[] = {
    {"DesertAssault_18", EMatchCondition::KillAll, 0},
    {"MiddleEast_21", EMatchCondition::Flag, 3},
};

INSTANTIATE_TEST_SUITE_P(Scenes, BattleSceneTest, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                           // The scene name is the test's name, which gtest wants unique: two
                           // cases on one scene would clash.
                           return std::string(info.param.sScene);
                         });

}  // namespace
}  // namespace torvane::test
