// Flight cast by a rider of the shipped horse: the horse is the body that
// rises and hovers, and it is the horse that falls again when the flight
// ends, even when its rider got off in the air.

#include <gtest/gtest.h>

#include "actors/animal_world.h"
#include "combat/FieldUnits.h"
#include "combat/Magic.h"
#include "core/ObjectPool.h"
#include "platform/Rigidbody.h"

namespace torvane {
namespace {

class FlightMountTest : public test::AnimalWorld {
 protected:
  void SetUp() override {
    AnimalWorld::SetUp();
    Write("TestFlight", R"({ "name": "TestFlight", "components": [ { "type": "Flight" } ] })");
    m_pMatch->m_pFlightPool = std::make_shared<UnitPool<Flight>>("TestFlight");
  }
  void RunFor(float fSeconds) {
    const float fEnd = GameManager::m_fTime + fSeconds;
    while (GameManager::m_fTime < fEnd) Frames(1);
  }
};

TEST_F(FlightMountTest, FlightOnAHorseLiftsTheHorseWhichGetsGravityBackAfterItsRiderGetsOff) {
  auto* pHorse = Make<Horse>(ECharacterType::Horse, ETeam::None, {0.0f, 0.0f, 0.0f});
  ASSERT_NE(pHorse, nullptr);
  Frames(30);
  Rigidbody* pBody = pHorse->m_pCharacterController.Get();
  ASSERT_NE(pBody, nullptr);
  const float fGround = pHorse->LocalPosCache().y;
  Role* pRider = Player({-2.0f, 0.0f, 0.0f});
  pHorse->DriverEnter(pRider, false);
  ASSERT_TRUE(pRider->RidesAnimal());

  Magic skill(EMagic::Flight, 0);
  pRider->m_pCurrentMagic = &skill;
  pRider->MagicTrigger();
  EXPECT_FALSE(pBody->useGravity());
  EXPECT_TRUE(pHorse->m_pActiveCharacterControllerClock.IsRunning());
  Frames(3);
  EXPECT_GT(pBody->velocity().y, 0.0f) << "the horse rises";

  // Off in mid-climb: the horse still stops at half a second and hovers.
  pRider->OnTouchDownJ();
  ASSERT_FALSE(pRider->RidesAnimal());
  RunFor(0.6f);
  EXPECT_NEAR(pBody->velocity().y, 0.0f, 1e-3f);
  const float fHover = pHorse->LocalPosCache().y;
  EXPECT_GT(fHover, fGround + 1.0f);
  RunFor(1.0f);
  EXPECT_NEAR(pHorse->LocalPosCache().y, fHover, 0.05f);

  // The flight's 20 s end: gravity back for the horse, which falls.
  RunFor(19.0f);
  EXPECT_TRUE(pBody->useGravity());
  RunFor(3.0f);
  EXPECT_NEAR(pHorse->LocalPosCache().y, fGround, 0.2f) << "it falls, though it slept while it hovered";
}

}  // namespace
}  // namespace torvane
