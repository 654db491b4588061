#pragma once
// A running battle for weapon tests: game manager, UI manager, HUD, camera
// rig and a match (with its pools) over the test data's templates, roles
// made by hand with hands and holders, and item definitions that the test
// adds and that are taken out again when it ends.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/Role.h"
#include "combat/Bullet.h"
#include "combat/GunWeapon.h"
#include "content/ItemInitial.h"
#include "content/ItemTestWorld.h"
#include "content/StackItem.h"
#include "core/CameraManager.h"
#include "core/GameSettings.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "ui/InGamePanel.h"
#include "ui/UIManager.h"

namespace torvane::test {

class CombatTestWorld : public ItemTestWorld {
 protected:
  void SetUp() override {
    ItemTestWorld::SetUp();
    Random::InitState(7);
    StackItem::s_Links = {};
    m_iOldQuality = GameSettings::m_iQualityLevel;
    m_pUi = GameObject::Create("UIManager")->AddComponent<UIManager>();
    m_pHud = GameObject::Create("HUD")->AddComponent<InGamePanel>();
    m_pCamera = GameObject::Create("MainCamera")->AddComponent<CameraManager>();
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    // "Projectile/Bullet" of the shared test data is the resource loader's
    // weapon fixture; the battle's bullets come from a bullet template.
    m_pMatch->m_pBulletPool = std::make_shared<UnitPool<Bullet>>("match/Bullet");
    // Past the set-up's prewarm: what it parked is back in the pools.
    Frames(15);
    StaticInfo::PlayerId = kPlayerId;
  }

  void TearDown() override {
    GameSettings::m_iQualityLevel = m_iOldQuality;
    StackItem::s_Links = {};
    ItemTestWorld::TearDown();
  }

  static constexpr int32_t kPlayerId = 1;

  static Transform* Child(GameObject* pParent, const char* sName, bool bActive = true) {
    GameObject* pChild = GameObject::Create(sName);
    pChild->transform()->SetParent(pParent->transform(), false);
    pChild->SetActive(bActive);
    return pChild->transform();
  }

  // A living, visible role near the camera, with hands and holders and an
  // empty backpack of iSlots slots. kPlayerId makes it the local player
  // (and the match's player).
  Role* MakeRole(int32_t iId, int iSlots = 6, Vector3 vPosition = Vector3{0.0f, 0.0f, 0.0f}) {
    GameObject* pObject = GameObject::Create("Role");
    pObject->transform()->SetPosition(vPosition);
    Role* pRole = pObject->AddComponent<Role>();
    pRole->m_iId = iId;
    pRole->m_pInitialData = &m_character;
    pRole->m_pCurrentData->m_fHealth = 100.0f;
    pRole->m_bIsVisable = true;
    pRole->m_fCameraSqrDistance = 1.0f;
    pRole->m_pRightHand = Child(pObject, "RightHand");
    pRole->m_pLeftHand = Child(pObject, "LeftHand");
    pRole->m_pBackPack0 = Child(pObject, "BackPack0");
    pRole->m_pRightLegSlot0 = Child(pObject, "RightLegSlot0");
    pRole->m_pRightLegSlot1 = Child(pObject, "RightLegSlot1");
    pRole->m_pHiddenSlot = Child(pObject, "HiddenSlot", false);
    for (int i = 0; i < iSlots; ++i) pRole->m_pBackPackDataList.push_back(std::make_shared<StackItem>(i));
    if (iId == kPlayerId) m_pMatch->m_pPlayer = pRole;
    return pRole;
  }

  // Puts iCount of the kind into the role's backpack slot.
  static const std::shared_ptr<StackItem>& Fill(Role* pRole, int iSlot, EItemType eType, int32_t iCount) {
    const std::shared_ptr<StackItem>& pSlot = pRole->m_pBackPackDataList[static_cast<size_t>(iSlot)];
    pSlot->m_iCount = iCount;
    pSlot->ItemType(eType);
    return pSlot;
  }

  // A live item of the kind from a pool of the template, held by the role in
  // the slot (filled with one of it), or lying in the world without a role.
  template <class T>
  T* Live(const char* sPath, EItemType eType, Role* pRole, int iSlot = 0) {
    auto& pPool = m_pPools[sPath];
    if (!pPool) pPool = std::make_shared<UnitPool<Item>>(sPath);
    T* pItem = dynamic_cast<T*>(pPool->Take(std::numeric_limits<float>::max()));
    EXPECT_NE(pItem, nullptr) << sPath;
    if (!pItem) return nullptr;
    const std::shared_ptr<StackItem> pSlot = pRole ? Fill(pRole, iSlot, eType, 1) : nullptr;
    pItem->Init(GameUtility::NextInstanceId(), eType, pRole, pSlot);
    return pItem;
  }

  UIManager* m_pUi = nullptr;
  InGamePanel* m_pHud = nullptr;
  CameraManager* m_pCamera = nullptr;
  Match* m_pMatch = nullptr;
  CharacterInitial m_character;
  std::map<std::string, std::shared_ptr<UnitPool<Item>>> m_pPools;

 private:
  int32_t m_iOldQuality = 0;
};

// The same battle with a rifle definition (one NATO round per shot, no
// scatter, 30 rounds a magazine, 7.62 ammunition) and a helper that puts a
// loaded rifle of the test template into a role's hand.
class GunTestWorld : public CombatTestWorld {
 protected:
  void SetUp() override {
    CombatTestWorld::SetUp();
    m_pRifle = Define(EItemType::AK47, ERootItemType::Primary);
    m_pRifle->m_fAttack = 33.25f;
    m_pRifle->m_iBulletCount = 1;
    m_pRifle->SetRecoilY(0.6f);
    m_pRifle->SetRecoilZ(0.12f);
    m_pRifle->m_eConsumeItemType = EItemType::Ammo762;
    m_pRifle->m_iStackLimit = 1;
    m_pAmmo = Named(Define(EItemType::Ammo762, ERootItemType::Ammo));
    m_pAmmo->m_iStackLimit = 999;
  }

  // A rifle drawn into the role's hand (slot 0) with a full magazine.
  GunWeapon* Drawn(Role* pRole, int32_t iRounds = 30) {
    GunWeapon* pGun = Live<GunWeapon>("item/Rifle", EItemType::AK47, pRole);
    if (!pGun) return nullptr;
    pRole->m_pAcitveItem = pGun;
    pGun->OnSwitch(true);
    pGun->m_pCurrentData.m_iMagAmmo = iRounds;
    return pGun;
  }

  // Bullets out of the match's pool now.
  size_t LiveBullets() const {
    const auto& pPool = m_pMatch->m_pBulletPool;
    return pPool ? pPool->MadeCount() - pPool->IdleCount() : 0;
  }

  ItemInitial* m_pRifle = nullptr;
  ItemInitial* m_pAmmo = nullptr;
};

}  // namespace torvane::test
