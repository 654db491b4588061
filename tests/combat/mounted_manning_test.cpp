/*
 * Sets up a machine gun, has another role man it, fire it and leave it, and checks the gun, the
 * role and the HUD at each stage. Each test starts with Placed, which hands back a deployed gun
 * with nobody on it; a role then takes it through its look ray or a direct DriverEnter, A fires
 * and J leaves. The tests move time on with Frames and Seconds, so a check straight after a press
 * sees its immediate effect. The two parameterised suites vary who operates the gun and which
 * deploy kind it has.
 */
#include <gtest/gtest.h>

#include <vector>

#include "combat/MountedTestWorld.h"
#include "platform/FullBodyBipedIK.h"

namespace torvane {
namespace {

using test::MountedTestWorld;
using test::ReloadNotingRole;

// Two metres along +Z from where Placed stands the laying role. The aim points in the tests are
// offsets from it, so the two places have to change together.
constexpr Vector3 kGunAt{5.0f, 0.0f, 7.0f};

class MountedManningTest : public MountedTestWorld {
 protected:
  // A machine gun set up at kGunAt by a role that walks away.
  MachineGun* Placed(EMountedDeployType eType = EMountedDeployType::Fixed) {
    Role* pLayer = Spawn(9, false);
    Stand(pLayer, {5.0f, 0.0f, 5.0f});
    MachineGun* pGun = Carry(pLayer);
    // A function that returns a value cannot use ASSERT, so a failure comes back as null and the
    // callers assert on it.
    if (!pGun) return nullptr;
    pGun->m_eMountedDeployType = eType;
    pLayer->OnTouchDownA();
    Stand(pLayer, {-10.0f, 0.0f, -10.0f});
    Frames(1);
    return pGun;
  }

  // A role of the kind with a full-body IK to put on the grips.
  static void GiveIK(Role* pRole) {
    pRole->m_pFullBodyBipedIK = pRole->gameObject()->AddComponent<FullBodyBipedIK>();
  }

