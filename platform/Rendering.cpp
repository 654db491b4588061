/*
 * Loads renderer feature lists from JSON assets and holds the current render pipeline. Loaded data
 * is cached by asset key and owned by the cache, so callers get plain pointers they must not
 * delete.
 */
#include "platform/Rendering.h"

#include <unordered_map>

#include "platform/AssetFile.h"
#include "platform/Diagnostics.h"
#include "platform/JsonParse.h"

namespace torvane {
namespace {
// A function-local static is built on first use, so static constructors elsewhere can call this
// safely in any order. Returning a reference lets SetRenderPipeline replace the asset in place.
std::shared_ptr<RenderPipelineAsset>& Current() {
  static std::shared_ptr<RenderPipelineAsset> asset = std::make_shared<UniversalRenderPipelineAsset>();
  return asset;
}
}  // namespace

ScriptableRendererData* ScriptableRendererData::Load(std::string_view path) {
  // Holding entries by unique_ptr keeps returned pointers valid when the map rehashes.
  static std::unordered_map<std::string, std::unique_ptr<ScriptableRendererData>> s_loaded;
  const std::string key = detail::AssetCacheKey(path);
  // Failures are not cached, so a later call reads the file again and reports again.
  if (auto it = s_loaded.find(key); it != s_loaded.end()) return it->second.get();
  std::string text, error;
  if (!detail::ReadAssetText(path, text, error)) {
    Report(Severity::Error, "Rendering", error);
    return nullptr;
  }
  const std::string file = detail::AssetFileOf(path);
  nlohmann::json doc;
  if (!ParseJsonText(text, doc, error)) {
    Report(Severity::Error, "Rendering", file + ": " + error);
    return nullptr;
  }
  // Built aside and cached after all checks pass, so a bad file leaves no half-filled entry.
  auto data = std::make_unique<ScriptableRendererData>();
  const auto fail = [&file](const std::string& why) {
    Report(Severity::Error, "Rendering", file + ": " + why);
    return nullptr;
  };
  if (!doc.is_object()) return fail("expected an object");
  for (const auto& [name, value] : doc.items()) {
    // One unknown key rejects the whole file, while an empty object loads with no features.
    if (name != "rendererFeatures") return fail(name + ": unknown key");
    if (!value.is_array()) return fail("rendererFeatures: expected an array of names");
    for (size_t i = 0; i < value.size(); ++i) {
      // The index locates the bad entry: ["A", 3] reports rendererFeatures[1].
      if (!value[i].is_string()) return fail("rendererFeatures[" + std::to_string(i) + "]: expected a name");
      auto feature = std::make_shared<ScriptableRendererFeature>();
      feature->m_sName = value[i].get<std::string>();
      data->rendererFeatures.push_back(std::move(feature));
    }
  }
  return s_loaded.emplace(key, std::move(data)).first->second.get();
}

RenderPipelineAsset* GraphicsSettings::currentRenderPipeline() { return Current().get(); }
// Drops this holder's share of the previous asset, so a raw pointer obtained earlier may dangle
// unless someone else owns it.
void GraphicsSettings::SetRenderPipeline(std::shared_ptr<RenderPipelineAsset> asset) { Current() = std::move(asset); }

const RegisterComponent<UniversalAdditionalCameraData> UniversalAdditionalCameraData::s_Registration{
    {{"renderPostProcessing", &UniversalAdditionalCameraData::m_bRenderPostProcessing}}};

const RegisterComponent<Volume> Volume::s_Registration{{
    {"isGlobal", &Volume::m_bIsGlobal},
    {"weight", &Volume::m_fWeight},
}};

}  // namespace torvane
