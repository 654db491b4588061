/*
 * Wakes a vehicle generator with a single tank row and follows one full round. The tank must
 * appear where the generator stands, with its definition and a link back to its maker. While it
 * stands it holds back any further vehicle; once wrecked it leaves the set and a new wait begins.
 */
#include <gtest/gtest.h>

#include "actors/VehicleGenerator.h"
#include "actors/VehicleTestWorld.h"
#include "content/ItemWeight.h"
#include "core/GameManager.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

class VehicleGeneratorTest : public test::VehicleTestWorld {};

TEST_F(VehicleGeneratorTest, PlacesAnInitialisedTankAndItsWreckStartsTheNextInterval) {
  VehicleGenerator* pGenerator = test::MakeAuthored<VehicleGenerator>("Yard", [](VehicleGenerator& generator) {
    generator.transform()->SetPosition({0.0f, 0.0f, 20.0f});
    generator.m_pVehicleWeightList = {VehicleWeight(EVehicleType::Tank, 1)};
    generator.m_fMimGenerateTime = 2.0f;
    generator.m_fMaxGenerateTime = 4.0f;
  });
  Frames(2);
  ASSERT_EQ(pGenerator->m_pGeneratedHashSet.Count(), 1u);
  auto* pTank = dynamic_cast<Vehicle*>(pGenerator->m_pGeneratedHashSet.First());
  ASSERT_NE(pTank, nullptr);
  EXPECT_EQ(pTank->m_eVehicleType, EVehicleType::Tank);
  EXPECT_NE(pTank->m_pInitialData, nullptr);
  EXPECT_EQ(pTank->m_pUnitGenerator.Get(), pGenerator);
  // Where the generator stands (settling on its wheels moves it a hair).
  EXPECT_LT(Vector3::Distance(pTank->transform()->position(), {0.0f, 0.0f, 20.0f}), 0.05f);
  // Waiting for its unit: nothing more while the tank stands.
  Frames(30);
  EXPECT_EQ(pGenerator->m_pGeneratedHashSet.Count(), 1u);

  pTank->BeHit(900.0f);
  Frames(1);
  EXPECT_TRUE(pGenerator->m_pGeneratedHashSet.Empty());
  const float fWait = pGenerator->m_fGenerateTime - GameManager::m_fTime;
  // The wait is drawn between 2 and 4 s, counted from the wreck; the lower bound gives way by 0.1
  // for the frame that has passed since.
  EXPECT_GE(fWait, 1.9f);
  EXPECT_LE(fWait, 4.0f);
}

}  // namespace
}  // namespace torvane
