// Skill bombs and balls over a running match with real colliders: what each
// hits, what it does, and what ends it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "combat/SkillBombs.h"
#include "combat/SkillTestWorld.h"
#include "platform/Time.h"

namespace torvane {
namespace {

constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};

// A time bomb that notes the game time of each shot.
class NotedTimeBomb : public TimeBomb {
  TORVANE_COMPONENT(NotedTimeBomb)

  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override {
    TimeBomb::Shot(pOwner, vPosition, vDirection);
    // Time, position and direction are copied at the shot, because the bombs fly on for up to two
    // seconds before the test reads the list.
    s_pShots.push_back({this, GameManager::m_fTime, vPosition, vDirection});
  }
  struct Noted {
    NotedTimeBomb* pBomb;
    float fTime;
    Vector3 vPosition;
    Vector3 vDirection;
  };
  // Static, so it outlasts each cast; the skill test clears it before every one.
  static inline std::vector<Noted> s_pShots;

 private:
  static const RegisterComponent<NotedTimeBomb, TimeBomb> s_Registration;
};
const RegisterComponent<NotedTimeBomb, TimeBomb> NotedTimeBomb::s_Registration{{}};

// Works like the bolt fixture, one pool of bare prefabs per skill. The time bomb pool holds plain
// bombs, and the test of the whole skill swaps in noted ones.
class SkillBombTest : public test::SkillTestWorld {
 protected:
  void SetUp() override {
    SkillTestWorld::SetUp();
    m_pMatch->m_pTimeBombPool = PoolOf<TimeBomb>("TestTimeBomb", R"({ "type": "TimeBomb" })");
    m_pMatch->m_pAbsorbBombPool = PoolOf<AbsorbBomb>("TestAbsorbBomb", R"({ "type": "AbsorbBomb" })");
    m_pMatch->m_pPushBombPool = PoolOf<PushBomb>("TestPushBomb", R"({ "type": "PushBomb" })");
    m_pMatch->m_pFireBallPool = PoolOf<FireBall>("TestFireBall", R"({ "type": "FireBall" })");
    m_pMatch->m_pTrackBallPool = PoolOf<TrackBall>("TestTrackBall", R"({ "type": "TrackBall" })");
    m_pMatch->m_pPinBallPool = PoolOf<PinBall>("TestPinBall", R"({ "type": "PinBall" })");
  }

