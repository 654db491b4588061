// The shipped crossbow: refused while riding, one spawn for shots within
// its delay, its own attack, no casing, and a reloading owner kept still.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/IDrivable.h"
#include "combat/Arrow.h"
#include "combat/Casing.h"
#include "combat/CombatTestWorld.h"
#include "combat/Crossbow.h"
#include "combat/Rocket.h"
#include "combat/RocketLauncher.h"
#include "core/GameManager.h"
#include "platform/Resources.h"

namespace torvane {
namespace {

// Something ridden.
class Mount : public Component, public IDrivable {
  // The drive calls do nothing because the riding test only needs the role's m_pDrivable to be
  // set.
  TORVANE_COMPONENT(Mount)
  void Move(Vector3) override {}
  void StopMove() override {}
  void DriverEnter(Role*, bool) override {}
  void DriverExit(Role*) override {}
  void Acceleration() override {}
  void Deceleration() override {}
  bool IsUsable() override { return true; }
  static const RegisterComponent<Mount> s_Registration;
};
const RegisterComponent<Mount> Mount::s_Registration{{}};

// Differs from the 25 given to the role below, so that a mix-up of the two attacks would show.
constexpr float kCrossbowAttack = 60.0f;

class CrossbowTest : public test::GunTestWorld {
 protected:
  void SetUp() override {
    GunTestWorld::SetUp();
    ItemInitial* pCrossbow = Define(EItemType::Crossbow, ERootItemType::Primary);
    pCrossbow->m_fAttack = kCrossbowAttack;
    pCrossbow->m_iBulletCount = 1;
    pCrossbow->m_fBoltFlySpeed = 40.0f;
    pCrossbow->m_eConsumeItemType = EItemType::AmmoArrow;
    pCrossbow->m_iStackLimit = 1;
    m_pMatch->m_eMatchState = EMatchState::Start;
  }

  // A loaded crossbow of the game's own template in the role's hand.
  template <class T = Crossbow>
  T* Drawn(Role* pRole, EItemType eType = EItemType::Crossbow, const char* sPath = "Item/Crossbow") {
    // The root points at the shipped resources only while the weapon is loaded. It is put back
    // before the null check, so a failed load does not leave the changed root behind.
    const std::string sOldRoot = Resources::Root();
    Resources::SetRoot(TORVANE_RESOURCES_DIR);
    T* pWeapon = Live<T>(sPath, eType, pRole);
    Resources::SetRoot(sOldRoot);
    if (!pWeapon) return nullptr;
    pRole->m_pAcitveItem = pWeapon;
    pWeapon->OnSwitch(true);
    // Loaded after the switch so that the tests can count down from exactly 5.
    pWeapon->m_pCurrentData.m_iMagAmmo = 5;
    return pWeapon;
  }

