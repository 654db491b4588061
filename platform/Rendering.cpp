#include "platform/Rendering.h"

namespace torvane {
namespace {
std::shared_ptr<RenderPipelineAsset>& Current() {
  static std::shared_ptr<RenderPipelineAsset> asset = std::make_shared<UniversalRenderPipelineAsset>();
  return asset;
}
}  // namespace

RenderPipelineAsset* GraphicsSettings::currentRenderPipeline() { return Current().get(); }
void GraphicsSettings::SetRenderPipeline(std::shared_ptr<RenderPipelineAsset> asset) { Current() = std::move(asset); }

}  // namespace torvane
