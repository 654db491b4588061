#pragma once
// The vehicle world with the shipped helicopter template beside the tank,
// the helicopter's definition, and roles whose model is a child object
// (as the shipped characters have it), so that hiding the model shows.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/Helicopter.h"
#include "actors/Tank.h"
#include "actors/VehicleGenerator.h"
#include "actors/VehicleTestWorld.h"
#include "combat/Explosion.h"
#include "combat/MountedWeapon.h"
#include "combat/Rocket.h"
#include "content/ItemInitial.h"
#include "support/YardSpawner.h"

namespace torvane::test {

class TankHelicopterWorld : public VehicleTestWorld {
 protected:
  // The helicopter, and what the cannon's shell and its blast are made of.
  static constexpr const char* kMoreShipped[] = {"Vehicle/Helicopter",     "Audio/Gun/RifleShot",
                                                 "Projectile/Rocket",      "Explosion/Explosion",
                                                 "Audio/Explosion/Blast0", "Audio/Explosion/Blast1"};

  void BeforeMatch() override {
    CopyShipped(kMoreShipped);
    // The run keeps every path it found nothing at: the shell and the blast
    // come from paths that no earlier world of this run asked for in vain.
    for (const auto& [sFrom, sTo] : kOwnPaths)
      std::filesystem::copy_file(m_sDir / (std::string(sFrom) + ".json"), m_sDir / (std::string(sTo) + ".json"),
                                 std::filesystem::copy_options::overwrite_existing);
    VehicleTestWorld::BeforeMatch();
  }
  static constexpr std::pair<const char*, const char*> kOwnPaths[] = {{"Projectile/Rocket", "Projectile/TankShell"},
                                                                      {"Explosion/Explosion", "Explosion/TankBlast"}};

  void SetUp() override {
    VehicleTestWorld::SetUp();
    DefineVehicle(EVehicleType::Helicopter, "Helicopter", 700.0f, 30.0f);
    // The two vehicle guns as the shipped item table gives them.
    struct GunRow {
      EItemType eType;
      float fAttack;
      int32_t iMagazine;
      float fSpeed, fReload, fInterval;
      EItemType eConsumes;
    };
    const GunRow rows[] = {
        {EItemType::TankCannon, 350.0f, 50, 80.0f, 4.0f, 3.0f, EItemType::None},
        {EItemType::HelicopterGun, 80.0f, 100, 300.0f, 4.0f, 0.1f, EItemType::Ammo762},
    };
    for (const GunRow& row : rows) {
      ItemInitial& gun = DefineItem(row.eType);
      gun.m_fAttack = row.fAttack;
      gun.m_iMagAmmo = row.iMagazine;
      gun.m_fBoltFlySpeed = row.fSpeed;
      gun.m_fReloadTime = row.fReload;
      gun.SetFrequency(row.fInterval);
      gun.m_iBulletCount = 1;
      gun.m_eConsumeItemType = row.eConsumes;
    }
    m_pMatch->m_pRocketPool = std::make_shared<UnitPool<Rocket>>(kOwnPaths[0].second);
    m_pMatch->m_pExplosionPool = std::make_shared<UnitPool<Explosion>>(kOwnPaths[1].second);
    m_pHelicopterTemplate = Resources::Load("Vehicle/Helicopter");
    ASSERT_TRUE(m_pHelicopterTemplate) << Resources::LastError();
    Write("ModelFighter", R"({ "name": "ModelFighter",
      "components": [ { "type": "Role", "m_pModel": { "ref": "Model" }, "m_pBackPack0": { "ref": "Model/Back" },
                        "m_pHiddenSlot": { "ref": "Model/Hidden" } } ],
      "children": [ { "name": "Model", "children": [ { "name": "Back" }, { "name": "Hidden" } ] } ] })");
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
    auto* pHelicopter = PlaceFrom<Helicopter>(*m_pHelicopterTemplate, EVehicleType::Helicopter, vAt, fYaw);
    Frames(1);
    return pHelicopter;
  }

  // Each kind placed apart, by name.
  struct Kind {
    const char* sName;
    std::function<Vehicle*()> fnPlace;
  };
  std::vector<Kind> BothKinds() {
    return {{"tank",
             [this] {
               return static_cast<Vehicle*>(PlaceTank({0, 0, 0}));
             }},
            {"helicopter", [this] {
               return static_cast<Vehicle*>(PlaceHelicopter({12, 0, 0}));
             }}};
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

  // Switches on the yard's spawner of that name (off until a test wants it)
  // and gives what it made; null when it made nothing.
  Vehicle* FromYardSpawner(const std::string& sName) {
    return dynamic_cast<Vehicle*>(test::FromYardSpawner<VehicleGenerator>(engine(), sName));
  }

  TemplateHandle m_pHelicopterTemplate;
  TemplateHandle m_pModelFighter;
};

}  // namespace torvane::test
