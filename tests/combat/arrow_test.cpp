// Arrows over real colliders: the fixed fall, the trail of the player's
// arrows only, and where an arrow ends after each kind of hit.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "combat/Arrow.h"
#include "combat/BulletBlock.h"
#include "combat/ProjectileTestWorld.h"
#include "combat/Shield.h"
#include "platform/Renderer.h"

namespace torvane {
namespace {

constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
// Level with the centres of the walls and targets, so a forward shot meets them squarely. At speed
// 30 and 30 frames a second an arrow covers one unit a frame and has dropped only about 0.03 after
// four.
constexpr Vector3 kMuzzle{0.0f, 1.0f, 0.0f};

// Arrows, shields and fighters all come from pools here, because the tests check what happens to a
// held arrow when its holder is collected.
class ArrowTest : public test::ProjectileTestWorld {
 protected:
  void SetUp() override {
    ProjectileTestWorld::SetUp();
    // A template fall that the arrow must ignore.
    Write("TestArrow", R"({ "name": "TestArrow",
      "components": [ { "type": "Arrow", "m_fSpeedY": 5.0,
                        "m_pTrailRenderer": { "ref": "Trail", "component": "TrailRenderer" } } ],
      "children": [ { "name": "Trail", "components": [ { "type": "TrailRenderer" } ] } ] })");
    // Built by hand and not through PoolOf, because this template has a child object for the trail
    // to refer to.
    m_pArrows = std::make_shared<UnitPool<Arrow>>("TestArrow");
    Write("TestShield", R"({ "name": "TestShield", "layer": "Item",
      "components": [ { "type": "Shield" }, { "type": "BoxCollider", "size": [2, 2, 0.2] } ] })");
    m_pShields = std::make_shared<UnitPool<Shield>>("TestShield");
    m_pFighters = std::make_shared<UnitPool<Role>>("Fighter");
  }

  // An arrow shot from vFrom along vDirection, flown while it flies (or
  // for the given frames).
  Arrow* Fire(Vector3 vFrom = kMuzzle, Vector3 vDirection = kForward, float fLifeTime = 10.0f, int iMostFrames = 40) {
    // The loop stops as soon as the arrow is returned or stuck, and otherwise at the frame limit.
    // A limit of 0 gives back an arrow that is shot but has not moved, for tests that step the
    // frames themselves. Tests read the pointer after the arrow has gone back, which works because
    // the pool keeps the object.
    Arrow* pArrow = m_pArrows->Take(fLifeTime);
    pArrow->Shot(m_pShooter, vFrom, vDirection);
    for (int i = 0; i < iMostFrames && pArrow->m_bActiveGo && !pArrow->m_bStuck; ++i) Frames(1);
    return pArrow;
  }

  // A pooled fighter at vAt, with a body part on the layer.
  Role* PooledTarget(ETeam eTeam, int32_t iId, Vector3 vAt, std::string_view sLayer) {
    // The long lifetime keeps the pool from taking the fighter back while a test runs several
    // hundred frames.
    Role* pRole = m_pFighters->Take(1000.0f);
    pRole->m_iId = iId;
    pRole->m_eTeam = eTeam;
    pRole->m_bIsVisable = true;
    pRole->m_pCurrentData->SetHealth(100.0f);
    pRole->transform()->SetPosition(vAt);
    // A new part is added on each call. A fighter that is collected and taken again would carry
    // the old one too, unless the test destroys it first.
    Part(pRole, sLayer);
    return pRole;
  }

  // Relies on the part being the first child of the role.
  static Transform* PartOf(Role* pRole) { return pRole->transform()->GetChild(0); }

  std::shared_ptr<UnitPool<Arrow>> m_pArrows;
  std::shared_ptr<UnitPool<Shield>> m_pShields;
  std::shared_ptr<UnitPool<Role>> m_pFighters;
};