  // Arrows made less those idle in the pool, which leaves the ones in flight or stuck. A match
  // with no arrow pool yet counts as 0.
  size_t LiveArrows() const {
    const auto& pPool = m_pMatch->m_pArrowPool;
    return pPool ? pPool->MadeCount() - pPool->IdleCount() : 0;
  }
  // Counts the big casings only, the kind the casing test asks for.
  size_t LiveCasings() const {
    const auto& pPool = m_pMatch->m_pBigCasingPool;
    return pPool ? pPool->MadeCount() - pPool->IdleCount() : 0;
  }
};

TEST_F(CrossbowTest, WhileRidingNothingHappensAndOnlyThePlayerIsTold) {
  for (const int32_t iId : {kPlayerId, 60}) {
    SCOPED_TRACE(iId == kPlayerId ? "player" : "AI");
    Role* pRole = MakeRole(iId);
    Crossbow* pCrossbow = Drawn(pRole);
    ASSERT_NE(pCrossbow, nullptr);
    pRole->m_pDrivable = GameObject::Create("Horse")->AddComponent<Mount>();
    // Clears any message left showing by the player's round, so that the AI's round starts without
    // one.
    m_pUi->m_bPopMessageShowing = false;
    pCrossbow->Shoot(0.016f);
    EXPECT_EQ(m_pUi->PopMessageText(), iId == kPlayerId ? "骑马时无法使用弩" : "");
    if (iId == kPlayerId) {
      EXPECT_FLOAT_EQ(m_pUi->m_fPopMessageTime, 2.0f);
    }
    // Five frames are about 0.17 s, ten times the spawn delay, so an arrow that was merely late
    // would have appeared.
    Frames(5);
    EXPECT_EQ(pCrossbow->m_pCurrentData.m_iMagAmmo, 5);
    EXPECT_EQ(LiveArrows(), 0u);
    // The same crossbow fires once its owner has dismounted, which shows that riding alone held it
    // back.
    pRole->m_pDrivable.Reset();
    pCrossbow->Shoot(0.016f);
    Frames(2);
    EXPECT_EQ(pCrossbow->m_pCurrentData.m_iMagAmmo, 4);
    EXPECT_EQ(LiveArrows(), 1u);
    // A fresh pool sets the count of live arrows back to 0 for the second round.
    m_pMatch->m_pArrowPool = std::make_shared<UnitPool<Arrow>>("Projectile/Arrow");
  }
}

TEST_F(CrossbowTest, TwoShotsWithinTheSpawnDelayGiveOneSpawnAtTheLaterTime) {
  Role* pRole = MakeRole(60);
  Crossbow* pCrossbow = Drawn(pRole);
  ASSERT_NE(pCrossbow, nullptr);
  pCrossbow->Shoot(0.2f);
  // Three frames are about 0.1 s, so the second shot falls inside the 0.2 s delay of the first.
  Frames(3);
  const float fSecond = GameManager::m_fTime;
  pCrossbow->Shoot(0.2f);
  // The second shot moves the pending spawn back instead of adding another.
  EXPECT_FLOAT_EQ(pCrossbow->m_fSpawnTime, fSecond + 0.2f);
  EXPECT_EQ(pCrossbow->m_pCurrentData.m_iMagAmmo, 3) << "both shots took their round";
  float fSpawned = -1.0f;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    // Keeps the time of the first frame in which an arrow is live.
    if (fSpawned < 0.0f && LiveArrows() > 0) fSpawned = GameManager::m_fTime;
  }
  EXPECT_EQ(LiveArrows(), 1u);
  EXPECT_GT(fSpawned, fSecond + 0.2f - 1e-4f);
  // Spawning is seen frame by frame, so it may show up to one frame after it is due, but not
  // before.
  EXPECT_LE(fSpawned, fSecond + 0.2f + engine().frameDelta() + 1e-4f);
}

TEST_F(CrossbowTest, StrikesWithItsDefinitionsAttackAndEjectsNoCasing) {
  Role* pRole = MakeRole(kPlayerId);
  // If the owner's attack were counted in, the crossbow's would no longer equal its definition's
  // 60.
  pRole->m_pCurrentData->m_fAttack = 25.0f;
  Crossbow* pCrossbow = Drawn(pRole);
  ASSERT_NE(pCrossbow, nullptr);
  EXPECT_FLOAT_EQ(pCrossbow->Attack(), kCrossbowAttack);
  // Even a template that asked for casings would get none.
  pCrossbow->m_eCasingType = ECasingType::Big;
  pCrossbow->Shoot(0.016f);
  Frames(2);
  EXPECT_EQ(LiveArrows(), 1u);
  EXPECT_EQ(LiveCasings(), 0u);
  // The player's camera kicks by the crossbow's own attack.
  EXPECT_NEAR(std::abs(m_pCamera->m_fShakeRotForce), kCrossbowAttack / 166.25f, 1e-5f);
}

TEST_F(CrossbowTest, AReloadingOwnerStandsStill) {
  Role* pRole = MakeRole(60);
  Crossbow* pCrossbow = Drawn(pRole);
  ASSERT_NE(pCrossbow, nullptr);
  const Vector3 vFar{10.0f, 0.0f, 10.0f};
  for (const bool bReloading : {false, true}) {
    SCOPED_TRACE(bReloading ? "reloading" : "loaded");
    pCrossbow->m_pCurrentData.m_fReloadTime = bReloading ? 2.0f : ItemData::NoReload;
    // Set again in each pass, because a reloading owner has its destination replaced.
    pRole->m_vAIDestination = vFar;
    Frames(1);
    EXPECT_EQ(pRole->m_pRunForbidClock.IsRunning(), bReloading);
    // More than one unit from the requested point means that the destination was overridden; a
    // loaded owner keeps it.
    EXPECT_EQ(Vector3::Distance(pRole->m_vAIDestination, vFar) > 1.0f, bReloading);
  }
}

TEST_F(CrossbowTest, ALauncherFiresLikeAPlainGunOfItsBulletType) {
  ItemInitial* pLauncher = Define(EItemType::RocketLauncher, ERootItemType::Primary);
  pLauncher->m_iBulletCount = 1;
  // Set apart from the owner's 25, so that an attack taken from the definition alone would equal
  // 100 and fail the check below.
  pLauncher->m_fAttack = 100.0f;
  Role* pRole = MakeRole(60);
  auto* pGun = Drawn<RocketLauncher>(pRole, EItemType::RocketLauncher, "Item/RocketLauncher");
  ASSERT_NE(pGun, nullptr);
  EXPECT_NE(pGun->m_pRocketModel.Get(), nullptr);
  EXPECT_EQ(pGun->m_eBulletType, EBulletType::Rocket);
  pRole->m_pCurrentData->m_fAttack = 25.0f;
  // Unlike the crossbow, it strikes with the owner's attack too.
  EXPECT_NE(pGun->Attack(), pLauncher->m_fAttack);
}

TEST_F(CrossbowTest, AMutantHandFiresAsAPlainGunOfItsTemplatesBulletType) {
  ItemInitial* pHand = Define(EItemType::MutantHand, ERootItemType::Primary);
  pHand->m_iBulletCount = 1;
  pHand->m_fAttack = 80.0f;
  Role* pRole = MakeRole(60);
  auto* pGun = Drawn<MutantHand>(pRole, EItemType::MutantHand, "Item/MutantHand");
  ASSERT_NE(pGun, nullptr);
  ASSERT_EQ(pGun->m_eBulletType, EBulletType::Rocket);
  const auto& pRockets = m_pMatch->m_pRocketPool;
  ASSERT_NE(pRockets, nullptr);
  // The counts below are taken relative to this, so rockets already live do not matter.
  const size_t iLive = pRockets->MadeCount() - pRockets->IdleCount();
  pGun->Shoot(0.2f);
  Frames(1);
  // A second shot before the first spawn sends the first at once, as guns do.
  pGun->Shoot(0.2f);
  // Checked with no frame in between, so the first rocket must have left inside the second call of
  // Shoot. The crossbow would have merged the two shots into one.
  EXPECT_EQ(pRockets->MadeCount() - pRockets->IdleCount(), iLive + 1);
  // Ten frames are about 0.33 s, enough for the second shot's 0.2 s delay to run out.
  Frames(10);
  EXPECT_EQ(pRockets->MadeCount() - pRockets->IdleCount(), iLive + 2);
  EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, 3);
}

}  // namespace
}  // namespace torvane
