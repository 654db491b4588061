// Ladder ends and skill portals: who is carried to the other end, and when.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/IDrivable.h"
#include "combat/Magic.h"
#include "core/ObjectPool.h"
#include "match/DoorYardWorld.h"
#include "match/Portals.h"
#include "platform/Diagnostics.h"
#include "platform/Transform.h"

namespace torvane {

// A mount that only stands somewhere: carrying its rider moves it.
class LadderMount : public Unit, public IDrivable {
  // The driving calls are empty, so a change of this unit's position during a frame comes from the
  // ladder.
  TORVANE_COMPONENT(LadderMount)
  void Move(Vector3) override {}
  void StopMove() override {}
  void DriverEnter(Role*, bool) override {}
  void DriverExit(Role*) override {}
  void Acceleration() override {}
  void Deceleration() override {}
  bool IsUsable() override { return false; }
};

namespace {

// Adds to the yard the positions of the two ladder ends and a way to place characters near them.
// The world already supplies the ends, the match and the player.
class LadderTest : public test::DoorYardWorld {
 protected:
  void SetUp() override {
    DoorYardWorld::SetUp();
    m_vFoot = Named("Foot")->transform()->position();
    m_vTop = Named("Top")->transform()->position();
  }
  // A character of the team, placed at once.
  Character* Walker(ETeam eTeam, Vector3 vAt) {
    // Fields a single character under an id of its own, counting up from 500. The next line takes
    // the last of the team's list, so nothing may be added to that team in between.
    Field(eTeam, ECharacterType::Soldier, 1, 500 + m_iNext++, vAt);
    Character* pWalker = m_pMatch->m_pAllCharacterDict[eTeam].back();
    Place(pWalker, vAt);
    return pWalker;
  }
  Vector3 m_vFoot;
  Vector3 m_vTop;
  int m_iNext = 0;
};

struct LadderCase {
  const char* sName;
  ETeam eTeam;
  float fMetres;
  bool bCarried;
};

class LadderReachTest : public LadderTest, public testing::WithParamInterface<LadderCase> {};

TEST_P(LadderReachTest, OnlyACharacterWithinReachOfTheFootClimbsToTheTop) {
  const LadderCase& c = GetParam();
  Character* pWalker = Walker(c.eTeam, m_vFoot + Vector3(c.fMetres, 0.0f, 0.0f));
  // The ends act on every sixth frame only, so the result cannot be read any earlier.
  ToSixthFrame();
  // One comparison covers both outcomes: a case that expects no climb passes when the walker is
  // anywhere but at the top.
  EXPECT_EQ(pWalker->LocalPosCache() == m_vTop, c.bCarried);
}

// Squared 2.89 and 3.24 against 3; every team's characters climb.
INSTANTIATE_TEST_SUITE_P(Ladder, LadderReachTest,
                         testing::Values(LadderCase{"TeamAAtOnePointSeven", ETeam::TeamA, 1.7f, true},
                                         LadderCase{"TeamAAtOnePointEight", ETeam::TeamA, 1.8f, false},
                                         LadderCase{"TeamBAtOnePointSeven", ETeam::TeamB, 1.7f, true},
                                         LadderCase{"NeutralAtOnePointSeven", ETeam::None, 1.7f, true}),
                         [](const auto& info) { return std::string(info.param.sName); });

TEST_F(LadderTest, NobodyIsSentBackWhileTheExitClockRuns) {
  Character* pWalker = Walker(ETeam::TeamA, m_vFoot);
  ToSixthFrame();
  ASSERT_EQ(pWalker->LocalPosCache(), m_vTop);
  // Standing on the top end: not carried down again until the clock has run out.
  const float fCarried = GameManager::m_fTime;
  // Stops 0.1 s short of the clock's duration, so that the exact frame on which the clock expires
  // does not matter to the check inside.
  while (GameManager::m_fTime < fCarried + pWalker->m_pExitDrivableClock.m_fDuration - 0.1f) {
    Frames(1);
    ASSERT_EQ(pWalker->LocalPosCache(), m_vTop) << GameManager::m_fTime - fCarried;
  }
  // The return may wait for the next sixth frame. The limit of 30 frames keeps a walker that is
  // not carried from looping forever.
  for (int i = 0; i < 30 && pWalker->LocalPosCache() == m_vTop; ++i) Frames(1);
  EXPECT_EQ(pWalker->LocalPosCache(), m_vFoot);
}

TEST_F(LadderTest, TheNearestCharacterIsKeptForHalfASecond) {
  // At 1.8 m the first is the nearest but out of reach (3.24 against 3). The end therefore holds
  // on to somebody it cannot carry, which is what keeps the second waiting.
  Character* pFirst = Walker(ETeam::TeamA, m_vFoot + Vector3(1.8f, 0.0f, 0.0f));
  Character* pSecond = Walker(ETeam::TeamB, m_vFoot + Vector3(5.0f, 0.0f, 0.0f));
  ToSixthFrame();
  const float fFound = GameManager::m_fTime;
  // The second steps up nearer than the first, who is out of reach: the end
  // still holds the first until its half second is over.
  Place(pSecond, m_vFoot + Vector3(1.0f, 0.0f, 0.0f));
  ToSixthFrame();
  // At 1.0 m the second is well within reach, yet it has not moved, because the end has not looked
  // for a new nearest character.
  EXPECT_EQ(pSecond->LocalPosCache(), m_vFoot + Vector3(1.0f, 0.0f, 0.0f));
  while (pSecond->LocalPosCache() != m_vTop && GameManager::m_fTime < fFound + 1.0f) ToSixthFrame();
  EXPECT_EQ(pSecond->LocalPosCache(), m_vTop);
  // The wait is measured from the frame on which the first was found. The loop above gives up
  // after one second, twice the expected hold.
  EXPECT_GE(GameManager::m_fTime - fFound, 0.5f);
  EXPECT_NE(pFirst->LocalPosCache(), m_vTop);
}

TEST_F(LadderTest, ARiderIsCarriedWithItsMount) {
  Character* pRider = Walker(ETeam::TeamB, m_vFoot + Vector3(1.0f, 0.0f, 0.0f));
  LadderMount* pMount = GameObject::Create("Mount")->AddComponent<LadderMount>();
  pMount->transform()->SetLocalPosition(m_vFoot + Vector3(1.0f, 0.0f, 0.0f));
  // Linked by hand, without DriverEnter, which does nothing for this mount.
  pRider->m_pDrivable = pMount;
  ToSixthFrame();
  // The check is on the mount and not on the rider: the ladder has to move what the rider sits on.
  EXPECT_EQ(pMount->LocalPosCache(), m_vTop);
  // The link made by hand is undone by hand, before teardown destroys either object.
  pRider->m_pDrivable = nullptr;
}

TEST_F(LadderTest, AnEndLinkedToNothingSaysSoAndCarriesNobody) {
  DiagnosticCollector reports;
  // The empty setup function leaves the link to the other end unset.
  LadderPortal* pEnd = test::MakeAuthored<LadderPortal>("LoneEnd", [](LadderPortal&) {});
  // The walker stands exactly on the end, so distance cannot be the reason that it stays.
  Character* pWalker = Walker(ETeam::TeamA, pEnd->transform()->position());
  ToSixthFrame();
  EXPECT_TRUE(reports.Contains("\"LoneEnd\" is linked to no other end"));
  EXPECT_EQ(pWalker->LocalPosCache(), Vector3::zero());
}

// ---- Skill portals -------------------------------------------------------------

class PortalTest : public LadderTest {
 protected:
  void SetUp() override {
    LadderTest::SetUp();
    // The pool loads its units by path, so the template has to be written before a cast draws from
    // the pool.
    Write("Portal", R"({ "name": "Portal", "components": [ { "type": "Portal" } ] })");
    m_pMatch->m_pPortalPool = std::make_shared<UnitPool<Portal>>("Portal");
    // Points into the player's own array, so what a cast records in the skill can be read back
    // here.
    m_pSkill = &m_pPlayer->m_pMagicCacheArray[0];
    m_pSkill->m_eMagic = EMagic::Portal;
    m_pPlayer->m_pCurrentMagic = m_pSkill;
    Place(m_pPlayer, {0.0f, 0.0f, -30.0f});
    // Looks straight along +z at head height. The look stays level, and the far portal's place can
    // be worked out from the head alone.
    m_pPlayer->m_vLookAtPos = m_pPlayer->OffsetHeadPos() + Vector3(0.0f, 0.0f, 10.0f);
  }
  // Casts the pair (the skill animation's release) and takes the caster out of its portals' way.
  void Cast() {
    m_pPlayer->MagicRelease();
    // The caster is a mate of its own portals and would be carried if it stayed one metre from the
    // near one.
    Place(m_pPlayer, {-30.0f, 0.0f, -30.0f});
  }
  Portal* Near() const { return PortalAt(0); }
  Portal* Far() const { return PortalAt(1); }
  // Gives null for an index past the end of the list as well as for a unit that is not a Portal,
  // so a cast that opened nothing shows up as a failed assertion and not as a bad access.
  Portal* PortalAt(size_t i) const {
    return i < m_pSkill->m_pMagicUnitList.size() ? dynamic_cast<Portal*>(m_pSkill->m_pMagicUnitList[i].Get()) : nullptr;
  }
  std::vector<Unit*>& Registered() { return m_pMatch->m_pAllMagicDict[ETeam::TeamA][EMagic::Portal]; }

