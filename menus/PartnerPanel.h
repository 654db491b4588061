#pragma once
// The party and the garrison: the party panel lists the player and the
// mates of the save (a follower troop taken back from a garrison shows with
// id -9999: it has no saved character of its own); the garrison panel lists
// the troops stationed in the current town.

#include <cstdint>
#include <string>
#include <vector>

#include "content/CharacterInitial.h"
#include "platform/ui/Widgets.h"
#include "ui/UIBase.h"

namespace torvane {

class PartnerPanel : public ScrollViewUIBase {
  TORVANE_COMPONENT(PartnerPanel)

  // The saved player and mates (ids -19999 to 0), in save order.
  void InitArgs(const UIArgs& pArgs) override;
  void RefreshUI() override;
  // Shows the HUD, the minimap and the lobby again.
  void OnClose() override;
  // Entries that are saved characters (id not -9999).
  int32_t IndexOffset() const;

  std::vector<PartnerData> m_pPartnerDataList;
  Ref<Text> m_pCoinText;
  Ref<Text> m_pTitleNameText;

 protected:
  void Start() override;

 private:
  static const RegisterComponent<PartnerPanel, ScrollViewUIBase> s_Registration;
};

class DeployArmyPanel : public ScrollViewUIBase {
  TORVANE_COMPONENT(DeployArmyPanel)

  // args[0] the garrison (const std::vector<ECharacterType>*).
  void InitArgs(const UIArgs& pArgs) override;
  // Shows the HUD again and saves.
  void DisablePanel() override;

  std::vector<DeployArmyData> m_pDeployArmyDataList;
  Ref<Text> m_pTitleNameText;

 protected:
  void Start() override;

 private:
  static const RegisterComponent<DeployArmyPanel, ScrollViewUIBase> s_Registration;
};

}  // namespace torvane