TEST_F(ArrowTest, FliesOnTheFixedFallWhateverTheTemplatesFall) {
  Arrow* pArrow = Fire(kMuzzle, kForward, 10.0f, 0);
  const float fDelta = engine().frameDelta();
  const float fSpeed = m_pWeapon->m_pCurrentData.m_fBoltFlySpeed;
  Vector3 vExpected = kMuzzle;
  Vector3 vDirection = kForward;
  for (int i = 1; i <= 20; ++i) {
    Frames(1);
    // The move comes before the fall, so the first frame is flown level. With a frame of 1/30 s
    // and speed 30 each step is one unit, and after 20 frames the drop is 0.13 / 30 * 190, about
    // 0.82, which leaves the arrow near y = 0.18.
    vExpected += vDirection * (fDelta * fSpeed);
    // Only y changes and the vector is not normalised again, so z stays 1 and the forward speed
    // stays constant while the arrow falls.
    vDirection.y -= 0.13f * fDelta;
    SCOPED_TRACE(i);
    EXPECT_NEAR(pArrow->m_vPosition.y, vExpected.y, 1e-4f);
    EXPECT_NEAR(pArrow->m_vPosition.z, vExpected.z, 1e-3f);
    EXPECT_NEAR(pArrow->m_vDirection.y, vDirection.y, 1e-5f);
    // The transform follows and points along the flight.
    EXPECT_NEAR(pArrow->transform()->position().y, vExpected.y, 1e-4f);
    // The flight direction grows slightly longer than 1 as it falls, so it is normalised before
    // being compared with the transform's unit forward.
    EXPECT_NEAR(Vector3::Dot(pArrow->transform()->forward(), vDirection.normalized()), 1.0f, 1e-5f);
  }
  EXPECT_TRUE(pArrow->m_bActiveGo);
}

TEST_F(ArrowTest, OnlyThePlayersArrowTrailsAndIsPlacedAtOnce) {
  // Far from the muzzle, so that it shows whether Shot itself moved the transform.
  const Vector3 vFar{50.0f, 5.0f, 50.0f};
  // The player goes first: if the pool hands the same arrow out again, the second pass also shows
  // that the trail is not carried over to another shooter.
  for (const bool bPlayer : {true, false}) {
    SCOPED_TRACE(bPlayer ? "player" : "AI");
    // Whether an arrow is the player's is decided by comparing ids, so moving PlayerId away from
    // the shooter's id is enough to turn the same role into an AI.
    StaticInfo::PlayerId = bPlayer ? m_pShooter->m_iId : m_pShooter->m_iId + 100;
    Arrow* pArrow = m_pArrows->Take(10.0f);
    TrailRenderer* pTrail = pArrow->m_pTrailRenderer.Get();
    ASSERT_NE(pTrail, nullptr);
    EXPECT_FALSE(pTrail->enabled()) << "an arrow that has not flown draws no trail";
    pArrow->transform()->SetPosition(vFar);
    pArrow->Shot(m_pShooter, kMuzzle, kForward);
    EXPECT_EQ(pTrail->enabled(), bPlayer);
    // An AI's arrow is still where it was before the shot; its transform is not placed by Shot.
    EXPECT_NEAR(Vector3::Distance(pArrow->transform()->position(), bPlayer ? kMuzzle : vFar), 0.0f, 1e-4f);
    Frames(1);
    EXPECT_EQ(pTrail->enabled(), bPlayer);
    pArrow->Collect();
    EXPECT_FALSE(pTrail->enabled()) << "back in the pool the trail is off";
  }
}

