// Rockets: a blast wherever the line cast meets something, own side and
// bullet blocks included, and their time in the match's damaging set.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "combat/BulletBlock.h"
#include "combat/Explosion.h"
#include "combat/ProjectileTestWorld.h"
#include "combat/Rocket.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"

namespace torvane {
namespace {

constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
constexpr Vector3 kMuzzle{0.0f, 1.0f, 0.0f};

class RocketTest : public test::ProjectileTestWorld {
 protected:
  // The template gives the rocket a fall speed, a blast radius of 3 and references to a mesh, a
  // trail and an exhaust on child objects. The exhaust does not play on awake, so finding it
  // playing later shows that the shot started it.
  void SetUp() override {
    ProjectileTestWorld::SetUp();
    Write("TestRocket", R"({ "name": "TestRocket",
      "components": [ { "type": "Rocket", "m_fSpeedY": 2.0, "m_fExplosionRadius": 3.0,
                        "m_pTrailRenderer": { "ref": "Trail", "component": "TrailRenderer" },
                        "m_pMeshRenderer": { "ref": "Model", "component": "MeshRenderer" },
                        "m_pParticleSystem": { "ref": "Exhaust", "component": "ParticleSystem" } } ],
      "children": [ { "name": "Model", "components": [ { "type": "MeshRenderer" } ] },
                    { "name": "Trail", "components": [ { "type": "TrailRenderer" } ] },
                    { "name": "Exhaust", "components": [ { "type": "ParticleSystem", "playOnAwake": false } ] } ] })");
    m_pRockets = std::make_shared<UnitPool<Rocket>>("TestRocket");
    m_pMatch->m_pExplosionPool = PoolOf<Explosion>("TestBlast", R"({ "type": "Explosion" })");
    // One blast made and given back, so the next rocket's is this one.
    m_pBlast = m_pMatch->m_pExplosionPool->Take(1.0f);
    ASSERT_NE(m_pBlast, nullptr);
    m_pBlast->Collect();
  }

  // Flies the rocket until it goes inactive or 40 frames have passed. The pointer stays readable
  // after a hit because the pool keeps the object, so callers check m_bActiveGo to tell a hit from
  // a flight that ran out of frames.
  Rocket* Fire(Vector3 vFrom = kMuzzle, Vector3 vDirection = kForward) {
    Rocket* pRocket = m_pRockets->Take(5.0f);
    pRocket->Shot(m_pShooter, vFrom, vDirection);
    for (int i = 0; i < 40 && pRocket->m_bActiveGo; ++i) Frames(1);
    return pRocket;
  }

