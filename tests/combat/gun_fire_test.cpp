/*
 * Drives a GunWeapon through press, hold and release and checks what a shot costs and what it sets
 * in motion. Taking the round and launching the projectile are separate moments: the shot lowers
 * m_iMagAmmo at once and writes a due time to m_fSpawnTime, and the bullet normally leaves its
 * pool in a later frame. The tests therefore act, move the shared game clock on with Frames, and
 * then count live bullets. Roles made with kPlayerId are the local player, whose shots move the
 * camera and whose empty gun reloads or raises a message; the other ids behave as AI.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/Role.h"
#include "combat/CombatTestWorld.h"
#include "combat/GunWeapon.h"
#include "core/GameManager.h"
#include "platform/Diagnostics.h"
#include "platform/FullBodyBipedIK.h"

namespace torvane {
namespace {

class GunFireTest : public test::GunTestWorld {
 protected:
  // Presses the fire button and holds it for up to iFrames frames (or until
  // the magazine is empty); the game time of every shot.
  std::vector<float> HoldFire(GunWeapon* pGun, int iFrames) {
    std::vector<float> pShots;
    // Read before the press, so that a shot fired by OnChargePrepare itself already shows as a
    // drop in rounds.
    int32_t iRounds = pGun->m_pCurrentData.m_iMagAmmo;
    pGun->OnChargePrepare();
    // Pass 0 looks at the press alone and later passes call OnCharging first, which gives up to
    // iFrames + 1 looks. A drop is stamped with the current time before Frames moves the clock on.
    for (int i = 0; i <= iFrames; ++i) {
      if (i > 0) pGun->OnCharging();
      if (pGun->m_pCurrentData.m_iMagAmmo < iRounds) pShots.push_back(GameManager::m_fTime);
      iRounds = pGun->m_pCurrentData.m_iMagAmmo;
      // Stops before another hold call could reach the empty gun. OnChargeEnd still runs after the
      // loop, so the trigger is released either way.
      if (iRounds == 0) break;
      Frames(1);
    }
    pGun->OnChargeEnd();
    return pShots;
  }
};

TEST_F(GunFireTest, HoldingAnAutomaticGunFiresTheMagazineOneShotPerRecoilPulse) {
  // A finer step than the one the other tests run with, because the step limits how exactly the
  // gap between two shots can be measured.
  engine().SetFrameDelta(0.01f);
  struct Case {
    float fFactor;
  };
  for (const Case& c : {Case{1.0f}, Case{0.5f}}) {
    SCOPED_TRACE(::testing::Message() << "recoil factor " << c.fFactor);
    Role* pRole = MakeRole(50);
    if (c.fFactor != 1.0f) pRole->m_pTemporaryGunRecoilSpeedClock.SetTemporary(100.0f, c.fFactor);
    GunWeapon* pGun = Drawn(pRole);
    ASSERT_NE(pGun, nullptr);
    // The recoil factor scales the length of the pulse, so 0.5 halves the expected gap between
    // shots.
    const float fPulse = pGun->m_pRecoil->curveLength() * c.fFactor;
    const std::vector<float> pShots = HoldFire(pGun, 2000);
    ASSERT_EQ(pShots.size(), 30u);
    for (size_t i = 1; i < pShots.size(); ++i) {
      const float fGap = pShots[i] - pShots[i - 1];
      EXPECT_GT(fGap, fPulse - 1e-4f) << "shot " << i;
      // The hold is polled once a frame, so a shot may come up to one frame of 0.01 after the
      // pulse ends, but not before it. The extra 1e-4 absorbs rounding in the summed game time.
      EXPECT_LE(fGap, fPulse + 0.01f + 1e-4f) << "shot " << i;
    }
    EXPECT_EQ(pGun->m_pRecoil->fireCount(), 30);
  }
}

TEST_F(GunFireTest, ANonAutomaticGunFiresOncePerPressAndNotDuringThePulse) {
  Role* pRole = MakeRole(50);
  GunWeapon* pGun = Drawn(pRole);
  ASSERT_NE(pGun, nullptr);
  pGun->m_bAuto = false;

  // Holding for 60 more frames adds no shot once m_bAuto is off, so the magazine goes from 30 to
  // 29.
  EXPECT_EQ(HoldFire(pGun, 60).size(), 1u);
  // A press while the pulse runs does nothing.
  pGun->m_pRecoil->Fire(1.0f, 1.0f);
  // The pulse was started directly on the recoil, which costs no round. This press therefore has
  // to leave 29, and the one after ten frames, with the pulse over, takes the 29th round and
  // leaves 28.
  pGun->OnChargePrepare();
  EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, 29);
  Frames(10);
  pGun->OnChargePrepare();
  EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, 28);
}

TEST_F(GunFireTest, EachRoundSendsOneProjectileFromThePoolWhenItsSpawnIsDue) {
  Role* pRole = MakeRole(50);
  GunWeapon* pGun = Drawn(pRole);
  ASSERT_NE(pGun, nullptr);

  pGun->OnChargePrepare();
  const float fShot = GameManager::m_fTime;
  // A press schedules its bullet 0.016 after the shot. One frame here lasts 1/30, about 0.033, so
  // a single frame passes the due time.
  EXPECT_FLOAT_EQ(pGun->m_fSpawnTime, fShot + 0.016f);
  EXPECT_EQ(LiveBullets(), 0u);
  EXPECT_TRUE(pRole->m_pRunForbidClock.IsRunning());
  Frames(1);
  EXPECT_EQ(LiveBullets(), 1u);
  // The largest float stands for "no spawn waiting"; it has to come back after the spawn, or the
  // same round would launch again.
  EXPECT_EQ(pGun->m_fSpawnTime, std::numeric_limits<float>::max());

  // Held shots spawn later; a bullet lives 4 s.
  Frames(10);
  pGun->OnCharging();
  // 0.063 lies between one frame (0.033) and two (0.067), which is why the count is still 1 after
  // the first frame and 2 after the second.
  EXPECT_FLOAT_EQ(pGun->m_fSpawnTime, GameManager::m_fTime + 0.063f);
  Frames(1);
  EXPECT_EQ(LiveBullets(), 1u);
  Frames(1);
  EXPECT_EQ(LiveBullets(), 2u);
  // 120 - 10 = 110 frames. The first bullet spawned in frame 1 and the second in frame 13; at
  // frame 123 the first has passed its 120 frames and the second has lived 110.
  Frames(static_cast<int>(4.0f * 30.0f) - 10);
  EXPECT_EQ(LiveBullets(), 1u);
}

TEST_F(GunFireTest, AShotWhileAnEarlierSpawnWaitsSpawnsAtOnceAndKeepsThatSchedule) {
  Role* pRole = MakeRole(50);
  GunWeapon* pGun = Drawn(pRole);
  ASSERT_NE(pGun, nullptr);
  pGun->Shoot(0.2f);
  const float fFirstDue = pGun->m_fSpawnTime;
  Frames(1);
  // m_fSpawnTime holds a single due time, so a second shot cannot queue behind the first. One
  // bullet leaves at once and the earlier due time stays for the other.
  pGun->Shoot(0.2f);
  EXPECT_EQ(LiveBullets(), 1u);
  EXPECT_EQ(pGun->m_fSpawnTime, fFirstDue);
  // Seven frames since the first shot make 0.233, past the 0.2 delay. Both rounds have then flown,
  // and 30 - 2 = 28 remain.
  Frames(6);
  EXPECT_EQ(LiveBullets(), 2u);
  EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, 28);
}

TEST_F(GunFireTest, AShotDuringAReloadChangesNothing) {
  Role* pRole = MakeRole(kPlayerId);
  GunWeapon* pGun = Drawn(pRole);
  ASSERT_NE(pGun, nullptr);
  // A reload time above zero marks a reload as running. The owner is the local player, so the
  // unchanged pitch also shows that the blocked shot gave no kick.
  pGun->m_pCurrentData.m_fReloadTime = 1.5f;
  const float fPitch = m_pCamera->m_fY;
  pGun->OnChargePrepare();
  pGun->OnCharging();
  Frames(2);
  EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, 30);
  EXPECT_EQ(pGun->m_pRecoil->fireCount(), 0);
  EXPECT_EQ(pGun->m_fSpawnTime, std::numeric_limits<float>::max());
  EXPECT_EQ(m_pCamera->m_fY, fPitch);
  EXPECT_EQ(LiveBullets(), 0u);
}

TEST_F(GunFireTest, ADefinitionWithoutProjectilesStillTakesARoundAndShakesTheCamera) {
  // Changed on the shared definition before the gun is drawn. The round, the shake and the
  // projectiles are thus shown to be independent: only the last depends on this count.
  m_pRifle->m_iBulletCount = 0;
  Role* pRole = MakeRole(kPlayerId);
  GunWeapon* pGun = Drawn(pRole);
  ASSERT_NE(pGun, nullptr);
  pGun->OnChargePrepare();
  EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, 29);
  EXPECT_TRUE(m_pCamera->m_pShakeClock.IsRunning());
  Frames(3);
  EXPECT_EQ(LiveBullets(), 0u);
}

TEST_F(GunFireTest, AnOwnerDeadWhenTheSpawnIsDueFiresNothing) {
  Role* pRole = MakeRole(50);
  GunWeapon* pGun = Drawn(pRole);
  ASSERT_NE(pGun, nullptr);
  pGun->OnChargePrepare();
  // The owner dies between the shot and its spawn. The round is already gone, so 29 stays, but the
  // owner's health is decided on again when the spawn falls due.
  pRole->m_pCurrentData->m_fHealth = 0.0f;
  Frames(3);
  EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, 29);
  EXPECT_EQ(LiveBullets(), 0u);
  EXPECT_FALSE(pGun->m_bEnabledMuzzleflashLight);
}

TEST_F(GunFireTest, ABulletTypeWithoutAProjectilePoolTakesTheRoundAndSaysWhyNothingFlies) {
  Role* pRole = MakeRole(50);
  GunWeapon* pGun = Drawn(pRole);
  ASSERT_NE(pGun, nullptr);
  // A match that has no rocket pool.
  m_pMatch->m_pRocketPool.reset();
  pGun->m_eBulletType = EBulletType::Rocket;
  ResetReportedOnce();
  // The collector must exist before the press, so that it is listening when the shot or its spawn
  // reports the absent pool.
  DiagnosticCollector reports;
  pGun->OnChargePrepare();
  Frames(2);
  EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, 29);
  EXPECT_TRUE(reports.Contains("Rocket"));
  EXPECT_EQ(LiveBullets(), 0u);
}

TEST_F(GunFireTest, AGunBackInItsPoolRightAfterAShotFiresNothingForItsNextOwner) {
  Role* pRole = MakeRole(50);
  GunWeapon* pGun = Drawn(pRole);
  ASSERT_NE(pGun, nullptr);
  pGun->OnChargePrepare();
  pGun->CollectInBackPack();
  ASSERT_FALSE(pGun->m_bActiveGo);

  Role* pNext = MakeRole(51);
  GunWeapon* pAgain = Drawn(pNext);
  // The pool hands out the same object again, so a due time left from the first owner would still
  // be in it. Three frames (0.1) are well past the 0.016 delay and would reveal it.
  ASSERT_EQ(pAgain, pGun);
  Frames(3);
  EXPECT_EQ(LiveBullets(), 0u);
}

TEST_F(GunFireTest, TheLocalPlayersShotShakesAndKicksTheCamera) {
  Role* pPlayer = MakeRole(kPlayerId);
  GunWeapon* pGun = Drawn(pPlayer);
  ASSERT_NE(pGun, nullptr);
  // Shoot is called directly, without a frame in between, so the recoil pulse does not hold these
  // shots back. Repeating it samples the kick, which may lie anywhere within ten percent of
  // RecoilY; 30 - 20 leaves the 10 rounds shown below.
  for (int i = 0; i < 20; ++i) {
    const float fPitch = m_pCamera->m_fY;
    pGun->Shoot(0.016f);
    EXPECT_TRUE(m_pCamera->m_pShakeClock.IsRunning());
    EXPECT_FLOAT_EQ(m_pCamera->m_pShakeClock.m_fDuration, 0.09f);
    EXPECT_NEAR(std::abs(m_pCamera->m_fShakeRotForce), pGun->Attack() / 166.25f, 1e-6f);
    EXPECT_FLOAT_EQ(m_pCamera->m_fShakeZForce, -m_pRifle->RecoilZ());
    const float fKick = fPitch - m_pCamera->m_fY;
    EXPECT_GE(fKick, 0.9f * m_pRifle->RecoilY() - 1e-5f);
    EXPECT_LE(fKick, 1.1f * m_pRifle->RecoilY() + 1e-5f);
  }
  // The HUD slot shows the rounds left.
  EXPECT_EQ(m_pHud->m_pItemSlotTextArray[0], "10/0");
  EXPECT_TRUE(m_pHud->m_pItemSlotActiveArray[0]);
}

TEST_F(GunFireTest, AnAISShotLeavesTheCameraAlone) {
  Role* pRole = MakeRole(50);
  GunWeapon* pGun = Drawn(pRole);
  ASSERT_NE(pGun, nullptr);
  pGun->Shoot(0.016f);
  EXPECT_FALSE(m_pCamera->m_pShakeClock.IsRunning());
  EXPECT_EQ(m_pCamera->m_fY, 0.0f);
}

TEST_F(GunFireTest, AnEmptyGunOfTheLocalPlayerReloadsWithAmmunitionFromTheBackpack) {
  m_pRifle->m_iMagAmmo = 30;
  m_pRifle->m_fReloadTime = 0.5f;
  Role* pPlayer = MakeRole(kPlayerId);
  // Unseen, the reload starts at once (a seen role plays its reload animation first).
  pPlayer->m_bIsVisable = false;
  const std::shared_ptr<StackItem>& pAmmo = Fill(pPlayer, 5, EItemType::Ammo762, 45);
  GunWeapon* pGun = Drawn(pPlayer, 0);
  ASSERT_NE(pGun, nullptr);

  pGun->OnChargePrepare();
  EXPECT_FLOAT_EQ(pGun->m_pCurrentData.m_fReloadTime, 0.5f);
  // Firing while it runs changes nothing.
  pGun->OnCharging();
  EXPECT_EQ(pGun->m_pRecoil->fireCount(), 0);
  // ReloadHandle is called by hand each frame. The 30-frame limit is one second, twice the reload
  // time, so a reload that never ends fails the test instead of hanging it.
  for (int i = 0; i < 30 && pGun->m_pCurrentData.m_iMagAmmo == 0; ++i) {
    Frames(1);
    pPlayer->ReloadHandle();
  }
  EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, 30);
  // The full magazine of 30 comes out of the stack of 45 and leaves 15.
  EXPECT_EQ(pAmmo->m_iCount, 15);
  pGun->OnChargePrepare();
  EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, 29);
}

// A role that counts its reload presses.
class ReloadCountingRole : public Role {
 public:
  TORVANE_COMPONENT(ReloadCountingRole)
  void OnTouchDownC() override { ++m_iReloadPresses; }
  int m_iReloadPresses = 0;

 private:
  static const RegisterComponent<ReloadCountingRole, Role> s_Registration;
};
// Constructed during static initialisation, before a test adds the component to an object.
const RegisterComponent<ReloadCountingRole, Role> ReloadCountingRole::s_Registration{{}};

TEST_F(GunFireTest, OutOfRoundsTheLocalPlayerReloadsFromTheBackpackOrIsToldWhatIsMissing) {
  m_pAmmo->m_sName = "7.62mm";
  struct Case {
    int32_t iId;
    int32_t iAmmoInBackpack;
    int iReloads;
    const char* sMessage;
  };
  // The player with ammunition gets one reload press and no message, the player without it gets
  // the message and no press, and an AI gets neither in both cases.
  for (const Case& c :
       {Case{kPlayerId, 60, 1, ""}, Case{kPlayerId, 0, 0, "没有7.62mm"}, Case{50, 0, 0, ""}, Case{50, 60, 0, ""}}) {
    SCOPED_TRACE(::testing::Message() << "role " << c.iId << " with " << c.iAmmoInBackpack << " rounds");
    // Cleared for each case, since the message raised by the second case must not be taken for one
    // from the AI cases that follow.
    m_pUi->m_bPopMessageShowing = false;
    GameObject* pObject = GameObject::Create("Role");
    ReloadCountingRole* pRole = pObject->AddComponent<ReloadCountingRole>();
    pRole->m_iId = c.iId;
    pRole->m_pCurrentData->m_fHealth = 100.0f;
    // The slots must exist before Fill puts ammunition into slot 3. The role is built by hand
    // because the test needs the counting subclass.
    for (int i = 0; i < 6; ++i) pRole->m_pBackPackDataList.push_back(std::make_shared<StackItem>(i));
    if (c.iAmmoInBackpack > 0) Fill(pRole, 3, EItemType::Ammo762, c.iAmmoInBackpack);
    GunWeapon* pGun = Drawn(pRole, 0);
    ASSERT_NE(pGun, nullptr);

    pGun->OnChargePrepare();
    EXPECT_EQ(pRole->m_iReloadPresses, c.iReloads);
    EXPECT_EQ(m_pUi->PopMessageText(), c.sMessage);
    if (*c.sMessage) {
      EXPECT_FLOAT_EQ(m_pUi->m_fPopMessageTime, 2.0f);
    }
    EXPECT_EQ(pGun->m_pRecoil->fireCount(), 0);
    EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, 0);
  }
}

}  // namespace
}  // namespace torvane
