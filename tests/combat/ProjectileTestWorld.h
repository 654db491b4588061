#pragma once
// A running match for projectile and effect tests: the role world plus
// pools of test templates for each projectile and effect kind, a shooter
// holding a weapon of a known attack, and helpers that place colliders on
// the layers the dispatch reads.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Prop.h"
#include "actors/RoleTestWorld.h"
#include "actors/Vehicle.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "content/PropInitial.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"
#include "platform/Transform.h"

namespace torvane::test {

class ProjectileTestWorld : public RoleTestWorld {
 protected:
  static constexpr EItemType kWeapon = EItemType::AK47;
  static constexpr float kAttack = 40.0f;

  void SetUp() override {
    RoleTestWorld::SetUp();
    Physics::SetAutoSyncTransforms(true);
    ItemInitial& weapon = DefineItem(kWeapon);
    weapon.m_fAttack = kAttack;
    m_pShooter = MakeRole("Shooter");
    m_pShooter->m_iId = 1;
    m_pShooter->m_eTeam = ETeam::TeamA;
    m_pWeapon = GameObject::Create("Weapon")->AddComponent<Item>();
    m_pWeapon->m_pInitialData = &weapon;
    m_pWeapon->m_pCurrentData.m_fBoltFlySpeed = 30.0f;
    m_pShooter->m_pAcitveItem = m_pWeapon;
  }

  void TearDown() override {
    Physics::SetAutoSyncTransforms(false);
    RoleTestWorld::TearDown();
  }

  // A pool of a template written here with one component of the type.
  template <class T>
  std::shared_ptr<UnitPool<T>> PoolOf(const std::string& sName, const std::string& sComponentJson) {
    Write(sName, R"({ "name": ")" + sName + R"(", "components": [ )" + sComponentJson + " ] }");
    return std::make_shared<UnitPool<T>>(sName);
  }

  // A static box collider on a named layer.
  GameObject* Wall(const char* sName, std::string_view sLayer, Vector3 vCenter, Vector3 vSize = {2.0f, 2.0f, 0.2f}) {
    GameObject* pObject = GameObject::Create(sName);
    pObject->SetLayer(LayerMask::NameToLayer(sLayer));
    pObject->transform()->SetPosition(vCenter);
    pObject->AddComponent<BoxCollider>()->SetSize(vSize);
    return pObject;
  }

  // A fighter standing at vAt with one body part on the layer.
  Role* Target(const char* sName, ETeam eTeam, int32_t iId, Vector3 vAt, std::string_view sLayer) {
    Role* pRole = MakeRole(sName);
    pRole->m_iId = iId;
    pRole->m_eTeam = eTeam;
    pRole->m_bIsVisable = true;
    pRole->m_pCurrentData->SetHealth(100.0f);
    pRole->transform()->SetPosition(vAt);
    Part(pRole, sLayer);
    return pRole;
  }
  static void Part(Role* pRole, std::string_view sLayer) {
    GameObject* pPart = GameObject::Create("Part");
    pPart->transform()->SetParent(pRole->transform(), false);
    pPart->SetLayer(LayerMask::NameToLayer(sLayer));
    pPart->AddComponent<BoxCollider>()->SetSize({1.0f, 2.0f, 0.4f});
  }
  static float Health(const Character* pCharacter) { return pCharacter->m_pCurrentData->GetHealth(); }

  Prop* MakeProp(Vector3 vAt) { return RecordedProp(Wall("Prop", StaticInfo::Prop, vAt), 100.0f); }
  // A prop of a test kind whose record gives it the health (props without a
  // record ignore hits).
  Prop* RecordedProp(GameObject* pObject, float fHealth) {
    const auto eKind = static_cast<EPropType>(9);
    m_props.Define(eKind, EPropYield::None, fHealth);
    Prop* pProp = pObject->AddComponent<Prop>();
    pProp->m_ePropType = eKind;
    pProp->m_fHealth = fHealth;
    return pProp;
  }
  DefinitionScope<EPropType, PropInitial> m_props{StaticInfo::Instance().m_pPropInitialData};

  Role* m_pShooter = nullptr;
  Item* m_pWeapon = nullptr;
};

}  // namespace torvane::test
