// The run-over triggers: who they hurt, how often, and the push a fallen
// victim takes.

#include <gtest/gtest.h>

#include <vector>

#include "actors/VehicleDamageArea.h"
#include "actors/VehicleTestWorld.h"
#include "platform/Collider.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"

namespace torvane {
namespace {

class VehicleDamageAreaTest : public test::VehicleTestWorld {
 protected:
  void SetUp() override {
    VehicleTestWorld::SetUp();
    m_pTank = PlaceSettled({0, 0, 0});
    // Held where it stands, its front trigger armed.
    m_pTank->m_pRigidbody->SetIsKinematic(true);
    m_pTank->Move(m_pTank->LocalPosCache() + Vector3(0, 0, 1));
    m_pArea = m_pTank->m_pFrontVehicleDamageArea->GetComponent<VehicleDamageArea>();
    m_vInArea = m_pTank->m_pFrontVehicleDamageArea->transform()->position();
    m_vInArea.y = m_pTank->LocalPosCache().y;
  }
  // A character walks into the front trigger; the step that meets it runs.
  Character* WalkIn(const char* sName, ETeam eTeam) {
    Character* pCharacter = Bystander(sName, eTeam, m_vInArea);
    Frames(1);
    return pCharacter;
  }
  static float Health(const Character* pCharacter) { return pCharacter->m_pCurrentData->GetHealth(); }

  Vehicle* m_pTank = nullptr;
  VehicleDamageArea* m_pArea = nullptr;
  Vector3 m_vInArea;
};

TEST_F(VehicleDamageAreaTest, AnEmptyVehicleHurtsNobody) {
  Character* pRival = WalkIn("Rival", ETeam::TeamB);
  EXPECT_EQ(Health(pRival), 100.0f);
  EXPECT_TRUE(m_pArea->m_pDamageClock.IsElapsed()) << "nothing was hit, the area stays ready";
}

TEST_F(VehicleDamageAreaTest, ADrivenVehicleHitsOncePerSecondWhateverTheTeamOrInvincibility) {
  Role* pPlayer = Player({-3, 0, 0});
  m_pTank->DriverEnter(pPlayer, false);
  // Not a character: ignored, and the area stays ready.
  GameObject* pCrate = GameObject::Create("Crate");
  pCrate->transform()->SetPosition(m_vInArea + Vector3(0, 0.5f, 0));
  pCrate->AddComponent<BoxCollider>()->SetIsTrigger(true);
  Frames(1);
  EXPECT_TRUE(m_pArea->m_pDamageClock.IsElapsed());
  // An invincible rival is hit all the same, with the area's attack, by the driver.
  Character* pRival = Bystander("Rival", ETeam::TeamB, m_vInArea);
  pRival->m_pInvincibleClock.Begin(60.0f);
  pRival->m_pCurrentData->m_fHealth = 5000.0f;
  Frames(1);
  EXPECT_EQ(Health(pRival), 4000.0f);
  EXPECT_EQ(pRival->m_pRivalHostility.Get(), pPlayer);
  // Within the second: the next one walks in unharmed.
  Character* pLucky = WalkIn("Lucky", ETeam::TeamB);
  EXPECT_EQ(Health(pLucky), 100.0f);
  // A second on, a mate is run over too.
  Frames(30);
  Character* pMate = WalkIn("Mate", ETeam::TeamA);
  EXPECT_EQ(Health(pMate), 0.0f);
  EXPECT_EQ(pMate->m_pMateHostility.Get(), pPlayer);
}

TEST_F(VehicleDamageAreaTest, AboutOneFallenVictimInThreeIsThrownByTheVehiclesSpeed) {
  Random::InitState(3);
  // An AI at the wheel: the player's hits would make the unseen seen.
  Role* pDriver = Spawn(5, false, {-3, 0, 0});
  m_pTank->DriverEnter(pDriver, false);
  // It steers ahead, so the front trigger stays armed.
  pDriver->m_vAIDestination = m_pTank->LocalPosCache() + Vector3(0, 0, 30);
  int iThrown = 0;
  int iUnseenThrown = 0;
  constexpr int kVictims = 30;
  for (int i = 0; i < kVictims; ++i) {
    Character* pSeen = WalkIn("Seen", ETeam::TeamB);
    ASSERT_TRUE(pSeen->IsDie());
    if (pSeen->m_eRagdollForceMode == ERagdollForceMode::WholeBody) {
      ++iThrown;
      EXPECT_EQ(pSeen->m_vRagdollWholeBodyForce, m_pTank->m_pRigidbody->velocity() * 5000.0f);
    }
    Destroy(pSeen->gameObject());
    Frames(31);
    Character* pUnseen = Bystander("Unseen", ETeam::TeamB, m_vInArea);
    pUnseen->m_bIsVisable = false;
    Frames(1);
    ASSERT_TRUE(pUnseen->IsDie());
    if (pUnseen->m_eRagdollForceMode == ERagdollForceMode::WholeBody) ++iUnseenThrown;
    Destroy(pUnseen->gameObject());
    Frames(31);
  }
  EXPECT_GE(iThrown, 4);
  EXPECT_LE(iThrown, 17);
  EXPECT_EQ(iUnseenThrown, 0);
}

}  // namespace
}  // namespace torvane
