// What sets the three mounts apart: where a hit lands on a horse, when a dog
// takes a rider, the player's own crocodile, and that only a horse knows its
// own velocity (and so is the only one that tramples).

#include <gtest/gtest.h>

#include <string>

#include "actors/animal_world.h"
#include "core/GameManager.h"
#include "match/MatchSettleData.h"
#include "platform/LayerMask.h"
#include "platform/PuppetMaster.h"
#include "platform/bt/BehaviorTree.h"

namespace torvane {
namespace {

// Runs the three mounts in a live match on the animal yard and checks the rules that hold for one
// kind but not the others, then how a mount hunts and dies. Make builds a mount through the match
// and steps one frame, so it has started before a test touches it. The tests then write the
// deciding state directly, such as health, id, visibility or the time left, and either call one
// method or step frames to let the match react. Where a test has several cases it reuses the same
// mount, so each case first sets again what the last one changed.
class AnimalKindsTest : public test::AnimalWorld {};

// The hit is 10 each time and the layer picks the factor: 4 for the head (40), 0.6 for a limb (6)
// and 1 for the spine (10). The team in the layer's name makes no difference to a head hit, so
// both head layers are tried on the same horse.
TEST_F(AnimalKindsTest, AHorseHitInTheHeadLosesFourTimesTheDamage) {
  struct HitCase {
    std::string_view sLayer;
    float fLost;
    bool bHead;
  };
  const HitCase kCases[] = {
      {StaticInfo::HeadTeamA, 40.0f, true},
      {StaticInfo::HeadTeamB, 40.0f, true},
      {StaticInfo::LimbTeamA, 6.0f, false},
      {StaticInfo::SpineTeamB, 10.0f, false},
  };
  auto* pHorse = Make<Horse>(ECharacterType::Horse, ETeam::TeamB, {0, 0, 0});
  Role* pShooter = Spawn(3, false, {0, 0, -5.0f});
  // Gives the shooter a record before the hits, so the zero kill count at the end is read from an
  // entry that a counted kill would have changed.
  GameManager::Instance->m_pMatchSettleDataDict[pShooter->m_iId].m_iId = pShooter->m_iId;
  for (const HitCase& c : kCases) {
    pHorse->m_pCurrentData->m_fHealth = 100.0f;
    // No frame passes between the cases, so the time of the last hit would still match; -1 makes
    // sure that this hit wrote it.
    pHorse->m_fBeAttackedTime = -1.0f;
    const bool bHead = pHorse->BeHit(pShooter, 10.0f, LayerMask::NameToLayer(c.sLayer));
    EXPECT_EQ(bHead, c.bHead) << c.sLayer;
    EXPECT_NEAR(pHorse->m_pCurrentData->m_fHealth, 100.0f - c.fLost, 1e-4f) << c.sLayer;
    EXPECT_FLOAT_EQ(pHorse->m_fBeAttackedTime, GameManager::m_fTime) << c.sLayer;
  }
  // Health never goes below 0, and no side or record hears of the horse.
  pHorse->m_pCurrentData->m_fHealth = 20.0f;
  // A head hit takes 40 from the 20 left, which would be -20 without the floor.
  pHorse->BeHit(pShooter, 10.0f, LayerMask::NameToLayer(StaticInfo::HeadTeamA));
  EXPECT_FLOAT_EQ(pHorse->m_pCurrentData->m_fHealth, 0.0f);
  EXPECT_FALSE(pHorse->m_pRivalHostility);
  EXPECT_EQ(GameManager::Instance->m_pMatchSettleDataDict[pShooter->m_iId].m_iEnemyKillCount, 0);
}

// In the second case the player's hit makes the unseen horse visible but does not stop it.
// Stopping therefore goes by whether the horse was seen before the hit, and the two effects must
// keep that order.
TEST_F(AnimalKindsTest, AHitHorseStopsWhereSeenAndIsSeenWhenThePlayerHitsIt) {
  struct EffectCase {
    bool bSeen;
    bool bByPlayer;
    bool bSeenAfter;
    bool bStopped;
  };
  auto* pHorse = Make<Horse>(ECharacterType::Horse, ETeam::TeamB, {0, 0, 0});
  for (const EffectCase& c : {EffectCase{false, false, false, false}, EffectCase{false, true, true, false},
                              EffectCase{true, false, true, true}}) {
    pHorse->m_bIsVisable = c.bSeen;
    pHorse->m_pCurrentData->m_fSpeed = 3.0f;
    pHorse->BeHitEffect(nullptr, c.bByPlayer, {0, 1.5f, 0}, Vector3::forward(), true);
    EXPECT_EQ(pHorse->m_bIsVisable, c.bSeenAfter) << c.bSeen << c.bByPlayer;
    EXPECT_EQ(pHorse->m_pCurrentData->m_fSpeed == 0.0f, c.bStopped) << c.bSeen << c.bByPlayer;
  }
}

// The limit includes 60 itself: at 61 the call changes nothing and the seat stays on offer, at 60
// the same call seats the same rider.
TEST_F(AnimalKindsTest, ADogTakesARiderOnlyInTheLastMinute) {
  auto* pDog = Make<Dog>(ECharacterType::GermanShepherd, ETeam::TeamB, {0, 0, 0});
  Role* pRider = Spawn(4, false, {1.0f, 0, 0});
  m_pMatch->m_fRoundEndTime = 61.0f;
  pDog->DriverEnter(pRider, false);
  EXPECT_FALSE(pRider->m_pDrivable) << "61 s left";
  EXPECT_FALSE(pDog->m_pOwner);
  EXPECT_TRUE(pDog->m_pSeatGo->activeSelf());
  m_pMatch->m_fRoundEndTime = 60.0f;
  pDog->DriverEnter(pRider, false);
  EXPECT_EQ(pRider->m_pDrivable, pDog) << "60 s left";
}

TEST_F(AnimalKindsTest, ThePlayersOwnCrocodileTakesNoRider) {
  auto* pCrocodile = Make<Crocodile>(ECharacterType::Crocodile0, ETeam::TeamA, {0, 0, 0});
  Role* pRider = Spawn(5, false, {1.0f, 0, 0});
  // Make hands out a fresh instance id, so the player's id is written over it afterwards. Only the
  // id differs between the two attempts.
  pCrocodile->m_iId = StaticInfo::PlayerId;
  pCrocodile->DriverEnter(pRider, false);
  EXPECT_FALSE(pRider->m_pDrivable);
  pCrocodile->m_iId = 77;
  pCrocodile->DriverEnter(pRider, false);
  EXPECT_EQ(pRider->m_pDrivable, pCrocodile);
}

TEST_F(AnimalKindsTest, OnlyAHorseKnowsItsLocalVelocity) {
  auto* pHorse = Make<Horse>(ECharacterType::Horse, ETeam::None, {0, 0, 0});
  auto* pDog = Make<Dog>(ECharacterType::GermanShepherd, ETeam::None, {5.0f, 0, 0});
  m_pMatch->m_fRoundEndTime = 30.0f;
  for (AnimalDrivable* pMount : {static_cast<AnimalDrivable*>(pHorse), static_cast<AnimalDrivable*>(pDog)}) {
    pMount->m_bIsVisable = true;
    pMount->UpdateMovementAnimation(Vector3(0, 0, 3.0f));
  }
  // The horse was made with a yaw of 0, so a world velocity of 3 along z is also 3 along its own
  // forward axis.
  EXPECT_FLOAT_EQ(pHorse->m_vLocalVelocity.z, 3.0f);
  EXPECT_GT(pHorse->m_fMovementZ, 0.0f);
  EXPECT_FLOAT_EQ(pDog->m_vLocalVelocity.z, 0.0f) << "so a ridden dog never tramples";
}

TEST_F(AnimalKindsTest, ThePlayersOwnDogIsOfferedWhatLiesAtItsFeet) {
  DefineItem(EItemType::Knife).m_ustPickUpCount = 1;
  for (const bool bPlayers : {false, true}) {
    m_pHud->ActiveButtonK(false);
    // Created through the match directly because Make would not let the test choose id 0, which
    // marks the player's dog.
    Character* pDog = m_pMatch->CreateCharacter(bPlayers ? 0 : GameUtility::NextInstanceId(),
                                                ECharacterType::GermanShepherd, ETeam::TeamA, {0, 0, 0},
                                                Quaternion::identity(), false, false, nullptr, nullptr, false, false);
    ASSERT_NE(dynamic_cast<Dog*>(pDog), nullptr);
    Item* pBone = m_pMatch->m_pItemTypePoolDict[EItemType::Knife]->Take(1e9f);
    pBone->transform()->SetPosition({0.5f, 0, 0});
    pBone->Init(GameUtility::NextInstanceId(), EItemType::Knife, nullptr, nullptr);
    Frames(2);
    EXPECT_EQ(m_pHud->m_bActiveButtonK, bPlayers) << (bPlayers ? "the player's dog" : "another dog");
    // Both passes use the same spot, so the first dog is killed and the item collected, with a
    // frame to take effect, before the second pass starts.
    pDog->m_pCurrentData->m_fHealth = 0.0f;
    pBone->Collect();
    Frames(1);
  }
}

TEST_F(AnimalKindsTest, AFreeCrocodileGoesForTheNearestRivalByItsTree) {
  m_pMatch->m_pBehaviorManager = GameObject::Create("Behaviors")->AddComponent<BehaviorManager>();
  auto* pCrocodile = Make<Crocodile>(ECharacterType::Crocodile0, ETeam::TeamB, {0, 0, 0});
  ASSERT_NE(pCrocodile, nullptr);
  pCrocodile->m_iAITick = 1;
  Character* pRival = Bystander("Prey", ETeam::TeamA, {0, 0, 10.0f});
  const float fStart = (pRival->LocalPosCache() - pCrocodile->LocalPosCache()).magnitude();
  Frames(150);
  const float fNow = (pRival->LocalPosCache() - pCrocodile->LocalPosCache()).magnitude();
  // The prey starts about 10 away, so the crocodile must come within about 7; the margin of 3
  // keeps a small drift from passing as a chase.
  EXPECT_LT(fNow, fStart - 3.0f) << "it went for its prey";
}

TEST_F(AnimalKindsTest, ASeenMountFallsAsADeadRagdoll) {
  auto* pHorse = Make<Horse>(ECharacterType::Horse, ETeam::TeamB, {0, 0, 0});
  m_pMatch->m_fFPS = 60.0f;
  pHorse->m_bIsVisable = true;
  // Death comes from the health value alone, with no hit: the next frame finds it at 0 and does
  // the whole fall, including leaving the mount lists.
  pHorse->m_pCurrentData->m_fHealth = 0.0f;
  Frames(1);
  EXPECT_TRUE(pHorse->m_bActiveGo) << "a body to show";
  EXPECT_TRUE(pHorse->m_bActiveRagdoll);
  EXPECT_EQ(pHorse->m_pPuppetMaster->state(), PuppetState::Dead);
  // Dead is the puppet's state and Active its mode: the body no longer acts, yet physics still
  // simulates it so that it can fall.
  EXPECT_EQ(pHorse->m_pPuppetMaster->mode(), PuppetMode::Active);
  EXPECT_TRUE(MountListsOf(pHorse).empty());
}

}  // namespace
}  // namespace torvane
