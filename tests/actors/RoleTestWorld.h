#pragma once
// A small battle for role tests: game manager, UI manager and a running
// match, templates for a pooled role, a plain item and the level-up effect in
// a scratch resources folder, and definitions that the test adds and that are
// taken out again (earlier ones put back) when it ends.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "actors/Role.h"
#include "combat/Magic.h"
#include "content/CharacterInitial.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "content/StackItem.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/PlayerProfile.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "support/DefinitionScope.h"
#include "support/EngineFixture.h"
#include "ui/UIManager.h"

namespace torvane::test {

class RoleTestWorld : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    static std::atomic<int> s_iRun{0};
    m_sDir = std::filesystem::temp_directory_path() /
             ("torvane_roles_" + std::to_string(::getpid()) + "_" + std::to_string(s_iRun++));
    std::filesystem::create_directories(m_sDir);
    Write("Fighter", R"({ "name": "Fighter", "components": [ { "type": "Role" } ] })");
    Write("Gear", R"({ "name": "Gear", "components": [ { "type": "Item" } ] })");
    Write("LevelUp", R"({ "name": "LevelUp", "components": [ { "type": "LevelUp" } ] })");
    Write("Bolt", R"({ "name": "Bolt", "components": [ { "type": "BoltWeapon" } ] })");
    Write("Box", R"({ "name": "Box", "components": [ { "type": "TreasureBox" } ] })");
    // Loaded once per run and kept: every role test must find the same label.
    std::filesystem::create_directories(m_sDir / "UI");
    Write("UI/InfoUICharacter", R"({ "name": "InfoUICharacter", "components": [ { "type": "InfoUICharacter" } ] })");
    m_sOldRoot = Resources::Root();
    Resources::SetRoot(m_sDir.string());

    StaticInfo& info = StaticInfo::Instance();
    if (!info.m_pLevelUpExpDict.Find(0)) info.Init();
    PlayerProfile& profile = PlayerProfile::Instance();
    m_iOldPlayerId = StaticInfo::PlayerId;
    m_iOldProfileId = profile.m_iPlayerId;
    m_eOldPlayerType = profile.m_ePlayerCharacterType;
    m_fOldAdjustment = StaticInfo::PlayerHPAdjustment;
    m_fOldFarLOD = StaticInfo::FarLODSqrDistance;
    profile.m_iPlayerId = 0;
    StaticInfo::PlayerHPAdjustment = 1.0f;
    Role::SetNewItemRewardSeam(nullptr);

    m_pGameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    m_pUi = GameObject::Create("UIManager")->AddComponent<UIManager>();
    BeforeMatch();
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    Frames(1);
  }

  void TearDown() override {
    // Objects go first: they may still read their definitions as they go.
    EngineTest::TearDown();
    m_items.Restore();
    m_characters.Restore();
    m_magics.Restore();
    PlayerProfile& profile = PlayerProfile::Instance();
    profile.m_iPlayerId = m_iOldProfileId;
    profile.m_ePlayerCharacterType = m_eOldPlayerType;
    StaticInfo::PlayerId = m_iOldPlayerId;
    StaticInfo::PlayerHPAdjustment = m_fOldAdjustment;
    StaticInfo::FarLODSqrDistance = m_fOldFarLOD;
    Role::SetNewItemRewardSeam(nullptr);
    Resources::SetRoot(m_sOldRoot);
    std::error_code error;
    std::filesystem::remove_all(m_sDir, error);
  }

  // Objects the match's set-up should find are made here.
  virtual void BeforeMatch() {}

  void Write(const std::string& sName, const std::string& sJson) const {
    std::ofstream(m_sDir / (sName + ".json")) << sJson;
  }

  // An item kind of the test, with a pool of plain items (or of the template named).
  ItemInitial& DefineItem(EItemType eType, const char* sTemplate = "Gear") {
    ItemInitial& item = m_items.Define(eType);
    item.m_eItemType = eType;
    item.m_eAssetItemType = eType;
    m_pMatch->m_pItemTypePoolDict[eType] = std::make_shared<UnitPool<Item>>(sTemplate);
    return item;
  }
  // A carried item kind: its pick-up count, stacking up to 99.
  ItemInitial& Weapon(EItemType eType, uint16_t ustPickUp = 1, const char* sTemplate = "Gear") {
    ItemInitial& item = DefineItem(eType, sTemplate);
    item.m_ustPickUpCount = ustPickUp;
    item.m_iStackLimit = 99;
    return item;
  }
  // A kind worn at an equipment slot, one to a stack.
  ItemInitial& Wearable(EItemType eType, EEquipType eSlot) {
    ItemInitial& item = Weapon(eType);
    item.m_eEquipType = eSlot;
    item.m_iStackLimit = 1;
    return item;
  }

  // An empty backpack of iSize slots.
  static Role::BackPackList Backpack(size_t iSize) {
    Role::BackPackList list;
    for (size_t i = 0; i < iSize; ++i) list.push_back(std::make_shared<StackItem>(static_cast<int32_t>(i)));
    return list;
  }
  // Slot iSlot of a given backpack holds iCount of the type.
  static void Put(Role::BackPackList& items, int32_t iSlot, EItemType eType, int32_t iCount, bool bEquip = false) {
    items[static_cast<size_t>(iSlot)] = std::make_shared<StackItem>(iSlot, eType, iCount, 0);
    items[static_cast<size_t>(iSlot)]->m_bEquip = bEquip;
  }
  static std::vector<EItemType> SlotTypes(const Role& role) {
    std::vector<EItemType> types;
    for (const auto& pSlot : role.m_pBackPackDataList) types.push_back(pSlot->m_eItemType);
    return types;
  }

  CharacterInitial& DefineCharacter(ECharacterType eType) {
    CharacterInitial& character = m_characters.Define(eType);
    character.m_eCharacterType = eType;
    character.m_eAssetCharacterType = eType;
    return character;
  }

  Magic& DefineMagic(EMagic eMagic, float fCD, int32_t iMaxUnitCount) {
    return m_magics.Define(eMagic, eMagic, EMagicEffect::None, "", "", fCD, iMaxUnitCount, 10.0f, 0.0f);
  }

  // A role made in the running match (not yet set up).
  template <class T = Role>
  T* MakeRole(const char* sName = "Role") {
    return GameObject::Create(sName)->AddComponent<T>();
  }

  std::filesystem::path m_sDir;
  std::string m_sOldRoot;
  GameManager* m_pGameManager = nullptr;
  UIManager* m_pUi = nullptr;
  Match* m_pMatch = nullptr;

 private:
  DefinitionScope<EItemType, ItemInitial> m_items{StaticInfo::Instance().m_pItemInitialData};
  DefinitionScope<ECharacterType, CharacterInitial> m_characters{StaticInfo::Instance().m_pCharacterInitialData};
  DefinitionScope<EMagic, Magic> m_magics{StaticInfo::Instance().m_pMagicInitialData};
  int32_t m_iOldPlayerId = 0;
  int32_t m_iOldProfileId = 0;
  ECharacterType m_eOldPlayerType = ECharacterType::None;
  float m_fOldAdjustment = 0.0f;
  float m_fOldFarLOD = 0.0f;
};

}  // namespace torvane::test
