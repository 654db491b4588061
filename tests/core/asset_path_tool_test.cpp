/*
 * Checks how asset names are turned into resource paths: names found in the shared sets get a
 * plain folder, and the rest fall back to the same folder under Torvane. The sets are static and
 * filled when the component is created, so the fixture creates one before the static lookups are
 * used as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/AssetPathTool.h"
#include "core/GameUtility.h"
#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

class AssetPathToolTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // AddComponent returns null when another instance is already in charge, so the checks below
    // also catch a tool left over from an earlier test.
    m_pTool = GameObject::Create("Loading")->AddComponent<AssetPathTool>();
    ASSERT_NE(m_pTool, nullptr);
    ASSERT_EQ(AssetPathTool::Instance(), m_pTool);
  }
  AssetPathTool* m_pTool = nullptr;
};

TEST_F(AssetPathToolTest, SharedAndProductPaths) {
  struct Case {
    std::string sActual;
    const char* pExpected;
  };
  // Membership goes by exact name, not by family: KnightTeamA is shared while KnightTeamB is not.
  // An enum value without a name is written as its number, so 9999 ends in Item/9999 under the
  // product folder.
  const Case cases[] = {
      {m_pTool->GetItemTypePath(EItemType::AK47), "Item/AK47"},
      {m_pTool->GetItemTypePath(EItemType::GolemRockRuneHand), "Item/GolemRockRuneHand"},
      {m_pTool->GetItemTypePath(EItemType::Chainsaw), "Torvane/Item/Chainsaw"},
      {m_pTool->GetItemTypePath(EItemType::Bow_Red), "Torvane/Item/Bow_Red"},  // graded: never shared
      {m_pTool->GetItemTypePath(static_cast<EItemType>(9999)), "Torvane/Item/9999"},
      {m_pTool->GetCharacterTypePath(ECharacterType::Soldier), "Torvane/Character/Soldier"},
      {m_pTool->GetCharacterTypePath(ECharacterType::Horse), "Character/Horse"},
      {m_pTool->GetCharacterTypePath(ECharacterType::KnightTeamA), "Character/KnightTeamA"},
      {m_pTool->GetCharacterTypePath(ECharacterType::KnightTeamB), "Torvane/Character/KnightTeamB"},
      {AssetPathTool::GetUITypePath(EUIType::ShopPanel), "Torvane/UI/ShopPanel"},
      {AssetPathTool::GetUITypePath(EUIType::TalkPanel), "UI/TalkPanel"},
      {AssetPathTool::GetUITypePath(static_cast<EUIType>(200)), "Torvane/UI/200"},
      {AssetPathTool::GetProjectilePath("Arrow"), "Projectile/Arrow"},
      {AssetPathTool::GetProjectilePath("SkillFlashbang"), "Projectile/SkillFlashbang"},
      {AssetPathTool::GetProjectilePath("arrow"), "Torvane/Projectile/arrow"},  // names are exact
      {AssetPathTool::GetProjectilePath("Fireball"), "Torvane/Projectile/Fireball"},
      {AssetPathTool::GetCommonPath("Noise"), "Common/Noise"},
      {AssetPathTool::GetCommonPath("TreasureBox"), "Common/TreasureBox"},
      {AssetPathTool::GetCommonPath("Flag"), "Torvane/Common/Flag"},
      {m_pTool->GetPhysicsMaterialPath(), "PhysicsMaterial/PlayerFriction"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.sActual, c.pExpected);
}

TEST_F(AssetPathToolTest, SetSizesAndRefill) {
  // The first pass checks what creating the component filled in, the second what an explicit
  // refill leaves; the sizes must not change.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(AssetPathTool::m_pCharacterTypeCommonSet.size(), 9u);
    EXPECT_EQ(AssetPathTool::m_pItemTypeCommonHashSet.size(), 75u);
    EXPECT_EQ(AssetPathTool::m_pUITypeCommonHashSet.size(), 7u);
    EXPECT_EQ(AssetPathTool::m_pProjectileTypeCommonHashSet.size(), 51u);
    EXPECT_EQ(AssetPathTool::m_pPhysicsMaterialCommonHashSet.size(), 1u);
    EXPECT_EQ(AssetPathTool::m_pCommonHashSet.size(), 2u);
    AssetPathTool::CalculationCommonHashSet();
  }
  // A graded variant such as Bow_Red must stay out of the shared set, so each shared item name has
  // to read as White. The name is printed on failure to point at the wrong entry.
  for (EItemType e : AssetPathTool::m_pItemTypeCommonHashSet)
    EXPECT_EQ(GameUtility::GradeFromName(EnumName(e)), EGrade::White) << EnumName(e);
}

// The product folder is only the fallback; the component fills the sets when
// it is created, and a second copy leaves the first in charge.
TEST_F(AssetPathToolTest, SecondComponentLosesItsObject) {
  GameObject* pOther = GameObject::Create("Other");
  EXPECT_EQ(pOther->AddComponent<AssetPathTool>(), nullptr);
  EXPECT_EQ(AssetPathTool::Instance(), m_pTool);
  // The shared path still resolves, so the rejected copy has not emptied the static sets.
  EXPECT_EQ(m_pTool->GetItemTypePath(EItemType::AK47), "Item/AK47");
}

}  // namespace
}  // namespace torvane
