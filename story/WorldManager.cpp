/*
 * Chooses a battle scene and loads it behind the intermission. Start sets the activation wait and
 * starts AsyncLoadScene, which rebuilds the scene list, raises the play count, calls ChooseScene
 * and then loads. The list and the count must be ready first, since both steer the choice. The
 * chosen name travels through the game manager: ChooseScene writes it there and the load reads it
 * back.
 */
#include "story/WorldManager.h"

#include <algorithm>
#include <charconv>

#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "platform/Diagnostics.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace torvane {

const RegisterComponent<WorldManager> WorldManager::s_Registration{{}};

namespace {
constexpr std::string_view kFirstBattleScene = "MedievalVillage_16";
// Scenes that are not battles.
constexpr std::string_view kNotBattleScenes[] = {"Loading", "Lobby", "World", "Celebrate", "LargeMap"};
}  // namespace

void WorldManager::Start() {
  // Goes on for the singleton only; a second manager would count the play and load a scene again.
  if (!IsInstance()) return;
  // Gives 1 to 5 whole seconds in place of the default: the upper bound is left out, as the index
  // draw in ChooseScene also relies on.
  m_fActivationWait = static_cast<float>(Random::Range(1, 6));
  StartCoroutine(AsyncLoadScene());
}

void WorldManager::RefreshSceneNameList() {
  m_pSceneNameList.clear();
  Engine* pEngine = Engine::Current();
  if (!pEngine) return;
  SceneManager& scenes = pEngine->sceneManager();
  for (int i = 0; i < scenes.sceneCountInBuildSettings(); ++i) {
    const std::string& sName = scenes.NameOf(i);
    // A part matches anywhere in the name, so "LargeMap_2" is left out too.
    const bool bBattle = std::none_of(std::begin(kNotBattleScenes), std::end(kNotBattleScenes),
                                      [&](std::string_view sPart) { return sName.find(sPart) != std::string::npos; });
    if (bBattle) m_pSceneNameList.push_back(sName);
  }
}

int32_t WorldManager::SceneNumberOf(std::string_view sSceneName) {
  const std::size_t iUnderscore = sSceneName.find('_');
  if (iUnderscore == std::string_view::npos) return 0;
  const std::string_view sRest = sSceneName.substr(iUnderscore + 1);
  const std::string_view sNumber = sRest.substr(0, sRest.find('_'));
  int32_t iNumber = 0;
  // A failed parse leaves the 0 in place, so "Road_Night" gives 0, while "Road_16_Night" gives 16.
  std::from_chars(sNumber.data(), sNumber.data() + sNumber.size(), iNumber);
  return iNumber;
}

int32_t WorldManager::ChooseScene() {
  GameManager* pGameManager = GameManager::Instance;
  if (!pGameManager) return 0;
  if (!pGameManager->m_sSceneNameForShow.empty()) {
    pGameManager->m_sSceneName = pGameManager->m_sSceneNameForShow;
  } else if (PlayerPrefs::GetInt(StaticInfo::PlayedCount) <= 1 &&
             std::find(m_pSceneNameList.begin(), m_pSceneNameList.end(), kFirstBattleScene) != m_pSceneNameList.end()) {
    // AsyncLoadScene has already raised the count, so a stored 0 reads as 1 here and still means
    // the first battle.
    pGameManager->m_sSceneName = std::string(kFirstBattleScene);
  } else if (!m_pSceneNameList.empty()) {
    const int iPick = Random::Range(0, static_cast<int>(m_pSceneNameList.size()));
    pGameManager->m_sSceneName = m_pSceneNameList[static_cast<std::size_t>(iPick)];
  } else {
    Report(Severity::Error, "WorldManager", "the build has no battle scene to choose from");
  }
  pGameManager->m_pPlayedSceneNameHashSet.insert(pGameManager->m_sSceneName);
  return SceneNumberOf(pGameManager->m_sSceneName);
}

Routine WorldManager::AsyncLoadScene() {
  co_await WaitForSeconds(m_fFirstWait);
  GameManager* pGameManager = GameManager::Instance;
  Engine* pEngine = Engine::Current();
  if (!pGameManager || !pEngine) co_return;
  RefreshSceneNameList();
  PlayerPrefs::SetInt(StaticInfo::PlayedCount, PlayerPrefs::GetInt(StaticInfo::PlayedCount) + 1);
  int32_t iNumber = ChooseScene();
  // One redraw when the choice repeats the scene just left; the second
  // choice stands whatever it is.
  if (iNumber == pGameManager->m_iSceneNumberName) iNumber = ChooseScene();
  // Names without a number all give 0, so two of them in a row count as a repeat.
  pGameManager->m_iSceneNumberName = iNumber;

  std::shared_ptr<AsyncOperation> pLoad = pEngine->sceneManager().LoadSceneAsync(pGameManager->m_sSceneName);
  if (!pLoad) {
    Report(Severity::Error, "WorldManager", Format("no scene named \"{0}\" to load", pGameManager->m_sSceneName));
    co_return;
  }
  // Set before the wait, or a quick load could show the scene early.
  pLoad->SetAllowSceneActivation(false);
  co_await WaitForSeconds(m_fActivationWait);
  pLoad->SetAllowSceneActivation(true);
  co_await pLoad;
}

}  // namespace torvane
