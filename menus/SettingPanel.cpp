/*
 * Copies the current settings into the widgets on opening and takes them back when the panel is
 * disabled, writing changed values to both the running game and PlayerPrefs. The two button
 * handlers branch on whether a Lobby instance exists, which is how this code tells the menu from a
 * battle.
 */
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

const RegisterComponent<SettingPanel, UIBase> SettingPanel::s_Registration{{
    {"m_pMouseXSensitivitySlider", &SettingPanel::m_pMouseXSensitivitySlider},
    {"m_pQualityLevelSlider", &SettingPanel::m_pQualityLevelSlider},
    {"m_pMaxPlayerCountInputField", &SettingPanel::m_pMaxPlayerCountInputField},
    {"m_pBackToLobby", &SettingPanel::m_pBackToLobby},
    {"m_pSaveGameButton", &SettingPanel::m_pSaveGameButton},
}};
const RegisterUIEvents<SettingPanel> SettingPanel::s_UIEvents{{
    {"OnCustomInputButton", &SettingPanel::OnCustomInputButton},
    {"OnSaveGame", &SettingPanel::OnSaveGame},
}};

void SettingPanel::InitArgs(const UIArgs& pArgs) {
  UIBase::InitArgs(pArgs);
  // The inverse of the scaling in ApplySettings: a sensitivity of 10 puts the slider at 0.25.
  // Setting it without notification keeps the slider's listeners from taking this for a player's
  // change.
  if (m_pMouseXSensitivitySlider)
    m_pMouseXSensitivitySlider->SetValueWithoutNotify(GameSettings::m_fSensitivityX / SensitivityScale);
  if (m_pQualityLevelSlider)
    m_pQualityLevelSlider->SetValueWithoutNotify(static_cast<float>(GameSettings::m_iQualityLevel));
  if (Lobby::Instance() && m_pBackToLobby) m_pBackToLobby->SetActive(false);
  if (m_pSaveGameButton) m_pSaveGameButton->SetActive(false);
  if (m_pMaxPlayerCountInputField) m_pMaxPlayerCountInputField->gameObject()->SetActive(false);
}

void SettingPanel::ApplySettings() {
  // A missing slider leaves its setting as it is.
  if (m_pMouseXSensitivitySlider) {
    GameSettings::m_fSensitivityX = m_pMouseXSensitivitySlider->value() * SensitivityScale;
    PlayerPrefs::SetFloat("SensitivityX", GameSettings::m_fSensitivityX);
  }
  if (!m_pQualityLevelSlider) return;
  // The cast drops the fraction, so 2.9 selects level 2. An unchanged level returns before
  // anything is stored or the preset is applied again.
  const int32_t iQuality = static_cast<int32_t>(m_pQualityLevelSlider->value());
  if (iQuality == GameSettings::m_iQualityLevel) return;
  GameSettings::m_iQualityLevel = iQuality;
  PlayerPrefs::SetInt("QualityLevel", iQuality);
  GameSettings::Instance().ApplyQualityLevel();
}

void SettingPanel::DisablePanel() {
  UIBase::DisablePanel();
  ApplySettings();
  if (!m_pMaxPlayerCountInputField) return;
  const std::string& sText = m_pMaxPlayerCountInputField->text();
  int32_t iValue = 0;
  // The number must fill the whole text: "120a" stops at the letter, and a leading space, a plus
  // sign or a value too large for 32 bits fails as well. In each case the old maximum stays.
  const auto [pEnd, eError] = std::from_chars(sText.data(), sText.data() + sText.size(), iValue);
  if (sText.empty() || eError != std::errc() || pEnd != sText.data() + sText.size()) return;
  // Raised before the halving below, so the stored maximum is never under 50. An input of 30
  // becomes 100 and gives 50; 251 gives 125.5, cut to 125.
  if (iValue < MinMaxPlayerCountInput) iValue = MinMaxPlayerCountInput;
  StaticInfo::MaxPlayerCount = static_cast<int32_t>(static_cast<float>(iValue) * 0.5f);
  // The halved value is what gets stored, not the number typed.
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
  // Set even when there is no HUD to show the two buttons on; Lobby::Start clears it again.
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
