#pragma once
// Vehicles in a running match: the role action world on the shipped yard
// (ground with its nav mesh and a ramp), the HUD, the camera rig with its
// three view cameras, and the shipped tank template placed and set up as
// the spawner does it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/RoleActionWorld.h"
#include "actors/Vehicle.h"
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

class VehicleTestWorld : public RoleActionWorld {
 protected:
  // The shipped files the vehicles stand on, copied into the scratch resources.
  static constexpr Vector3 kRigAway{0.0f, 60.0f, -200.0f};
  static constexpr const char* kShipped[] = {"Vehicle/Tank", "Audio/Vehicle/EngineLoop", "Audio/Launcher/Shot",
                                             "Scenes/VehicleYard"};

  void BeforeMatch() override {
    CopyShipped(kShipped);
    Resources::SceneBuilder("Scenes/VehicleYard")(*engine().sceneManager().GetActiveScene());
  }
  // Shipped resource files copied into the scratch resources.
  template <class Paths>
  void CopyShipped(const Paths& pPaths) {
    const std::filesystem::path from = TORVANE_RESOURCES_DIR;
    for (const char* sPath : pPaths) {
      const std::filesystem::path to = m_sDir / (std::string(sPath) + ".json");
      std::filesystem::create_directories(to.parent_path());
      std::filesystem::copy_file(from / (std::string(sPath) + ".json"), to,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  void SetUp() override {
    RoleActionWorld::SetUp();
    // The tank as the shipped vehicle table defines it.
    VehicleData& tank = m_vehicles.Define(EVehicleType::Tank);
    tank.m_eVehicleType = EVehicleType::Tank;
    tank.m_sName = "Tank";
    tank.SetHealth(900.0f);
    tank.m_fSpeed = 30.0f;
    m_pTank = Resources::Load("Vehicle/Tank");
    ASSERT_TRUE(m_pTank) << Resources::LastError();
    m_pHud = GameObject::Create("Hud")->AddComponent<InGamePanel>();
    auto* pRig = GameObject::Create("Rig")->AddComponent<CameraManager>();
    // Looking at nothing, so that no seat is entered by chance.
    pRig->transform()->SetPosition(kRigAway);
    VirtualCamera** const pCameras[] = {&m_pNormal, &m_pAim, &m_pVehicleCamera};
    Ref<VirtualCamera>* const pSlots[] = {&pRig->m_pNormalCamera, &pRig->m_pAimCamera, &pRig->m_pVehicleCamera};
    for (size_t i = 0; i < 3; ++i) {
      *pCameras[i] = GameObject::Create("Camera")->AddComponent<VirtualCamera>();
      *pSlots[i] = *pCameras[i];
    }
    m_pVehicleCamera->gameObject()->SetActive(false);
    m_pAim->gameObject()->SetActive(false);
    m_pRig = pRig;
  }

  // A tank of the shipped template where the spawner would put it, set up
  // by Init; it starts on the next frame.
  Vehicle* Place(Vector3 vAt, float fYaw = 0.0f) {
    GameObject* pObject = Instantiate(*m_pTank, vAt, Quaternion::Euler(0.0f, fYaw, 0.0f));
    Vehicle* pVehicle = pObject ? pObject->GetComponent<Vehicle>() : nullptr;
    if (pVehicle) pVehicle->Init(GameUtility::NextInstanceId(), EVehicleType::Tank);
    return pVehicle;
  }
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

  // A character standing at the place, its body a capsule (a trigger, as an
  // unseen character's is) on the whole-body layer; seen by the camera.
  Character* Bystander(const char* sName, ETeam eTeam, Vector3 vAt) {
    auto* pCharacter = SpawnCharacter<Character>(*m_pMatch, m_pBystanderKind, 100 + m_iBystanders++, sName, eTeam, vAt);
    GameObject* pBody = GameObject::Create("Body");
    pBody->transform()->SetParent(pCharacter->transform(), false);
    pBody->SetLayer(LayerMask::NameToLayer(StaticInfo::WholeBody));
    auto* pCapsule = pBody->AddComponent<CapsuleCollider>();
    pCapsule->SetRadius(0.4f);
    pCapsule->SetHeight(1.8f);
    pCapsule->SetCenter({0, 0.9f, 0});
    pCapsule->SetIsTrigger(true);
    pCharacter->m_bIsVisable = true;
    return pCharacter;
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
  CharacterInitial m_pBystanderKind;
  int32_t m_iBystanders = 0;
  InGamePanel* m_pHud = nullptr;
  CameraManager* m_pRig = nullptr;
  VirtualCamera* m_pNormal = nullptr;
  VirtualCamera* m_pAim = nullptr;
  VirtualCamera* m_pVehicleCamera = nullptr;
};

}  // namespace torvane::test
