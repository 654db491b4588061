#pragma once
// Mounted weapons on the shipped vehicle yard (flat ground, a ramp and the
// ground's edge): the shipped machine-gun template with a small test
// definition (a magazine of a few rounds), a bullet pool, a test turret
// template, and roles that note their reload presses.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "actors/Role.h"
#include "actors/VehicleTestWorld.h"
#include "combat/Bullet.h"
#include "combat/MountedWeapon.h"
#include "content/ItemInitial.h"
#include "content/StackItem.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace torvane::test {

// A role that notes each press of its reload button.
class ReloadNotingRole : public Role {
  TORVANE_COMPONENT(ReloadNotingRole)
  void OnTouchDownC() override {
    ++m_iReloadPresses;
    Role::OnTouchDownC();
  }
  int m_iReloadPresses = 0;
  static const RegisterComponent<ReloadNotingRole, Role> s_Registration;
};
inline const RegisterComponent<ReloadNotingRole, Role> ReloadNotingRole::s_Registration{{}};

class MountedTestWorld : public VehicleTestWorld {
 protected:
  static constexpr EItemType kMachineGun = EItemType::M2Browning;
  static constexpr EItemType kCannon = EItemType::TankCannon;
  static constexpr int32_t kRounds = 5;
  static constexpr float kFrequency = 0.13f;
  static constexpr float kMachineGunAttack = 60.0f;

  void BeforeMatch() override {
    VehicleTestWorld::BeforeMatch();
    const std::filesystem::path from = TORVANE_RESOURCES_DIR;
    for (const char* sPath : {"Item/M2Browning", "Audio/Gun/RifleShot"}) {
      const std::filesystem::path to = m_sDir / (std::string(sPath) + ".json");
      std::filesystem::create_directories(to.parent_path());
      std::filesystem::copy_file(from / (std::string(sPath) + ".json"), to,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    Write("TestBullet", R"({ "name": "TestBullet", "components": [ { "type": "Bullet" } ] })");
    // A cannon that turns freely and pitches from 10 degrees up to 30 down.
    Write("TestTurret", R"({ "name": "TestTurret", "layer": "Vehicle", "components": [
        { "type": "Turret", "m_eItemType": "TankCannon", "m_eMountedDeployType": "Equip",
          "m_pHorizontalAnchor": { "ref": "Horizontal" }, "m_pVerticalAnchor": { "ref": "Horizontal/Vertical" },
          "m_pBulletSpawnPoint": { "ref": "Horizontal/Vertical/Muzzle" },
          "m_fAngleLimitMinX": -10, "m_fAngleLimitMaxX": 30, "m_eBulletType": "NATO" } ],
      "children": [ { "name": "Horizontal", "position": [0, 1, 0], "children": [
        { "name": "Vertical", "children": [ { "name": "Muzzle", "position": [0, 0, 2] } ] } ] } ] })");
  }

  void SetUp() override {
    VehicleTestWorld::SetUp();
    ItemInitial& gun = DefineItem(kMachineGun, "Item/M2Browning");
    gun.m_iRootItemType = StaticInfo::DeployMask;
    gun.m_iMagAmmo = kRounds;
    gun.m_fAttack = kMachineGunAttack;
    gun.m_iBulletCount = 1;
    gun.SetFrequency(kFrequency);
    gun.m_ustPickUpCount = 1;
    gun.m_iStackLimit = 1;
    ItemInitial& cannon = DefineItem(kCannon);
    cannon.m_iMagAmmo = 3;
    cannon.m_fAttack = 350.0f;
    cannon.m_iBulletCount = 1;
    m_pMatch->m_pBulletPool = std::make_shared<UnitPool<Bullet>>("TestBullet");
  }

  // A role of the test kind that notes its reload presses, set up as
  // Spawn does it (the player for id 0).
  ReloadNotingRole* SpawnNoting(int32_t iId, Vector3 vAt) {
    StaticInfo::PlayerId = 0;
    auto* pRole = MakeRole<ReloadNotingRole>();
    pRole->Init(iId, kKind, ETeam::TeamA, vAt, Quaternion::identity(), false, false, nullptr, nullptr, false, false);
    Frames(1);
    pRole->m_bIsVisable = true;
    pRole->m_bIsGrounded = true;
    if (iId == 0) m_pMatch->m_pPlayer = pRole;
    return pRole;
  }

  // Puts the role where it stands now, facing the yaw, for this frame's caches.
  static void Stand(Role* pRole, Vector3 vAt, float fYaw = 0.0f) {
    pRole->m_pTransform->SetPositionAndRotation(vAt, Quaternion::Euler(0.0f, fYaw, 0.0f));
    pRole->m_iLocalPosFrameCount = Unit::StaleFrame;
    pRole->m_iLocalQuaternionFrameCount = Unit::StaleFrame;
  }

  // A machine gun in the role's slot, drawn into its hand.
  MachineGun* Carry(Role* pRole, int32_t iSlot = 2) {
    const std::shared_ptr<StackItem>& pSlot = pRole->m_pBackPackDataList[static_cast<size_t>(iSlot)];
    pSlot->ItemType(kMachineGun);
    pSlot->m_iCount = 1;
    auto* pGun = dynamic_cast<MachineGun*>(m_pMatch->m_pItemTypePoolDict[kMachineGun]->Take(1e9f));
    EXPECT_NE(pGun, nullptr);
    if (!pGun) return nullptr;
    pGun->Init(GameUtility::NextInstanceId(), kMachineGun, pRole, pSlot);
    pRole->m_pAcitveItem = pGun;
    pGun->OnSwitch(true);
    return pGun;
  }

  // Carried, then set up by the first attack press.
  MachineGun* Deployed(Role* pRole) {
    MachineGun* pGun = Carry(pRole);
    if (pGun) pRole->OnTouchDownA();
    return pGun;
  }

  bool Listed(ETeam eTeam, const MountedWeapon* pWeapon) {
    const auto& list = m_pMatch->m_pAllMountedWeaponDict[eTeam];
    return std::find(list.begin(), list.end(), pWeapon) != list.end();
  }
  // The teams whose list holds the weapon.
  std::vector<ETeam> ListsOf(const MountedWeapon* pWeapon) {
    std::vector<ETeam> teams;
    for (const auto& [eTeam, list] : m_pMatch->m_pAllMountedWeaponDict)
      if (std::find(list.begin(), list.end(), pWeapon) != list.end()) teams.push_back(eTeam);
    return teams;
  }

  size_t LiveBullets() const {
    const auto& pPool = m_pMatch->m_pBulletPool;
    return pPool ? pPool->MadeCount() - pPool->IdleCount() : 0;
  }

  void Seconds(float fSeconds) {
    const float fEnd = GameManager::m_fTime + fSeconds;
    while (GameManager::m_fTime < fEnd) Frames(1);
  }
};

}  // namespace torvane::test
