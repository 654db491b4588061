// A battle makes an item pool for every item kind with a definition, one per
// asset kind, at the template path the asset path tool gives. Every one of
// those templates must exist and make an item of its asset kind, of the class
// its definition calls for: a missing or mistaken template leaves a role
// without its weapon, armour, bag or medicine.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "combat/GunWeapon.h"
#include "combat/MeleeWeapon.h"
#include "combat/Shield.h"
#include "content/EquipItem.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "content/ItemInitialTable.h"
#include "content/Medicine.h"
#include "core/AssetPathTool.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "platform/Diagnostics.h"
#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "support/EngineFixture.h"

namespace torvane::test {
namespace {

bool HasRoot(const ItemInitial& item, ERootItemType eRoot) {
  return (item.m_iRootItemType & (int32_t{1} << static_cast<int32_t>(eRoot))) != 0;
}
bool HasTrunk(const ItemInitial& item, ETrunkItemType eTrunk) {
  return (item.m_iTrunkItemType & (int32_t{1} << static_cast<int32_t>(eTrunk))) != 0;
}
// A firearm: a hand-held or deployed weapon with a magazine that is neither
// thrown, swung, drawn like a bow nor a staff.
bool IsFirearm(const ItemInitial& item) {
  const bool bCarried = HasRoot(item, ERootItemType::Primary) || HasRoot(item, ERootItemType::Secondary) ||
                        HasRoot(item, ERootItemType::Deploy);
  return bCarried && item.m_iMagAmmo > 0 && !HasRoot(item, ERootItemType::Throw) &&
         !HasRoot(item, ERootItemType::Melee) && !HasTrunk(item, ETrunkItemType::Bow) &&
         !HasTrunk(item, ETrunkItemType::Staff);
}
// Kinds kept under the game's own folder whose templates come with their
// vehicles and characters; no battle scene takes them yet.
bool TemplateComesLater(EItemType eType) {
  switch (eType) {
    case EItemType::TankCannon:
    case EItemType::HelicopterGun:
    case EItemType::ZombieHand2:
    case EItemType::ZombieHand3:
    case EItemType::ZombieHand4:
    case EItemType::ZombieHand5:
      return true;
    default:
      return false;
  }
}

class PooledItemTemplatesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_sOldRoot = Resources::Root();
    Resources::SetRoot(TORVANE_RESOURCES_DIR);
    StaticInfo::RegisterLayers();
    StaticInfo::Instance().Init();
    ItemInitialTable::Instance().FillTable();
    m_pPathTool = GameObject::Create("AssetPathTool")->AddComponent<AssetPathTool>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    StaticInfo::Instance().Init();
    Resources::SetRoot(m_sOldRoot);
  }

  AssetPathTool* m_pPathTool = nullptr;

 private:
  std::string m_sOldRoot;
};

TEST_F(PooledItemTemplatesTest, EveryPooledItemKindHasATemplateOfItsClass) {
  DiagnosticCollector reports;
  ASSERT_NE(m_pPathTool, nullptr);
  std::set<EItemType> pAssets;
  // The battle pools every kind below End that has a definition.
  for (int32_t i = 1; i < static_cast<int32_t>(EItemType::End); ++i) {
    const ItemInitial* pInitial = GameUtility::TryGetItemInitial(static_cast<EItemType>(i));
    if (pInitial && !TemplateComesLater(pInitial->m_eAssetItemType)) pAssets.insert(pInitial->m_eAssetItemType);
  }
  ASSERT_GT(pAssets.size(), 60u);
  for (EItemType eAsset : pAssets) {
    const std::string sPath = m_pPathTool->GetItemTypePath(eAsset);
    SCOPED_TRACE(sPath);
    const ItemInitial* pInitial = GameUtility::TryGetItemInitial(eAsset);
    ASSERT_NE(pInitial, nullptr) << "the asset kind " << EnumToString(eAsset) << " has no definition";
    UnitPool<Item> pool(sPath);
    Item* pItem = pool.Take(std::numeric_limits<float>::max());
    if (!pItem) {
      ADD_FAILURE() << Resources::LastError();
      continue;
    }
    EXPECT_EQ(pItem->m_eItemType, eAsset) << "the template makes " << EnumToString(pItem->m_eItemType);
    // The class the definition's slot or root calls for.
    if (pInitial->m_eEquipType == EEquipType::Shield) {
      EXPECT_NE(dynamic_cast<Shield*>(pItem), nullptr) << "a shield template without Shield";
    } else if (pInitial->m_eEquipType == EEquipType::Bag) {
      EXPECT_NE(dynamic_cast<BagItem*>(pItem), nullptr) << "a bag template without BagItem";
    } else if (pInitial->m_eEquipType != EEquipType::None) {
      EXPECT_NE(dynamic_cast<EquipItem*>(pItem), nullptr) << "a wearable template without EquipItem";
    }
    if (HasRoot(*pInitial, ERootItemType::Medicine)) {
      EXPECT_NE(dynamic_cast<Medicine*>(pItem), nullptr) << "a medicine template without Medicine";
    }
    if (HasRoot(*pInitial, ERootItemType::Melee)) {
      EXPECT_NE(dynamic_cast<MeleeWeapon*>(pItem), nullptr) << "a melee template without MeleeWeapon";
    }
    if (IsFirearm(*pInitial)) {
      EXPECT_NE(dynamic_cast<GunWeapon*>(pItem), nullptr) << "a firearm template without GunWeapon";
    }
  }
  for (const Diagnostic& report : reports.reports())
    if (report.eSeverity == Severity::Error) ADD_FAILURE() << report.sSource << ": " << report.sMessage;
}

}  // namespace
}  // namespace torvane::test
