/*
 * Throws axes, javelins and grenades and sets up deployables, then checks where each ends, what it
 * does to its target and what it costs the thrower's stack. The fixture writes its own templates
 * and item definitions; Hold() fills a backpack slot and draws one item, Release() runs the charge
 * start and the damage moment, and Seconds() lets the world move on. Release() relies on the owner
 * and slot that Hold() gave the item, so that order must stay. The thrower's slot reload is
 * replaced by a note in m_pReloads, from which tests read when the next item would be drawn. One
 * test leaves these templates for the shipped ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "combat/BulletBlock.h"
#include "combat/Deployable.h"
#include "combat/Explosion.h"
#include "combat/Grenade.h"
#include "combat/ProjectileTestWorld.h"
#include "combat/Shield.h"
#include "combat/ThrowItem.h"
#include "content/StackItem.h"
#include "core/ActionClock.h"
#include "core/GameUtility.h"
#include "platform/Animator.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"

namespace torvane {
namespace {

// Used both for the item definitions in SetUp() and for the expected losses in the table, so a
// changed value moves both sides together.
constexpr float kAxeAttack = 30.0f;
constexpr float kJavelinAttack = 35.0f;
// What the thrower adds to a blade's attack; its temporary factor adds nothing.
constexpr float kThrowerAttack = 10.0f;
// An index into the list made by Backpack(4), so it has to stay below 4.
constexpr int32_t kSlot = 2;

// A thrower with hands, a backpack and a noted slot reload, and the
// templates of a throwing axe, a javelin, a grenade and a deployable.
class ThrowTest : public test::ProjectileTestWorld {
 protected:
  void SetUp() override {
    ProjectileTestWorld::SetUp();
    // %N stands for the template's name. A fall rate of 0 keeps a level throw level, so the blade
    // meets the obstacles of the table at the height it left the hand.
    constexpr const char* kBlade = R"({ "name": "%N", "layer": "Item", "components": [
        { "type": "ThrowItem", "m_fSpeedY": 0.0,
          "m_pCollider": { "ref": "", "component": "BoxCollider" },
          "m_pModel": { "ref": "Model" },
          "m_pTrailRenderer": { "ref": "Model/Trail", "component": "TrailRenderer" } },
        { "type": "BoxCollider", "size": [0.05, 0.2, 0.4] } ],
      "children": [ { "name": "Model", "children": [ { "name": "Trail", "components": [ { "type": "TrailRenderer" } ] } ] } ] })";
    for (const char* sName : {"TestAxe", "TestJavelin"}) {
      // A fresh copy for each name: the replacement uses up the one %N in the text.
      std::string sJson = kBlade;
      sJson.replace(sJson.find("%N"), 2, sName);
      Write(sName, sJson);
    }
    // The body starts kinematic, so physics leaves the grenade alone in the hand. The radius of 5
    // m sets how the blast's damage falls off, and the collider's 0.06 m is the height at which
    // the grenade comes to rest.
    Write("TestGrenade", R"({ "name": "TestGrenade", "layer": "Item", "components": [
        { "type": "Grenade", "m_fExplosionRadius": 5.0,
          "m_pCollider": { "ref": "", "component": "SphereCollider" },
          "m_pRigidbody": { "ref": "", "component": "Rigidbody" } },
        { "type": "SphereCollider", "radius": 0.06, "material": { "asset": "PhysicsMaterial/Bouncy" } },
        { "type": "Rigidbody", "mass": 1.0, "isKinematic": true } ] })");
    // The grenade's collider names its material by this path, so the folder has to exist before
    // the file is written.
    std::filesystem::create_directories(m_sDir / "PhysicsMaterial");
    // "Maximum" takes the larger bounciness of the two touching colliders, so a dull ground can't
    // weaken the 0.35 and the grenade test gets its bounce.
    Write("PhysicsMaterial/Bouncy", R"({ "bounciness": 0.35, "bounceCombine": "Maximum" })");
    Write("TestDeployable", R"({ "name": "TestDeployable", "layer": "Item", "components": [
        { "type": "Deployable", "m_pCollider": { "ref": "", "component": "BoxCollider" } },
        { "type": "BoxCollider", "size": [1.0, 1.0, 0.3] } ] })");

    ItemInitial& axe = Weapon(EItemType::ThrowingAxe, 1, "TestAxe");
    axe.m_fAttack = kAxeAttack;
    axe.m_fBoltFlySpeed = 20.0f;
    // The javelin's definition has no such type. The table expects an axe to hit a shield with 4.5
    // times its attack and a javelin with its plain attack.
    GameUtility::AddTrunkItemType(axe, ETrunkItemType::Axe);
    ItemInitial& javelin = Weapon(EItemType::Javelin, 1, "TestJavelin");
    javelin.m_fAttack = kJavelinAttack;
    javelin.m_fBoltFlySpeed = 20.0f;
    ItemInitial& grenade = Weapon(EItemType::Grenade, 1, "TestGrenade");
    grenade.m_fAttack = 100.0f;
    grenade.m_fBoltFlySpeed = 300.0f;
    // The grenade test expects the blast 2 s after the throw, the same figure as here.
    grenade.SetFrequency(2.0f);
    Weapon(EItemType::M2Browning, 1, "TestDeployable");

    Role* pThrower = m_pShooter;
    // The thrower must be alive, since a dead one doesn't ask for its next item.
    pThrower->m_pCurrentData->SetHealth(100.0f);
    // An item deployed by an invisible owner vanishes, so the owner starts visible.
    pThrower->m_bIsVisable = true;
    // Hands and hidden slot lie on the body's axis at height 1, the height of the look-at point. A
    // throw therefore runs straight along +z, through the place 5 m ahead where the table puts its
    // obstacles.
    pThrower->m_pRightHand = Child(pThrower, "RightHand", {0.0f, 1.0f, 0.0f});
    pThrower->m_pLeftHand = Child(pThrower, "LeftHand", {0.0f, 1.0f, 0.0f});
    pThrower->m_pHiddenSlot = Child(pThrower, "HiddenSlot", {0.0f, 1.0f, 0.0f});
    pThrower->m_vLookAtPos = {0.0f, 1.0f, 30.0f};
    pThrower->m_pBackPackDataList = Backpack(4);
    // Notes the slot and the game time instead of drawing anything, so the backpack keeps the
    // state the throw left it in.
    pThrower->m_pReloadSlotActionClock = std::make_unique<ActionClock1<int32_t>>(
        ActionClock1<int32_t>::Action([this](int32_t iSlot) { m_pReloads.push_back({iSlot, GameManager::m_fTime}); }));
    // Items out of their pools are the match's free items only while they lie about.
    m_pMatch->m_pExplosionPool = PoolOf<Explosion>("TestBlast", R"({ "type": "Explosion" })");
  }

  // Parented without keeping the world position; vAt is then set as the offset from the role.
  static Transform* Child(Role* pRole, const char* sName, Vector3 vAt) {
    GameObject* pChild = GameObject::Create(sName);
    pChild->transform()->SetParent(pRole->transform(), false);
    pChild->transform()->SetLocalPosition(vAt);
    return pChild->transform();
  }

  // iCount of the kind in slot kSlot, one of them drawn into the hand.
  template <class T>
  T* Hold(EItemType eType, int32_t iCount = 3) {
    // The same slot is handed to Init() below, so a throw takes its item off this count.
    const auto& pSlot = m_pShooter->m_pBackPackDataList[kSlot];
    pSlot->m_iCount = iCount;
    pSlot->ItemType(eType);
    // A life far beyond the length of a test, so the item isn't collected while it is held. The 8
    // s that blades last are counted from the throw.
    T* pItem = dynamic_cast<T*>(m_pMatch->m_pItemTypePoolDict[eType]->Take(1e9f));
    EXPECT_NE(pItem, nullptr);
    // The ASSERT macros work only in functions returning void, so the failure is recorded above
    // and null is returned here.
    if (!pItem) return nullptr;
    // The item needs its owner and slot first, then becomes the active item, and only then is
    // switched on.
    pItem->Init(GameUtility::NextInstanceId(), eType, m_pShooter, pSlot);
    m_pShooter->m_pAcitveItem = pItem;
    pItem->OnSwitch(true);
    return pItem;
  }

  // The release of the charge cycle.
  static void Release(Item* pItem) {
    // Both steps run without a frame between them, so the time of this call is also the time of
    // the throw.
    pItem->OnChargeStart();
    pItem->OnDamage();
  }

  // Counts game time in whole frames and may run over by up to one frame. That is one reason why
  // the times in the tests are compared with a tolerance.
  void Seconds(float fSeconds) {
    const float fEnd = GameManager::m_fTime + fSeconds;
    while (GameManager::m_fTime < fEnd) Frames(1);
  }

  // One call of the thrower's slot reload: which slot, and at what game time.
  struct Reload {
    int32_t iSlot;
    float fTime;
  };
  std::vector<Reload> m_pReloads;
};

// ---- Thrown items -----------------------------------------------------------------

enum class EObstacle {
  // What stands in the blade's way 5 m ahead. The thrower is in team A, so the mate's shield and
  // the own block belong to its side. The weak shield differs from the other rival shield only in
  // its health, 100 against 1000.
  MateShield, OwnBlock, RivalBlock, RivalShield, WeakRivalShield, Rival, InvincibleRival, Ground, LooseWeapon
};

// The obstacle and the end it must lead to. With bReturnedAtOnce the test stops early, so bFliesOn
// and bHangs are then not looked at; fShieldLoss counts only where there is a shield.
struct ThrowCase {
  const char* sName;
  EItemType eType;
  EObstacle eObstacle;
  bool bFliesOn;        // reaches the ground 4 m further
  bool bReturnedAtOnce;
  float fShieldLoss;    // of the shield's health
  float fRivalLoss;     // of the rival's health
  bool bHangs;          // parented to what it hit, its step off
};

class ThrowTableTest : public ThrowTest, public testing::WithParamInterface<ThrowCase> {};

// Sets up one obstacle, throws once and follows the blade to its end: back in the pool at once,
// hanging from what it hit until that goes, or lying free until its time is up.
TEST_P(ThrowTableTest, WhatTheBladeMeetsDecidesWhereItEnds) {
  const ThrowCase& c = GetParam();
  // Both fighters wait far below the flight path. They are needed even when they aren't the
  // target, as owners of the shields and to show that the rival lost no health.
  Role* pMate = Target("Mate", ETeam::TeamA, 30, {0.0f, -20.0f, 0.0f}, StaticInfo::SpineTeamA);
  Role* pRival = Target("Rival", ETeam::TeamB, 31, {0.0f, -20.0f, 0.0f}, StaticInfo::SpineTeamB);
  // What stands 5 m ahead, and the ground 4 m behind it.
  Shield* pShield = nullptr;
  GameObject* pWhat = nullptr;
  const Vector3 vAhead{0.0f, 1.0f, 5.0f};
  switch (c.eObstacle) {
    case EObstacle::MateShield:
    case EObstacle::RivalShield:
    case EObstacle::WeakRivalShield:
      pWhat = Wall("Shield", StaticInfo::Item, vAhead);
      pShield = pWhat->AddComponent<Shield>();
      // The axe takes 180 from a shield: 1000 leaves 820 and the shield stands, while 100 is used
      // up and the shield breaks.
      pShield->m_pCurrentData.m_fHealth = c.eObstacle == EObstacle::WeakRivalShield ? 100.0f : 1000.0f;
      pShield->m_pOwner = c.eObstacle == EObstacle::MateShield ? pMate : pRival;
      break;
    case EObstacle::OwnBlock:
    case EObstacle::RivalBlock:
      pWhat = Wall("Block", "BulletBlock", vAhead);
      pWhat->AddComponent<BulletBlock>()->m_eTeam = c.eObstacle == EObstacle::OwnBlock ? ETeam::TeamA : ETeam::TeamB;
      break;
    case EObstacle::Rival:
      pRival->transform()->SetPosition(vAhead);
      break;
    case EObstacle::InvincibleRival:
      pRival->transform()->SetPosition(vAhead);
      // Longer than the whole test, so the rival can't become vulnerable while the blade is in the
      // air.
      pRival->m_pInvincibleClock.Begin(100.0f);
      break;
    case EObstacle::Ground:
      break;
    case EObstacle::LooseWeapon:
      // An item without an owner stops the blade like the ground does: it sticks there but isn't
      // parented to it.
      pWhat = Wall("Rifle", StaticInfo::Item, vAhead);
      pWhat->AddComponent<Item>();
      break;
  }
  // Without a ground further back, a blade that passes its obstacle would have nothing to stick
  // in. In the ground's own case it is the obstacle and moves up to 5 m.
  GameObject* pGround = Wall("Ground", StaticInfo::Ground, {0.0f, 1.0f, c.eObstacle == EObstacle::Ground ? 5.0f : 9.0f});

  m_pShooter->m_pCurrentData->m_fAttack = kThrowerAttack;
  // Would show if it were used: doubling the thrower's 10 would make the javelin take 35 + 20 = 55
  // from a shield instead of 45.
  m_pShooter->m_pTemporaryAttackClock.SetTemporary(100.0f, 2.0f);
  ThrowItem* pBlade = Hold<ThrowItem>(c.eType);
  ASSERT_NE(pBlade, nullptr);
  Release(pBlade);
  // This and the next three checks hold right after the release, before a frame has passed: the
  // thrower has become the previous owner, one of three is gone from the stack, and the blade is
  // in the match's set of damage units.
  EXPECT_TRUE(pBlade->m_bThrown);
  EXPECT_EQ(pBlade->m_pPreOwner.Get(), m_pShooter);
  EXPECT_EQ(m_pShooter->m_pBackPackDataList[kSlot]->m_iCount, 2);
  EXPECT_TRUE(m_pMatch->m_pAllDamageUnitHashSet.Contains(pBlade));
  // At 20 m/s a second is enough for 20 m, twice the way to the ground at 9 m, so the blade has
  // come to its end.
  Seconds(1.0f);

  EXPECT_EQ(pBlade->m_bActiveGo, !c.bReturnedAtOnce);
  if (pShield) {
    // The loss isn't cut off at zero: the broken shield ends at 100 - 180 = -80.
    EXPECT_FLOAT_EQ(pShield->m_pCurrentData.m_fHealth,
                    (c.eObstacle == EObstacle::WeakRivalShield ? 100.0f : 1000.0f) - c.fShieldLoss);
  }
  EXPECT_FLOAT_EQ(Health(pRival), 100.0f - c.fRivalLoss);
  if (c.bReturnedAtOnce) {
    EXPECT_FALSE(m_pMatch->m_pAllDamageUnitHashSet.Contains(pBlade));
    EXPECT_EQ(pBlade->transform()->parent(), nullptr);
    if (pShield) {
      // A shield that still listed the blade would hold a pointer to a unit the pool can hand out
      // again.
      EXPECT_TRUE(pShield->m_pArrowList.empty());
    }
    return;
  }
  EXPECT_TRUE(pBlade->m_bStuck);
  const Transform* pParent = pBlade->transform()->parent();
  EXPECT_EQ(pParent != nullptr, c.bHangs);
  // A hanging blade has its component switched off and moves only with its parent. One that lies
  // free keeps it on and still goes back to the pool in time.
  EXPECT_EQ(pBlade->enabled(), !c.bHangs);
  // Sunk in by at most half a metre.
  const float fStop = c.bFliesOn ? 8.9f : 4.9f;
  // The stop is 0.1 m short of the obstacle's centre. For one at 5 m the blade must rest between
  // 4.15 and 4.9.
  EXPECT_LE(pBlade->transform()->position().z, fStop + 1e-3f);
  EXPECT_GE(pBlade->transform()->position().z, fStop - 0.5f - 0.25f);
  if (pShield) {
    EXPECT_EQ(pShield->m_pArrowList.size(), c.bHangs ? 1u : 0u);
  }
  if (c.eObstacle == EObstacle::Rival) {
    ASSERT_EQ(pRival->m_pArrowList.size(), 1u);
    // It hangs from the rival's first child, not from the rival's own transform.
    EXPECT_EQ(pParent, pRival->transform()->GetChild(0));
    // It hangs until the character goes back to its pool.
    Seconds(8.0f);
    // Now 9 s after the throw: the 8 s limit doesn't take a hanging blade.
    EXPECT_TRUE(pBlade->m_bActiveGo);
    pRival->OnPush();
    EXPECT_FALSE(pBlade->m_bActiveGo);
    EXPECT_EQ(pBlade->transform()->parent(), nullptr);
    // Has to be on again, or the next throw of this pooled blade would start with its step
    // switched off.
    EXPECT_TRUE(pBlade->enabled());
    return;
  }
  if (c.bHangs) return;
  // Lying about: back in its pool 8 s after the throw.
  Seconds(6.5f);
  // 7.5 s after the throw it still lies there; a second later, at 8.5 s, it must be gone.
  EXPECT_TRUE(pBlade->m_bActiveGo);
  Seconds(1.0f);
  EXPECT_FALSE(pBlade->m_bActiveGo);
  EXPECT_FALSE(m_pMatch->m_pAllDamageUnitHashSet.Contains(pBlade));
  DestroyImmediate(pGround);
}

// The expected losses in numbers: the axe takes 4.5 * (30 + 10) = 180 from a shield, the javelin
// 35 + 10 = 45. In a rival the javelin does 1.5 * 45 = 67.5, which leaves 32.5 of 100 health.
INSTANTIATE_TEST_SUITE_P(
    Blades, ThrowTableTest,
    testing::Values(
        ThrowCase{"AxeThroughMatesShield", EItemType::ThrowingAxe, EObstacle::MateShield, true, false, 0.0f, 0.0f,
                  false},
        ThrowCase{"AxeThroughOwnBlock", EItemType::ThrowingAxe, EObstacle::OwnBlock, true, false, 0.0f, 0.0f, false},
        ThrowCase{"AxeStoppedByRivalsBlock", EItemType::ThrowingAxe, EObstacle::RivalBlock, false, true, 0.0f, 0.0f,
                  false},
        ThrowCase{"AxeInRivalsShield", EItemType::ThrowingAxe, EObstacle::RivalShield, false, false,
                  4.5f * (kAxeAttack + kThrowerAttack), 0.0f, true},
        // The blow breaks the shield: nothing is left to hang in.
        ThrowCase{"AxeBreaksRivalsShield", EItemType::ThrowingAxe, EObstacle::WeakRivalShield, false, true,
                  4.5f * (kAxeAttack + kThrowerAttack), 0.0f, false},
        ThrowCase{"JavelinInRivalsShield", EItemType::Javelin, EObstacle::RivalShield, false, false,
                  kJavelinAttack + kThrowerAttack, 0.0f, true},
        ThrowCase{"JavelinInARival", EItemType::Javelin, EObstacle::Rival, false, false, 0.0f,
                  1.5f * (kJavelinAttack + kThrowerAttack), true},
        ThrowCase{"JavelinPastAnInvincibleRival", EItemType::Javelin, EObstacle::InvincibleRival, true, false, 0.0f,
                  0.0f, false},
        ThrowCase{"AxeInTheGround", EItemType::ThrowingAxe, EObstacle::Ground, false, false, 0.0f, 0.0f, false},
        ThrowCase{"AxeAtAWeaponOnTheGround", EItemType::ThrowingAxe, EObstacle::LooseWeapon, false, false, 0.0f, 0.0f,
                  false}),
    [](const testing::TestParamInfo<ThrowCase>& info) { return std::string(info.param.sName); });

// Nothing stands in the way of either blade. The level one can only run out of time, between 7.8 s
// and 8.2 s; the steep one must be gone by 6 s, well before that limit.
TEST_F(ThrowTest, ABladeThatHitsNothingComesBackAtEightSecondsOrOnceItFallsBelowTheWorld) {
  ThrowItem* pLevel = Hold<ThrowItem>(EItemType::ThrowingAxe);
  Release(pLevel);
  Seconds(7.8f);
  EXPECT_TRUE(pLevel->m_bActiveGo);
  Seconds(0.4f);
  EXPECT_FALSE(pLevel->m_bActiveGo);

  // From height 1 this aim drops 31 m for each 5 m ahead, so about 19.7 of the 20 m/s point down
  // and the 101 m to -100 take about 5.1 s.
  m_pShooter->m_vLookAtPos = {0.0f, -30.0f, 5.0f};
  ThrowItem* pDown = Hold<ThrowItem>(EItemType::ThrowingAxe);
  Release(pDown);
  // 20 m/s steeply down reaches -100 in about 5 s.
  Seconds(4.5f);
  EXPECT_TRUE(pDown->m_bActiveGo);
  Seconds(1.5f);
  EXPECT_FALSE(pDown->m_bActiveGo);
}

TEST_F(ThrowTest, TheThrowerDrawsTheNextBladeOfTheSlotLaterUnlessItIsDead) {
  const float fThrown = GameManager::m_fTime;
  Release(Hold<ThrowItem>(EItemType::Javelin));
  EXPECT_EQ(m_pShooter->AttackDirectionAnimator(), throwing::kThrowAnimation);
  Seconds(2.0f);
  // Fatal when it fails, because the lines below read the first entry.
  ASSERT_EQ(m_pReloads.size(), 1u);
  EXPECT_EQ(m_pReloads[0].iSlot, kSlot);
  EXPECT_NEAR(m_pReloads[0].fTime - fThrown, 1.4f, 0.05f);

  ThrowItem* pBlade = Hold<ThrowItem>(EItemType::Javelin);
  pBlade->OnChargeStart();
  // The thrower dies between the charge start and the release. The number of reloads must then
  // stay at the one from the first throw.
  m_pShooter->m_pCurrentData->SetHealth(0.0f);
  pBlade->OnDamage();
  Seconds(2.0f);
  EXPECT_EQ(m_pReloads.size(), 1u);
}

TEST_F(ThrowTest, TheLocalPlayersThrowFollowsItsHeadAimAndDrawsATrail) {
  // The id marks the thrower as the local player, whose throws mix the head's direction with the
  // aim point.
  StaticInfo::PlayerId = m_pShooter->m_iId;
  // The head looks 45 degrees to the right of where the body faces; the aim point is straight ahead.
  Transform* pHead = Child(m_pShooter, "HeadAim", {0.0f, 1.6f, 0.0f});
  pHead->SetRotation(Quaternion::Euler({0.0f, 45.0f, 0.0f}));
  m_pShooter->m_pHeadAim = pHead;
  ThrowItem* pBlade = Hold<ThrowItem>(EItemType::ThrowingAxe);
  Release(pBlade);
  // w = cos 45 + 0.4 > 1: the aim point's direction wins whole.
  EXPECT_NEAR(pBlade->m_vDirection.x, 0.0f, 1e-3f);
  EXPECT_TRUE(pBlade->m_pTrailRenderer->enabled());
  // Given back by hand in mid-flight: the trail must go off with it, so that the blade doesn't
  // come out of the pool with the trail on.
  pBlade->Collect();
  EXPECT_FALSE(pBlade->m_pTrailRenderer->enabled());

  pHead->SetRotation(Quaternion::Euler({0.0f, 90.0f, 0.0f}));
  pBlade = Hold<ThrowItem>(EItemType::ThrowingAxe);
  Release(pBlade);
  // w = 0.4: 0.6 of the head's right plus 0.4 of ahead.
  const Vector3 vExpected = Vector3(0.6f, 0.0f, 0.4f).normalized();
  // Normalized, the mix is about 0.83 to the right and 0.55 ahead.
  EXPECT_NEAR(pBlade->m_vDirection.x, vExpected.x, 2e-2f);
  EXPECT_NEAR(pBlade->m_vDirection.z, vExpected.z, 2e-2f);
}

// ---- Grenades -------------------------------------------------------------------------

TEST_F(ThrowTest, AGrenadeFliesUnderPhysicsAndExplodesOnceWhereItLiesAtTheEndOfItsFuse) {
  // One metre thick and centred at -0.5, so its top lies at height 0 and a resting grenade has its
  // centre about 0.06 above that.
  Wall("Ground", StaticInfo::Ground, {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
  // Both fighters wait far below until the grenade's resting place is known.
  Role* pNear = Target("Near", ETeam::TeamB, 40, {0.0f, -20.0f, 0.0f}, StaticInfo::WholeBody);
  Role* pFar = Target("Far", ETeam::TeamB, 41, {0.0f, -20.0f, 0.0f}, StaticInfo::WholeBody);
  m_pShooter->m_vLookAtPos = {0.0f, 4.0f, 12.0f};
  Grenade* pGrenade = Hold<Grenade>(EItemType::Grenade);
  ASSERT_NE(pGrenade, nullptr);
  // Taken and given back at once, so the test knows the unit that the blast will use. The count of
  // one made explosion at the end confirms it was this one.
  Explosion* pBlast = m_pMatch->m_pExplosionPool->Take(1.0f);
  pBlast->Collect();

  const float fThrown = GameManager::m_fTime;
  Release(pGrenade);
  // On the obstacle layer while it is out; the item layer must be back once it has been collected.
  EXPECT_EQ(pGrenade->gameObject()->layer(), StaticInfo::ObstacleLayer);
  EXPECT_TRUE(m_pMatch->m_pAllDamageUnitHashSet.Contains(pGrenade));
  // In the air, off the ground again after its first fall, then lying some metres ahead.
  Seconds(0.3f);
  EXPECT_GT(pGrenade->transform()->position().y, 1.0f);
  bool bFell = false;
  bool bBounced = false;
  // Ends 0.2 s before the fuse, which leaves time to put the fighters beside the grenade.
  while (GameManager::m_fTime < fThrown + 1.8f) {
    Frames(1);
    const float fRise = pGrenade->m_pRigidbody->velocity().y;
    // The rise right after the throw must not pass for a bounce, so an upward speed counts only
    // once the grenade has fallen.
    if (fRise < -1.0f) bFell = true;
    if (bFell && fRise > 0.5f) bBounced = true;
  }
  EXPECT_TRUE(bBounced);
  const Vector3 vLies = pGrenade->transform()->position();
  EXPECT_GT(vLies.z, 2.0f);
  // Fighters 1 m and 3 m from where it lies.
  pNear->transform()->SetPosition(vLies + Vector3{1.0f, 0.0f, 0.0f});
  pFar->transform()->SetPosition(vLies + Vector3{-3.0f, 0.0f, 0.0f});
  while (pGrenade->m_bActiveGo && GameManager::m_fTime < fThrown + 3.0f) Frames(1);
  EXPECT_NEAR(GameManager::m_fTime - fThrown, 2.0f, 0.05f);
  EXPECT_FALSE(pGrenade->m_bActiveGo);
  EXPECT_FALSE(m_pMatch->m_pAllDamageUnitHashSet.Contains(pGrenade));
  EXPECT_EQ(pGrenade->gameObject()->layer(), StaticInfo::ItemLayer);
  ASSERT_TRUE(pBlast->m_bActiveGo);
  // The blast belongs to the thrower, although the grenade itself is already back in its pool.
  EXPECT_EQ(pBlast->m_pOwner.Get(), m_pShooter);
  // Where it lay when the fuse ran out.
  EXPECT_NEAR((pBlast->m_vPosition - pGrenade->transform()->position()).magnitude(), 0.0f, 1e-3f);
  EXPECT_NEAR(pBlast->m_vPosition.y, 0.06f, 0.1f);
  // Damage falls off evenly to nothing at 5 m: about 1 - 1/5 = 0.8 of the 100 at 1 m and 0.4 at 3
  // m. The distances are taken from the blast itself, since the grenade may still have rolled a
  // little after the fighters were placed.
  const float fNearShare = 1.0f - (pNear->LocalPosCache() - pBlast->m_vPosition).magnitude() / 5.0f;
  const float fFarShare = 1.0f - (pFar->LocalPosCache() - pBlast->m_vPosition).magnitude() / 5.0f;
  EXPECT_NEAR(Health(pNear), 100.0f - 100.0f * fNearShare, 0.5f);
  EXPECT_NEAR(Health(pFar), 100.0f - 100.0f * fFarShare, 0.5f);
  // A second blast while the first was still out would have needed a second unit.
  EXPECT_EQ(m_pMatch->m_pExplosionPool->MadeCount(), 1u);
  // The thrower drew the next one 0.8 s after the throw.
  ASSERT_EQ(m_pReloads.size(), 1u);
  EXPECT_NEAR(m_pReloads[0].fTime - fThrown, 0.8f, 0.05f);
}

// ---- Shipped content ----------------------------------------------------------------

TEST_F(ThrowTest, ShippedThrowablesCarryTheThrowClipATrailAndAFallRate) {
  // The shipped content is read from here on; the last line of the test points the root back at
  // the fixture's own folder.
  Resources::SetRoot(TORVANE_RESOURCES_DIR);
  const AnimatorControllerHandle pThrow = RuntimeAnimatorController::Load("Animator/Throw");
  ASSERT_TRUE(pThrow && pThrow->AsOverride()) << RuntimeAnimatorController::LastError();
  const AnimationClip* pClip = pThrow->AsOverride()->GetClip("RightArm.SkillA");
  ASSERT_NE(pClip, nullptr);
  std::vector<int32_t> pEvents;
  for (const AnimationEvent& event : pClip->events()) pEvents.push_back(event.intParameter);
  // The release, then the end of the throw.
  const auto itRelease = std::find(pEvents.begin(), pEvents.end(), StaticInfo::SkillStartAEvent);
  EXPECT_NE(itRelease, pEvents.end());
  // The search starts at the release, so an end event that comes before it doesn't count. Without
  // a release the range is empty and this fails too.
  EXPECT_NE(std::find(itRelease, pEvents.end(), StaticInfo::SkillEndAEvent), pEvents.end());

  for (const char* sPath : {"Item/ThrowingAxe", "Item/Javelin"}) {
    SCOPED_TRACE(sPath);
    UnitPool<Item> pool(sPath);
    const auto* pBlade = dynamic_cast<ThrowItem*>(pool.Take(1.0f));
    ASSERT_NE(pBlade, nullptr);
    // The fixture's blades have a fall rate of 0 to fly level; the shipped ones must drop.
    EXPECT_GT(pBlade->m_fSpeedY, 0.0f);
    EXPECT_NE(pBlade->m_pTrailRenderer.Get(), nullptr);
    EXPECT_EQ(pBlade->m_pAnimatorOverrideController, pThrow);
  }
  UnitPool<Item> grenades("Item/Grenade");
  const auto* pGrenade = dynamic_cast<Grenade*>(grenades.Take(1.0f));
  ASSERT_NE(pGrenade, nullptr);
  EXPECT_FLOAT_EQ(pGrenade->m_fExplosionRadius, 5.0f);
  EXPECT_NE(pGrenade->m_pRigidbody.Get(), nullptr);
  EXPECT_EQ(pGrenade->m_pAnimatorOverrideController, pThrow);
  Resources::SetRoot(m_sDir.string());
}

// ---- Deployables ------------------------------------------------------------------------

TEST_F(ThrowTest, TheDeployablePreviewStandsOnTheSlopeAheadTiltedToIt) {
  GameObject* pSlope = Wall("Slope", StaticInfo::Ground, {0.0f, 0.0f, 2.0f}, {6.0f, 0.2f, 6.0f});
  // Turned about the x axis only, so the slope's normal has no sideways part and tilting the item
  // to it can't change its heading.
  pSlope->transform()->SetRotation(Quaternion::Euler({-20.0f, 0.0f, 0.0f}));
  m_pShooter->transform()->SetRotation(Quaternion::identity());
  Deployable* pItem = Hold<Deployable>(EItemType::M2Browning, 1);
  ASSERT_NE(pItem, nullptr);
  // The preview stands in the world and not in the hand, although the owner still holds the item.
  EXPECT_EQ(pItem->transform()->parent(), nullptr);
  Frames(1);
  const Transform* pTransform = pItem->transform();
  const Vector3 vNormal = pSlope->transform()->up();
  EXPECT_NEAR(pTransform->position().z, 2.0f, 0.05f);
  EXPECT_NEAR(Vector3::Angle(pTransform->up(), vNormal), 0.0f, 0.5f);
  // The heading stays the owner's, tilted: forward has no sideways part.
  EXPECT_NEAR(pTransform->forward().x, 0.0f, 1e-3f);

  // Nothing below: it floats where the owner would put it.
  DestroyImmediate(pSlope);
  // The place under the preview is looked up again in this frame. With no ground left it falls
  // back to 2 m ahead of the owner at the owner's own height.
  Frames(1);
  EXPECT_NEAR((pTransform->position() - Vector3{0.0f, 0.0f, 2.0f}).magnitude(), 0.0f, 1e-3f);
}

// Deploying happens at the charge start, without a damage moment. The stack pays for it in both
// cases, and the item doesn't join the match's items without an owner.
TEST_F(ThrowTest, DeployedByAVisibleOwnerItStandsAndByAnInvisibleOneItVanishes) {
  for (bool bVisible : {true, false}) {
    SCOPED_TRACE(bVisible);
    m_pShooter->m_bIsVisable = bVisible;
    Deployable* pItem = Hold<Deployable>(EItemType::M2Browning, 1);
    // Gives the preview one frame to reach its place before vAt is read.
    Frames(1);
    const Vector3 vAt = pItem->transform()->position();
    pItem->OnChargeStart();
    // Says nothing about the invisible case: there the item is already gone and only its inactive
    // state is checked.
    EXPECT_TRUE(pItem->m_bIsDeployed || !bVisible);
    EXPECT_EQ(pItem->m_bActiveGo, bVisible);
    EXPECT_EQ(m_pShooter->m_pBackPackDataList[kSlot]->m_iCount, 0);
    EXPECT_FALSE(m_pMatch->m_pAllNoOwnerItemHashSet.Contains(pItem));
    if (!bVisible) continue;
    // It stays where it stood, whatever its old owner does.
    m_pShooter->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_NEAR((pItem->transform()->position() - vAt).magnitude(), 0.0f, 1e-4f);
    // The cached position has to stay put as well, not just the transform.
    EXPECT_NEAR((pItem->m_vLocalPosCache - vAt).magnitude(), 0.0f, 1e-4f);
    // A second charge start on an item that already stands must not take it away.
    pItem->OnChargeStart();
    EXPECT_TRUE(pItem->m_bActiveGo);
    pItem->Collect();
    // Collecting clears the mark, so the pooled item starts as a preview when it is next drawn.
    EXPECT_FALSE(pItem->m_bIsDeployed);
    // Back at the origin for the second pass, which uses the same owner.
    m_pShooter->transform()->SetPosition({0.0f, 0.0f, 0.0f});
  }
}

}  // namespace
}  // namespace torvane