// Rows of the hit table that need no holder to return the arrow. A prop
// stands behind each thing to show whether the arrow flew on.
TEST_F(ArrowTest, EachLayerHitEndsTheArrowWhereTheTableSays) {
  // Both serve only as owners of the shields and weapons below, and stand far under the line of
  // flight so that the arrow cannot hit them.
  Role* pMate = Target("Mate", ETeam::TeamA, 30, {0.0f, -50.0f, 0.0f}, StaticInfo::SpineTeamA);
  Role* pRival = Target("Rival", ETeam::TeamB, 31, {0.0f, -50.0f, 0.0f}, StaticInfo::SpineTeamB);
  enum class End { Returned, FliesOn, Sunk };
  struct Case {
    const char* sName;
    // A function, not a finished object, so that each thing is created when its row runs and only
    // one stands in the way at a time.
    std::function<GameObject*()> fnPlace;
    End eEnd;
  };
  // Filled in by the rows that place a vehicle or a prop, so that the checks after the shot know
  // whose health to read.
  Vehicle* pVehicle = nullptr;
  Prop* pProp = nullptr;
  // The walls are 0.2 deep, so the face the arrow meets is at z = 3.9.
  const Vector3 vAt{0.0f, 1.0f, 4.0f};
  const Case cases[] = {
      {"unowned block", [&] { return Wall("Block", "BulletBlock", vAt); }, End::Returned},
      {"rival block",
       [&] {
         GameObject* p = Wall("Block", "BulletBlock", vAt);
         p->AddComponent<BulletBlock>()->m_eTeam = ETeam::TeamB;
         return p;
       },
       End::Returned},
      {"own team's block",
       [&] {
         GameObject* p = Wall("Block", "BulletBlock", vAt);
         p->AddComponent<BulletBlock>()->m_eTeam = ETeam::TeamA;
         return p;
       },
       End::FliesOn},
      {"ownerless item", [&] { return Wall("Item", StaticInfo::Item, vAt)->AddComponent<Item>()->gameObject(); },
       End::FliesOn},
      {"mate's shield",
       [&] {
         Shield* p = Wall("Shield", StaticInfo::Item, vAt)->AddComponent<Shield>();
         p->m_pOwner = pMate;
         return p->gameObject();
       },
       End::FliesOn},
      {"rival's weapon",
       [&] {
         Item* p = Wall("Weapon", StaticInfo::Item, vAt)->AddComponent<Item>();
         p->m_pOwner = pRival;
         return p->gameObject();
       },
       End::Sunk},
      {"ground", [&] { return Wall("Ground", StaticInfo::Ground, vAt); }, End::Sunk},
      {"obstacle", [&] { return Wall("Obstacle", StaticInfo::Obstacle, vAt); }, End::FliesOn},
      {"vehicle",
       [&] {
         pVehicle = Wall("Vehicle", StaticInfo::Vehicle, vAt)->AddComponent<Vehicle>();
         pVehicle->m_pCurrentData.SetHealth(100.0f);
         return pVehicle->gameObject();
       },
       End::Returned},
      {"prop",
       [&] {
         pProp = MakeProp(vAt);
         return pProp->gameObject();
       },
       End::Returned},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    // Cleared for each row, since the pointers would otherwise still name objects destroyed at the
    // end of an earlier one.
    pVehicle = nullptr;
    pProp = nullptr;
    GameObject* pThing = c.fnPlace();
    Prop* pBehind = MakeProp({0.0f, 1.0f, 8.0f});
    // Two seconds, about 60 frames, is long enough to reach the prop behind and short enough to
    // see a stuck arrow expire.
    Arrow* pArrow = Fire(kMuzzle, kForward, 2.0f);
    // A prop takes a fifth of the attack: 0.2 * 40 = 8, leaving 92. An untouched 100 means that
    // the arrow ended at the thing in front.
    EXPECT_FLOAT_EQ(pBehind->m_fHealth, c.eEnd == End::FliesOn ? 100.0f - 0.2f * kAttack : 100.0f);
    if (c.eEnd == End::FliesOn) {
      EXPECT_FALSE(pArrow->m_bActiveGo) << "the prop behind returned it";
    } else if (c.eEnd == End::Returned) {
      EXPECT_FALSE(pArrow->m_bActiveGo);
    } else {
      // Its point went in, up to half a metre, and it stays unparented
      // until its lifetime ends.
      EXPECT_TRUE(pArrow->m_bActiveGo);
      EXPECT_TRUE(pArrow->m_bStuck);
      EXPECT_EQ(pArrow->transform()->parent(), nullptr);
      EXPECT_TRUE(pArrow->enabled());
      const float fZ = pArrow->transform()->position().z;
      // The tip may sink up to half a unit past the face, which is why the range runs from 3.4 to
      // 3.9.
      EXPECT_GE(fZ, 3.9f - 0.5f - 1e-4f);
      EXPECT_LE(fZ, 3.9f + 1e-4f);
      Frames(20);
      EXPECT_TRUE(pArrow->m_bActiveGo);
      EXPECT_NEAR(pArrow->transform()->position().z, fZ, 1e-5f) << "a stuck arrow does not move";
      // Together with the flight and the 20 frames before, this makes roughly 69 frames, past the
      // 60 of the lifetime.
      Frames(45);
      EXPECT_FALSE(pArrow->m_bActiveGo) << "returned when its lifetime ended";
    }
    if (pVehicle) {
      EXPECT_FLOAT_EQ(pVehicle->m_pCurrentData.GetHealth(), 100.0f - 0.2f * kAttack);
    }
    if (pProp) {
      EXPECT_FLOAT_EQ(pProp->m_fHealth, 100.0f - 0.2f * kAttack);
    }
    // Destroyed at once, so that no collider of this row is left in the path of the next row's
    // arrow.
    DestroyImmediate(pThing);
    DestroyImmediate(pBehind->gameObject());
  }
}

