#pragma once
// Vehicles in a running match: the yard world on the shipped vehicle yard
// (ground with its nav mesh and a ramp), the camera rig with its three view
// cameras, and the shipped tank template placed and set up as the spawner
// does it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/RoleActionWorld.h"
#include "actors/Vehicle.h"
#include "actors/YardWorld.h"
#include "content/VehicleInitial.h"
#include "core/CameraManager.h"
#include "core/GameUtility.h"
#include "match/Match.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/LayerMask.h"
#include "platform/Material.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "platform/VirtualCamera.h"
#include "platform/WheelCollider.h"
#include "support/DefinitionScope.h"
#include "support/SpawnCharacter.h"
#include "ui/InGamePanel.h"

namespace torvane::test {

class VehicleTestWorld : public YardWorld {
 protected:
  // The shipped files the vehicles stand on, copied into the scratch resources.
  static constexpr const char* kShipped[] = {"Vehicle/Tank", "Audio/Vehicle/EngineLoop", "Audio/Launcher/Shot",
                                             "Scenes/VehicleYard"};

  void BeforeMatch() override {
    CopyShipped(kShipped);
    BuildYard("Scenes/VehicleYard");
  }

  void SetUp() override {
    YardWorld::SetUp();
    DefineVehicle(EVehicleType::Tank, "Tank", 900.0f, 30.0f);
    m_pTank = Resources::Load("Vehicle/Tank");
    ASSERT_TRUE(m_pTank) << Resources::LastError();
    CameraManager* pRig = AddHudAndRig();
    VirtualCamera** const pCameras[] = {&m_pNormal, &m_pAim, &m_pVehicleCamera};
    Ref<VirtualCamera>* const pSlots[] = {&pRig->m_pNormalCamera, &pRig->m_pAimCamera, &pRig->m_pVehicleCamera};
    for (size_t i = 0; i < 3; ++i) {
      *pCameras[i] = GameObject::Create("Camera")->AddComponent<VirtualCamera>();
      *pSlots[i] = *pCameras[i];
    }
    m_pVehicleCamera->gameObject()->SetActive(false);
    m_pAim->gameObject()->SetActive(false);
  }

  // A vehicle kind as the shipped vehicle table defines it.
  VehicleData& DefineVehicle(EVehicleType eType, const char* sName, float fHealth, float fSpeed) {
    VehicleData& vehicle = m_vehicles.Define(eType);
    vehicle.m_eVehicleType = eType;
    vehicle.m_sName = sName;
    vehicle.SetHealth(fHealth);
    vehicle.m_fSpeed = fSpeed;
    return vehicle;
  }

  // A vehicle of the template where the spawner would put it, set up by
  // Init; it starts on the next frame. Null when the template has no T.
  template <class T = Vehicle>
  T* PlaceFrom(const Template& original, EVehicleType eType, Vector3 vAt, float fYaw) {
    GameObject* pObject = Instantiate(original, vAt, Quaternion::Euler(0.0f, fYaw, 0.0f));
    T* pVehicle = pObject ? pObject->GetComponent<T>() : nullptr;
    if (pVehicle) pVehicle->Init(GameUtility::NextInstanceId(), eType);
    return pVehicle;
  }
  // A tank of the shipped template, placed as PlaceFrom does it.
  Vehicle* Place(Vector3 vAt, float fYaw = 0.0f) { return PlaceFrom(*m_pTank, EVehicleType::Tank, vAt, fYaw); }
  // Placed, started and settled on its wheels.
  Vehicle* PlaceSettled(Vector3 vAt, float fYaw = 0.0f) {
    Vehicle* pVehicle = Place(vAt, fYaw);
    Frames(30);
    return pVehicle;
  }

  // The player (id 0) on foot, in the match's registry and as the match's player.
  Role* Player(Vector3 vAt) {
    Role* pRole = Spawn(0, false, vAt);
    m_pMatch->m_pPlayer = pRole;
    m_pMatch->m_pAllCharacterDict[pRole->m_eTeam].push_back(pRole);
    return pRole;
  }

  const std::vector<Vehicle*>& List(ETeam eTeam) { return m_pMatch->m_pAllVehicleDict[eTeam]; }
  bool InList(ETeam eTeam, const Vehicle* pVehicle) {
    const std::vector<Vehicle*>& list = List(eTeam);
    return std::find(list.begin(), list.end(), pVehicle) != list.end();
  }
  // The teams whose list holds the vehicle.
  std::vector<ETeam> ListsOf(const Vehicle* pVehicle) {
    std::vector<ETeam> teams;
    for (const auto& [eTeam, list] : m_pMatch->m_pAllVehicleDict)
      if (std::find(list.begin(), list.end(), pVehicle) != list.end()) teams.push_back(eTeam);
    return teams;
  }
  static Color FlagColor(const Vehicle* pVehicle) {
    MaterialPropertyBlock block;
    pVehicle->m_pFlagMeshRenderer->GetPropertyBlock(block);
    return block.GetColor(StaticInfo::Color);
  }
  static bool EffectOn(const Vehicle* pVehicle, size_t iDegree) {
    return pVehicle->m_pDamageDegreeParticleSystemGoArray[iDegree]->activeSelf();
  }
  // Every wheel of both sides.
  static std::vector<WheelCollider*> Wheels(const Vehicle* pVehicle) {
    std::vector<WheelCollider*> wheels;
    for (const auto* pSide : {&pVehicle->m_pWheelCollidersLeft, &pVehicle->m_pWheelCollidersRight})
      for (const Ref<WheelCollider>& pWheel : *pSide) wheels.push_back(pWheel.Get());
    return wheels;
  }
  static float Yaw(Vehicle* pVehicle) { return pVehicle->transform()->eulerAngles().y; }

  DefinitionScope<EVehicleType, VehicleData> m_vehicles{StaticInfo::Instance().m_pVehicleInitialData};
  TemplateHandle m_pTank;
  VirtualCamera* m_pNormal = nullptr;
  VirtualCamera* m_pAim = nullptr;
  VirtualCamera* m_pVehicleCamera = nullptr;
};

}  // namespace torvane::test
