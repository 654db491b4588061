#include "menus/Lobby.h"

#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/PlayerProfile.h"
#include "core/ResourceCache.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "platform/Application.h"
#include "platform/Diagnostics.h"
#include "platform/Engine.h"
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

void Lobby::StartMatch() {
  // The full-screen advertisement shown first after 90 s of play joins with
  // the advertisement requests; the start itself does not wait for it.
  Confirm();
}

bool Lobby::Confirm() {
  if (!m_pStartGuardClock.IsElapsed()) return false;
  m_pStartGuardClock.Restart();
  ResourceCache::UnloadUnused();
  if (GameManager* pGameManager = GameManager::Instance) pGameManager->GameStart();
  Engine* pEngine = Engine::Current();
  m_pLoadOperation = pEngine ? pEngine->sceneManager().LoadSceneAsync(StaticInfo::WorldSceneId) : nullptr;
  if (!m_pLoadOperation) {
    Report(Severity::Error, "Lobby", "the intermission scene is not in the build; the battle cannot start");
    return false;
  }
  // Its activation is allowed from the start: it replaces the lobby when ready.
  return true;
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