TEST_F(ArrowTest, RivalsAndMatesTakeOneAndAHalfTimesTheAttackAndKeepTheArrowUntilTheyGoBack) {
  for (const ETeam eTeam : {ETeam::TeamB, ETeam::TeamA}) {
    SCOPED_TRACE(eTeam == ETeam::TeamB ? "rival" : "mate");
    Role* pTarget = PooledTarget(eTeam, eTeam == ETeam::TeamB ? 40 : 41, {0.0f, 1.0f, 4.0f},
                                 eTeam == ETeam::TeamB ? StaticInfo::SpineTeamB : StaticInfo::SpineTeamA);
    Arrow* pArrow = Fire();
    // 1.5 * 40 = 60, so the target is left with 40 and survives to carry the arrow. Mates are hurt
    // exactly as rivals are.
    EXPECT_FLOAT_EQ(Health(pTarget), 100.0f - 1.5f * kAttack);
    ASSERT_TRUE(pArrow->m_bActiveGo);
    EXPECT_EQ(pArrow->transform()->parent(), PartOf(pTarget)) << "it hangs in the part hit";
    // The component is switched off while the arrow hangs, and its parent alone moves it.
    EXPECT_FALSE(pArrow->enabled());
    ASSERT_EQ(pTarget->m_pArrowList.size(), 1u);
    EXPECT_EQ(pTarget->m_pArrowList.front().Get(), pArrow);
    // It moves with the body and outlives its own lifetime.
    pTarget->transform()->SetPosition({3.0f, 1.0f, 4.0f});
    // About 13 seconds, more than the ten-second lifetime given by Fire.
    Frames(400);
    EXPECT_TRUE(pArrow->m_bActiveGo);
    EXPECT_NEAR(pArrow->transform()->position().x, 3.0f, 1e-4f);
    // Read before the fighter goes back, so that the check below counts just the arrow it
    // releases.
    const size_t iIdle = m_pArrows->IdleCount();
    pTarget->Collect();
    EXPECT_FALSE(pArrow->m_bActiveGo);
    EXPECT_EQ(m_pArrows->IdleCount(), iIdle + 1);
    EXPECT_EQ(pArrow->transform()->parent(), nullptr);
    EXPECT_TRUE(pArrow->enabled()) << "ready for its next shot";
    EXPECT_TRUE(pTarget->m_pArrowList.empty());
    // The pool can hand the same fighter out in the next round, where a leftover part would be the
    // first child and PartOf would return the wrong one.
    DestroyImmediate(PartOf(pTarget)->gameObject());
  }
}

