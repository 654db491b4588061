// The field skill units over a running match with real colliders: the ring,
// the guard, the mine, the flash-bang, the shell and the energy shield, each
// at the distances where it starts and stops acting, and the lists each one
// joins and leaves.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/SkillUnitFieldWorld.h"
#include "platform/Time.h"

namespace torvane {

// Runs the field units in a live match and steps it frame by frame to find where and when each
// starts and stops acting. A test takes a unit from the match's pool with a lifetime, casts it for
// a fighter, lets time pass, and then reads health, stun clocks and the lists the unit should have
// joined or left. Blasts are read from the static list of casts that the registered explosion type
// keeps. Tests that loop over cases share one match, so each pass must take its rival out again
// before the next.
const RegisterComponent<FieldTestMount, Character> FieldTestMount::s_Registration{{}};
const RegisterComponent<NotedBlast, Explosion> NotedBlast::s_Registration{{}};

namespace {

// The caster's front in these tests: the flash-bang starts 0.3 m and the shield stands 2 m along
// it from the hip.
constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};

class SkillUnitFieldTest : public test::SkillUnitFieldWorld {};

// ---- Shielding field --------------------------------------------------------------

TEST_F(SkillUnitFieldTest, TheRingStunsFromThreeAndAHalfMetresToBelowFourAndAHalfAgainAndAgain) {
  struct Case {
    float fDistance;
    bool bStunned;
  };
  // The two edges differ: 3.5 m is already stunned, while 4.5 m is not any more.
  const Case cases[] = {{3.4f, false}, {3.5f, true}, {4.0f, true}, {4.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fDistance));
    Role* pRival = Fighter(ETeam::TeamB, {c.fDistance, 0.0f, 0.0f}, StaticInfo::SpineTeamB);
    // Of these 5 s the first half second is the wait, which leaves 4.5 s in which the ring can
    // stun.
    ShieldingField* pField = m_pMatch->m_pShieldingFieldPool->Take(5.0f);
    pField->CastDamage(m_pShooter);
    EXPECT_EQ(pField->m_pBulletBlock->m_eTeam, ETeam::TeamA);
    RunFor(0.45f);
    EXPECT_FALSE(pRival->LoseControl()) << "the ring waits half a second";
    // Each stun starts when the last one has ended, for 0.25 s.
    int32_t iStuns = 0;
    float fLastEnd = pRival->m_pLoseControlClock.m_fEndTime;
    while (pField->m_bActiveGo) {
      Frames(1);
      const float fEnd = pRival->m_pLoseControlClock.m_fEndTime;
      // A running stun keeps its end time, so a changed end time means that a new stun began.
      // Stepping single frames catches it on the frame it starts, when the full 0.25 s is still
      // ahead.
      if (fEnd != fLastEnd) {
        ++iStuns;
        EXPECT_NEAR(fEnd - GameManager::m_fTime, 0.25f, 1e-4f);
        fLastEnd = fEnd;
      }
    }
    if (c.bStunned) {
      // 4.5 s of ring, one stun every 0.25 s plus a frame: a running stun is not renewed.
      EXPECT_GE(iStuns, 15);
      // 4.5 s divided by 0.25 s gives 18 stuns if no time is lost between them. The lower bound of
      // 15 allows 0.3 s for each, that is 0.05 s lost before the next one starts.
      EXPECT_LE(iStuns, 18);
    } else {
      EXPECT_EQ(iStuns, 0);
    }
    // Back in its pool the ring stuns nobody any more.
    RunFor(0.5f);
    // The half second is longer than one stun of 0.25 s, so the last one has run out and only a
    // fresh stun could show here.
    EXPECT_FALSE(pRival->LoseControl());
    // Without this the rival of this case would still stand in the team's list when the next ring
    // is cast.
    pRival->gameObject()->SetActive(false);
    m_pMatch->m_pAllCharacterDict[ETeam::TeamB].clear();
  }
}