  // The match's own list of live time bombs for the shooter's team. It is returned by reference,
  // so each call sees the list as it stands.
  std::vector<Unit*>& TimeBombs() { return m_pMatch->m_pAllMagicDict[ETeam::TeamA][EMagic::TimeBomb]; }
  // Exactly one entry is wanted, so a bomb that was listed twice fails as well as one that is
  // missing.
  bool Listed(Unit* pUnit) { return std::ranges::count(TimeBombs(), pUnit) == 1; }
};

// ---- Time bomb -------------------------------------------------------------------

TEST_F(SkillBombTest, ATimeBombLandsOnAnyoneAndBlastsThereOneAndAHalfSecondsLater) {
  struct Case {
    const char* sName;
    bool bOnOwner;
  };
  // The owner case comes last because Part leaves a collider on the shooter, which would still be
  // there in a later case.
  for (const Case& c : {Case{"on a mate", false}, Case{"on its owner", true}}) {
    SCOPED_TRACE(c.sName);
    Role* pStop = c.bOnOwner ? m_pShooter : Fighter(ETeam::TeamA, {0.0f, 1.0f, 6.0f}, StaticInfo::SpineTeamA);
    if (c.bOnOwner) {
      Part(m_pShooter, StaticInfo::SpineTeamA);
      // The same spot as the mate's in the first case, so one set of expected numbers serves both.
      m_pShooter->transform()->SetPosition({0.0f, 1.0f, 6.0f});
    }
    // Off the bomb's line, 2 m beside where it lands.
    Role* pRival = Fighter(ETeam::TeamB, {2.0f, 1.0f, 5.8f}, StaticInfo::WholeBody);
    TimeBomb* pBomb = m_pMatch->m_pTimeBombPool->Take(5.0f);
    ASSERT_NE(pBomb->m_pMagic, nullptr) << "looked up when the pool made it";
    pBomb->Shot(m_pShooter, {0.0f, 1.0f, 0.0f}, kForward);
    EXPECT_FLOAT_EQ(pBomb->m_fSpeed, 30.0f);
    EXPECT_TRUE(Listed(pBomb));
    // Stepping one frame at a time ends the loop on the landing frame, so the fuse below is timed
    // from the landing and not from the shot.
    for (int i = 0; i < 60 && !pBomb->Landed(); ++i) Frames(1);
    ASSERT_TRUE(pBomb->Landed());
    // The bomb rests where it hit, on the near side of the body at z = 6, which puts the rival
    // exactly 2 away.
    EXPECT_NEAR(Vector3::Distance(pBomb->m_vBombPosition, {0.0f, 1.0f, 5.8f}), 0.0f, 1e-3f);
    const Vector3 vStayed = pBomb->m_vPosition;
    // Just short of the 1.5-second fuse; the further 0.2 s goes past it. The blast is so pinned
    // between 1.4 and 1.6 s after the landing, well within the bomb's lifetime of 5.
    RunFor(1.4f);
    EXPECT_TRUE(pBomb->m_bActiveGo);
    EXPECT_TRUE(Listed(pBomb));
    EXPECT_EQ(pBomb->m_vPosition, vStayed) << "a landed bomb does not move";
    EXPECT_FLOAT_EQ(Health(pRival), 100.0f);
    RunFor(0.2f);
    EXPECT_FALSE(pBomb->m_bActiveGo);
    EXPECT_FALSE(Listed(pBomb));
    // The skill's attack, falling off over the radius of 5.
    EXPECT_NEAR(Health(pRival), 100.0f - kSkillAttack * (1.0f - 2.0f / 5.0f), 1e-3f);
    // The count runs on through both cases: one impact after the first blast, two after the
    // second.
    EXPECT_EQ(m_pMatch->m_pTimeBombImpactPool->MadeCount(), c.bOnOwner ? 2u : 1u);
    pRival->gameObject()->SetActive(false);
    // Clears the line for the next case, whose owner stands on this very spot. It is moved and not
    // switched off, since the stop may be the shooter itself.
    pStop->transform()->SetPosition({50.0f, 0.0f, 50.0f});
  }
}

TEST_F(SkillBombTest, ATimeBombThatNeverLandsGoesBackWithoutBlastingAndLeavesItsUnitList) {
  TimeBomb* pBomb = m_pMatch->m_pTimeBombPool->Take(1.0f);
  // Straight up from y = 50 there is nothing to hit, so only the one-second lifetime can end it.
  pBomb->Shot(m_pShooter, {0.0f, 50.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  ASSERT_TRUE(Listed(pBomb));
  RunFor(1.2f);
  EXPECT_FALSE(pBomb->m_bActiveGo);
  EXPECT_FALSE(pBomb->Landed());
  // Going back without a landing must take the bomb off the list too; otherwise the list would
  // keep a unit that is no longer in play.
  EXPECT_TRUE(TimeBombs().empty());
  EXPECT_EQ(m_pMatch->m_pTimeBombImpactPool->MadeCount(), 0u);
}

TEST_F(SkillBombTest, TheTimeBombSkillThrowsThreeBombsHalfASecondApartUnlessTheCasterDies) {
  // Replaces the plain pool from SetUp, and has to come before the cast, which takes its bombs
  // from here.
  m_pMatch->m_pTimeBombPool = PoolOf<TimeBomb>("TestNotedBomb", R"({ "type": "NotedTimeBomb" })");
  // The match ticks the role's clocks only while it runs.
  m_pMatch->m_eMatchState = EMatchState::Start;
  m_pShooter->m_bIsAi = true;
  m_pShooter->m_vAIFocusPos = {0.0f, 1.0f, 30.0f};
  m_pShooter->m_vLookAtPos = m_pShooter->m_vAIFocusPos;
  Magic skill{EMagic::TimeBomb, 0};
  m_pShooter->m_pCurrentMagic = &skill;
  for (const bool bDies : {false, true}) {
    SCOPED_TRACE(bDies ? "the caster dies after the first" : "alive");
    NotedTimeBomb::s_pShots.clear();
    const float fCast = GameManager::m_fTime;
    m_pShooter->ReceiverAnimEvent(StaticInfo::MagicStartEvent);
    EXPECT_TRUE(NotedTimeBomb::s_pShots.empty()) << "the clock fires the first one";
    while (NotedTimeBomb::s_pShots.empty() && GameManager::m_fTime < fCast + 1.0f) Frames(1);
    // Death comes after the first throw. The repetition already under way still fires and the one
    // after it does not, hence two bombs in place of three.
    if (bDies) m_pShooter->m_pCurrentData->SetHealth(0.0f);
    // The last two bombs need about one second, and the rest of the time would show a fourth.
    RunFor(2.0f);
    ASSERT_EQ(NotedTimeBomb::s_pShots.size(), bDies ? 2u : 3u) << "a dead caster's repetition still fires";
    // Read after the throws, which works because the caster stands still throughout.
    const Vector3 vHip = m_pShooter->OffsetHipPos();
    for (size_t i = 0; i < NotedTimeBomb::s_pShots.size(); ++i) {
      const auto& shot = NotedTimeBomb::s_pShots[i];
      // Each repetition half a second after the last, to within a frame.
      const float fApart = shot.fTime - (i == 0 ? fCast : NotedTimeBomb::s_pShots[i - 1].fTime);
      // The first gap is measured from the cast itself, so the first bomb is half a second late as
      // well. The clock is checked once a frame: it cannot fire early, but may fire up to one
      // frame late.
      EXPECT_GE(fApart, 0.5f - 1e-4f) << i;
      EXPECT_LE(fApart, 0.5f + engine().frameDelta() + 1e-4f) << i;
      EXPECT_NEAR(Vector3::Distance(shot.vPosition, vHip + m_pShooter->ForwardCache()), 0.0f, 1e-4f);
      // The bomb starts one forward step ahead of the hip, yet its direction is taken from the hip
      // itself to the aim point.
      EXPECT_NEAR(Vector3::Distance(shot.vDirection, (m_pShooter->m_vLookAtPos - vHip).normalized()), 0.0f, 1e-4f);
    }
    m_pShooter->m_pCurrentData->SetHealth(100.0f);
  }
}

// ---- Absorb bomb -----------------------------------------------------------------

TEST_F(SkillBombTest, AnAbsorbBombTurnsBackAtHalfItsLifetimeAndHitsNothing) {
  // At speed 5 the bomb covers 5 units before it turns, so it flies right through this rival at z
  // = 3.
  Role* pRival = Fighter(ETeam::TeamB, {0.0f, 1.0f, 3.0f}, StaticInfo::SpineTeamB);
  Wall("Ground", StaticInfo::Ground, {0.0f, 1.0f, 6.0f});
  const float fShot = GameManager::m_fTime;
  AbsorbBomb* pBomb = m_pMatch->m_pAbsorbBombPool->Take(2.0f);
  pBomb->Shot(m_pShooter, {0.0f, 1.0f, 0.0f}, kForward);
  EXPECT_FLOAT_EQ(pBomb->m_fSpeed, 5.0f);
  // Half of the lifetime of 2 given to Take, as an absolute game time, so it can be set only once
  // the shot's time is known.
  EXPECT_FLOAT_EQ(pBomb->m_fReturnTime, fShot + 1.0f);
  // Below zero means not turned yet, so that the loop notes just the first frame with the flag
  // set.
  float fTurned = -1.0f;
  while (pBomb->m_bActiveGo && GameManager::m_fTime < fShot + 3.0f) {
    Frames(1);
    if (fTurned < 0.0f && pBomb->m_bReturned) fTurned = GameManager::m_fTime;
  }
  EXPECT_NEAR(fTurned - fShot, 1.0f, engine().frameDelta() + 1e-4f);
  EXPECT_FALSE(pBomb->m_bActiveGo);
  EXPECT_GE(GameManager::m_fTime - fShot, 2.0f) << "only its lifetime ends it";
  EXPECT_FLOAT_EQ(Health(pRival), 100.0f);
}

TEST_F(SkillBombTest, AnAbsorbBombPullsRivalsWithinFourTowardsItself) {
  CharacterInitial heavy;
  // Sizes the pull only. The rigid bodies made below have a mass of their own.
  heavy.m_fMass = 65.0f;
  struct Case {
    const char* sName;
    ETeam eTeam;
    Vector3 vAt;
    bool bLosesControl;
    float fPullX;  // force along x, towards the bomb
  };
  // Definition mass 65: 0.3 x 65 x 76.923 = 1500.
  const Case cases[] = {
      {"rival of mass 65 at 3", ETeam::TeamB, {3.0f, 0.0f, 0.0f}, true, -1500.0f},
      {"rival at the centre", ETeam::TeamB, {0.0f, 2.0f, 0.0f}, true, 0.0f},
      {"rival at 5", ETeam::TeamB, {5.0f, 0.0f, 0.0f}, false, 0.0f},
      {"mate at 3", ETeam::TeamA, {-3.0f, 0.0f, 0.0f}, false, 0.0f},
  };
  // Both lists run in step with the cases, so one index picks a row, its role and its body.
  std::vector<Rigidbody*> pBodies;
  std::vector<Role*> pRoles;
  for (const Case& c : cases) {
    Role* pRole = Fighter(c.eTeam, c.vAt, StaticInfo::Obstacle);
    pRole->m_pInitialData = &heavy;
    // With a body mass of 1, the speed gained equals force x time step, so the check can read the
    // force straight from the velocity.
    pBodies.push_back(Controller(pRole, 1.0f));
    pRoles.push_back(pRole);
  }
  // Moves the owner 40 below the bomb, out of the way of the roles being measured.
  m_pShooter->transform()->SetPosition({0.0f, -40.0f, 0.0f});
  AbsorbBomb* pBomb = m_pMatch->m_pAbsorbBombPool->Take(2.0f);
  // Held still, so the offsets stay as set.
  pBomb->Shot(m_pShooter, {0.0f, 0.0f, 0.0f}, Vector3::zero());
  Frames(1);
  // Collected after one frame, so the force is applied once. The three frames that follow give the
  // physics a fixed step in which to turn it into speed.
  pBomb->Collect();
  Frames(3);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].sName);
    EXPECT_EQ(pRoles[i]->LoseControl(), cases[i].bLosesControl);
    // One frame of force, felt over one fixed step.
    const Vector3 vVelocity = pBodies[i]->velocity();
    EXPECT_NEAR(vVelocity.x, cases[i].fPullX * Time::fixedDeltaTime(), 1e-2f);
    // The rival at the centre stands 2 above the bomb and still gains no vertical speed: the pull
    // ignores height, though control is lost all the same.
    EXPECT_NEAR(vVelocity.y, 0.0f, 1e-4f);
  }
}