TEST_F(ArrowTest, TheShooterAndAnInvincibleCharacterLetTheArrowThrough) {
  // Gives the shooter a collider in the line of fire; without it the arrow would have nothing to
  // pass through.
  Part(m_pShooter, StaticInfo::SpineTeamA);
  m_pShooter->transform()->SetPosition({0.0f, 1.0f, 2.0f});
  Role* pInvincible = Target("Invincible", ETeam::TeamB, 50, {0.0f, 1.0f, 5.0f}, StaticInfo::SpineTeamB);
  // Ten seconds outlast the short flight, so the character is still invincible when the arrow
  // arrives.
  pInvincible->m_pInvincibleClock.Begin(10.0f);
  Role* pRival = PooledTarget(ETeam::TeamB, 51, {0.0f, 1.0f, 8.0f}, StaticInfo::SpineTeamB);
  // Starts at z = 0.5, in front of which stand the shooter at 2, the invincible rival at 5 and the
  // ordinary one at 8. The damage to the last proves that the arrow got through the first two.
  Arrow* pArrow = Fire({0.0f, 1.0f, 0.5f});
  EXPECT_FLOAT_EQ(Health(pInvincible), 100.0f);
  EXPECT_FLOAT_EQ(Health(pRival), 100.0f - 1.5f * kAttack);
  EXPECT_EQ(pArrow->transform()->parent(), PartOf(pRival));
}

TEST_F(ArrowTest, ARivalShieldTakesThreeTenthsAndKeepsTheArrowUntilItGoesBack) {
  // Owns the shield but stands out of the way, so that only the shield can be hit.
  Role* pRival = Target("Rival", ETeam::TeamB, 60, {0.0f, -50.0f, 0.0f}, StaticInfo::SpineTeamB);
  Prop* pBehind = MakeProp({0.0f, 1.0f, 8.0f});
  // The blow is 0.3 * 40 = 12: the first shield survives with 88, the second has only 5 and
  // breaks.
  for (const float fHealth : {100.0f, 5.0f}) {
    SCOPED_TRACE(fHealth);
    Shield* pShield = m_pShields->Take(1000.0f);
    pShield->transform()->SetPosition({0.0f, 1.0f, 4.0f});
    pShield->m_pOwner = pRival;
    pShield->m_pCurrentData.m_fHealth = fHealth;
    Arrow* pArrow = Fire();
    // Even a shield that breaks stops the arrow; nothing of the shot reaches the prop.
    EXPECT_FLOAT_EQ(pBehind->m_fHealth, 100.0f);
    if (fHealth > 0.3f * kAttack) {
      EXPECT_FLOAT_EQ(pShield->m_pCurrentData.m_fHealth, fHealth - 0.3f * kAttack);
      ASSERT_TRUE(pArrow->m_bActiveGo);
      EXPECT_EQ(pArrow->transform()->parent(), pShield->transform());
      EXPECT_FALSE(pArrow->enabled());
      EXPECT_FALSE(pArrow->m_pTrailRenderer->enabled());
      Frames(400);
      EXPECT_TRUE(pArrow->m_bActiveGo);
      // Brings the surviving shield to the same end as the broken one, so that the checks below
      // hold for both.
      pShield->Collect();
    }
    // A shield the blow breaks takes the arrow back with it at once.
    EXPECT_FALSE(pShield->m_bActiveGo);
    EXPECT_FALSE(pArrow->m_bActiveGo);
    EXPECT_EQ(m_pArrows->IdleCount(), m_pArrows->MadeCount()) << "every arrow is back in its pool";
    EXPECT_EQ(pArrow->transform()->parent(), nullptr);
  }
}

TEST_F(ArrowTest, AnArrowFallingBelowMinusOneHundredIsReturnedAtOnce) {
  // One frame straight down covers one unit, from -99.5 to -100.5, which crosses the limit while
  // most of the lifetime is left.
  Arrow* pArrow = Fire({0.0f, -99.5f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, 0);
  Frames(1);
  EXPECT_FALSE(pArrow->m_bActiveGo);
  // Above it flies on with nothing to hit.
  Arrow* pHigh = Fire({0.0f, -98.0f, 0.0f}, kForward, 10.0f, 0);
  // Five level frames lower it by only about 0.04, so it stays well above -100.
  Frames(5);
  EXPECT_TRUE(pHigh->m_bActiveGo);
}

}  // namespace
}  // namespace torvane
