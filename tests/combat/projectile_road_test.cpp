// The road of one shot in a running battle: the player's button A reaches
// the drawn rifle, the rifle takes a bullet from the match's pool, the
// bullet's line finds the rival's spine, the rival's health runs out and the
// kill lands in the player's match record.

#include <gtest/gtest.h>

#include "actors/Role.h"
#include "combat/CombatTestWorld.h"
#include "combat/GunWeapon.h"
#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "match/MatchSettleData.h"
#include "platform/Collider.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"

namespace torvane {
namespace {

class ProjectileRoadTest : public test::GunTestWorld {
 protected:
  void SetUp() override {
    // The layer masks the shots cast with, as the start-up computes them.
    StaticInfo& info = StaticInfo::Instance();
    if (!info.m_pLevelUpExpDict.Find(0)) info.Init();
    GunTestWorld::SetUp();
    Physics::SetAutoSyncTransforms(true);
  }
  void TearDown() override {
    Physics::SetAutoSyncTransforms(false);
    GunTestWorld::TearDown();
  }
};

TEST_F(ProjectileRoadTest, ButtonAShotKillsARivalAndTheKillIsRecordedForThePlayer) {
  Role* pPlayer = MakeRole(kPlayerId);
  pPlayer->m_eTeam = ETeam::TeamA;
  pPlayer->m_pCurrentData->m_fStamina = 100.0f;
  pPlayer->m_bStaminaUsable = true;
  GunWeapon* pGun = Drawn(pPlayer);
  ASSERT_NE(pGun, nullptr);
  pGun->m_pCurrentData.m_fBoltFlySpeed = 60.0f;
  pGun->m_pBulletSpawnPoint->SetPositionAndRotation({0.0f, 1.4f, 0.5f}, Quaternion::identity());
  GameManager::Instance->m_pMatchSettleDataDict[kPlayerId].m_iId = kPlayerId;

  Role* pRival = MakeRole(7, 0, {0.0f, 0.0f, 8.0f});
  pRival->m_eTeam = ETeam::TeamB;
  pRival->m_pCurrentData->m_fHealth = 30.0f;
  GameObject* pSpine = GameObject::Create("Spine");
  pSpine->transform()->SetParent(pRival->transform(), false);
  pSpine->transform()->SetLocalPosition({0.0f, 1.4f, 0.0f});
  pSpine->SetLayer(LayerMask::NameToLayer(StaticInfo::SpineTeamB));
  pSpine->AddComponent<BoxCollider>()->SetSize({0.6f, 0.8f, 0.3f});

  const size_t iIdleBullets = m_pMatch->m_pBulletPool->IdleCount();
  pPlayer->OnTouchDownA();
  for (int i = 0; i < 30 && !pRival->IsDie(); ++i) Frames(1);

  EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, 29);
  EXPECT_TRUE(pRival->IsDie());
  // The bullet went back to its pool at the hit.
  EXPECT_GE(m_pMatch->m_pBulletPool->IdleCount(), iIdleBullets);
  const MatchSettleData& record = GameManager::Instance->m_pMatchSettleDataDict[kPlayerId];
  EXPECT_EQ(record.m_iEnemyKillCount, 1);
  EXPECT_EQ(record.m_iKillStreak, 1);
  EXPECT_EQ(record.m_iHeadshotKillCount, 0);
}

}  // namespace
}  // namespace torvane
