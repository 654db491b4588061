#include "menus/SettingPanel.h"

#include <charconv>

#include "core/GameSettings.h"
#include "core/PersistManager.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "menus/Lobby.h"
#include "platform/PlayerPrefs.h"
#include "ui/InGamePanel.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<SettingPanel, UIBase> SettingPanel::s_Registration{{}};

void SettingPanel::InitArgs(const UIArgs& pArgs) {
  UIBase::InitArgs(pArgs);
  m_fMouseXSensitivitySliderValue = GameSettings::m_fSensitivityX / SensitivityScale;
  m_fQualityLevelSliderValue = static_cast<float>(GameSettings::m_iQualityLevel);
  if (Lobby::Instance()) m_bActiveBackToLobby = false;
  m_bActiveSaveGameButton = false;
  m_bActiveMaxPlayerCountInputField = false;
}

void SettingPanel::ApplySettings() {
  GameSettings::m_fSensitivityX = m_fMouseXSensitivitySliderValue * SensitivityScale;
  PlayerPrefs::SetFloat("SensitivityX", GameSettings::m_fSensitivityX);
  const int32_t iQuality = static_cast<int32_t>(m_fQualityLevelSliderValue);
  if (iQuality == GameSettings::m_iQualityLevel) return;
  GameSettings::m_iQualityLevel = iQuality;
  PlayerPrefs::SetInt("QualityLevel", iQuality);
  GameSettings::Instance().ApplyQualityLevel();
}

void SettingPanel::DisablePanel() {
  UIBase::DisablePanel();
  ApplySettings();
  const std::string& sText = m_pMaxPlayerCountInputFieldText;
  int32_t iValue = 0;
  const auto [pEnd, eError] = std::from_chars(sText.data(), sText.data() + sText.size(), iValue);
  if (sText.empty() || eError != std::errc() || pEnd != sText.data() + sText.size()) return;
  if (iValue < MinMaxPlayerCountInput) iValue = MinMaxPlayerCountInput;
  StaticInfo::MaxPlayerCount = static_cast<int32_t>(static_cast<float>(iValue) * 0.5f);
  PlayerPrefs::SetInt("MaxPlayerCount", StaticInfo::MaxPlayerCount);
}

void SettingPanel::OnCustomInputButton() {
  OnClose();
  UIManager* pManager = UIManager::Instance();
  if (Lobby::Instance()) {
    if (pManager) pManager->ShowDialog(Translation::YouCanCustomizeButtonsAfterGameBeginning(), nullptr, nullptr);
    return;
  }
  if (InGamePanel* pHud = InGamePanel::Instance()) {
    pHud->m_pCustomInputResetButton->m_bActive = true;
    pHud->m_pCustomInputConfirmButton->m_bActive = true;
  }
  GameSettings::m_bCustomInputEditing = true;
}

void SettingPanel::OnSaveGame() {
  UIManager* pManager = UIManager::Instance();
  if (Lobby::Instance()) {
    if (pManager) pManager->ShowDialog(Translation::YouCanSaveGameAfterGameBeginning(), nullptr, nullptr);
    return;
  }
  if (PersistManager* pPersist = PersistManager::Instance()) pPersist->SaveAll();
  if (pManager) pManager->ShowPopMessage(Translation::SaveGameSuccessfully());
}

}  // namespace torvane