  std::shared_ptr<UnitPool<Rocket>> m_pRockets;
  Explosion* m_pBlast = nullptr;
};

// Each case puts one thing at z 4 and a prop at z 12 in the line of fire, then expects the rocket
// to end at the first. The team's own block and a mate count as obstacles just like a wall or the
// ground.
TEST_F(RocketTest, ExplodesOnWhateverItMeetsItsOwnSideIncluded) {
  struct Case {
    const char* sName;
    std::function<GameObject*()> fnPlace;
  };
  const Vector3 vAt{0.0f, 1.0f, 4.0f};
  const Case cases[] = {
      {"own team's bullet block",
       [&] {
         GameObject* p = Wall("Block", "BulletBlock", vAt);
         p->AddComponent<BulletBlock>()->m_eTeam = ETeam::TeamA;
         return p;
       }},
      {"a mate", [&] { return Target("Mate", ETeam::TeamA, 20, vAt, StaticInfo::SpineTeamA)->gameObject(); }},
      {"an obstacle", [&] { return Wall("Obstacle", StaticInfo::Obstacle, vAt); }},
      {"the ground", [&] { return Wall("Ground", StaticInfo::Ground, vAt); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    GameObject* pThing = c.fnPlace();
    Prop* pBehind = MakeProp({0.0f, 1.0f, 12.0f});
    // Clearing the owner first means that finding the shooter there afterwards can only come from
    // this case's blast.
    m_pBlast->m_pOwner.Reset();
    const Rocket* pRocket = Fire();
    EXPECT_FALSE(pRocket->m_bActiveGo);
    // The pool's one blast was cast for the shooter where the rocket hit.
    EXPECT_EQ(m_pBlast->m_pOwner.Get(), m_pShooter);
    // The expected 3.85 is on the near side of the thing, whose centre is at z 4. The tolerance of
    // 0.1 ends at 3.95, so a blast placed at the centre would fail.
    EXPECT_NEAR(m_pBlast->m_vPosition.z, 3.85f, 0.1f) << "at the hit point";
    EXPECT_NEAR(m_pBlast->transform()->position().z, 3.85f, 0.1f);
    // With the template's radius of 3, a blast at about 3.85 reaches to about 6.85, well short of
    // z 12. Full health therefore shows that the rocket itself did not pass through.
    EXPECT_FLOAT_EQ(pBehind->m_fHealth, 100.0f) << "it went no further";
    // The blast has to go back before the next case, or the pool would hand out a different one
    // and m_pBlast would no longer be the one to watch.
    m_pBlast->Collect();
    // Both objects go at once, since the next case puts its own thing in the same place.
    DestroyImmediate(pThing);
    DestroyImmediate(pBehind->gameObject());
  }
}

TEST_F(RocketTest, IsADamagingObjectWithItsMeshShownFromTheShotToItsReturn) {
  Rocket* pRocket = m_pRockets->Take(5.0f);
  ASSERT_TRUE(pRocket->m_bHasMeshRenderer);
  ASSERT_TRUE(pRocket->m_bHasTrailRenderer);
  // Taking a rocket from the pool is not enough to enter the damaging set; the shot does that.
  EXPECT_FALSE(m_pMatch->m_pAllDamageUnitHashSet.Contains(pRocket));
  // Hidden by hand, so the check after the shot proves that Shot itself turns the mesh back on.
  pRocket->m_pMeshRenderer->SetEnabled(false);
  pRocket->Shot(m_pShooter, kMuzzle, kForward);
  EXPECT_TRUE(m_pMatch->m_pAllDamageUnitHashSet.Contains(pRocket));
  EXPECT_TRUE(pRocket->m_pMeshRenderer->enabled());
  EXPECT_TRUE(pRocket->m_pParticleSystem->isPlaying());
  Frames(3);
  // The base flight, with the template's fall.
  EXPECT_LT(pRocket->m_vDirection.y, 0.0f);
  // The trail must have points here, or the zero count after Collect would not show that it was
  // cleared.
  EXPECT_GT(pRocket->m_pTrailRenderer->positionCount(), 0);
  pRocket->Collect();
  EXPECT_FALSE(m_pMatch->m_pAllDamageUnitHashSet.Contains(pRocket));
  EXPECT_FALSE(pRocket->m_pMeshRenderer->enabled());
  EXPECT_EQ(pRocket->m_pTrailRenderer->positionCount(), 0);
  // Its lifetime ends the same way.
  m_pBlast->m_pOwner.Reset();
  pRocket = m_pRockets->Take(0.2f);
  // Shot straight up, where nothing stands, so only the 0.2 second lifetime can end the flight.
  pRocket->Shot(m_pShooter, kMuzzle, {0.0f, 1.0f, 0.0f});
  Frames(10);
  EXPECT_FALSE(pRocket->m_bActiveGo);
  EXPECT_FALSE(m_pMatch->m_pAllDamageUnitHashSet.Contains(pRocket));
  EXPECT_EQ(m_pBlast->m_pOwner.Get(), nullptr) << "no blast without a hit";
}

// The bare template references no renderers, so both flags must come out false and the shot and
// return must work without them. It also sets no radius, which leaves the default of 5 rather than
// the 3 of the other template.
TEST_F(RocketTest, ALauncherWithoutMeshOrTrailStillFliesAndExplodes) {
  auto pBare = PoolOf<Rocket>("BareRocket", R"({ "type": "Rocket" })");
  Rocket* pRocket = pBare->Take(5.0f);
  EXPECT_FALSE(pRocket->m_bHasMeshRenderer);
  EXPECT_FALSE(pRocket->m_bHasTrailRenderer);
  EXPECT_FLOAT_EQ(pRocket->m_fExplosionRadius, 5.0f);
  Wall("Ground", StaticInfo::Ground, {0.0f, 1.0f, 4.0f});
  m_pBlast->m_pOwner.Reset();
  pRocket->Shot(m_pShooter, kMuzzle, kForward);
  for (int i = 0; i < 40 && pRocket->m_bActiveGo; ++i) Frames(1);
  EXPECT_FALSE(pRocket->m_bActiveGo);
  EXPECT_EQ(m_pBlast->m_pOwner.Get(), m_pShooter);
}

}  // namespace
}  // namespace torvane