  // Holds A for the seconds after pressing it; the game times of the shots.
  std::vector<float> HoldFire(Role* pRole, MountedWeapon* pGun, float fSeconds) {
    std::vector<float> pShots;
    int32_t iRounds = pGun->m_pCurrentData.m_iMagAmmo;
    // Adds one time for each round gone since the last look: a drop from 20 to 18 gives two equal
    // entries. A refill adds nothing and leaves iRounds at the lower count, so the magazine has to
    // last for the whole hold.
    const auto note = [&] {
      for (; iRounds > pGun->m_pCurrentData.m_iMagAmmo; --iRounds) pShots.push_back(GameManager::m_fTime);
    };
    pRole->OnTouchDownA();
    note();
    const float fEnd = GameManager::m_fTime + fSeconds;
    while (GameManager::m_fTime < fEnd) {
      pRole->OnPressedA();
      // Noted before Frames moves the clock, so a held shot carries the time at which it was
      // fired.
      note();
      Frames(1);
    }
    pRole->OnTouchUpA();
    return pShots;
  }
};

TEST_F(MountedManningTest, ARoleLookingAtItMansItFiresItHeldAtItsFrequencyAndLeavesWithJ) {
  MachineGun* pGun = Placed();
  ASSERT_NE(pGun, nullptr);
  Role* pRole = Spawn(5, false);
  GiveIK(pRole);
  test::ProbeItem* pRifle = Hold(pRole, kWeapon, 1);
  pRifle->OnSwitch(true);
  Stand(pRole, {5.0f, 0.0f, 4.8f});
  pRole->m_vLookAtPos = kGunAt + Vector3{0.0f, 0.6f, 0.0f};

  pRole->InteractRayHandle(false);

  ASSERT_EQ(pRole->m_pDrivable.GetComponent(), pGun);
  EXPECT_EQ(pGun->m_pOwner.Get(), pRole);
  EXPECT_EQ(ListsOf(pGun), std::vector<ETeam>{ETeam::TeamA});
  EXPECT_EQ(pGun->m_eTeam, ETeam::TeamA);
  const Vector3 vBehind = pGun->transform()->position() - pGun->transform()->forward() * 1.5f;
  EXPECT_LT((pRole->transform()->position() - vBehind).magnitude(), 0.01f);
  EXPECT_NEAR(Quaternion::Angle(pRole->transform()->rotation(), pGun->transform()->rotation()), 0.0f, 0.1f);
  EXPECT_EQ(pRole->m_pAcitveItem.Get(), pGun);
  EXPECT_EQ(pGun->m_iPreSlotIndex, 1);
  EXPECT_FALSE(pRole->m_bEnabledNavMeshAgent);
  EXPECT_FALSE(pGun->IsUsable());
  const IKSolverFullBodyBiped& solver = pRole->m_pFullBodyBipedIK->solver;
  EXPECT_EQ(solver.leftHandEffector.target.Get(), pGun->m_pLeftIkPos.Get());
  EXPECT_EQ(solver.rightHandEffector.target.Get(), pGun->m_pRightIkPos.Get());
  // Two null targets would also have compared equal above, so the grips themselves must exist.
  ASSERT_TRUE(pGun->m_pLeftIkPos && pGun->m_pRightIkPos);
  for (const IKEffector* pHand : {&solver.leftHandEffector, &solver.rightHandEffector})
    EXPECT_FLOAT_EQ(pHand->positionWeight, 1.0f);
  for (const FBIKChain* pArm : {&solver.leftArmChain, &solver.rightArmChain}) EXPECT_FLOAT_EQ(pArm->pull, 0.5f);

  // Held A: the press fires, then every frequency-clock period.
  pGun->m_pCurrentData.m_iMagAmmo = 20;
  pRole->m_vLookAtPos = pRole->m_vAIFocusPos = kGunAt + Vector3{0.0f, 1.0f, 200.0f};
  const std::vector<float> pShots = HoldFire(pRole, pGun, 1.0f);
  ASSERT_GE(pShots.size(), 6u);
  // Starting at 2 leaves out the gap between the shot of the press and the first held one; six
  // shots still give four gaps to check.
  for (size_t i = 2; i < pShots.size(); ++i) {
    const float fGap = pShots[i] - pShots[i - 1];
    EXPECT_GE(fGap, kFrequency - 1e-4f) << "shot " << i;
    // A held shot waits for the first frame after the period ends, so a gap may run over by one
    // frame of 1/30 s: a period of 0.1 s would allow 0.1 to about 0.133 s.
    EXPECT_LE(fGap, kFrequency + 1.0f / 30.0f + 1e-4f) << "shot " << i;
  }
  Frames(3);
  EXPECT_EQ(LiveBullets(), pShots.size()) << "one bullet a shot";

  pRole->OnTouchDownJ();

  EXPECT_FALSE(pRole->m_pDrivable);
  EXPECT_FALSE(pGun->m_pOwner);
  EXPECT_TRUE(pGun->m_bIsDeployed) << "it stays where it stands";
  EXPECT_EQ(ListsOf(pGun), std::vector<ETeam>{ETeam::None});
  EXPECT_TRUE(pGun->IsUsable());
  EXPECT_EQ(pRole->m_pAcitveItem.Get(), pRifle) << "the previous item comes back";
  EXPECT_TRUE(pRole->m_bEnabledNavMeshAgent);
  for (const IKEffector* pHand : {&solver.leftHandEffector, &solver.rightHandEffector}) {
    EXPECT_FALSE(pHand->target);
    EXPECT_FLOAT_EQ(pHand->positionWeight, 0.0f);
  }
}

TEST_F(MountedManningTest, ARoleThatCameEmptyHandedLeavesEmptyHanded) {
  MachineGun* pGun = Placed();
  ASSERT_NE(pGun, nullptr);
  Role* pRole = Spawn(5, false);
  Hold(pRole, kWeapon, 1);
  // Empties the hand of a role that was given a rifle, so leaving has to go by what was held on
  // entering and not by what the role was given.
  pRole->SwitchItem();
  ASSERT_FALSE(pRole->m_pAcitveItem);

  pGun->DriverEnter(pRole, false);
  EXPECT_EQ(pGun->m_iPreSlotIndex, StaticInfo::InvalidId);
  pRole->OnTouchDownJ();

  EXPECT_FALSE(pRole->m_pAcitveItem) << "nothing was held, nothing comes back";
  EXPECT_FALSE(pRole->m_pDrivable);
}

// An empty magazine: the local operator's shot presses its reload button, an
// AI operator's does nothing; a shot during a reload does nothing either.
struct EmptyCase {
  const char* sName;
  int32_t iId;
  int iReloadPresses;
};

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class MountedEmptyTest : public MountedManningTest, public testing::WithParamInterface<EmptyCase> {};

TEST_P(MountedEmptyTest, AnEmptyShotOnlyCallsThePlayersReload) {
  const EmptyCase& c = GetParam();
  MachineGun* pGun = Placed(EMountedDeployType::Equip);
  ASSERT_NE(pGun, nullptr);
  ReloadNotingRole* pRole = SpawnNoting(c.iId, {5.0f, 0.0f, 4.8f});
  pGun->DriverEnter(pRole, false);
  pRole->m_vLookAtPos = pRole->m_vAIFocusPos = kGunAt + Vector3{0.0f, 1.0f, 200.0f};

  pGun->m_pCurrentData.m_iMagAmmo = 2;
  // Rounds are left while the reload runs, so it is the reload and not an empty magazine that must
  // block this press.
  pGun->m_pCurrentData.m_fReloadTime = 1.0f;
  pRole->OnTouchDownA();
  EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, 2) << "fired during a reload";
  pGun->m_pCurrentData.m_fReloadTime = ItemData::NoReload;

