// The casts of the field units from a role's skill, and the units that carry
// their caster: flight and propulsion, on foot, on a mount and in a vehicle.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/Vehicle.h"
#include "combat/SkillUnitFieldWorld.h"
#include "platform/EnumNames.h"

namespace torvane {
namespace {

// Checks when a skill takes its field unit out of the pool, where the unit is placed, and how
// flight and propulsion move a body. The cast tests put a slot in m_pCurrentMagic and then call
// MagicTrigger or MagicRelease; mines and guards are then found in that slot's unit list. The
// flight and propulsion tests take the unit from its pool themselves and call CastDamage. That
// call settles which body is moved, the caster's own or its mount's, and the unit keeps to it
// until it ends, so m_pDrivable has to be set before the cast.
constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};

class SkillUnitFieldCastTest : public test::SkillUnitFieldWorld {
 protected:
  // Units out of a pool now.
  template <class T>
  static size_t Live(const std::shared_ptr<UnitPool<T>>& pPool) {
    return pPool->MadeCount() - pPool->IdleCount();
  }
};

TEST_F(SkillUnitFieldCastTest, EachSkillTakesItsUnitForItsLifetimeAtItsMoment) {
  struct Case {
    EMagic eMagic;
    // True when the skill casts on MagicTrigger, false when it casts on MagicRelease.
    bool bTrigger;
    // Zero means that the return to the pool is not timed here.
    float fLifetime;
  };
  const Case cases[] = {
      {EMagic::Flight, true, 20.0f},           {EMagic::Propulsion, true, 4.0f},
      {EMagic::EnergyShield, false, 6.0f},     {EMagic::ShieldingField, false, 5.0f},
      {EMagic::SkillFlashbang, false, 0.0f},   {EMagic::SkillLandmine, false, 0.0f},
      {EMagic::ElectronicGuard, false, 35.0f}, {EMagic::SkillMortar, false, 15.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumToString(c.eMagic));
    // A caster of its own for each skill: a character holds four at most.
    Role* pCaster = Fighter(ETeam::TeamA, Vector3::zero(), StaticInfo::SpineTeamA);
    Controller(pCaster, 70.0f);
    pCaster->m_vLookAtPos = {0.0f, 1.0f, 20.0f};
    Magic* pSlot = Slot(c.eMagic, pCaster);
    ASSERT_NE(pSlot, nullptr);
    pCaster->m_pCurrentMagic = pSlot;
    // The other moment does nothing for the kind; the unit is out of its
    // pool for its lifetime (a unit of lifetime 0 returns by itself).
    const auto took = [&](auto& pPool) {
      const size_t iBefore = Live(pPool);
      if (c.bTrigger) {
        pCaster->MagicRelease();
        EXPECT_EQ(Live(pPool), iBefore);
        pCaster->MagicTrigger();
      } else {
        pCaster->MagicTrigger();
        EXPECT_EQ(Live(pPool), iBefore);
        pCaster->MagicRelease();
      }
      EXPECT_EQ(Live(pPool), iBefore + 1);
      if (c.fLifetime == 0.0f) return;
      // Looks 0.1 s before the end and 0.1 s after it: a flight of 20 s is still out at 19.9 and
      // back at 20.1.
      RunFor(c.fLifetime - 0.1f);
      EXPECT_EQ(Live(pPool), iBefore + 1);
      RunFor(0.2f);
      EXPECT_EQ(Live(pPool), iBefore);
    };
    switch (c.eMagic) {
      case EMagic::Flight: took(m_pMatch->m_pFlightPool); break;
      case EMagic::Propulsion: took(m_pMatch->m_pPropulsionPool); break;
      case EMagic::EnergyShield: took(m_pMatch->m_pEnergyShieldPool); break;
      case EMagic::ShieldingField: took(m_pMatch->m_pShieldingFieldPool); break;
      case EMagic::SkillFlashbang: took(m_pMatch->m_pSkillFlashbangPool); break;
      case EMagic::SkillLandmine: took(m_pMatch->m_pSkillLandminePool); break;
      case EMagic::ElectronicGuard: took(m_pMatch->m_pElectronicGuardPool); break;
      case EMagic::SkillMortar: took(m_pMatch->m_pSkillMortarPool); break;
      // A kind added to the cases without a pool here fails instead of passing unchecked.
      default: FAIL();
    }
  }
}

TEST_F(SkillUnitFieldCastTest, AMineIsLaidAMetreAheadTurnedToTheGroundUnderIt) {
  // A slope under the point ahead; the ray starts half a metre up.
  GameObject* pSlope = Wall("Slope", StaticInfo::Ground, {0.0f, -0.5f, 1.0f}, {4.0f, 1.0f, 4.0f});
  pSlope->transform()->SetRotation(Quaternion::Euler({-20.0f, 0.0f, 0.0f}));
  Magic* pSlot = Slot(EMagic::SkillLandmine);
  m_pShooter->m_pCurrentMagic = pSlot;
  m_pShooter->MagicRelease();
  ASSERT_EQ(pSlot->m_pMagicUnitList.size(), 1u);
  PoolUnitBase* pMine = pSlot->m_pMagicUnitList[0].Get();
  // The tilted top lies about 0.03 m above this point (0.5 / cos 20° - 0.5), yet the position
  // holds to 1e-4: the mine takes its turn from the ground, not its height.
  EXPECT_NEAR(Vector3::Distance(pMine->transform()->position(), kForward), 0.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(pMine->transform()->up(), pSlope->transform()->up()), 0.0f, 1e-3f);
  // Nothing below: the mine lies upright.
  pSlope->SetActive(false);
  m_pShooter->MagicRelease();
  // The second mine is added to the slot's list and the first one stays in it.
  ASSERT_EQ(pSlot->m_pMagicUnitList.size(), 2u);
  EXPECT_NEAR(Vector3::Distance(pSlot->m_pMagicUnitList[1]->transform()->up(), StaticInfo::m_vUp), 0.0f, 1e-4f);
}

TEST_F(SkillUnitFieldCastTest, AGuardStandsWhereTheLookMeetsTheGroundElseEightMetresAlongIt) {
  Magic* pSlot = Slot(EMagic::ElectronicGuard);
  m_pShooter->m_pCurrentMagic = pSlot;
  const Vector3 vHead = m_pShooter->OffsetHeadPos();
  // Centred at head height so that a level look meets it. It is on the Ground layer, so an upright
  // face counts as ground too.
  Wall("Ground", StaticInfo::Ground, {0.0f, vHead.y, 5.0f}, {4.0f, 4.0f, 0.2f});
  m_pShooter->m_vLookAtPos = vHead + kForward * 20.0f;
  m_pShooter->MagicRelease();
  ASSERT_EQ(pSlot->m_pMagicUnitList.size(), 1u);
  // The wall's face at 4.9 m, 0.1 m out toward the caster.
  EXPECT_NEAR(Vector3::Distance(pSlot->m_pMagicUnitList[0]->transform()->position(), vHead + kForward * 4.8f), 0.0f,
              1e-3f);
  // Looking the other way there is nothing to meet, and the guard stands 8 m along the look, not
  // at the point 20 m away that is looked at.
  m_pShooter->m_vLookAtPos = vHead - kForward * 20.0f;
  m_pShooter->MagicRelease();
  ASSERT_EQ(pSlot->m_pMagicUnitList.size(), 2u);
  EXPECT_NEAR(Vector3::Distance(pSlot->m_pMagicUnitList[1]->transform()->position(), vHead - kForward * 8.0f), 0.0f,
              1e-3f);
}

TEST_F(SkillUnitFieldCastTest, TheShellLeavesAMetreAheadOfTheHipFortyFiveDegreesUp) {
  // Facing +x.
  m_pShooter->transform()->SetRotation(Quaternion::Euler({0.0f, 90.0f, 0.0f}));
  // A frame runs between the turn and the cast, as the role's forward is also read through a
  // cache.
  Frames(1);
  Magic* pSlot = Slot(EMagic::SkillMortar);
  m_pShooter->m_pCurrentMagic = pSlot;
  m_pShooter->MagicRelease();
  SkillMortar* pShell = nullptr;
  // The shell is looked up among the match's damage units. Only one has been cast, so the one
  // found is the right one.
  for (Unit* pUnit : m_pMatch->m_pAllDamageUnitHashSet)
    if (auto* p = dynamic_cast<SkillMortar*>(pUnit)) pShell = p;
  ASSERT_NE(pShell, nullptr);
  EXPECT_NEAR(Vector3::Distance(pShell->m_vPosition, m_pShooter->OffsetHipPos() + Vector3{1.0f, 0.0f, 0.0f}), 0.0f,
              1e-4f);
  // Equal parts forward and up, about 0.71 each, make the 45 degrees.
  EXPECT_NEAR(Vector3::Distance(pShell->m_vDirection, Vector3{1.0f, 1.0f, 0.0f}.normalized()), 0.0f, 1e-4f);
  EXPECT_EQ(pShell->m_pOwner.Get(), m_pShooter);
}

// ---- Flight and propulsion --------------------------------------------------------

TEST_F(SkillUnitFieldCastTest, FlightLiftsTheCasterHoversItAfterHalfASecondAndGivesGravityBack) {
  Rigidbody* pBody = Controller(m_pShooter, 70.0f);
  // Switched on first, so that giving gravity back at the end can be told from never having taken
  // it.
  pBody->SetUseGravity(true);
  Flight* pFlight = m_pMatch->m_pFlightPool->Take(20.0f);
  pFlight->CastDamage(m_pShooter);
  EXPECT_FALSE(pBody->useGravity());
  EXPECT_TRUE(m_pShooter->m_pActiveCharacterControllerClock.IsRunning());
  Frames(2);
  EXPECT_GT(pBody->velocity().y, 0.0f);
  // Together with the two frames before, this passes the half second of climbing.
  RunFor(0.6f);
  EXPECT_NEAR(pBody->velocity().magnitude(), 0.0f, 1e-3f) << "it hovers";
  const float fHeight = m_pShooter->transform()->position().y;
  RunFor(1.0f);
  EXPECT_NEAR(m_pShooter->transform()->position().y, fHeight, 1e-3f);
  // Behind the hip, facing back.
  EXPECT_NEAR(Vector3::Distance(pFlight->transform()->forward(), -m_pShooter->ForwardCache()), 0.0f, 1e-4f);
  // Brings the total to more than 20.6 s, past the lifetime of 20.
  RunFor(19.0f);
  EXPECT_FALSE(pFlight->m_bActiveGo);
  EXPECT_TRUE(pBody->useGravity());
}

TEST_F(SkillUnitFieldCastTest, FlightOnAMountLiftsTheMountWhichGetsGravityBackAfterTheRiderLeaves) {
  Rigidbody* pOwn = Controller(m_pShooter, 70.0f);
  pOwn->SetUseGravity(true);
  FieldTestMount* pHorse = Mount(m_pShooter->LocalPosCache(), 400.0f);
  Rigidbody* pHorseBody = pHorse->m_pCharacterController.Get();
  pHorseBody->SetUseGravity(true);
  // Set before the cast, which therefore lifts the mount's body and leaves the rider's alone.
  m_pShooter->m_pDrivable = pHorse;
  Flight* pFlight = m_pMatch->m_pFlightPool->Take(20.0f);
  pFlight->CastDamage(m_pShooter);
  EXPECT_FALSE(pHorseBody->useGravity());
  EXPECT_TRUE(pOwn->useGravity()) << "the rider is not the body lifted";
  Frames(2);
  EXPECT_GT(pHorseBody->velocity().y, 0.0f);
  // The rider gets off mid-climb: the horse still stops rising at 0.5 s.
  m_pShooter->m_pDrivable.Reset();
  RunFor(0.6f);
  EXPECT_NEAR(pHorseBody->velocity().magnitude(), 0.0f, 1e-3f);
  EXPECT_TRUE(pOwn->useGravity());
  RunFor(20.0f);
  EXPECT_FALSE(pFlight->m_bActiveGo);
  // The gravity goes back to the horse although nobody rides it any more, because the unit
  // remembers the body it took it from.
  EXPECT_TRUE(pHorseBody->useGravity());
}

TEST_F(SkillUnitFieldCastTest, PropulsionPushesTheBodyChosenAtTheCastAlongTheCastersForward) {
  Rigidbody* pOwn = Controller(m_pShooter, 70.0f);
  FieldTestMount* pHorse = Mount(m_pShooter->LocalPosCache(), 400.0f);
  Rigidbody* pHorseBody = pHorse->m_pCharacterController.Get();
  m_pShooter->m_pDrivable = pHorse;
  Propulsion* pPush = m_pMatch->m_pPropulsionPool->Take(4.0f);
  pPush->CastDamage(m_pShooter);
  // The clock that starts is the mount's, as the mount's body is the one pushed.
  EXPECT_TRUE(pHorse->m_pActiveCharacterControllerClock.IsRunning());
  m_pShooter->m_pDrivable.Reset();
  RunFor(0.5f);
  // The push goes on after the rider has left, and still runs along the caster's forward, here +z.
  EXPECT_GT(pHorseBody->velocity().z, 0.5f);
  EXPECT_NEAR(pHorseBody->velocity().x, 0.0f, 1e-3f);
  EXPECT_NEAR(pOwn->velocity().magnitude(), 0.0f, 1e-3f) << "the rider who left is not pushed";
  // Behind the hip, pointing down.
  EXPECT_NEAR(Vector3::Distance(pPush->transform()->forward(), StaticInfo::m_vDown), 0.0f, 1e-4f);
  RunFor(4.0f);
  EXPECT_FALSE(pPush->m_bActiveGo);
}

TEST_F(SkillUnitFieldCastTest, FlightAndPropulsionDoNothingForADriverAndEndAtTheCastersDeath) {
  Rigidbody* pOwn = Controller(m_pShooter, 70.0f);
  pOwn->SetUseGravity(true);
  auto* pCar = GameObject::Create("Car")->AddComponent<Vehicle>();
  m_pShooter->m_pDrivable = pCar;
  Flight* pFlight = m_pMatch->m_pFlightPool->Take(20.0f);
  pFlight->CastDamage(m_pShooter);
  Propulsion* pPush = m_pMatch->m_pPropulsionPool->Take(4.0f);
  pPush->CastDamage(m_pShooter);
  // Both units are back before a single frame has run: with the caster in a vehicle, the cast
  // itself ends them.
  EXPECT_FALSE(pFlight->m_bActiveGo);
  EXPECT_FALSE(pPush->m_bActiveGo);
  EXPECT_TRUE(pOwn->useGravity());
  EXPECT_FALSE(m_pShooter->m_pActiveCharacterControllerClock.IsRunning());
  // On foot, the caster's death returns both.
  m_pShooter->m_pDrivable.Reset();
  // Taken anew, since the units of the first cast have already gone back to their pools.
  pFlight = m_pMatch->m_pFlightPool->Take(20.0f);
  pFlight->CastDamage(m_pShooter);
  pPush = m_pMatch->m_pPropulsionPool->Take(4.0f);
  pPush->CastDamage(m_pShooter);
  m_pShooter->m_pCurrentData->SetHealth(0.0f);
  Frames(1);
  EXPECT_FALSE(pFlight->m_bActiveGo);
  EXPECT_FALSE(pPush->m_bActiveGo);
  // An early end by death restores gravity just as the end of the lifetime does.
  EXPECT_TRUE(pOwn->useGravity());
}

}  // namespace
}  // namespace torvane
