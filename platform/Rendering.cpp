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

const RegisterComponent<UniversalAdditionalCameraData> UniversalAdditionalCameraData::s_Registration{{{"renderPostProcessing", &UniversalAdditionalCameraData::m_bRenderPostProcessing}}};

const RegisterComponent<Volume> Volume::s_Registration{{
    {"isGlobal", &Volume::m_bIsGlobal},
    {"weight", &Volume::m_fWeight},
}};

}  // namespace torvane