  pGun->m_pCurrentData.m_iMagAmmo = 0;
  // Read after the press made during the reload, so the difference counts just the press on the
  // empty magazine.
  const int iBefore = pRole->m_iReloadPresses;
  Frames(2);
  const size_t iBullets = LiveBullets();
  pRole->OnTouchDownA();
  Frames(2);
  EXPECT_EQ(pRole->m_iReloadPresses - iBefore, c.iReloadPresses);
  EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, 0);
  EXPECT_EQ(LiveBullets(), iBullets);
  EXPECT_EQ(pRole->m_pDrivable.GetComponent(), pGun) << "an empty weapon keeps its operator";
  // Only the player's HUD shows the leave button, until it leaves.
  EXPECT_EQ(m_pHud->m_bActiveButtonJ, c.iId == 0);
  pRole->OnTouchDownJ();
  EXPECT_FALSE(m_pHud->m_bActiveButtonJ);
}

INSTANTIATE_TEST_SUITE_P(Operators, MountedEmptyTest,
                         testing::Values(EmptyCase{"ThePlayer", 0, 1}, EmptyCase{"AnAI", 5, 0}),
                         [](const testing::TestParamInfo<EmptyCase>& info) { return std::string(info.param.sName); });

// Shot empty and left: a Fixed weapon is dead and goes back to its pool at
// its destroy time (8 s after it was set up); an Equip one stays for good.
struct LeftEmptyCase {
  const char* sName;
  EMountedDeployType eType;
  bool bCollected;
};

class MountedLeftEmptyTest : public MountedManningTest, public testing::WithParamInterface<LeftEmptyCase> {};

TEST_P(MountedLeftEmptyTest, OnlyAFixedWeaponIsCollected) {
  const LeftEmptyCase& c = GetParam();
  MachineGun* pGun = Placed(c.eType);
  ASSERT_NE(pGun, nullptr);
  // Placed has already run a frame since the gun was set up, so this is slightly late; the
  // half-second margins below absorb it.
  const float fDeployed = GameManager::m_fTime;
  Role* pRole = Spawn(5, false);
  pGun->DriverEnter(pRole, false);
  pRole->m_vLookAtPos = pRole->m_vAIFocusPos = kGunAt + Vector3{0.0f, 1.0f, 200.0f};
  pGun->m_pCurrentData.m_iMagAmmo = 1;
  pRole->OnTouchDownA();
  ASSERT_EQ(pGun->m_pCurrentData.m_iMagAmmo, 0);
  Frames(1);
  EXPECT_TRUE(pGun->m_bActiveGo) << "a manned weapon does not die";
  pRole->OnTouchDownJ();

  // A Fixed gun left empty is refused at once, though it stays active until its destroy time.
  EXPECT_EQ(pGun->IsUsable(), !c.bCollected);
  // Counts from the deployment, not from the leaving: with 8 s and a gun set up at 1 s, this stops
  // at 8.5 s, and the further second below ends at 9.5 s, past the destroy time of 9 s.
  Seconds(fDeployed + StaticInfo::ItemDestoryTime - 0.5f - GameManager::m_fTime);
  EXPECT_TRUE(pGun->m_bActiveGo) << "gone before its destroy time";
  Seconds(1.0f);
  EXPECT_EQ(pGun->m_bActiveGo, !c.bCollected);
  if (c.bCollected) {
    EXPECT_TRUE(ListsOf(pGun).empty());
  } else {
    EXPECT_TRUE(pGun->m_bIsDeployed);
    EXPECT_EQ(ListsOf(pGun), std::vector<ETeam>{ETeam::None});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MountedLeftEmptyTest,
    testing::Values(LeftEmptyCase{"Fixed", EMountedDeployType::Fixed, true},
                    LeftEmptyCase{"Equip", EMountedDeployType::Equip, false}),
    [](const testing::TestParamInfo<LeftEmptyCase>& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace torvane
