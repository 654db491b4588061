#pragma once
// Render-pipeline settings, kept as state: nothing is drawn headless, but the
// game's quality settings read and change these values.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class RenderPipelineAsset {
 public:
  virtual ~RenderPipelineAsset() = default;
  std::string m_sName;
};

// The universal pipeline's quality values that the game sets.
class UniversalRenderPipelineAsset : public RenderPipelineAsset {
 public:
  int msaaSampleCount = 1;
  bool supportsHDR = false;
  float renderScale = 1.0f;
  float shadowDistance = 50.0f;
};

class ScriptableRendererFeature {
 public:
  std::string m_sName;
  bool isActive() const { return m_bActive; }
  void SetActive(bool active) { m_bActive = active; }

 private:
  bool m_bActive = true;
};

class ScriptableRendererData {
 public:
  std::vector<std::shared_ptr<ScriptableRendererFeature>> rendererFeatures;

  // The renderer settings asset at the resource path
  // ({ "rendererFeatures": [ "name", ... ] }), loaded once and kept for the
  // run (features are switched on and off through it); null, with the reason
  // reported, when it cannot be read.
  static ScriptableRendererData* Load(std::string_view path);
};

class GraphicsSettings {
 public:
  // The pipeline in use; a universal one unless a test sets another.
  static RenderPipelineAsset* currentRenderPipeline();
  static void SetRenderPipeline(std::shared_ptr<RenderPipelineAsset> asset);
};

// The engine's quality values that the game's presets set.
class QualitySettings {
 public:
  // Scale of the distances at which levels of detail switch.
  static float lodBias() { return s_fLodBias; }
  static void SetLodBias(float bias) { s_fLodBias = bias > 0.0f ? bias : 0.0f; }

 private:
  static inline float s_fLodBias = 1.0f;
};

// Scene-wide render values.
class RenderSettings {
 public:
  static bool fog() { return s_bFog; }
  static void SetFog(bool fog) { s_bFog = fog; }

 private:
  static inline bool s_bFog = false;
};

// The universal pipeline's per-camera settings, on the camera's object.
class UniversalAdditionalCameraData final : public Component {
  TORVANE_COMPONENT(UniversalAdditionalCameraData)
  bool renderPostProcessing() const { return m_bRenderPostProcessing; }
  void SetRenderPostProcessing(bool on) { m_bRenderPostProcessing = on; }

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  bool m_bRenderPostProcessing = false;
  static const RegisterComponent<UniversalAdditionalCameraData> s_Registration;
};

// A post-processing volume; the game switches it with the quality level.
class Volume final : public Component {
  TORVANE_COMPONENT(Volume)
  bool isGlobal() const { return m_bIsGlobal; }
  void SetIsGlobal(bool global) { m_bIsGlobal = global; }
  float weight() const { return m_fWeight; }
  void SetWeight(float weight) { m_fWeight = weight < 0.0f ? 0.0f : (weight > 1.0f ? 1.0f : weight); }

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  bool m_bIsGlobal = true;
  float m_fWeight = 1.0f;
  static const RegisterComponent<Volume> s_Registration;
};

}  // namespace torvane
