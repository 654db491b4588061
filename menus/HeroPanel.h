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
#include "ui/UIBase.h"

namespace torvane {

class HeroPanel;

// One hero row: its name, and its price or whether it is the selected hero.
class HeroRow {
 public:
  void SetInfo(int32_t iIndex, const HeroData* pEntry, HeroPanel* pPanel);

  int32_t m_iDataIndex = -1;
  const HeroData* m_pHeroData = nullptr;
  const CharacterInitial* m_pCharacterInitial = nullptr;
  HeroPanel* m_pHeroPanel = nullptr;
  bool m_bActiveGO = false;
  std::string m_pNameText;
  std::string m_pPriceText;
  bool m_bActiveCoinGo = true;
};

class HeroPanel : public ScrollViewUIBase {
  TORVANE_COMPONENT(HeroPanel)

  // args[0] the offer list (std::vector<HeroData>*), used in place.
  void InitArgs(const UIArgs& pArgs) override;
  void RefreshUI() override;
  void DisablePanel() override;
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