// ---- Push bomb, fire ball --------------------------------------------------------

TEST_F(SkillBombTest, APushBombBurstsIntoAPushingBlastOfOneHundredAndTwentyOnAnyHit) {
  // Stands on the line to end the flight: an ally sets the bomb off just as a rival would.
  Role* pMate = Fighter(ETeam::TeamA, {0.0f, 1.0f, 4.0f}, StaticInfo::SpineTeamA);
  // Level with the burst at z = 3.8 and 2.5 to the side, so its distance from the blast is exactly
  // 2.5.
  Role* pRival = Fighter(ETeam::TeamB, {2.5f, 1.0f, 3.8f}, StaticInfo::WholeBody);
  Controller(pRival, 70.0f);
  PushBomb* pBomb = m_pMatch->m_pPushBombPool->Take(4.0f);
  pBomb->Shot(m_pShooter, {0.0f, 1.0f, 0.0f}, kForward);
  EXPECT_FLOAT_EQ(pBomb->m_fSpeed, 15.0f);
  for (int i = 0; i < 60 && pBomb->m_bActiveGo; ++i) Frames(1);
  EXPECT_FALSE(pBomb->m_bActiveGo) << "stopped by the mate";
  // Half of 120 at 2.5 away fits a radius of 5 with the time bomb's falloff: 1 - 2.5 / 5 = 0.5,
  // which leaves 40 health.
  EXPECT_NEAR(Health(pRival), 100.0f - 120.0f * 0.5f, 1e-3f);
  EXPECT_TRUE(pRival->LoseControl()) << "thrown";
  EXPECT_GT(Health(pMate), 0.0f);
}

