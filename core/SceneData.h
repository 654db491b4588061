#pragma once
// The level's own settings, one per level scene: default AI count, finish
// condition, round time, the objects the level-select choices switch, and the
// objects it switches while the battle runs: some appear after a delay or in
// random order, blocks exist only while the player can see them or is near,
// and trigger blocks come back when the player approaches. On its first
// frame it starts the save's quests and the level's own quest.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/Singleton.h"
#include "match/MatchEnums.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "story/StoryEnums.h"

namespace torvane {

class Material;
class Shader;

// Objects switched together, by whether the player can see one of the check
// points. Lengths, positions, clocks and the active flag are set on the
// scene's first frame; a block without objects is never switched.
struct PhysicsBlock {
  TORVANE_RECORD(PhysicsBlock)
  std::vector<Ref<GameObject>> m_pDisableObjectArray;
  std::vector<Ref<Transform>> m_pCheckPointArray;
  std::vector<Vector3> m_pCheckPosArray;
  // Seconds an object stays on after the block was last seen.
  float m_fRetainEnableTime = 0.0f;
  std::vector<Clock> m_pClockArray;
  int32_t m_iCheckPointLength = 0;
  int32_t m_iDisableObjectLength = 0;
  bool m_bActive = false;
};

// The same, by the player's distance to a check point.
struct DistanceActive : PhysicsBlock {
  TORVANE_RECORD(DistanceActive)
  float m_fOutSqrDistance = 0.0f;
};

// An object shown after a delay.
struct TimeActive {
  TORVANE_RECORD(TimeActive)
  Ref<GameObject> m_pGameObject;
  float m_fTime = 0.0f;
  // Made when the scene data wakes.
  std::optional<Clock> m_pClock;
};

// What a scene asks of the quest code, which sets itself with
// SceneData::SetQuestSeam when it starts and clears it as it goes. Unset, the
// scene starts no quest.
class SceneQuestSeam {
 public:
  // Starts a quest of that type, silently or not.
  virtual void StartSceneQuest(EQuestType eQuestType, bool bSilent) = 0;
  // The running quests of the save, started again silently in a new scene.
  virtual std::vector<EQuestType> RunningSceneQuests() const = 0;

 protected:
  ~SceneQuestSeam() = default;
};

class SceneData : public SingletonComponent<SceneData> {
  TORVANE_COMPONENT(SceneData)

  // The seam is not owned; null unsets it.
  static void SetQuestSeam(SceneQuestSeam* pSeam) { s_pQuestSeam = pSeam; }
  static SceneQuestSeam* questSeam() { return s_pQuestSeam; }

  // The trigger blocks become these objects, each switched off until the
  // player comes near its place.
  void AddToTriggerPhysicsBlockList(const std::vector<Ref<GameObject>>& pObjectList);

  // After a second, the current scene's (or town's) name in a pop message.
  Routine ShowSceneName();
  Routine ShowTownName();

  // Squared distance within which a trigger block is looked for, and within
  // which it comes back even behind ground.
  static constexpr float TriggerOutSqrDistance = 6400.0f;
  static constexpr float TriggerNearSqrDistance = 49.0f;
  // The block checks run on frames whose count is a multiple of this.
  static constexpr int32_t BlockCheckFrames = 21;

  int32_t m_iMatchDefaultAICount = 60;
  EMatchCondition m_eMatchConditionFinish = EMatchCondition::None;
  float m_fRoundEndTime = 32000.0f;
  int32_t m_iPhysicsBlockQualityLevel = -1;
  std::vector<PhysicsBlock> m_pPhysicsBlockList;
  int32_t m_iPhysicsBlockCount = 0;
  int32_t m_iLightBlockQualityLevel = -1;
  std::vector<PhysicsBlock> m_pLightBlockList;
  int32_t m_iLightBlockCount = 0;
  std::vector<Ref<GameObject>> m_pTriggerPhysicsBlockList;
  std::vector<Vector3> m_pTriggerPhysicsBlockPosList;
  std::vector<DistanceActive> m_pDistanceActiveList;
  int32_t m_iDistanceActiveCount = 0;
  std::vector<TimeActive> m_pTimeActiveList;
  std::vector<Ref<GameObject>> m_pRandomActiveList;
  std::vector<float> m_pRandomActiveTimeList;
  std::vector<Clock> m_pRandomActiveClockList;
  std::vector<Ref<GameObject>> m_pTankArray;
  std::vector<Ref<GameObject>> m_pFlagArray;
  std::vector<Ref<GameObject>> m_pHorseArray;
  std::vector<Ref<GameObject>> m_pItemGeneratorArray;
  std::string m_sQuestType;
  bool m_bQuestsStarted = false;
  // Materials whose shaders the game settings swap at the lowest quality,
  // their shaders as first found, and the two replacement shaders.
  bool m_bSetUpMaterial = false;
  std::vector<std::shared_ptr<Material>> m_pMaterialList;
  std::vector<Shader*> m_pShaderList;
  Shader* m_pSimpleShader = nullptr;
  Shader* m_pLitShader = nullptr;

 protected:
  // Delayed and random objects hidden, level-select choices applied.
  void Awake() override;
  // Blocks counted and prepared.
  void Start() override;
  void Update() override;

 private:
  static inline SceneQuestSeam* s_pQuestSeam = nullptr;

  void StartQuests();
  void CheckBlocks();

  static const RegisterComponent<SceneData> s_Registration;
};

}  // namespace torvane
