// A role on a mount of the shipped templates: it gets on and off through
// the drive interface, the mount carries it at the saddle on its own body
// (gravity included), and the match's lists follow who rides what.

#include <gtest/gtest.h>

#include <vector>

#include "actors/animal_world.h"
#include "ai/TargetQueries.h"
#include "platform/Diagnostics.h"
#include "platform/FullBodyBipedIK.h"
#include "platform/NavMeshAgent.h"
#include "platform/Rigidbody.h"

namespace torvane {
namespace {

// In these tests a free mount stands in the list of its own team, a ridden horse in its rider's,
// and a pooled one in none.
class MountRideTest : public test::AnimalWorld {};

TEST_F(MountRideTest, AHorseFallsOnItsBodyCarriesItsRiderAtTheSaddleAndLetsItOffBesideItself) {
  // Made 2 above the ground, so that the fall over the next 60 frames shows gravity acting on its
  // body.
  auto* pHorse = Make<Horse>(ECharacterType::Horse, ETeam::None, {0, 2.0f, 0});
  ASSERT_NE(pHorse, nullptr);
  EXPECT_EQ(MountListsOf(pHorse), std::vector<ETeam>{ETeam::None});
  EXPECT_TRUE(CharacterListsOf(pHorse).empty()) << "a horse carries nothing, so it is no fighter";
  EXPECT_FALSE(pHorse->m_bRun);
  Frames(60);
  Rigidbody* pBody = pHorse->m_pCharacterController.Get();
  ASSERT_NE(pBody, nullptr);
  EXPECT_FALSE(pBody->isKinematic());
  EXPECT_TRUE(pBody->useGravity());
  EXPECT_NEAR(pHorse->LocalPosCache().y, 0.0f, 0.15f) << "it fell to the ground";

  Role* pPlayer = Player({-2.0f, 0, 0});
  ASSERT_TRUE(pHorse->IsUsable());
  // Mounting changes both sides at once: the horse gets its owner and new team, while the player
  // gives up its agent and its own physics body so that the horse can carry it.
  pHorse->DriverEnter(pPlayer, false);
  EXPECT_EQ(pPlayer->m_pDrivable, pHorse);
  EXPECT_EQ(pHorse->m_pOwner.Get(), pPlayer);
  EXPECT_FALSE(pHorse->IsUsable());
  EXPECT_TRUE(pPlayer->RidesAnimal());
  EXPECT_EQ(CameraManager::RiddenAnimalModel(*pPlayer), pHorse->m_pModel.Get());
  EXPECT_EQ(m_pRig->m_pFollowTrans->parent(), pHorse->m_pModel.Get());
  // The interaction ray finds a mount through its seat object, so this is off while someone rides
  // and back on once the rider leaves.
  EXPECT_FALSE(pHorse->m_pSeatGo->activeSelf());
  EXPECT_TRUE(m_pHud->m_bActiveButtonJ);
  EXPECT_TRUE(pPlayer->m_bSetRideAnimator);
  EXPECT_FALSE(pPlayer->m_bEnabledNavMeshAgent);
  EXPECT_TRUE(pPlayer->m_bIsKinematicCharacterController);
  // The player stood 2 to the left but the offset is -1: it keeps the side the rider came from at
  // a length of one, and getting off uses it as the step away from the saddle.
  EXPECT_NEAR(pHorse->m_vDriverOffset.x, -1.0f, 1e-3f);
  EXPECT_EQ(MountListsOf(pHorse), std::vector<ETeam>{ETeam::TeamA}) << "the horse took the rider's side";
  EXPECT_EQ(pHorse->m_eTeam, ETeam::TeamA);

  // Forward on the stick: the horse walks off with the rider in the saddle.
  const Vector3 vStart = pHorse->LocalPosCache();
  // The stick is fed anew before each frame, as the input would do.
  for (int i = 0; i < 90; ++i) {
    pPlayer->OnLocomotion({0.0f, 1.0f});
    Frames(1);
  }
  const Vector3 vNow = pHorse->LocalPosCache();
  EXPECT_GT(vNow.z - vStart.z, 1.0f);
  EXPECT_NEAR(vNow.x, vStart.x, 0.05f) << "straight along its forward";
  EXPECT_NEAR(vNow.y, 0.0f, 0.15f) << "still on the ground";
  Frames(1);
  const Vector3 vSaddle = pHorse->m_pRidePos->position();
  EXPECT_NEAR((pPlayer->m_pTransform->localPosition() - vSaddle).magnitude(), 0.0f, 0.3f)
      << "the rider sits at the saddle";

  // J: off, a metre back toward where the rider got on.
  const Vector3 vOffAt = pPlayer->LocalPosCache();
  pPlayer->OnTouchDownJ();
  EXPECT_FALSE(pPlayer->m_pDrivable);
  EXPECT_FALSE(pPlayer->RidesAnimal());
  EXPECT_FALSE(pHorse->m_pOwner);
  EXPECT_TRUE(pHorse->m_pSeatGo->activeSelf());
  EXPECT_FALSE(m_pHud->m_bActiveButtonJ);
  EXPECT_FALSE(pPlayer->m_bSetRideAnimator);
  EXPECT_TRUE(pPlayer->m_bEnabledNavMeshAgent);
  EXPECT_FALSE(pPlayer->m_bIsKinematicCharacterController);
  EXPECT_EQ(m_pRig->m_pFollowTrans->parent(), pPlayer->transform());
  // Measured from where the rider sat just before J, not from the spot where it got on.
  EXPECT_NEAR(pPlayer->LocalPosCache().x, vOffAt.x - 1.0f, 1e-3f);
  EXPECT_EQ(MountListsOf(pHorse), std::vector<ETeam>{ETeam::None});
  EXPECT_EQ(pHorse->m_eTeam, ETeam::None);
}

TEST_F(MountRideTest, ASecondRiderIsRefusedWhileTheFirstSits) {
  auto* pHorse = Make<Horse>(ECharacterType::Horse, ETeam::None, {0, 0, 0});
  Role* pFirst = Spawn(8, false, {0, 0, -2.0f});
  Role* pSecond = Spawn(9, false, {2.0f, 0, 0});
  pHorse->DriverEnter(pFirst, false);
  pHorse->DriverEnter(pSecond, false);
  EXPECT_EQ(pHorse->m_pOwner.Get(), pFirst);
  EXPECT_FALSE(pSecond->m_pDrivable);
  // Leaving is asked for by a role that does not ride, and must not unseat the one that does.
  pHorse->DriverExit(pSecond);
  EXPECT_EQ(pFirst->m_pDrivable, pHorse) << "only the rider gets off";
}

TEST_F(MountRideTest, TheAIFindsTheNearestFreeMount) {
  // Seen from the seeker at the origin the horses are 2 and 9 away, so the far one can be the
  // answer only once the near one is ruled out.
  auto* pNear = Make<Horse>(ECharacterType::Horse, ETeam::None, {2.0f, 0, 0});
  auto* pFar = Make<Horse>(ECharacterType::Horse, ETeam::None, {9.0f, 0, 0});
  Role* pSeeker = Spawn(8, false, {0, 0, 0});
  Role* pRider = Spawn(9, false, {3.0f, 0, 0});
  EXPECT_EQ(ai::NearestEmptyAnimalDrivable(*pSeeker), pNear);
  pNear->DriverEnter(pRider, false);
  // Clears what the seeker sensed for the first query, so that the second one looks at the mounts
  // afresh.
  pSeeker->CleanSensingCache();
  EXPECT_EQ(ai::NearestEmptyAnimalDrivable(*pSeeker), pFar) << "a ridden horse is nobody's to take";
}

TEST_F(MountRideTest, TheRidersAimClampNarrowsWhileRiding) {
  auto* pHorse = Make<Horse>(ECharacterType::Horse, ETeam::None, {0, 0, 0});
  Role* pPlayer = Player({0, 0, -2.0f});
  auto* pAim = pPlayer->gameObject()->AddComponent<AimIK>();
  // The solver has to be on the role before it mounts, since getting on and off are what set its
  // clamp weight.
  pPlayer->m_pAimIK = pAim;
  pHorse->DriverEnter(pPlayer, false);
  EXPECT_FLOAT_EQ(pAim->solver.clampWeight, 0.45f);
  pHorse->DriverExit(pPlayer);
  EXPECT_FLOAT_EQ(pAim->solver.clampWeight, 0.65f);
}

// Leaves traces of a ride on the horse, sends it to the pool with the rider still seated, then
// takes it out again. Being the same object, it would carry over any value that is not reset.
TEST_F(MountRideTest, AMountSentBackToItsPoolDropsItsRiderAndIsInNoList) {
  auto* pHorse = Make<Horse>(ECharacterType::Horse, ETeam::None, {0, 0, 0});
  Role* pRider = Spawn(9, false, {0, 0, -2.0f});
  pHorse->DriverEnter(pRider, false);
  pHorse->m_vLocalVelocity = {0, 0, 6.0f};
  pHorse->m_fTurnInput = 0.5f;
  // Set well into the future: if it survived the pool, the next ride could not trample for 50
  // seconds.
  pHorse->m_fTrampleTime = GameManager::m_fTime + 50.0f;
  // Makes sure the ride left an offset, as the check for zero at the end would otherwise prove
  // nothing.
  ASSERT_NE(pHorse->m_vDriverOffset, Vector3::zero());
  pHorse->Collect();
  EXPECT_FALSE(pRider->m_pDrivable);
  EXPECT_FALSE(pHorse->m_pOwner);
  EXPECT_TRUE(MountListsOf(pHorse).empty()) << "alive, but in the pool";
  // Taken again, it is a free mount of its new side.
  auto* pAgain = Make<Horse>(ECharacterType::Horse, ETeam::TeamB, {5.0f, 0, 0});
  EXPECT_EQ(pAgain, pHorse) << "the pool's one horse";
  EXPECT_EQ(MountListsOf(pAgain), std::vector<ETeam>{ETeam::TeamB});
  EXPECT_TRUE(pAgain->IsUsable());
  EXPECT_EQ(pAgain->m_vLocalVelocity, Vector3::zero()) << "nothing of its last ride";
  EXPECT_FLOAT_EQ(pAgain->m_fTurnInput, 0.0f);
  EXPECT_FLOAT_EQ(pAgain->m_fTrampleTime, 0.0f) << "free to trample at once";
  EXPECT_EQ(pAgain->m_vDriverOffset, Vector3::zero());
}

TEST_F(MountRideTest, AMountWithoutASaddlePointIsReportedAndCarriesItsRiderWhereItStands) {
  // A template with the Horse component alone, so there is no child to serve as saddle. The pool
  // must be swapped before Make, which takes the horse from it.
  Write("SaddlelessHorse", R"({ "name": "SaddlelessHorse", "components": [ { "type": "Horse" } ] })");
  m_pMatch->m_pCharacterPoolDict[ECharacterType::Horse] = std::make_shared<UnitPool<Character>>("SaddlelessHorse");
  // Has to exist before the horse is made, because the missing saddle is reported while it is
  // being set up.
  DiagnosticCollector reports;
  auto* pHorse = Make<Horse>(ECharacterType::Horse, ETeam::None, {3.0f, 0, 4.0f});
  ASSERT_NE(pHorse, nullptr);
  EXPECT_TRUE(reports.Contains("no saddle point"));
  Role* pRider = Spawn(9, false, {0, 0, 0});
  pHorse->DriverEnter(pRider, false);
  Frames(2);
  EXPECT_EQ(pRider->m_pDrivable, pHorse);
  // The rider started at the origin, 5 away from a horse made at (3, 0, 4), so a distance near
  // zero shows that it was carried to the horse's own position.
  EXPECT_LT((pRider->LocalPosCache() - pHorse->LocalPosCache()).magnitude(), 1e-3f);
}

}  // namespace
}  // namespace torvane
