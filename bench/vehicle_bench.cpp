// 20 tanks of the shipped template (8 wheels each) driving on open ground,
// each steered every frame along a wide circle, for 1,000 physics steps of
// 0.02 s: the time of one engine step (the vehicles' steering and wheel
// pushes, the wheels' rays and tyre forces, the bodies' simulation).
// Target: under 1 ms a step.

#include <benchmark/benchmark.h>

#include <vector>

#include "actors/Vehicle.h"
#include "content/VehicleInitialTable.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "platform/WheelCollider.h"

namespace {

using namespace torvane;

constexpr int kVehicles = 20;
constexpr int kSteps = 1000;

void BM_VehiclesDriving(benchmark::State& state) {
  Engine engine;
  engine.SetFrameDelta(0.02f);
  Random::InitState(5);
  StaticInfo::Instance().Init();
  if (!StaticInfo::Instance().m_pVehicleInitialData.Find(EVehicleType::Tank))
    (void)VehicleInitialTable::Instance().FillTable();
  const std::string sOldRoot = Resources::Root();
  Resources::SetRoot(TORVANE_RESOURCES_DIR);
  GameObject* pGround = GameObject::Create("Ground");
  pGround->SetLayer(LayerMask::NameToLayer(StaticInfo::Ground));
  pGround->transform()->SetPosition({0, -0.5f, 0});
  pGround->AddComponent<BoxCollider>()->SetSize({1000, 1, 1000});
  const TemplateHandle pTank = Resources::Load("Vehicle/Tank");
  if (!pTank) {
    state.SkipWithError(Resources::LastError().c_str());
    return;
  }
  std::vector<Vehicle*> vehicles;
  for (int i = 0; i < kVehicles; ++i) {
    const Vector3 vAt(-120.0f + 60.0f * static_cast<float>(i % 5), 0.0f, -90.0f + 60.0f * static_cast<float>(i / 5));
    Vehicle* pVehicle =
        Instantiate(*pTank, vAt, Quaternion::Euler(0, 18.0f * static_cast<float>(i), 0))->GetComponent<Vehicle>();
    pVehicle->Init(GameUtility::NextInstanceId(), EVehicleType::Tank);
    vehicles.push_back(pVehicle);
  }
  for (int i = 0; i < 30; ++i) engine.Step();  // started and settled on their wheels

  int64_t iGrounded = 0;
  for (auto _ : state) {
    // Forward with a little right: a wide circle that stays on the ground.
    for (Vehicle* pVehicle : vehicles)
      pVehicle->Move(pVehicle->LocalPosCache() + pVehicle->LocalQuaternionCache() * Vector3(0.3f, 0.0f, 1.0f));
    engine.Step();
  }
  for (Vehicle* pVehicle : vehicles)
    for (const Ref<WheelCollider>& pWheel : pVehicle->m_pWheelCollidersLeft) iGrounded += pWheel->isGrounded();
  state.counters["vehicles"] = kVehicles;
  state.counters["left_wheels_grounded"] = static_cast<double>(iGrounded);
  Resources::SetRoot(sOldRoot);
}

BENCHMARK(BM_VehiclesDriving)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
