// The third-person role: it faces its aim whatever way it walks, caps its
// speed by how the walk meets that facing, and walks its navigation path
// across off-mesh links, refreshing the agent's destination on one frame in
// eight.
// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/EventReceiver.h"
#include "actors/RoleWalkWorld.h"
#include "actors/TPSRole.h"
#include "core/GameManager.h"
#include "platform/Resources.h"

namespace torvane {
namespace {

using test::LinkCase;

class TPSRoleTest : public test::RoleWalkWorld {
 protected:
  // A third-person role of the test kind set up in the match (the player for
  // id 0), grounded after its first frame.
  TPSRole* SpawnTPS(int32_t iId) { return Spawn<TPSRole>(iId, false, {}, "Shooter"); }
  // An AI third-person role walked by its agent; the per-frame step runs it.
  TPSRole* Walker(Vector3 vFrom) { return RoleWalkWorld::Walker<TPSRole>(vFrom, "Shooter"); }
  float Limit() const { return m_pKind->m_fSpeed; }
};

// ---- The shipped template ----------------------------------------------------------------

TEST_F(TPSRoleTest, TheSoldierTemplateGivesAThirdPersonRoleThatTheMatchDrives) {
  Resources::SetRoot(TORVANE_RESOURCES_DIR);
  StaticInfo::RegisterLayers();
  m_pMatch->m_pCharacterPoolDict[kKind] = std::make_shared<UnitPool<Character>>("Torvane/Character/TPSSoldier");
  auto* pRole = dynamic_cast<TPSRole*>(
      m_pMatch->CreateCharacter(5, kKind, ETeam::TeamA, {40, 0, 40}, Quaternion::identity(), false, false, nullptr,
                                nullptr, false, false));
  Resources::SetRoot(m_sDir.string());
  ASSERT_NE(pRole, nullptr);
  EXPECT_TRUE(pRole->m_bIsAi);
  EXPECT_EQ(pRole->m_pEventReceiver->m_pCharacter.Get(), pRole) << "the model's events reach it";
  pRole->m_vAIFocusPos = {45, 0, 40};
  pRole->AllExecute();
  EXPECT_NEAR((pRole->m_vToWardDir - Vector3::right()).magnitude(), 0.0f, 1e-5f);
}

// ---- Speed limits --------------------------------------------------------------------

struct ShareCase {
  const char* sName;
  bool bHold;
  Vector3 vTarget;   // from the origin; the role faces +z
  float fSlopeCos;
  float fShare;      // of the maximum speed
};

class TPSRoleShareTest : public TPSRoleTest, public testing::WithParamInterface<ShareCase> {};

TEST_P(TPSRoleShareTest, TheLimitFollowsHowTheWalkMeetsTheFacing) {
  const ShareCase& c = GetParam();
  TPSRole* pRole = SpawnTPS(0);
  if (c.bHold) Hold(pRole, kWeapon);
  pRole->m_vToWardDir = Vector3::forward();
  pRole->m_fSlopeCos = c.fSlopeCos;
  pRole->Move(c.vTarget);
  EXPECT_FLOAT_EQ(Speed(pRole), c.fShare * c.fSlopeCos * Limit());
  EXPECT_EQ(pRole->m_vToWardDir, Vector3::forward()) << "the facing is AllExecute's";
}

INSTANTIATE_TEST_SUITE_P(Cases, TPSRoleShareTest, testing::Values(
  //        name                       item   target        slope  share
  ShareCase{"BackwardWithAnItem",      true,  {0, 0, -10},  1.0f,  0.25f},
  ShareCase{"ForwardWithAnItem",       true,  {0, 0, 10},   1.0f,  0.6f},
  ShareCase{"SidewaysWithAnItem",      true,  {10, 0, 0},   1.0f,  0.6f},
  ShareCase{"HalfBackWithAnItem",      true,  {-7, 0, -7},  1.0f,  (1.5f - 0.70710678f) * 0.5f},
  ShareCase{"BackwardEmptyHanded",     false, {0, 0, -10},  1.0f,  0.65f},
  ShareCase{"ForwardEmptyHanded",      false, {0, 0, 10},   1.0f,  0.65f},
  // The ground's tilt counts even below the slope mark.
  ShareCase{"OnTiltedGround",          false, {0, 0, 10},   0.9f,  0.65f}),
  [](const auto& info) { return std::string(info.param.sName); });

struct RunCase {
  const char* sName;
  void (*fnSet)(Role&);
  bool bRun;
};

class TPSRoleRunTest : public TPSRoleTest, public testing::WithParamInterface<RunCase> {};

TEST_P(TPSRoleRunTest, ItRunsOnlyStraightTowardItsFacingAtTheLimit) {
  TPSRole* pRole = SpawnTPS(0);
  Hold(pRole, kWeapon)->m_pCurrentData.m_fReloadTime = StaticInfo::InvalidFloat * 2.0f;
  pRole->m_vToWardDir = Vector3::forward();
  GetParam().fnSet(*pRole);
  pRole->Move({0, 0, 10});
  EXPECT_EQ(pRole->m_bRun, GetParam().bRun);
}

INSTANTIATE_TEST_SUITE_P(Cases, TPSRoleRunTest, testing::Values(
  RunCase{"StraightOn",   [](Role&) {},                                                        true},
  RunCase{"AHeld",        [](Role& r) { r.m_bPressA = true; },                                 false},
  RunCase{"Reloading",    [](Role& r) { r.m_pAcitveItem->m_pCurrentData.m_fReloadTime = 1; },  false},
  RunCase{"Aside",        [](Role& r) { r.m_vToWardDir = Vector3{1, 0, 1}.normalized(); },     false},
  RunCase{"BelowTheCap",  [](Role& r) { r.m_pCurrentData->m_fSpeed = -100.0f; },               false}),
  [](const auto& info) { return std::string(info.param.sName); });

// ---- Facing --------------------------------------------------------------------------

struct FacingCase {
  const char* sName;
  int32_t iId;            // 0: the player, who faces the camera
  void (*fnSet)(Role&);
  bool bTurns;
};

class TPSRoleFacingTest : public TPSRoleTest, public testing::WithParamInterface<FacingCase> {};

TEST_P(TPSRoleFacingTest, ItTurnsToItsAimUnlessBusy) {
  const FacingCase& c = GetParam();
  TPSRole* pRole = SpawnTPS(c.iId);
  // Facing +x; the AI aims at -z, the camera (none in the scene) looks +z.
  pRole->SetLocalQuaternionCache(Quaternion::LookRotation(Vector3::right()));
  pRole->m_vAIFocusPos = {0, 0, -10};
  pRole->m_vToWardDir = Vector3::zero();
  c.fnSet(*pRole);
  pRole->AllExecute();
  const Vector3 vAim = c.iId == 0 ? Vector3::forward() : Vector3::back();
  if (c.bTurns) {
    EXPECT_NEAR((pRole->m_vToWardDir - vAim).magnitude(), 0.0f, 1e-5f);
    EXPECT_LT(Vector3::Angle(pRole->ForwardCache(), vAim), 90.0f - 1.0f) << "one turning step towards it";
  } else {
    EXPECT_EQ(pRole->m_vToWardDir, Vector3::zero());
    EXPECT_NEAR(Vector3::Angle(pRole->ForwardCache(), Vector3::right()), 0.0f, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TPSRoleFacingTest, testing::Values(
  FacingCase{"AIFacesItsFocus",      5, [](Role&) {},                                             true},
  FacingCase{"PlayerFacesTheCamera", 0, [](Role&) {},                                             true},
  FacingCase{"NotWhileClimbing",     5, [](Role& r) { r.m_bIsClimb = true; },                     false},
  FacingCase{"NotWithoutControl",    5, [](Role& r) { r.m_pLoseControlClock.Begin(1.0f); },       false},
  FacingCase{"NotWhileDriving",      5, [](Role& r) {
    r.m_pDrivable = GameObject::Create("Car")->AddComponent<test::TestDrivable>(); },             false}),
  [](const auto& info) { return std::string(info.param.sName); });

// ---- Walking the navigation mesh --------------------------------------------------------

struct WalkCase {
  const char* sName;
  Vector3 vFocus;  // from the start; the destination is 8 m ahead
  float fShare;
};

class TPSRoleWalkTest : public TPSRoleTest, public testing::WithParamInterface<WalkCase> {};

TEST_P(TPSRoleWalkTest, AnArmedAIWalksItsPathFacingItsFocus) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Surface();
  TPSRole* pRole = Walker({0, 0, -4});
  Hold(pRole, kWeapon);
  pRole->m_vAIDestination = At({0, 0, 4});
  pRole->m_vAIFocusPos = At(GetParam().vFocus);
  // Half way there: turned to the focus, walking at its share of the limit.
  ASSERT_TRUE(FramesUntil([&] { return pRole->LocalPosCache().z > kFar.z; }, 600));
  const Vector3 vAim = (pRole->m_vAIFocusPos - pRole->LocalPosCache()).normalized();
  EXPECT_LT(Vector3::Angle(pRole->ForwardCache(), vAim), 5.0f);
  // The path's direction need not lie exactly along the facing.
  EXPECT_NEAR(Speed(pRole), GetParam().fShare * Limit(), 0.01f * Limit());
  EXPECT_TRUE(FramesUntil([&] { return (pRole->LocalPosCache() - At({0, 0, 4})).magnitude() < 0.6f; }, 900));
}

INSTANTIATE_TEST_SUITE_P(Cases, TPSRoleWalkTest, testing::Values(
  WalkCase{"BackwardAtAQuarter",  {0, 0, -40}, 0.25f},
  WalkCase{"ForwardAtSixTenths",  {0, 0, 40},  0.6f}),
  [](const auto& info) { return std::string(info.param.sName); });

TEST_F(TPSRoleTest, TheAgentIsGivenANewDestinationOnOneFrameInEight) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Surface();
  TPSRole* pRole = Walker({0, 0, 0});
  pRole->m_iAITickOffset = 3;
  std::vector<int32_t> pFrames;
  for (int i = 0; i < 24; ++i) {
    // A target that moves every frame.
    pRole->m_vAIDestination = At({0, 0, 2.0f + 0.1f * static_cast<float>(i)});
    const Vector3 vBefore = pRole->m_vAgentDestination;
    Frames(1);
    if (pRole->m_vAgentDestination != vBefore) {
      pFrames.push_back(GameManager::m_iTimeframeCount);
      EXPECT_EQ(pRole->m_vAgentDestination, pRole->m_vAIDestination);
    }
  }
  ASSERT_EQ(pFrames.size(), 3u);
  for (int32_t iFrame : pFrames) EXPECT_EQ((3 + iFrame) % 8, 0) << iFrame;
}

TEST_F(TPSRoleTest, AnAIWithoutAPathWalksOnThenAsksAgainAfterFiveSeconds) {
  ExpectWalksOnWithoutAPath(Walker({0, 0, 0}));  // no mesh: never a path
}

class TPSRoleLinkTest : public TPSRoleTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(TPSRoleLinkTest, LinksAreWalkedOrJumpedByAreaAndDrop) {
  const LinkCase& c = GetParam();
  LinkedFloors(c);
  ExpectLinkCrossing(Walker({-8, c.fFrom, 0}), c);
}

INSTANTIATE_TEST_SUITE_P(Cases, TPSRoleLinkTest, testing::Values(
  //       name                       area  from  to    seen   jumps
  LinkCase{"JumpUpIsJumped",          29,   0.0f, 0.5f, true,  true},
  LinkCase{"JumpUpDownIsJumped",      29,   2.0f, 0.0f, true,  true},
  LinkCase{"JumpAcrossIsJumped",      31,   0.0f, 0.0f, true,  true},
  LinkCase{"LadderIsWalked",          28,   0.0f, 3.0f, true,  false},
  LinkCase{"ADropIsWalked",           0,    2.0f, 0.0f, true,  false},
  LinkCase{"ALowStepIsJumped",        0,    0.5f, 0.0f, true,  true},
  LinkCase{"UnseenRoleWalksAJumpUp",  29,   0.0f, 0.5f, false, false}),
  [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace torvane