TEST_F(SkillUnitFieldTest, TheRingStunsTheMountOfARiderAndLeavesDriversAndMatesAlone) {
  // Everybody here stands 4 m from the centre, in the middle of the stunning band, so distance
  // cannot be what spares the rider, the driver or the mate.
  Role* pRider = Fighter(ETeam::TeamB, {4.0f, 0.0f, 0.0f}, StaticInfo::SpineTeamB);
  FieldTestMount* pHorse = Mount({4.0f, 0.0f, 0.0f}, 300.0f);
  pRider->m_pDrivable = pHorse;
  Role* pDriver = Fighter(ETeam::TeamB, {0.0f, 0.0f, 4.0f}, StaticInfo::SpineTeamB);
  auto* pCart = GameObject::Create("Cart")->AddComponent<Vehicle>();
  pDriver->m_pDrivable = pCart;
  Role* pMate = Fighter(ETeam::TeamA, {-4.0f, 0.0f, 0.0f}, StaticInfo::SpineTeamA);
  ShieldingField* pField = m_pMatch->m_pShieldingFieldPool->Take(5.0f);
  pField->CastDamage(m_pShooter);
  // 0.6 s lies past the half second of waiting but inside the first stun, which lasts until about
  // 0.75 s.
  RunFor(0.6f);
  EXPECT_TRUE(pHorse->LoseControl());
  EXPECT_FALSE(pRider->LoseControl());
  EXPECT_FALSE(pDriver->LoseControl());
  EXPECT_FALSE(pMate->LoseControl());
}

TEST_F(SkillUnitFieldTest, TheRingWallStopsRivalShotsAndLetsItsTeamsPass) {
  ShieldingField* pField = m_pMatch->m_pShieldingFieldPool->Take(5.0f);
  pField->CastDamage(m_pShooter);
  Frames(1);
  // Beyond the wall's north side, 4 m from the centre.
  Role* pMate = Fighter(ETeam::TeamA, {0.0f, 1.0f, 6.0f}, StaticInfo::SpineTeamA);
  Role* pRival = Fighter(ETeam::TeamB, {0.0f, 1.0f, 6.0f}, StaticInfo::SpineTeamB);
  // Moving the mate to x = 1.5 gives the two shots separate lanes, so neither target stands in the
  // other's line. Both shots start at z = 1, inside the ring, and must cross the wall to reach z =
  // 6.
  pMate->transform()->SetPosition({1.5f, 1.0f, 6.0f});
  Role* pRivalShooter = Fighter(ETeam::TeamB, {-1.5f, 1.0f, 0.0f}, StaticInfo::SpineTeamB);
  // A rival's shot at a mate outside stops on the wall; the caster's passes.
  Shoot(pRivalShooter, {1.5f, 1.0f, 1.0f}, {1.5f, 1.0f, 6.0f});
  EXPECT_FLOAT_EQ(Health(pMate), 100.0f);
  Shoot(m_pShooter, {0.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 6.0f});
  EXPECT_LT(Health(pRival), 100.0f);
}

// ---- Electronic guard -------------------------------------------------------------

