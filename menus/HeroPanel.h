#pragma once
// Two list panels of characters the player can acquire: the heroes (each
// bought once, shown at the highest grade the player owns) and the tavern's
// recruits. Buying happens in the character detail sub-panel.

#include <cstdint>
#include <string>
#include <vector>

#include "content/CharacterInitial.h"
#include "menus/HeroData.h"
#include "platform/ui/Widgets.h"
#include "ui/ListCellViews.h"
#include "ui/UIBase.h"

namespace torvane {

class HeroPanel;

// One hero row: its name, and its price or whether it is the selected hero.
class HeroRow : public IndexGradeActiveCharacterRowView {
  TORVANE_COMPONENT(HeroRow)

  void SetInfo(int32_t iIndex, const HeroData* pEntry, HeroPanel* pPanel);
  // Shows or hides the coin object when the value changes.
  void SetActiveCoinGo(bool bActive);

  const HeroData* m_pHeroData = nullptr;
  Ref<HeroPanel> m_pHeroPanel;
  Ref<Text> m_pNameText;
  Ref<Text> m_pPriceText;
  Ref<GameObject> m_pCoinGo;

 private:
  bool m_bActiveCoinGo = true;
  static const RegisterComponent<HeroRow, IndexGradeActiveCharacterRowView> s_Registration;
};

class HeroPanel : public ScrollViewUIBase {
  TORVANE_COMPONENT(HeroPanel)

  // args[0] the offer list (std::vector<HeroData>*), used in place.
  void InitArgs(const UIArgs& pArgs) override;
  void RefreshUI() override;
  void DisablePanel() override;
  // A recycled hero row showing the entry at the index.
  CellView* GetCellView(Scroller* pScroller, int32_t iDataIndex, int32_t iCellIndex) override;
  // Every entry's type raised to the highest grade the player owns.
  void UpgradeGrades();

  std::vector<HeroData>* m_pHeroDataList = nullptr;
  Ref<Text> m_pCoinText;
  Ref<Text> m_pTitleNameText;

 protected:
  void Start() override;

 private:
  static const RegisterComponent<HeroPanel, ScrollViewUIBase> s_Registration;
};

class TavernPanel : public ScrollViewUIBase {
  TORVANE_COMPONENT(TavernPanel)

  // args[0] the recruit list (std::vector<TavernData>*), used in place.
  void InitArgs(const UIArgs& pArgs) override;
  void RefreshUI() override;
  void DisablePanel() override;

  std::vector<TavernData>* m_pTavernDataList = nullptr;
  Ref<Text> m_pCoinText;
  Ref<Text> m_pTitleNameText;

 protected:
  void Start() override;

 private:
  static const RegisterComponent<TavernPanel, ScrollViewUIBase> s_Registration;
};

}  // namespace torvane