TEST_F(SkillBombTest, AFireBallIsPlacedAndTurnedAtTheShotAndHitsWithTheWeapon) {
  Role* pRival = Fighter(ETeam::TeamB, {4.0f, 1.0f, 0.0f}, StaticInfo::SpineTeamB);
  FireBall* pBall = m_pMatch->m_pFireBallPool->Take(3.0f);
  pBall->Shot(m_pShooter, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(pBall->m_fSpeed, 30.0f) << "the weapon's bolt speed";
  // Checked before any frame runs: the shot itself has to place and turn the ball, not its first
  // update.
  EXPECT_NEAR(Vector3::Distance(pBall->transform()->position(), {0.0f, 1.0f, 0.0f}), 0.0f, 1e-5f);
  EXPECT_NEAR(pBall->transform()->forward().x, 1.0f, 1e-5f);
  for (int i = 0; i < 30 && pBall->m_bActiveGo; ++i) Frames(1);
  EXPECT_FALSE(pBall->m_bActiveGo);
  EXPECT_FLOAT_EQ(Health(pRival), 100.0f - kAttack);
}

// ---- Track ball ------------------------------------------------------------------

TEST_F(SkillBombTest, ATrackBallHomesOnTheAimedRivalAtFourRadiansASecondEvenWhenItDied) {
  // The two rivals mirror each other at equal distance, so only the shooter's look-at point can
  // decide between them.
  Role* pAimed = Fighter(ETeam::TeamB, {6.0f, 0.0f, 6.0f}, StaticInfo::Obstacle);
  Fighter(ETeam::TeamB, {-6.0f, 0.0f, 6.0f}, StaticInfo::Obstacle);
  m_pShooter->m_vLookAtPos = {6.0f, 1.0f, 6.0f};
  TrackBall* pBall = m_pMatch->m_pTrackBallPool->Take(3.0f);
  pBall->Shot(m_pShooter, {0.0f, 1.0f, 0.0f}, kForward);
  EXPECT_FLOAT_EQ(pBall->m_fSpeed, 16.0f);
  ASSERT_EQ(pBall->m_pTarget.Get(), pAimed);
  // Killed after the lock, so the rest of the flight shows whether a dead target is still
  // followed.
  pAimed->m_pCurrentData->SetHealth(0.0f);
  ASSERT_TRUE(pAimed->IsDie());
  const float fDelta = engine().frameDelta();
  float fLeast = 1e9f;
  for (int i = 0; i < 60 && pBall->m_bActiveGo; ++i) {
    const Vector3 vBefore = pBall->m_vDirection;
    Frames(1);
    const Vector3 vAfter = pBall->m_vDirection;
    ASSERT_NEAR(vAfter.magnitude(), 1.0f, 1e-4f) << "its length is kept";
    // The turn per frame is capped at 4 radians x the frame time. The aimed rival lies 45 degrees
    // off the first direction, or 0.785 radians, so facing it takes about 0.2 s.
    ASSERT_LE(Vector3::Angle(vBefore, vAfter) * Mathf::Deg2Rad, fDelta * 4.0f + 1e-3f);
    EXPECT_EQ(pBall->m_pTarget.Get(), pAimed) << "never replaced";
    // The nearest approach is kept because the ball may fly past the hip and be further off again
    // when the loop ends.
    fLeast = std::min(fLeast, Vector3::Distance(pBall->m_vPosition, pAimed->OffsetHipPos()));
  }
  EXPECT_LT(fLeast, 1.0f) << "it reached the body's hip";
}

TEST_F(SkillBombTest, ATrackBallWithNoRivalInSightFliesStraight) {
  TrackBall* pBall = m_pMatch->m_pTrackBallPool->Take(1.0f);
  pBall->Shot(m_pShooter, {0.0f, 1.0f, 0.0f}, kForward);
  EXPECT_EQ(pBall->m_pTarget.Get(), nullptr);
  Frames(10);
  // Without a target the ball must keep its direction, and not steer towards some default point.
  EXPECT_NEAR(Vector3::Distance(pBall->m_vDirection, kForward), 0.0f, 1e-6f);
  EXPECT_NEAR(pBall->m_vPosition.x, 0.0f, 1e-5f);
}

// ---- Pin ball --------------------------------------------------------------------

TEST_F(SkillBombTest, APinBallHealsItsTeamAndHurtsRivalsAroundItEveryFifthOfASecond) {
  // The owner stands in reach; a healing ally, an invincible rival and a rival too.
  Role* pHealing = Fighter(ETeam::TeamA, {1.0f, 0.0f, 0.0f}, StaticInfo::Obstacle);
  pHealing->m_pPlayingBuffHashSet.insert(EBuffType::Heal);
  Role* pInvincible = Fighter(ETeam::TeamB, {0.0f, 0.0f, 1.0f}, StaticInfo::Obstacle);
  pInvincible->m_pInvincibleClock.Begin(100.0f);
  Role* pRival = Fighter(ETeam::TeamB, {-1.0f, 0.0f, 0.0f}, StaticInfo::Obstacle);
  // Enough health for all the hits, so that none of them goes uncounted because the rival died.
  pRival->m_pCurrentData->SetHealth(1000.0f);
  // Just out of reach at 3, while the others stand 1 away.
  Role* pFar = Fighter(ETeam::TeamB, {3.0f, 0.0f, 0.0f}, StaticInfo::Obstacle);
  PinBall* pBall = m_pMatch->m_pPinBallPool->Take(1.0f);
  ASSERT_NE(pBall->m_pMagic, nullptr);
  pBall->Shot(m_pShooter, {0.0f, 0.0f, 0.0f}, Vector3::zero());
  EXPECT_FLOAT_EQ(pBall->m_fSpeed, 10.0f);
  // The first tick comes with the first frame, not after a fifth of a second.
  Frames(1);
  EXPECT_TRUE(m_pShooter->m_pPlayingBuffHashSet.contains(EBuffType::Heal)) << "the owner too";
  // Ten ticks of kSkillHeal each. The next pulses find the owner already healing.
  EXPECT_EQ(m_pShooter->m_iHealOrInjuryCout, 10);
  EXPECT_FLOAT_EQ(m_pShooter->m_fHealOrInjury, kSkillHeal);
  EXPECT_EQ(pHealing->m_iHealOrInjuryCout, 0) << "already healing";
  EXPECT_FLOAT_EQ(Health(pRival), 1000.0f - kSkillAttack);
  EXPECT_FLOAT_EQ(Health(pInvincible), 100.0f);
  EXPECT_FLOAT_EQ(Health(pFar), 100.0f);
  // Ticks at 0.2 s, 0.4 s, ... while it lives.
  RunFor(0.95f);
  EXPECT_FALSE(pBall->m_bActiveGo);
  // Five hits: the one in the first frame and those at 0.2, 0.4, 0.6 and 0.8 s. The lifetime of
  // one second leaves no room for a sixth.
  EXPECT_FLOAT_EQ(Health(pRival), 1000.0f - 5.0f * kSkillAttack);
}

TEST_F(SkillBombTest, APinBallBouncesOffGroundAndBulletBlocksOnlyAndIsNeverStoppedByAHit) {
  struct Case {
    const char* sName;
    std::string_view sLayer;
    bool bBounces;
  };
  for (const Case& c : {Case{"ground", StaticInfo::Ground, true}, Case{"bullet block", "BulletBlock", true},
                        Case{"obstacle", StaticInfo::Obstacle, false}, Case{"prop", StaticInfo::Prop, false}}) {
    SCOPED_TRACE(c.sName);
    // The slab is 0.2 thick about y = -1, so its top is at -0.9 and its underside at -1.1, the two
    // heights tested below.
    GameObject* pFloor = Wall("Floor", c.sLayer, {0.0f, -1.0f, 0.0f}, {20.0f, 0.2f, 20.0f});
    PinBall* pBall = m_pMatch->m_pPinBallPool->Take(0.5f);
    const Vector3 vDown = Vector3{0.0f, -1.0f, 1.0f}.normalized();
    // Shot without an owner, which the ball has to accept. It falls at 10 x 0.707 = 7.07 a second,
    // so it covers the 1.4 down to the floor in about 0.2 s, inside the 0.3 s run.
    pBall->Shot(nullptr, {0.0f, 0.5f, 0.0f}, vDown);
    RunFor(0.3f);
    EXPECT_TRUE(pBall->m_bActiveGo);
    if (c.bBounces) {
      // A bounce flips the part of the direction that points into the floor and keeps the part
      // along it.
      EXPECT_NEAR(pBall->m_vDirection.y, -vDown.y, 1e-4f);
      EXPECT_NEAR(pBall->m_vDirection.z, vDown.z, 1e-4f);
      EXPECT_GT(pBall->m_vPosition.y, -0.9f);
    } else {
      EXPECT_EQ(pBall->m_vDirection, vDown);
      EXPECT_LT(pBall->m_vPosition.y, -1.1f);
    }
    pBall->Collect();
    // All cases share one spot, so a floor left in place would affect the next layer's ball.
    pFloor->SetActive(false);
  }
}

}  // namespace
}  // namespace torvane
