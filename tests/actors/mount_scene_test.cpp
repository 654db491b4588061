// Horses of the shipped template in the animal yard, moved only by the
// engine's frames: the player mounts one through the interaction ray (its
// large shield comes off), rides up the ramp and leaves with J (the shield
// back on); a ridden horse tramples a rival at most once a second, stops
// dead against a rival that rides, and knocks the living down by the
// seeded draw; a knight given a horse rides it on its own side.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "actors/Jet.h"
#include "actors/Vehicle.h"
#include "actors/animal_world.h"
#include "content/StackItem.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"

namespace torvane {
namespace {

class MountSceneTest : public test::AnimalWorld {
 protected:
  // The player (id 0) with the backpack given, on foot.
  Role* PlayerWith(const Role::BackPackList& items, Vector3 vAt) {
    StaticInfo::PlayerId = 0;
    Role* pRole = MakeRole("Player");
    pRole->Init(0, kKind, ETeam::TeamA, vAt, Quaternion::identity(), false, false, &items, nullptr, false, false);
    Frames(1);
    pRole->m_bIsVisable = true;
    pRole->m_bIsGrounded = true;
    m_pMatch->m_pPlayer = pRole;
    return pRole;
  }
  // A horse set down in the yard with the player on it; the camera follows
  // close behind so that the horse is seen and moves on its body.
  Horse* RiddenHorse(Vector3 vAt) {
    auto* pHorse = Make<Horse>(ECharacterType::Horse, ETeam::None, vAt);
    Frames(20);
    m_pPlayer = Player(vAt + Vector3(-1.5f, 0, 0));
    pHorse->DriverEnter(m_pPlayer, false);
    return pHorse;
  }
  void Ride(Horse* pHorse, int iFrames, Vector2 vStick = {0.0f, 1.0f}) {
    for (int i = 0; i < iFrames; ++i) {
      m_pPlayer->OnLocomotion(vStick);
      Follow(pHorse);
      Frames(1);
    }
  }
  void Follow(Horse* pHorse) { m_pRig->transform()->SetPosition(pHorse->LocalPosCache() + Vector3(0, 2.0f, -3.0f)); }
  // A rival kept just ahead of the horse, where it is run into.
  static void KeepAhead(Character* pRival, Horse* pHorse) {
    pRival->m_pTransform->SetLocalPosition(pHorse->LocalPosCache() + pHorse->ForwardCache() * 1.5f);
    pRival->m_iLocalPosFrameCount = Unit::StaleFrame;
  }