TEST_F(SkillUnitFieldTest, TheGuardBeamsAtTheNearestRivalWithinFiveMetresOnceASecond) {
  struct Case {
    const char* sName;
    float fDistance;
    bool bInvincible;
    bool bHidden;
    int32_t iHits;
  };
  const Case cases[] = {
      {"4.9 m", 4.9f, false, false, 3},
      {"5.0 m", 5.0f, false, false, 0},
      {"invincible", 3.0f, true, false, 0},
      {"unseen by the caster's team", 3.0f, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    // A caster of its own for each case: its death ends the case.
    Role* pCaster = Fighter(ETeam::TeamA, {0.0f, 0.0f, -20.0f}, StaticInfo::SpineTeamA);
    Magic* pSlot = Slot(EMagic::ElectronicGuard, pCaster);
    ASSERT_NE(pSlot, nullptr);
    // The guard is put at z = 10, about 30 m from its caster, and the rival's distance is counted
    // from the guard. A range measured from the caster would give no hits at all.
    Role* pRival = Fighter(ETeam::TeamB, {c.fDistance, 0.0f, 10.0f}, StaticInfo::SpineTeamB);
    if (c.bInvincible) pRival->m_pInvincibleClock.Begin(100.0f);
    // The list is filed under the team that cannot see the character, here the caster's.
    if (c.bHidden) m_pMatch->m_pInvisibleCharacterDict[ETeam::TeamA].Add(pRival);
    // 35 s is far longer than the case runs, so the return checked below comes from the caster's
    // death and not from the lifetime.
    ElectronicGuard* pGuard = m_pMatch->m_pElectronicGuardPool->Take(35.0f);
    pGuard->CastDamage(pCaster, pSlot, {0.0f, 0.0f, 10.0f});
    EXPECT_TRUE(Holds(pSlot, pGuard));
    EXPECT_TRUE(InMagicDict(ETeam::TeamA, EMagic::ElectronicGuard, pGuard));
    // Hits on 0 s, 1 s and 2 s of 2.9 s.
    RunFor(2.9f);
    // 2.9 s ends just before a fourth hit would fall due at 3 s, so the near rival loses exactly
    // three times the guard's attack.
    EXPECT_NEAR(Health(pRival), 100.0f - kGuardAttack * static_cast<float>(c.iHits), 1e-3f);
    EXPECT_EQ(pGuard->m_bLineEnabled, c.iHits > 0);
    EXPECT_EQ(pGuard->m_pLineRenderer->enabled(), c.iHits > 0);
    if (c.iHits > 0) {
      EXPECT_EQ(pGuard->m_pLineRenderer->GetPosition(1), pRival->OffsetHipPos());
    }
    // Its caster's death returns it, out of both lists.
    pCaster->m_pCurrentData->SetHealth(0.0f);
    Frames(1);
    EXPECT_FALSE(pGuard->m_bActiveGo);
    EXPECT_FALSE(Holds(pSlot, pGuard));
    EXPECT_FALSE(InMagicDict(ETeam::TeamA, EMagic::ElectronicGuard, pGuard));
    m_pMatch->m_pInvisibleCharacterDict[ETeam::TeamA].Clear();
    pRival->gameObject()->SetActive(false);
    m_pMatch->m_pAllCharacterDict[ETeam::TeamB].clear();
  }
}

TEST_F(SkillUnitFieldTest, TheGuardSwitchesItsLineOnlyOnAChangeAndGoesBackAfterItsLifetime) {
  Magic* pSlot = Slot(EMagic::ElectronicGuard);
  Role* pRival = Fighter(ETeam::TeamB, {2.0f, 0.0f, 0.0f}, StaticInfo::SpineTeamB);
  ElectronicGuard* pGuard = m_pMatch->m_pElectronicGuardPool->Take(3.0f);
  pGuard->CastDamage(m_pShooter, pSlot, Vector3::zero());
  Frames(1);
  ASSERT_TRUE(pGuard->m_pLineRenderer->enabled());
  // The switch remembers its value: a renderer changed behind its back stays as it is.
  pGuard->m_pLineRenderer->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(pGuard->m_pLineRenderer->enabled());
  // The guard still remembers the line as on, so asking for on alone would change nothing. Going
  // through off first makes the second call a real change that reaches the renderer.
  pGuard->EnabledLineRenderer(false);
  pGuard->EnabledLineRenderer(true);
  EXPECT_TRUE(pGuard->m_pLineRenderer->enabled());
  // The rival walks off; after the 0.75 s cache the line goes off.
  pRival->transform()->SetPosition({20.0f, 0.0f, 0.0f});
  RunFor(0.8f);
  EXPECT_FALSE(pGuard->m_pLineRenderer->enabled());
  // Together with the 0.8 s before it this passes 3.3 s, beyond the 3 s given to Take.
  RunFor(2.5f);
  EXPECT_FALSE(pGuard->m_bActiveGo);
  EXPECT_FALSE(Holds(pSlot, pGuard));
  EXPECT_FALSE(InMagicDict(ETeam::TeamA, EMagic::ElectronicGuard, pGuard));
}

// ---- Landmine ---------------------------------------------------------------------

TEST_F(SkillUnitFieldTest, AMineGoesOffOnASixthFrameOnceTheNearestRivalIsBelowSquaredTwo) {
  Magic* pSlot = Slot(EMagic::SkillLandmine);
  Role* pRival = Fighter(ETeam::TeamB, {1.415f, 0.0f, 0.0f}, StaticInfo::SpineTeamB);
  // A lifetime of zero sets no time limit: a mine taken this way still lies there after 30 s in
  // the caster's death test below.
  SkillLandmine* pMine = m_pMatch->m_pSkillLandminePool->Take(0.0f);
  pMine->CastDamage(m_pShooter, pSlot, Vector3::zero(), {0.0f, 0.0f, -1.0f});
  EXPECT_TRUE(Holds(pSlot, pMine));
  // The last argument of the cast becomes the mine's up axis, so a mine can sit on a wall as well
  // as on the ground.
  EXPECT_NEAR(Vector3::Distance(pMine->transform()->up(), {0.0f, 0.0f, -1.0f}), 0.0f, 1e-4f);
  // Just outside: squared distance 2.002.
  RunFor(1.0f);
  EXPECT_TRUE(pMine->m_bActiveGo);
  // 1.41 squared is 1.988, just below the limit of 2.
  pRival->transform()->SetPosition({1.41f, 0.0f, 0.0f});
  bool bSixth = false;
  for (int i = 0; i < 30 && pMine->m_bActiveGo; ++i) {
    Frames(1);
    // Read after each frame, so when the loop ends it holds the flag of the very frame on which
    // the mine went off.
    bSixth = GameManager::m_bTimeframeCountRemainder6;
  }
  ASSERT_FALSE(pMine->m_bActiveGo);
  EXPECT_TRUE(bSixth) << "it searches on sixth frames only";
  EXPECT_FALSE(Holds(pSlot, pMine));
  ASSERT_EQ(NotedBlast::s_pCasts.size(), 1u);
  EXPECT_EQ(NotedBlast::s_pCasts[0].pOwner, m_pShooter);
  EXPECT_FLOAT_EQ(NotedBlast::s_pCasts[0].fDamage, kMineAttack);
  EXPECT_FLOAT_EQ(NotedBlast::s_pCasts[0].fRadius, 5.0f);
  EXPECT_EQ(NotedBlast::s_pCasts[0].vCenter, Vector3::zero());
}

TEST_F(SkillUnitFieldTest, AMineKeepsItsNearestRivalForHalfASecondAndIgnoresMates) {
  Magic* pSlot = Slot(EMagic::SkillLandmine);
  // At 6 m this rival is far outside the trigger distance but is still chosen as the target. The
  // mate at 0.5 m is well inside it and must neither be chosen nor set the mine off.
  Role* pFar = Fighter(ETeam::TeamB, {6.0f, 0.0f, 0.0f}, StaticInfo::SpineTeamB);
  Fighter(ETeam::TeamA, {0.5f, 0.0f, 0.0f}, StaticInfo::SpineTeamA);
  SkillLandmine* pMine = m_pMatch->m_pSkillLandminePool->Take(0.0f);
  pMine->CastDamage(m_pShooter, pSlot, Vector3::zero(), StaticInfo::m_vUp);
  // At least one frame must run, since the flag may still be set from a frame before the mine was
  // cast.
  do Frames(1);
  while (!GameManager::m_bTimeframeCountRemainder6);
  ASSERT_EQ(pMine->m_pTarget.Get(), pFar);
  const float fChosen = pMine->m_fTargetTime;
  // A second rival steps on it: the mine still watches the first until the cache runs out.
  Fighter(ETeam::TeamB, {0.5f, 0.0f, 0.5f}, StaticInfo::SpineTeamB);
  while (pMine->m_bActiveGo) Frames(1);
  EXPECT_GE(GameManager::m_fTime - fChosen, 0.5f);
  // The cache can run out just after a sixth frame, and the mine then waits up to six frames for
  // its next search.
  EXPECT_LE(GameManager::m_fTime - fChosen, 0.5f + 6.0f * engine().frameDelta() + 1e-4f);
  EXPECT_EQ(NotedBlast::s_pCasts.size(), 1u);
}

TEST_F(SkillUnitFieldTest, AMineLiesUntilItsCasterDiesAndThenGoesBackUnfired) {
  Magic* pSlot = Slot(EMagic::SkillLandmine);
  SkillLandmine* pMine = m_pMatch->m_pSkillLandminePool->Take(0.0f);
  pMine->CastDamage(m_pShooter, pSlot, Vector3::zero(), StaticInfo::m_vUp);
  RunFor(30.0f);
  EXPECT_TRUE(pMine->m_bActiveGo);
  // No frame runs between this call and the checks, so the mine has to go back within the call
  // itself.
  m_pShooter->InactiveImmediateThing();
  EXPECT_FALSE(pMine->m_bActiveGo);
  EXPECT_TRUE(NotedBlast::s_pCasts.empty());
}

// ---- Flash-bang -------------------------------------------------------------------

TEST_F(SkillUnitFieldTest, AFlashbangFlashesOneSecondAfterTheThrowWhereverItLies) {
  Magic* pSlot = Slot(EMagic::SkillFlashbang);
  // The look-at point is level with the hip and straight ahead, so the throw has no sideways part
  // and the x velocity below must stay near zero.
  m_pShooter->m_vLookAtPos = m_pShooter->OffsetHipPos() + Vector3{0.0f, 0.0f, 10.0f};
  Role* pRival = Fighter(ETeam::TeamB, {0.0f, 0.0f, 8.0f}, StaticInfo::SpineTeamB);
  pRival->m_vLookAtPos = m_pShooter->LocalPosCache();
  SkillFlashbang* pBang = m_pMatch->m_pSkillFlashbangPool->Take(0.0f);
  const float fThrow = GameManager::m_fTime;
  pBang->CastDamage(m_pShooter, pSlot);
  EXPECT_TRUE(Holds(pSlot, pBang));
  EXPECT_TRUE(IsDamageUnit(pBang));
  EXPECT_NEAR(Vector3::Distance(pBang->transform()->position(), m_pShooter->OffsetHipPos() + kForward * 0.3f), 0.0f,
              1e-4f);
  Frames(2);
  // Thrown toward the look-at point.
  const Vector3 vVelocity = pBang->m_pRigidbody->velocity();
  EXPECT_GT(vVelocity.z, 1.0f);
  EXPECT_NEAR(vVelocity.x, 0.0f, 1e-3f);
  while (pBang->m_bActiveGo) Frames(1);
  // The unit was taken with no lifetime, so this one second is the flash-bang's own delay. It may
  // end at most one frame late.
  EXPECT_GE(GameManager::m_fTime - fThrow, 1.0f);
  EXPECT_LE(GameManager::m_fTime - fThrow, 1.0f + engine().frameDelta() + 1e-4f);
  EXPECT_FALSE(Holds(pSlot, pBang));
  EXPECT_FALSE(IsDamageUnit(pBang));
  ASSERT_EQ(m_pMatch->m_pFlashExplosionPool->MadeCount(), 1u);
  EXPECT_TRUE(pRival->m_pPlayingBuffHashSet.contains(EBuffType::Blindness));
}

// ---- Mortar shell -----------------------------------------------------------------

TEST_F(SkillUnitFieldTest, AShellShotFortyFiveDegreesUpIsBackAtItsHeightAfterAboutFiveAndTwoThirdSeconds) {
  SkillMortar* pShell = m_pMatch->m_pSkillMortarPool->Take(15.0f);
  // Unlike the guard, the mine and the flash-bang, the shell is given no skill slot when it is
  // shot. It must already hold its skill when it leaves the pool.
  ASSERT_NE(pShell->m_pMagic, nullptr);
  const Vector3 vStart{0.0f, 50.0f, 0.0f};
  const Vector3 vDirection = Vector3{0.0f, 1.0f, 1.0f}.normalized();
  const float fShot = GameManager::m_fTime;
  pShell->Shot(m_pShooter, vStart, vDirection);
  EXPECT_FLOAT_EQ(pShell->m_fSpeed, 10.0f);
  EXPECT_TRUE(IsDamageUnit(pShell));
  float fBack = -1.0f;
  while (pShell->m_bActiveGo) {
    Frames(1);
    // The negative start value means not yet back, so only the first frame below the starting
    // height is kept.
    if (fBack < 0.0f && pShell->m_vPosition.y < vStart.y) fBack = GameManager::m_fTime - fShot;
  }
  // At speed 10 and 45 degrees the upward part is 7.07. Coming back to the same height after 5.66
  // s means a downward pull of 2.5, since 2 * 7.07 / 2.5 = 5.66.
  EXPECT_NEAR(fBack, 5.66f, 0.1f);
  // Nothing hit: back in its pool after its 15 s, with no blast.
  EXPECT_NEAR(GameManager::m_fTime - fShot, 15.0f, 2.0f * engine().frameDelta());
  EXPECT_FALSE(IsDamageUnit(pShell));
  EXPECT_TRUE(NotedBlast::s_pCasts.empty());
}

TEST_F(SkillUnitFieldTest, AShellBlastsWhereItHitsWithTheSkillsAttackOverTenMetres) {
  // The wall is 1 m thick and centred at y = -0.5, so its top lies at y = 0, where the blast is
  // expected.
  Wall("Ground", StaticInfo::Ground, {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f});
  SkillMortar* pShell = m_pMatch->m_pSkillMortarPool->Take(15.0f);
  pShell->Shot(m_pShooter, {0.0f, 1.0f, 0.0f}, Vector3{0.0f, 1.0f, 1.0f}.normalized());
  // From 1 m up the shell needs about 5.8 s to reach the ground, some 41 m ahead. That is within
  // the 6 s run and the ground's 50 m reach.
  RunFor(6.0f);
  EXPECT_FALSE(pShell->m_bActiveGo);
  ASSERT_EQ(NotedBlast::s_pCasts.size(), 1u);
  const auto& blast = NotedBlast::s_pCasts[0];
  EXPECT_FLOAT_EQ(blast.fDamage, kMortarAttack);
  EXPECT_FLOAT_EQ(blast.fRadius, 10.0f);
  EXPECT_NEAR(blast.vCenter.y, 0.0f, 1e-3f);
  EXPECT_GT(blast.vCenter.z, 30.0f);
  EXPECT_FALSE(IsDamageUnit(pShell));
}

// ---- Energy shield ----------------------------------------------------------------

TEST_F(SkillUnitFieldTest, AnEnergyShieldStandsTwoMetresAheadStopsRivalShotsAndHoldsItsCasterStill) {
  Part(m_pShooter, StaticInfo::SpineTeamA);
  EnergyShield* pShield = m_pMatch->m_pEnergyShieldPool->Take(6.0f);
  const float fCast = GameManager::m_fTime;
  pShield->CastDamage(m_pShooter);
  EXPECT_NEAR(Vector3::Distance(pShield->transform()->position(), m_pShooter->OffsetHipPos() + kForward * 2.0f), 0.0f,
              1e-4f);
  EXPECT_EQ(pShield->m_pBulletBlock->m_eTeam, ETeam::TeamA);
  EXPECT_FLOAT_EQ(m_pShooter->m_fTemporarySpeed, -1.0f);
  // The caster is slowed for as long as the shield was taken for, here 6 s from the cast.
  EXPECT_NEAR(m_pShooter->m_pTemporarySpeedClock.m_fEndTime, fCast + 6.0f, 1e-4f);
  // The temporary speed of -1 does not come through as a negative limit: the maximum speed is held
  // at 0.01, which is next to standing still.
  EXPECT_FLOAT_EQ(m_pShooter->MaxSpeed(), 0.01f);
  Frames(1);
  // Rivals beyond the shield and a rival shooting at the caster through it.
  const Vector3 vHip = m_pShooter->OffsetHipPos();
  Role* pRivalBehind = Fighter(ETeam::TeamB, vHip + kForward * 6.0f, StaticInfo::SpineTeamB);
  Shoot(pRivalBehind, vHip + kForward * 5.0f, vHip);
  EXPECT_FLOAT_EQ(Health(m_pShooter), 100.0f) << "stopped on the shield";
  // Both shots cross the shield's place 2 m ahead, one from each side. This one doing damage shows
  // that the shield tells the teams apart.
  Shoot(m_pShooter, vHip + kForward * 0.5f, vHip + kForward * 6.0f);
  EXPECT_LT(Health(pRivalBehind), 100.0f) << "the caster's own shot passes";
  // It faces the caster and follows its front.
  EXPECT_NEAR(Vector3::Distance(pShield->transform()->forward(), -kForward), 0.0f, 1e-4f);
  m_pShooter->transform()->SetPosition({3.0f, 0.0f, 0.0f});
  RunFor(2.0f);
  // The tolerance is wider than at the cast because the shield has had to follow a caster that
  // moved 3 m aside.
  EXPECT_NEAR(Vector3::Distance(pShield->transform()->position(), m_pShooter->OffsetHipPos() + kForward * 2.0f), 0.0f,
              1e-2f);
  // Only a little over 2 s of the 6 s have passed, so the return on the next frame is due to the
  // death.
  m_pShooter->m_pCurrentData->SetHealth(0.0f);
  Frames(1);
  EXPECT_FALSE(pShield->m_bActiveGo) << "back at its caster's death";
}

}  // namespace
}  // namespace torvane
