/*
 * Reads the player's preferences and pushes them onto the live HUD, scene and engine. LoadSettings
 * only fills fields; a new quality level or layout shows once ApplyQualityLevel or
 * ApplyControlLayout runs. One table ties a control's index to its key stem and HUD member, and
 * the same index picks its entry in m_pControlLayoutArray. Default positions come from the HUD
 * itself through CaptureDefaultLayout, which has to run before a stored layout is applied. The
 * lowest quality level also swaps scene shaders and keeps the originals in SceneData, so that a
 * higher level can bring them back.
 */
#include "core/GameSettings.h"

#include <algorithm>
#include <memory>

#include "actors/Character.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/SceneData.h"
#include "match/Match.h"
#include "match/QualityLevelActive.h"
#include "platform/Application.h"
#include "platform/Diagnostics.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/Physics.h"
#include "platform/PlayerPrefs.h"
#include "platform/Renderer.h"
#include "platform/Rendering.h"
#include "platform/Time.h"
#include "ui/InGamePanel.h"

namespace torvane {

namespace {

// Ties a preference key stem to the panel member that holds the control. The pointer to member
// names no particular panel, so the table stays valid when the HUD is replaced.
struct ControlRow {
  // Part of the stored key names: changing a stem makes the values already stored under it
  // unreachable.
  const char* sStem;
  std::unique_ptr<HudControl> InGamePanel::*pMember;
};

// Joystick first, then A to R, then AA to AD: the order the keys are written in.
const ControlRow kControls[GameSettings::ControlCount] = {
    {"CIFixedJoystick", &InGamePanel::m_pFixedJoystick},
    {"CIButtonA", &InGamePanel::m_pButtonA},
    {"CIButtonB", &InGamePanel::m_pButtonB},
    {"CIButtonC", &InGamePanel::m_pButtonC},
    {"CIButtonD", &InGamePanel::m_pButtonD},
    {"CIButtonE", &InGamePanel::m_pButtonE},
    {"CIButtonF", &InGamePanel::m_pButtonF},
    {"CIButtonG", &InGamePanel::m_pButtonG},
    {"CIButtonH", &InGamePanel::m_pButtonH},
    {"CIButtonI", &InGamePanel::m_pButtonI},
    {"CIButtonJ", &InGamePanel::m_pButtonJ},
    {"CIButtonK", &InGamePanel::m_pButtonK},
    {"CIButtonL", &InGamePanel::m_pButtonL},
    {"CIButtonM", &InGamePanel::m_pButtonM},
    {"CIButtonN", &InGamePanel::m_pButtonN},
    {"CIButtonO", &InGamePanel::m_pButtonO},
    {"CIButtonP", &InGamePanel::m_pButtonP},
    {"CIButtonQ", &InGamePanel::m_pButtonQ},
    {"CIButtonR", &InGamePanel::m_pButtonR},
    {"CIButtonAA", &InGamePanel::m_pButtonAA},
    {"CIButtonAB", &InGamePanel::m_pButtonAB},
    {"CIButtonAC", &InGamePanel::m_pButtonAC},
    {"CIButtonAD", &InGamePanel::m_pButtonAD},
};

// A stored position this close to the origin was never customised.
constexpr float kUnsetSqrLength = 1e-10f;

// One row of the quality presets.
struct QualityPreset {
  float fLodBias;
  // 1 means no multisampling.
  int iMsaaSamples;
  bool bHDR;
  bool bRendererFeature;
  bool bPostProcessing;
  bool bCharacterShadows;
  int iFrameRate;
  LightShadows eLightShadows;
  int iSolverIterations;
  float fMaximumDeltaTime;
  // Seconds between physics steps: 0.02 gives 50 steps a second, 0.03 about 33.
  float fFixedDeltaTime;
};

// Levels 4 and above, 3, 2, 1, 0, -1, and -2 and below.
constexpr QualityPreset kPresets[] = {
    //  LOD   MSAA  HDR    feature post   shadows fps  lights               iters max step    physics
    {0.5f, 4, true, true, true, true, 60, LightShadows::Soft, 6, 0.3333333f, 0.02f},
    {0.3f, 1, true, true, true, true, 60, LightShadows::Soft, 6, 0.3333333f, 0.02f},
    {0.3f, 1, false, false, false, true, 60, LightShadows::Soft, 6, 0.3333333f, 0.02f},
    {0.3f, 1, false, false, false, false, 60, LightShadows::Soft, 6, 0.3333333f, 0.02f},
    {0.3f, 1, false, false, false, false, 60, LightShadows::Soft, 1, 0.6666666f, 0.03f},
    {0.2f, 1, false, false, false, false, 30, LightShadows::None, 1, 0.6666666f, 0.03f},
    {0.2f, 1, false, false, false, false, 30, LightShadows::None, 1, 0.6666666f, 0.03f},
};

// Rows run from high to low, so the index is 4 minus the level: level 3 takes row 1, the default
// level 0 takes row 4 and level -1 row 5. The two tests clamp first, so any stored integer gives a
// valid row.
const QualityPreset& PresetOf(int32_t iLevel) {
  if (iLevel >= 4) return kPresets[0];
  if (iLevel <= -2) return kPresets[6];
  return kPresets[4 - iLevel];
}

// Shaders are looked up by these exact names.
constexpr const char* kSimpleLitShader = "Universal Render Pipeline/Simple Lit";
constexpr const char* kLitShader = "Universal Render Pipeline/Lit";

// Every character of every side of the current match, in side order.
template <class F>
void ForEachCharacter(F&& fn) {
  // Outside a match there are no characters to visit, so the callers' changes become no-ops.
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  for (auto& [eTeam, pList] : pMatch->m_pAllCharacterDict)
    for (Character* pCharacter : pList)
      if (pCharacter) fn(*pCharacter);
}

// May be null; callers test the result before using it.
SkinnedMeshRenderer* SkinnedMeshOf(const Character& character) {
  return character.gameObject()->GetComponentInChildren<SkinnedMeshRenderer>(true);
}

// True for characters whose shader must not be swapped, either by type or because their definition
// lists the Stealth skill.
bool KeepsOwnMaterials(const Character& character) {
  switch (character.m_eCharacterType) {
    case ECharacterType::EriSchooluniform:
    case ECharacterType::Naoko:
    case ECharacterType::Riko: return true;
    default: break;
  }
  const CharacterInitial* pInitial = character.m_pInitialData;
  // A definition without skills may have no list at all, so the pointer is tested before the
  // search.
  if (pInitial && pInitial->m_pMagicList)
    return std::ranges::find(*pInitial->m_pMagicList, EMagic::Stealth) != pInitial->m_pMagicList->end();
  return false;
}

// Blocks the scene settings manage at this level are hidden until seen
// again. Below their level nothing would bring them back, so they are shown
// instead: those levels keep every block on.
void ResetBlocks(std::vector<PhysicsBlock>& pBlockList, bool bManaged) {
  for (PhysicsBlock& block : pBlockList) {
    if (!bManaged) {
      block.m_bActive = true;
      for (const Ref<GameObject>& pObject : block.m_pDisableObjectArray)
        if (pObject) pObject->SetActive(true);
      continue;
    }
    // Cleared before the check-point test, so a block without check points is also marked
    // inactive, though its objects keep their current state.
    block.m_bActive = false;
    if (block.m_pCheckPointArray.empty()) continue;
    for (const Ref<GameObject>& pObject : block.m_pDisableObjectArray)
      if (pObject) pObject->SetActive(false);
  }
}

}  // namespace

// The strings are built once, on the first call, so the returned reference stays valid. An index
// outside the table throws std::out_of_range, negative ones included, since the cast turns them
// into huge values; FindControl returns null instead.
const std::string& GameSettings::ControlKeyStem(int iIndex) {
  static const std::vector<std::string> kStems = [] {
    std::vector<std::string> stems;
    for (const ControlRow& row : kControls) stems.emplace_back(row.sStem);
    return stems;
  }();
  return kStems.at(static_cast<size_t>(iIndex));
}

// The panel keeps ownership; the pointer must not be kept beyond the control's life.
HudControl* GameSettings::FindControl(InGamePanel& pPanel, int iIndex) {
  if (iIndex < 0 || iIndex >= ControlCount) return nullptr;
  return (pPanel.*kControls[iIndex].pMember).get();
}

void GameSettings::LoadSettings() {
  m_fSensitivityX = PlayerPrefs::GetFloat("SensitivityX", 40.0f);
  m_iQualityLevel = PlayerPrefs::GetInt("QualityLevel", 0);
  for (int i = 0; i < ControlCount; ++i) {
    const std::string& sStem = ControlKeyStem(i);
    ControlLayout& layout = m_pControlLayoutArray[static_cast<size_t>(i)];
    // (0, 0) doubles as the mark for a position that was never customised, which
    // ApplyControlLayout relies on. The keys are stem plus letter, such as "CIButtonAX".
    layout.m_vPosition = Vector2(PlayerPrefs::GetFloat(sStem + "X", 0.0f), PlayerPrefs::GetFloat(sStem + "Y", 0.0f));
    layout.m_fScale = PlayerPrefs::GetFloat(sStem + "S", 1.0f);
  }
}

// Run after ApplyControlLayout, this would record the player's own positions as the defaults, and
// a reset would then lead back to them.
void GameSettings::CaptureDefaultLayout() {
  InGamePanel* pPanel = InGamePanel::Instance();
  if (!pPanel) return;
  for (int i = 0; i < ControlCount; ++i)
    if (HudControl* pControl = FindControl(*pPanel, i))
      m_pControlLayoutArray[static_cast<size_t>(i)].m_vDefaultPosition = pControl->m_vAnchoredPosition;
}

void GameSettings::ApplyControlLayout() {
  InGamePanel* pPanel = InGamePanel::Instance();
  if (!pPanel) return;
  for (int i = 0; i < ControlCount; ++i) {
    HudControl* pControl = FindControl(*pPanel, i);
    const ControlLayout& layout = m_pControlLayoutArray[static_cast<size_t>(i)];
    // The limit is on the squared length, so it means a distance of 0.00001. The skip covers the
    // scale too: a control without a stored position keeps both values the HUD gave it.
    if (!pControl || layout.m_vPosition.sqrMagnitude() < kUnsetSqrLength) continue;
    pControl->m_vAnchoredPosition = layout.m_vPosition;
    pControl->m_vLocalScale = Vector3(layout.m_fScale, layout.m_fScale, 1.0f);
  }
}

// Moves only the controls on screen. The layout array and the stored keys keep the player's values
// until SaveControlLayout copies the HUD back.
void GameSettings::ResetControlLayout() {
  InGamePanel* pPanel = InGamePanel::Instance();
  if (!pPanel) return;
  for (int i = 0; i < ControlCount; ++i) {
    if (HudControl* pControl = FindControl(*pPanel, i)) {
      pControl->m_vAnchoredPosition = m_pControlLayoutArray[static_cast<size_t>(i)].m_vDefaultPosition;
      pControl->m_vLocalScale = Vector3::one();
    }
  }
}

// Takes the HUD as the source: each control's current place and size goes into the array first,
// then into the store. Without a panel nothing needs writing, which counts as success.
bool GameSettings::SaveControlLayout() {
  InGamePanel* pPanel = InGamePanel::Instance();
  if (!pPanel) return true;
  bool bWritten = true;
  for (int i = 0; i < ControlCount; ++i) {
    HudControl* pControl = FindControl(*pPanel, i);
    if (!pControl) continue;
    ControlLayout& layout = m_pControlLayoutArray[static_cast<size_t>(i)];
    layout.m_vPosition = pControl->m_vAnchoredPosition;
    // One number stands for both axes, as ApplyControlLayout sets x and y alike.
    layout.m_fScale = pControl->m_vLocalScale.x;
    const std::string& sStem = ControlKeyStem(i);
    // The compound operator does not short-circuit, so every write is tried: if Y fails, S and the
    // remaining controls are still written and the result is false.
    bWritten &= PlayerPrefs::SetFloat(sStem + "X", layout.m_vPosition.x);
    bWritten &= PlayerPrefs::SetFloat(sStem + "Y", layout.m_vPosition.y);
    bWritten &= PlayerPrefs::SetFloat(sStem + "S", layout.m_fScale);
  }
  if (!bWritten) Report(Severity::Error, "GameSettings", "the control layout was not fully stored");
  return bWritten;
}

void GameSettings::SetRendererFeatureActive(bool bOn) {
  // Repeated requests end here; going from level 4 to level 3, for example, leaves the feature
  // untouched.
  if (bOn == m_bRendererFeatureActive) return;
  m_bRendererFeatureActive = bOn;
  GameManager* pGameManager = GameManager::Instance;
  if (!pGameManager) return;
  // Looked up on first need and then cached on the game manager. The renderer data owns the
  // feature; the cached pointer only borrows it.
  if (!pGameManager->m_pScriptableRendererFeature && pGameManager->m_pForwardRendererData &&
      !pGameManager->m_pForwardRendererData->rendererFeatures.empty())
    pGameManager->m_pScriptableRendererFeature = pGameManager->m_pForwardRendererData->rendererFeatures.front().get();
  if (ScriptableRendererFeature* pFeature = pGameManager->m_pScriptableRendererFeature) pFeature->SetActive(bOn);
}

void GameSettings::SetCharacterShadows(bool bOn) {
  ForEachCharacter([bOn](Character& character) {
    if (SkinnedMeshRenderer* pMesh = SkinnedMeshOf(character))
      pMesh->SetShadowCastingMode(bOn ? ShadowCastingMode::On : ShadowCastingMode::Off);
  });
}

// Both shaders are found by the first pass of ApplyQualityLevel at the lowest level. Until then
// they are unset and the call changes nothing.
void GameSettings::SetCharacterSimpleShader(bool bOn) {
  SceneData* pSceneData = SceneData::Instance();
  if (!pSceneData) return;
  Shader* pShader = bOn ? pSceneData->m_pSimpleShader : pSceneData->m_pLitShader;
  if (!pShader) return;
  ForEachCharacter([pShader](Character& character) {
    if (KeepsOwnMaterials(character)) return;
    SkinnedMeshRenderer* pMesh = SkinnedMeshOf(character);
    if (Material* pMaterial = pMesh ? pMesh->sharedMaterial() : nullptr) pMaterial->SetShader(pShader);
  });
}

// Works on what exists at the time of the call: lights and characters created later are not
// reached by this pass. Steps whose target is absent are skipped one by one, but without SceneData
// the material and block steps at the end are left out together.
void GameSettings::ApplyQualityLevel() {
  const int32_t iLevel = m_iQualityLevel;
  const QualityPreset& preset = PresetOf(iLevel);

  QualitySettings::SetLodBias(preset.fLodBias);
  if (GameManager* pGameManager = GameManager::Instance) {
    if (UniversalRenderPipelineAsset* pPipeline = pGameManager->m_pUniversalRenderPipelineAsset) {
      pPipeline->msaaSampleCount = preset.iMsaaSamples;
      pPipeline->supportsHDR = preset.bHDR;
    }
  }
  SetRendererFeatureActive(preset.bRendererFeature);
  if (CameraManager* pRig = CameraManager::Instance()) {
    if (UniversalAdditionalCameraData* pData = pRig->m_pUniversalAdditionalCameraData.Get())
      pData->SetRenderPostProcessing(preset.bPostProcessing);
    if (Volume* pVolume = pRig->m_pVolume.Get()) pVolume->SetEnabled(preset.bPostProcessing);
  }
  SetCharacterShadows(preset.bCharacterShadows);
  Application::SetTargetFrameRate(preset.iFrameRate);
  std::vector<Light*> pLights;
  Light::GetLights(pLights);
  for (Light* pLight : pLights) pLight->SetShadows(preset.eLightShadows);

  // Compares the raw level, not the clamped preset row. An object bound to level 2 is on at 2 and
  // 3 and off at 1; one bound to 5 stays off at 4, although both levels share a preset.
  for (const Ref<QualityLevelActive>& pObject : m_pQualityLevelActiveList)
    if (pObject) pObject->gameObject()->SetActive(iLevel >= pObject->m_iQualityLevel);

  Physics::SetDefaultSolverIterations(preset.iSolverIterations);
  Time::SetMaximumDeltaTime(preset.fMaximumDeltaTime);
  Time::SetFixedDeltaTime(preset.fFixedDeltaTime);

  SceneData* pSceneData = SceneData::Instance();
  if (!pSceneData) return;
  if (iLevel > -2) {
    // Unset means no shader was ever swapped in this scene data, so there is nothing to restore.
    if (pSceneData->m_bSetUpMaterial) {
      // Materials and recorded shaders pair up by index. Should the lists differ in length, say 5
      // materials and 3 shaders, only the first 3 are restored.
      const size_t iCount = std::min(pSceneData->m_pMaterialList.size(), pSceneData->m_pShaderList.size());
      for (size_t i = 0; i < iCount; ++i)
        if (Material* pMaterial = pSceneData->m_pMaterialList[i].get())
          pMaterial->SetShader(pSceneData->m_pShaderList[i]);
      SetCharacterSimpleShader(false);
    }
  } else {
    // Records the originals once only. A second pass at this level would otherwise read back the
    // simple shader and lose them; the flag therefore stays set after a restore as well.
    if (!pSceneData->m_bSetUpMaterial) {
      pSceneData->m_pShaderList.clear();
      // A null material still adds a null entry, which keeps the two lists aligned by index.
      for (const std::shared_ptr<Material>& pMaterial : pSceneData->m_pMaterialList)
        pSceneData->m_pShaderList.push_back(pMaterial ? pMaterial->shader() : nullptr);
      pSceneData->m_pSimpleShader = Shader::Find(kSimpleLitShader);
      pSceneData->m_pLitShader = Shader::Find(kLitShader);
      pSceneData->m_bSetUpMaterial = true;
    }
    // Must follow the recording above, as it overwrites the shaders being recorded.
    for (const std::shared_ptr<Material>& pMaterial : pSceneData->m_pMaterialList)
      if (pMaterial) pMaterial->SetShader(pSceneData->m_pSimpleShader);
    SetCharacterSimpleShader(true);
  }

  // Each kind of block has its own limit: with a limit of 2, level 3 hides the blocks and level 1
  // shows them all. This happens on every call, so blocks already revealed are hidden again.
  ResetBlocks(pSceneData->m_pPhysicsBlockList, iLevel >= pSceneData->m_iPhysicsBlockQualityLevel);
  ResetBlocks(pSceneData->m_pLightBlockList, iLevel >= pSceneData->m_iLightBlockQualityLevel);
}

}  // namespace torvane
