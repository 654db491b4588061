#pragma once
// The one component that lives for the whole run: it caches the game clock
// and the frame flags once per frame for all game code, and keeps the state
// that must outlive scene switches (calendar, scene names, level choices,
// match results).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>

#include "content/CharacterEnums.h"
#include "content/ItemEnums.h"
#include "match/MatchEnums.h"
#include "match/MatchSettleData.h"
#include "platform/Application.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Routine.h"
#include "story/StoryEnums.h"

namespace torvane {

class AsyncOperation;
class Clock;
class ScriptableRendererData;
class ScriptableRendererFeature;
class UniversalRenderPipelineAsset;

class GameManager : public Component {
  TORVANE_COMPONENT(GameManager)
  GameManager();
  ~GameManager() override;

  // Does nothing: the last step of start-up calls it.
  void Init() {}

  static inline GameManager* Instance = nullptr;

  // Clock values and frame flags of the current frame (read-only for others).
  static inline int32_t m_iTimeframeCount = 0;
  static inline float m_fTime = 0.0f;
  static inline float m_fUnscaledTime = 0.0f;
  static inline float m_fDeltaTime = 0.0f;
  static inline bool m_bTimeframeCountRemainder3 = false;
  static inline bool m_bTimeframeCountRemainder4 = false;
  static inline bool m_bTimeframeCountRemainder6 = false;
  static inline bool m_bTimeframeCountRemainder8 = false;
  static inline bool m_bTimeframeCountRemainder11 = false;
  static inline bool m_bTimeframeCountRemainder19 = false;
  static inline bool m_bTimeframeCountRemainder10 = false;
  static inline bool m_bTimeframeCountRemainder26 = false;
  // A phase, not a flag: spawners compare it with a slot of their own.
  static inline int32_t m_iTimeframeCountRemainder31 = 0;
  static inline RuntimePlatform m_eRuntimePlatform = RuntimePlatform::Android;

  // Sets the clock values from the engine, in the order the game reads them.
  static void RefreshClock();
  // Sets the frame flags from a frame count.
  static void RefreshFrameFlags(int32_t frameCount);

  std::map<int32_t, MatchSettleData> m_pMatchSettleDataDict;
  bool m_bSiege = false;
  ETown m_eTown = ETown::None;
  int32_t m_iYear = 542;
  int32_t m_iMonth = 1;
  float m_fDayTime = 0.0f;
  int32_t m_iSceneNumberName = 0;
  std::string m_sSceneName;
  std::string m_sPreSceneName;
  std::string m_sSceneNameForShow;
  float m_fCameraX = 0.0f;
  float m_fCameraY = 0.0f;
  int32_t m_iMatchAICount = 0;
  std::unordered_set<std::string> m_pPlayedSceneNameHashSet;
  int32_t m_iLevelSelectTeamACount = -1;
  int32_t m_iLevelSelectTeamBCount = -1;
  ECharacterType m_eLevelSelectTeamACharacterType = ECharacterType::None;
  ECharacterType m_eLevelSelectTeamBCharacterType = ECharacterType::None;
  int32_t m_iLevelSelectTankCount = -1;
  int32_t m_iLevelSelectHorseCount = -1;
  int32_t m_iLevelSelectItemGeneratorCount = -1;
  int32_t m_iLevelSelectFlagCount = -1;
  int32_t m_iRoundEndTime = -1;
  EItemType m_eLevelSelectPrimaryItemTypeTeamA = EItemType::None;
  EItemType m_eLevelSelectPrimaryItemTypeTeamB = EItemType::None;
  EItemType m_eLevelSelectMeleeItemTypeTeamA = EItemType::None;
  EItemType m_eLevelSelectMeleeItemTypeTeamB = EItemType::None;
  EItemType m_eLevelSelectThrowItemTypeTeamA = EItemType::None;
  EItemType m_eLevelSelectThrowItemTypeTeamB = EItemType::None;
  EItemType m_eLevelSelectShieldItemTypeTeamA = EItemType::None;
  EItemType m_eLevelSelectShieldItemTypeTeamB = EItemType::None;
  EItemType m_eLevelSelectHeadItemTypeTeamA = EItemType::None;
  EItemType m_eLevelSelectHeadItemTypeTeamB = EItemType::None;
  EItemType m_eLevelSelectArmItemTypeTeamA = EItemType::None;
  EItemType m_eLevelSelectArmItemTypeTeamB = EItemType::None;
  EItemType m_eLevelSelectChestItemTypeTeamA = EItemType::None;
  EItemType m_eLevelSelectChestItemTypeTeamB = EItemType::None;
  EItemType m_eLevelSelectFootItemTypeTeamA = EItemType::None;
  EItemType m_eLevelSelectFootItemTypeTeamB = EItemType::None;
  EMagic m_eLevelSelectTeamAMagicAA = EMagic::None;
  EMagic m_eLevelSelectTeamAMagicAB = EMagic::None;
  EMagic m_eLevelSelectTeamAMagicAC = EMagic::None;
  EMagic m_eLevelSelectTeamBMagicAA = EMagic::None;
  EMagic m_eLevelSelectTeamBMagicAB = EMagic::None;
  EMagic m_eLevelSelectTeamBMagicAC = EMagic::None;
  EMatchCondition m_eMatchConditionFinish = EMatchCondition::None;
  // Given by the scene; the game settings take its first feature.
  ScriptableRendererData* m_pForwardRendererData = nullptr;
  UniversalRenderPipelineAsset* m_pUniversalRenderPipelineAsset = nullptr;
  ScriptableRendererFeature* m_pScriptableRendererFeature = nullptr;
  std::unique_ptr<Clock> m_pPointSaveClock;
  std::unique_ptr<Clock> m_pAutoSaveClock;
  std::shared_ptr<AsyncOperation> m_pWorldSceneLoad;

  // ---- Scene flow: every switch goes through the intermission scene ----

  // A new run from the lobby: the scene's default AI count, nothing played.
  void GameStart();
  // Records the scene to play next (the name may be empty: the intermission
  // scene then picks one) and loads the intermission scene at once.
  void LoadScene(const std::string& sSceneName);
  // The same after saving the whole game.
  void LoadSceneAndSave(const std::string& sSceneName);
  // Routines to start on the game manager. Without a delay: waits 3 seconds
  // of game time, then loads the intermission scene at once. With one: loads
  // it in the background held back from showing, keeps the load in
  // m_pWorldSceneLoad, lets it show after the delay and clears it when done.
  Routine ReloadWorld();
  Routine ReloadWorld(float fDelay);

  // The Back key's quit dialog: quit, or close the dialog. Made once.
  std::function<void()> m_pQuitConfirmAction;
  std::function<void()> m_pQuitCancelAction;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // On Android, the Back key going down this frame opens the quit dialog.
  void CheckQuitKey();
  // Loads the intermission scene at once; false (reported) when it is not in the build.
  static bool LoadWorldScene();

  static const RegisterComponent<GameManager> s_Registration;
};

}  // namespace torvane
