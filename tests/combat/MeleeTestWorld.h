#pragma once
// A running match for melee tests: the projectile world's colliders on named
// layers, an attacker of team A with a weapon of a chosen kind in hand (a
// template with a cast point "Tip"), and swings stepped by hand: the cast
// point is put where the blade would be, frame by frame, while the owner's
// charge state is Damage.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "combat/MeleeKinds.h"
#include "combat/MeleeWeapon.h"
#include "combat/ProjectileTestWorld.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "platform/Transform.h"

namespace torvane::test {

class MeleeTestWorld : public ProjectileTestWorld {
 protected:
  static constexpr float kMeleeAttack = 50.0f;

  void SetUp() override {
    ProjectileTestWorld::SetUp();
    m_pAttacker = m_pShooter;
    m_pAttacker->m_pCurrentData->m_fAttack = 0.0f;
    m_pAttacker->m_pCurrentData->m_fStamina = 100.0f;
    m_pAttacker->m_bIsVisable = true;
    m_pAttacker->m_fCameraSqrDistance = 1.0f;
  }

  // A definition of the type with the attack (and trunk bits given).
  ItemInitial& DefineMelee(EItemType eType, std::vector<ETrunkItemType> pTrunks = {}) {
    ItemInitial& item = DefineItem(eType);
    item.m_fAttack = kMeleeAttack;
    item.m_iTrunkItemType = GameUtility::MakeTrunkItemTypeMask(pTrunks);
    return item;
  }

  // A weapon of the component type, from a pool of a template written for
  // it, set up as the attacker's item in hand.
  template <class T = MeleeWeapon>
  T* Arm(const char* sType, EItemType eType, int32_t iPenetrate = 0, Role* pOwner = nullptr) {
    if (!pOwner) pOwner = m_pAttacker;
    const std::string sName = std::string("Melee") + sType + std::to_string(iPenetrate);
    auto& pPool = m_pWeaponPools[sName];
    if (!pPool) {
      Write(sName, R"({ "name": ")" + sName + R"(", "components": [ { "type": ")" + sType +
                       R"(", "m_pCastStart": { "ref": "Tip" }, "m_vPhysicalSize": [0.05, 0.05, 0.05],
                       "m_iPenetrateCount": )" + std::to_string(iPenetrate) +
                       R"( } ], "children": [ { "name": "Tip", "position": [0, 0, 0.8] } ] })");
      pPool = std::make_shared<UnitPool<Item>>(sName);
    }
    T* pWeapon = dynamic_cast<T*>(pPool->Take(std::numeric_limits<float>::max()));
    EXPECT_NE(pWeapon, nullptr) << sName;
    if (!pWeapon) return nullptr;
    pWeapon->Init(GameUtility::NextInstanceId(), eType, pOwner, nullptr);
    pOwner->m_pAcitveItem = pWeapon;
    // Drawn: an item steps only while in hand.
    pWeapon->OnSwitch(true);
    return pWeapon;
  }

  // The cast point of the weapon, where the test puts it each frame.
  static Transform* Tip(MeleeWeapon* pWeapon) { return pWeapon->m_pCastStart.Get(); }

  // Begins a swing (its first frame records vFrom), then moves the cast
  // point through the points given, one frame each.
  void Swing(MeleeWeapon* pWeapon, Vector3 vFrom, const std::vector<Vector3>& pThrough) {
    pWeapon->OnChargeStart();
    pWeapon->m_pOwner->m_eChargeState = EChargeState::Damage;
    Tip(pWeapon)->SetPosition(vFrom);
    Frames(1);
    for (Vector3 v : pThrough) {
      Tip(pWeapon)->SetPosition(v);
      Frames(1);
    }
  }

  Role* m_pAttacker = nullptr;
  std::map<std::string, std::shared_ptr<UnitPool<Item>>> m_pWeaponPools;
};

}  // namespace torvane::test
