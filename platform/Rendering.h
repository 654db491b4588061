#pragma once
// Render-pipeline settings, kept as state: nothing is drawn headless, but the
// game's quality settings read and change these values.

#include <memory>
#include <string>
#include <vector>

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
};

class GraphicsSettings {
 public:
  // The pipeline in use; a universal one unless a test sets another.
  static RenderPipelineAsset* currentRenderPipeline();
  static void SetRenderPipeline(std::shared_ptr<RenderPipelineAsset> asset);
};

}  // namespace torvane
