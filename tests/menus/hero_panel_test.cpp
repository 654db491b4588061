/*
 * Checks how the hero list turns hero data into rows. The fixture puts two heroes with name, price
 * and grade into the shared static table, the test hands the panel a list of their types, and the
 * rows look the details up. Whether a hero is owned comes from the persist manager, and an owned
 * hero's row hides its coin.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "content/CharacterInitial.h"
#include "core/AssetPathTool.h"
#include "core/PersistManager.h"
#include "core/StaticInfo.h"
#include "menus/HeroPanel.h"
#include "platform/GameObject.h"
#include "ui/UITestWorld.h"

namespace torvane {
namespace {

class HeroPanelTest : public test::UITestWorld {
 protected:
  void SetUp() override {
    test::UITestWorld::SetUp();
    GameObject::Create("Loading")->AddComponent<AssetPathTool>();
    m_pPersist = GameObject::Create("PersistManager")->AddComponent<PersistManager>();
    for (auto [eType, iPrice] : {std::pair{ECharacterType::Naoko, 300}, std::pair{ECharacterType::Riko, 500}}) {
      auto pHero = std::make_unique<CharacterInitial>();
      pHero->m_eCharacterType = eType;
      pHero->m_sName = eType == ECharacterType::Naoko ? "奈子" : "莉子";
      pHero->m_iPrice = iPrice;
      pHero->m_eGrade = EGrade::Blue;
      // The table belongs to a singleton, so an entry already present for this type is taken out
      // before the new one is added. TearDown removes both again to keep them from reaching other
      // tests.
      StaticInfo::Instance().m_pCharacterInitialData.Remove(eType);
      StaticInfo::Instance().m_pCharacterInitialData.Add(eType, std::move(pHero));
    }
    Frames(1);
  }
  void TearDown() override {
    for (ECharacterType eType : {ECharacterType::Naoko, ECharacterType::Riko})
      StaticInfo::Instance().m_pCharacterInitialData.Remove(eType);
    test::UITestWorld::TearDown();
  }
  PersistManager* m_pPersist = nullptr;
};

TEST_F(HeroPanelTest, RowsShowNameAndPriceAndOwnedHeroesNoCoin) {
  std::vector<HeroData> heroes;
  HeroData::AddTo(heroes, ECharacterType::Naoko, EBaseType::Coin);
  HeroData::AddTo(heroes, ECharacterType::Riko, EBaseType::Coin);
  // Ownership is recorded before the panel opens, so that it is known when the rows are filled.
  m_pPersist->m_pHeroPersistList.push_back(ECharacterType::Riko);
  // The panel receives the address of the local vector, which therefore has to stay alive while
  // the panel reads it.
  HeroPanel* pPanel = Open<HeroPanel>(EUIType::HeroPanel, {std::any(&heroes)});
  ASSERT_NE(pPanel, nullptr);
  ASSERT_EQ(pPanel->m_pScroller->activeCellViews().size(), 2u);
  // Rows follow the order of the heroes vector: index 0 is the unowned hero, index 1 the owned
  // one.
  auto* pNaoko = dynamic_cast<HeroRow*>(pPanel->m_pScroller->GetCellViewAtDataIndex(0));
  auto* pRiko = dynamic_cast<HeroRow*>(pPanel->m_pScroller->GetCellViewAtDataIndex(1));
  ASSERT_NE(pNaoko, nullptr);
  ASSERT_NE(pRiko, nullptr);
  EXPECT_EQ(pNaoko->m_pNameText->text(), "奈子");
  EXPECT_EQ(pNaoko->m_pPriceText->text(), "300");
  EXPECT_TRUE(pNaoko->m_pCoinGo->activeSelf());
  // The color follows from the Blue grade set in the fixture.
  EXPECT_EQ(pNaoko->m_pGradeImage->color(), StaticInfo::GradeColorBlue);
  EXPECT_EQ(pRiko->m_pNameText->text(), "莉子");
  EXPECT_FALSE(pRiko->m_pCoinGo->activeSelf());
  EXPECT_TRUE(pNaoko->m_pNameText->IsShown());
}

}  // namespace
}  // namespace torvane
