#pragma once
// The vehicle world with the shipped helicopter template beside the tank,
// the helicopter's definition, and roles whose model is a child object
// (as the shipped characters have it), so that hiding the model shows.

#include <gtest/gtest.h>

#include "actors/Helicopter.h"
#include "actors/Tank.h"
#include "actors/VehicleTestWorld.h"

namespace torvane::test {

class TankHelicopterWorld : public VehicleTestWorld {
 protected:
  static constexpr const char* kMoreShipped[] = {"Vehicle/Helicopter"};

  void BeforeMatch() override {
    CopyShipped(kMoreShipped);
    VehicleTestWorld::BeforeMatch();
  }

  void SetUp() override {
    VehicleTestWorld::SetUp();
    VehicleData& helicopter = m_vehicles.Define(EVehicleType::Helicopter);
    helicopter.m_eVehicleType = EVehicleType::Helicopter;
    helicopter.m_sName = "Helicopter";
    helicopter.SetHealth(700.0f);
    helicopter.m_fSpeed = 30.0f;
    m_pHelicopterTemplate = Resources::Load("Vehicle/Helicopter");
    ASSERT_TRUE(m_pHelicopterTemplate) << Resources::LastError();
    Write("ModelFighter", R"({ "name": "ModelFighter", "components": [ { "type": "Role", "m_pModel": { "ref": "Model" } } ],
                             "children": [ { "name": "Model" } ] })");
    m_pModelFighter = Resources::Load("ModelFighter");
    ASSERT_TRUE(m_pModelFighter) << Resources::LastError();
  }

  // The shipped tank, set up as the spawner does it.
  Tank* PlaceTank(Vector3 vAt, float fYaw = 0.0f) {
    Tank* pTank = dynamic_cast<Tank*>(Place(vAt, fYaw));
    Frames(30);
    return pTank;
  }
  // The shipped helicopter, set up as the spawner does it and started.
  Helicopter* PlaceHelicopter(Vector3 vAt, float fYaw = 0.0f) {
    GameObject* pObject = Instantiate(*m_pHelicopterTemplate, vAt, Quaternion::Euler(0.0f, fYaw, 0.0f));
    auto* pHelicopter = pObject ? pObject->GetComponent<Helicopter>() : nullptr;
    if (pHelicopter) pHelicopter->Init(GameUtility::NextInstanceId(), EVehicleType::Helicopter);
    Frames(1);
    return pHelicopter;
  }

  // A role of the test kind whose model is its child "Model"; id 0 is the
  // match's player.
  Role* ModelRole(int32_t iId, Vector3 vAt) {
    StaticInfo::PlayerId = 0;
    GameObject* pObject = Instantiate(*m_pModelFighter);
    Role* pRole = pObject->GetComponent<Role>();
    pRole->Init(iId, kKind, ETeam::TeamA, vAt, Quaternion::identity(), false, false, nullptr, nullptr, false, false);
    if (iId == StaticInfo::PlayerId) m_pMatch->m_pPlayer = pRole;
    m_pMatch->m_pAllCharacterDict[pRole->m_eTeam].push_back(pRole);
    Frames(1);
    pRole->m_bIsVisable = true;
    pRole->m_bIsGrounded = true;
    return pRole;
  }
  static bool ModelShown(const Role* pRole) { return pRole->m_pModel->gameObject()->activeSelf(); }

  TemplateHandle m_pHelicopterTemplate;
  TemplateHandle m_pModelFighter;
};

}  // namespace torvane::test