  torvane::Magic* m_pSkill = nullptr;
};

TEST_F(PortalTest, APairOpensAStepAheadAndWhereTheCasterLooks) {
  Cast();
  ASSERT_NE(Near(), nullptr);
  ASSERT_NE(Far(), nullptr);
  // One metre ahead of the caster at z = -30 gives -29.
  EXPECT_EQ(Near()->m_vLocalPosCache, Vector3(0.0f, 0.0f, -29.0f));
  // Nothing to hit within 100 m nor below: the far one stays in the air, 100 m along the look.
  const Vector3 vHead = Vector3(0.0f, 0.0f, -30.0f) + (m_pPlayer->OffsetHeadPos() - m_pPlayer->LocalPosCache());
  // The head position is rebuilt from the casting place, because Cast has since moved the player
  // away. A small tolerance allows for rounding over the 100 m.
  EXPECT_LT((Far()->m_vLocalPosCache - (vHead + Vector3(0.0f, 0.0f, 100.0f))).magnitude(), 1e-3f);
  EXPECT_EQ(Near()->m_pPartnerPortal.Get(), Far());
  EXPECT_EQ(Far()->m_pPartnerPortal.Get(), Near());
  EXPECT_EQ(Near()->m_eTeam, ETeam::TeamA);
  // Both ends are registered under the caster's team, the near one first.
  EXPECT_EQ(Registered(), (std::vector<Unit*>{Near(), Far()}));
  // They have no lifetime of their own.
  Frames(90);
  EXPECT_TRUE(Near()->m_bActiveGo);
  EXPECT_TRUE(Far()->m_bActiveGo);
}

struct PortalCase {
  const char* sName;
  ETeam eTeam;
  bool bCarried;
};

class PortalTeamTest : public PortalTest, public testing::WithParamInterface<PortalCase> {};

TEST_P(PortalTeamTest, OnlyTheCastersMatesGoThrough) {
  Cast();
  ASSERT_NE(Near(), nullptr);
  Character* pWalker = Walker(GetParam().eTeam, Near()->m_vLocalPosCache + Vector3(1.0f, 0.0f, 0.0f));
  ToSixthFrame();
  ToSixthFrame();
  // Two sixth frames have passed and a mate must still be at the far end, so the trip is not
  // undone by the next one.
  EXPECT_EQ(pWalker->LocalPosCache() == Far()->m_vLocalPosCache, GetParam().bCarried);
}

INSTANTIATE_TEST_SUITE_P(Portal, PortalTeamTest,
                         testing::Values(PortalCase{"AMate", ETeam::TeamA, true},
                                         PortalCase{"ARival", ETeam::TeamB, false},
                                         PortalCase{"ANeutral", ETeam::None, false}),
                         [](const auto& info) { return std::string(info.param.sName); });

TEST_F(PortalTest, ASecondCastTakesThePairBeforeOpeningANewOne) {
  Cast();
  ASSERT_NE(Far(), nullptr);
  const Vector3 vOldNear = Near()->m_vLocalPosCache;
  Place(m_pPlayer, {20.0f, 0.0f, -30.0f});
  Cast();
  // The pool hands the same two out again, now at the new places, and
  // nothing is left at the old ones.
  EXPECT_EQ(m_pMatch->m_pPortalPool->MadeCount(), 2u);
  // The old pair has left the skill's list, so index 0 and 1 mean the new near and far ends again.
  ASSERT_EQ(m_pSkill->m_pMagicUnitList.size(), 2u);
  EXPECT_EQ(Registered(), (std::vector<Unit*>{Near(), Far()}));
  EXPECT_EQ(Near()->m_vLocalPosCache, Vector3(20.0f, 0.0f, -29.0f));
  // A mate standing exactly where the old near end was must stay there, which shows that the end
  // moved and left nothing active behind.
  Character* pMate = Walker(ETeam::TeamA, vOldNear);
  ToSixthFrame();
  EXPECT_EQ(pMate->LocalPosCache(), vOldNear);
}

TEST_F(PortalTest, ADeadCastersPortalsGoBackAndCarryNobody) {
  Cast();
  // Kept as pointers because the skill's list is emptied when the caster dies, after which Near()
  // and Far() return null.
  Portal* pNear = Near();
  Portal* pFar = Far();
  ASSERT_NE(pFar, nullptr);
  Character* pMate = Walker(ETeam::TeamA, pNear->m_vLocalPosCache + Vector3(1.0f, 0.0f, 0.0f));
  const Vector3 vMate = pMate->LocalPosCache();
  // The caster falls just before a sixth frame, the one a portal would carry on.
  do Frames(1);
  while (GameManager::m_iTimeframeCount % 6 != 5);
  // The loop above stops on a count such as 11, so the single frame that follows is number 12, a
  // sixth one. The portals must notice the death before they carry the mate, who is within reach.
  m_pPlayer->m_pCurrentData->SetHealth(0.0f);
  Frames(1);
  EXPECT_EQ(pMate->LocalPosCache(), vMate);
  EXPECT_FALSE(pNear->m_bActiveGo);
  EXPECT_FALSE(pFar->m_bActiveGo);
  EXPECT_TRUE(m_pSkill->m_pMagicUnitList.empty());
  EXPECT_TRUE(Registered().empty());
}

// ---- Next-level marker ----------------------------------------------------------

TEST_F(LadderTest, AWayToAnotherSceneIsCountedWhileItIsThere) {
  EXPECT_EQ(NextLevelPortal::m_iNextLevelPortalCount, 1);
  EXPECT_EQ(Find<NextLevelPortal>("WayOut")->m_sSceneName, "Lobby");
  // The count is static and shared by every marker, so destroying this one has to bring it back to
  // 0.
  DestroyImmediate(Named("WayOut"));
  EXPECT_EQ(NextLevelPortal::m_iNextLevelPortalCount, 0);
}

}  // namespace
}  // namespace torvane
