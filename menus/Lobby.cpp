#include "menus/Lobby.h"

#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/PlayerProfile.h"
#include "core/Translation.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<Lobby> Lobby::s_Registration{{
    {"m_pRootContainer", &Lobby::m_pRootContainer},
    {"m_pCoinText", &Lobby::m_pCoinText},
}};

void Lobby::RefreshUI() {
  if (m_pCoinText) m_pCoinText->SetText(std::to_string(PlayerProfile::Instance().m_iCoin));
}

void Lobby::Start() {
  // No HUD to edit out here; an editor left open in a battle ends.
  GameSettings::m_bCustomInputEditing = false;
  GameManager* pGameManager = GameManager::Instance;
  if (!pGameManager) return;
  // -1 stands for the scene's own value; the team counts and kinds keep theirs.
  pGameManager->m_eLevelSelectPrimaryItemTypeTeamA = EItemType::None;
  pGameManager->m_eLevelSelectPrimaryItemTypeTeamB = EItemType::None;
  pGameManager->m_eLevelSelectTeamAMagicAA = EMagic::None;
  pGameManager->m_eLevelSelectTeamAMagicAB = EMagic::None;
  pGameManager->m_eLevelSelectTeamAMagicAC = EMagic::None;
  pGameManager->m_eLevelSelectTeamBMagicAA = EMagic::None;
  pGameManager->m_eLevelSelectTeamBMagicAB = EMagic::None;
  pGameManager->m_eLevelSelectTeamBMagicAC = EMagic::None;
  pGameManager->m_iLevelSelectTankCount = -1;
  pGameManager->m_iLevelSelectHorseCount = -1;
  pGameManager->m_iLevelSelectItemGeneratorCount = -1;
  pGameManager->m_iLevelSelectFlagCount = -1;
  pGameManager->m_iRoundEndTime = -1;
  pGameManager->m_eMatchConditionFinish = EMatchCondition::Flag;
}

void Lobby::DeleteArchive() {
  UIManager* pManager = UIManager::Instance();
  if (!pManager) return;
  if (!m_pDeleteArchiveYes) {
    // The actions hold nothing of the lobby: the dialog may outlive it.
    m_pDeleteArchiveNo = [] {
      if (UIManager* p = UIManager::Instance()) p->HideDialog();
    };
    m_pDeleteArchiveConfirmYes = [close = m_pDeleteArchiveNo] {
      close();
      PlayerPrefs::DeleteAll();
      Application::Quit();
    };
    m_pDeleteArchiveYes = [confirm = m_pDeleteArchiveConfirmYes, close = m_pDeleteArchiveNo] {
      if (UIManager* p = UIManager::Instance())
        p->ShowDialog(
            Translation::
                ConfirmAgainTheArchiveCannotBeRestoredAfterDeletionAndAllTheTracesYouLeftInThisGameNoLongerExistAreYouSureToDelete(),
            confirm, close);
    };
  }
  pManager->ShowDialog(Translation::DoYouWantToDeleteTheArchiveAndRestartTheGame(), m_pDeleteArchiveYes,
                       m_pDeleteArchiveNo);
}

}  // namespace torvane
