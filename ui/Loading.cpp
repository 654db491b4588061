#include "ui/Loading.h"

#include "platform/Diagnostics.h"

#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/PersistManager.h"
#include "core/PlayerProfile.h"
#include "core/SceneDataManager.h"
#include "core/Startup.h"
#include "platform/Diagnostics.h"
#include "story/DialogueManager.h"

namespace torvane {

const RegisterComponent<Loading> Loading::s_Registration{{}};

bool Loading::LoadingComplete() {
  if (m_bCompleted) {
    Report(Severity::Warning, "Loading", "start-up already ran; ignored");
    return false;
  }
  m_bCompleted = true;

  // The advertisement reward manager's start-up routine comes first; waits for AdRewardManager.

  // Texts, constants and the definition tables, in their order.
  const DefinitionFillResult fill = FillDefinitionTables();
  if (!fill.Succeeded()) {
    // Nothing after this may run on missing definitions: the save would be
    // read against them and lose what they do not know.
    Report(Severity::Error, "Loading", "definition tables: " + fill.m_sError + "; start-up stopped");
    return false;
  }

  if (SceneDataManager* pSceneData = SceneDataManager::Instance())
    pSceneData->Init();
  else
    Report(Severity::Error, "Loading", "no SceneDataManager in the first scene");

  // Load or create the save.
  if (PersistManager* pPersist = PersistManager::Instance())
    pPersist->Init();
  else
    Report(Severity::Error, "Loading", "no PersistManager in the first scene");
  // Sensitivity, quality level and control layout.
  GameSettings::Instance().LoadSettings();
  // Coins and the other profile values.
  PlayerProfile::Instance().Init();
  // Every scripted quest; waits for QuestScripts.

  if (DialogueManager* pDialogue = DialogueManager::Instance()) pDialogue->Init();

  if (GameManager::Instance)
    GameManager::Instance->Init();
  else
    Report(Severity::Error, "Loading", "no GameManager");
  return fill.Succeeded();
}

}  // namespace torvane