  Role* m_pPlayer = nullptr;
};

TEST_F(MountSceneTest, ThePlayerMountsByTheRayRidesUpTheRampAndLeavesWithJWithItsShield) {
  ItemInitial& shield = Wearable(EItemType::SquareShield, EEquipType::Shield);
  shield.m_iRootItemType = GameUtility::MakeRootItemTypeMask({ERootItemType::Shield});
  GameUtility::AddTrunkItemType(shield, ETrunkItemType::LargeShield);
  Role::BackPackList items = Backpack(10);
  Put(items, 2, EItemType::SquareShield, 1, true);
  auto* pHorse = Make<Horse>(ECharacterType::Horse, ETeam::None, {0, 0, 0});
  Frames(20);
  Role* pPlayer = PlayerWith(items, {-1.5f, 0, -1.0f});
  m_pPlayer = pPlayer;
  const std::shared_ptr<StackItem>& pShield = pPlayer->m_pBackPackDataList[2];
  ASSERT_TRUE(pShield->m_bEquip);

  // Looking at the saddle from behind, above the horse's back.
  const Vector3 vEye = pHorse->LocalPosCache() + Vector3(0, 1.65f, -3.5f);
  m_pRig->transform()->SetPosition(vEye);
  RaycastHit hit;
  ASSERT_TRUE(
      Physics::Raycast(vEye, Vector3::forward(), hit, 4.5f, StaticInfo::SeatVehicleItemLadderWholeBodyPropLayerMask));
  ASSERT_EQ(hit.collider->gameObject(), pHorse->m_pSeatGo.Get());
  for (int i = 0; i < 3 && !pPlayer->m_pDrivable; ++i) {
    pPlayer->m_bIsGrounded = true;
    Frames(1);
  }
  ASSERT_EQ(pPlayer->m_pDrivable, pHorse) << "the interaction ray put the player on";
  EXPECT_FALSE(pShield->m_bEquip) << "no large shield on a horse";
  EXPECT_EQ(pPlayer->m_pPreShield.Get(), pShield->m_pItem.Get());
  EXPECT_EQ(Message(), "骑马时无法使用巨盾");
  EXPECT_FLOAT_EQ(m_pUi->m_pShowingPopMessage.m_fSeconds, 1.0f) << "shown for a second";
  EXPECT_EQ(MountListsOf(pHorse), std::vector<ETeam>{ETeam::TeamA});

  // Up the ramp ahead.
  float fHighest = 0.0f;
  for (int i = 0; i < 200; ++i) {
    Ride(pHorse, 1);
    fHighest = std::max(fHighest, pHorse->LocalPosCache().y);
  }
  EXPECT_GT(fHighest, 2.0f) << "at z " << pHorse->LocalPosCache().z;
  EXPECT_GT(pHorse->LocalPosCache().z, 15.0f);
  EXPECT_EQ(pPlayer->m_pDrivable, pHorse);
  EXPECT_NEAR(pPlayer->LocalPosCache().y, pHorse->m_pRidePos->position().y, 0.5f) << "the rider came along";

  // J: off again with the shield on.
  pPlayer->OnTouchDownJ();
  EXPECT_FALSE(pPlayer->m_pDrivable);
  EXPECT_TRUE(pShield->m_bEquip) << "the shield is back on";
  EXPECT_FALSE(m_pHud->m_bActiveButtonJ);
  EXPECT_EQ(MountListsOf(pHorse), std::vector<ETeam>{ETeam::None});
  // Once off, the exit clock keeps the ray from putting the player straight back on.
  pPlayer->OnTouchDownJ();
  EXPECT_FALSE(pPlayer->m_pDrivable);
}

TEST_F(MountSceneTest, ARiddenHorseTramplesARivalAtMostOnceASecond) {
  Horse* pHorse = RiddenHorse({0, 0, -20.0f});
  m_pBystanderKind.SetKnockdownRate(0.0f);
  Character* pRival = Bystander("Rival", ETeam::TeamB, {30.0f, 0, 0});
  pRival->m_pCurrentData->m_fHealth = 1000.0f;
  // Up to speed first.
  Ride(pHorse, 60);
  ASSERT_GT(pHorse->m_vLocalVelocity.z, 0.5f);
  std::vector<float> pHits;
  float fLast = pRival->m_fBeAttackedTime;
  for (int i = 0; i < 75; ++i) {
    KeepAhead(pRival, pHorse);
    Ride(pHorse, 1);
    if (pRival->m_fBeAttackedTime != fLast) {
      fLast = pRival->m_fBeAttackedTime;
      pHits.push_back(fLast);
    }
  }
  ASSERT_EQ(pHits.size(), 3u) << "2.5 s in front of the horse";
  for (size_t i = 1; i < pHits.size(); ++i) EXPECT_GE(pHits[i] - pHits[i - 1], 1.0f);
  EXPECT_NEAR(pRival->m_pCurrentData->m_fHealth, 1000.0f - 3 * 30.0f, 1e-3f) << "the horse's attack a hit";
  EXPECT_FALSE(pRival->LoseControl()) << "never knocked down at rate 0";

  // The hit that kills throws the body on along the horse's way.
  pRival->m_pCurrentData->m_fHealth = 10.0f;
  for (int i = 0; i < 35 && !pRival->IsDie(); ++i) {
    KeepAhead(pRival, pHorse);
    Ride(pHorse, 1);
  }
  ASSERT_TRUE(pRival->IsDie());
  EXPECT_EQ(pRival->m_eRagdollForceMode, ERagdollForceMode::WholeBody);
  EXPECT_GT(pRival->m_vRagdollWholeBodyForce.z, 3000.0f * 5.0f) << "3000 times the horse's velocity";
}

TEST_F(MountSceneTest, IntoARivalThatRidesOrDrivesTheHorseStopsDeadWithoutAHit) {
  struct Case {
    const char* sName;
    // Puts the blocker on its seat.
    std::function<void(Character&)> seat;
  };
  const Case cases[] = {
      {"RidesAHorse",
       [this](Character& c) {
         c.m_pDrivable = Make<Horse>(ECharacterType::Horse, ETeam::TeamB, {20.0f, 0, 20.0f});
       }},
      {"DrivesAVehicle", [](Character& c) { c.m_pDrivable = GameObject::Create("Cart")->AddComponent<Vehicle>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    Horse* pHorse = RiddenHorse({static_cast<float>(m_iBystanders) * 10.0f - 15.0f, 0, -20.0f});
    Character* pRival = Bystander("Blocker", ETeam::TeamB, {30.0f, 0, 0});
    c.seat(*pRival);
    ASSERT_TRUE(pRival->m_pDrivable);
    Ride(pHorse, 60);
    ASSERT_GT(pHorse->m_pCurrentData->m_fSpeed, 1.0f);
    KeepAhead(pRival, pHorse);
    Ride(pHorse, 1);
    EXPECT_LT(pHorse->m_pCurrentData->m_fSpeed, 0.2f) << "stopped dead (one step gained since)";
    EXPECT_FLOAT_EQ(pRival->m_pCurrentData->m_fHealth, 100.0f);
    // Out of the next case's way.
    m_pPlayer->OnTouchDownJ();
    pRival->m_pDrivable.Reset();
    pRival->m_pCurrentData->m_fHealth = 0.0f;
    Frames(40);
  }
}

TEST_F(MountSceneTest, AtFullSpeedTheDrawOfTheKnockdownRateThrowsARivalDown) {
  struct KnockCase {
    float fRate;
    bool bFullSpeed;
    bool bDown;
  };
  // Rate 5 gives a chance of 1, rate 0 none; below 0.9 of full speed nobody falls.
  for (const KnockCase& c :
       {KnockCase{5.0f, true, true}, KnockCase{0.0f, true, false}, KnockCase{5.0f, false, false}}) {
    Random::InitState(17);
    m_pBystanderKind.SetKnockdownRate(c.fRate);
    Horse* pHorse = RiddenHorse({static_cast<float>(m_iBystanders) * 10.0f - 15.0f, 0, -20.0f});
    Character* pRival = Bystander("Rival", ETeam::TeamB, {30.0f, 0, 30.0f});
    pRival->m_pCurrentData->m_fHealth = 1000.0f;
    Ride(pHorse, c.bFullSpeed ? 120 : 20);
    const float fShare = pHorse->m_pCurrentData->m_fSpeed / pHorse->m_pInitialData->m_fSpeed;
    ASSERT_EQ(fShare > 0.9f, c.bFullSpeed) << fShare;
    KeepAhead(pRival, pHorse);
    Ride(pHorse, 1);
    ASSERT_LT(pRival->m_pCurrentData->m_fHealth, 1000.0f) << "rate " << c.fRate;
    EXPECT_EQ(pRival->LoseControl(), c.bDown) << "rate " << c.fRate << " full " << c.bFullSpeed;
    EXPECT_EQ(pRival->m_bActiveRagdoll, c.bDown) << "rate " << c.fRate << " full " << c.bFullSpeed;
    m_pPlayer->OnTouchDownJ();
    pRival->m_pCurrentData->m_fHealth = 0.0f;
    Frames(40);
  }
}

TEST_F(MountSceneTest, APushUpOnARiddenHorsesBodyLiftsHorseAndRiderAndGravityBringsThemDown) {
  Horse* pHorse = RiddenHorse({0, 0, -20.0f});
  Rigidbody* pBody = pHorse->m_pCharacterController.Get();
  Ride(pHorse, 10, {0, 0});
  ASSERT_FALSE(pBody->isKinematic()) << "seen near the camera, it moves on its body";
  pBody->SetUseGravity(false);
  for (int i = 0; i < 15; ++i) {
    pBody->AddForce(Vector3::up() * pBody->mass() * 12.0f);
    Ride(pHorse, 1, {0, 0});
  }
  EXPECT_GT(pHorse->LocalPosCache().y, 1.0f) << "lifted";
  EXPECT_NEAR(m_pPlayer->LocalPosCache().y, pHorse->m_pRidePos->position().y, 0.5f) << "with its rider";
  pBody->SetUseGravity(true);
  Ride(pHorse, 90, {0, 0});
  EXPECT_NEAR(pHorse->LocalPosCache().y, 0.0f, 0.15f) << "back on the ground";
}

TEST_F(MountSceneTest, AJetOnARiderLiftsTheHorseWhichGetsItsGravityBackAfterTheRiderGotOff) {
  Write("Cast_Jet", R"({ "name": "Jet", "components": [ { "type": "Jet" } ] })");
  m_pMatch->m_pJetPool = std::make_shared<UnitPool<Jet>>("Cast_Jet");
  Horse* pHorse = RiddenHorse({0, 0, -20.0f});
  Ride(pHorse, 10, {0, 0});
  Rigidbody* pBody = pHorse->m_pCharacterController.Get();
  Jet* pJet = m_pMatch->m_pJetPool->Take(6.0f);
  ASSERT_NE(pJet, nullptr);
  pJet->CastDamage(m_pPlayer);
  EXPECT_FALSE(pBody->useGravity());
  Ride(pHorse, 30, {0, 0});
  EXPECT_GT(pHorse->LocalPosCache().y, 0.5f) << "the horse went up with its rider";
  m_pPlayer->OnTouchDownJ();
  ASSERT_FALSE(m_pPlayer->m_pDrivable);
  Ride(pHorse, 6 * 30, {0, 0});
  EXPECT_TRUE(pBody->useGravity()) << "the jet gave gravity back to the body it lifted";
  Ride(pHorse, 150, {0, 0});
  EXPECT_NEAR(pHorse->LocalPosCache().y, 0.0f, 0.15f);
}

TEST_F(MountSceneTest, AKnightGivenAHorseRidesItOnItsOwnSide) {
  auto* pKnight = Make<Role>(ECharacterType::KnightTeamA, ETeam::TeamB, {10.0f, 0, 0});
  ASSERT_NE(pKnight, nullptr);
  pKnight->LoadDrive(ECharacterType::Horse);
  auto* pHorse = dynamic_cast<Horse*>(pKnight->m_pDrivable.GetComponent());
  ASSERT_NE(pHorse, nullptr);
  EXPECT_EQ(pHorse->m_eTeam, ETeam::TeamB);
  EXPECT_EQ(pKnight->m_eTeam, ETeam::TeamB);
  EXPECT_EQ(MountListsOf(pHorse), std::vector<ETeam>{ETeam::TeamB});
  EXPECT_EQ(pHorse->m_pOwner.Get(), pKnight);
  const Vector3 vStart = pHorse->LocalPosCache();
  for (int i = 0; i < 150; ++i) {
    pKnight->m_vAIDestination = {10.0f, 0, 15.0f};
    Frames(1);
  }
  const Vector3 vNow = pHorse->LocalPosCache();
  EXPECT_GT(vNow.z - vStart.z, 3.0f) << "the AI rider steered it through the agent";
  EXPECT_LT((pKnight->LocalPosCache() - pHorse->m_pRidePos->position()).magnitude(), 0.5f) << "in the saddle";
  EXPECT_EQ(pKnight->m_pDrivable, pHorse);
}

}  // namespace
}  // namespace torvane
