#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/StaticInfo.h"
#include "platform/Animator.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "ui/UITestWorld.h"

namespace torvane {
namespace {

// Every template under resources/ loads: its components and fields exist, its
// references resolve and its assets are there. Animator controllers load
// with their own reader; physics materials, renderer settings, behaviour
// trees and sound clips are other kinds of asset with readers (and tests) of
// their own.
class ResourceTemplatesTest : public test::UITestWorld {
 protected:
  // Resource paths (no ".json") of the files under the folder kind given.
  static std::vector<std::string> Paths(bool bControllers) {
    std::vector<std::string> out;
    const std::filesystem::path root(TORVANE_RESOURCES_DIR);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      std::string sPath = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
      if (sPath.starts_with("PhysicsMaterial/") || sPath.starts_with("Rendering/") ||
          sPath.starts_with("BehaviorTree/") || sPath.starts_with("Audio/"))
        continue;
      const bool bController = sPath.find("/Animator/") != std::string::npos || sPath.starts_with("Animator/");
      if (bController == bControllers) out.push_back(sPath);
    }
    return out;
  }
};

TEST_F(ResourceTemplatesTest, EveryTemplateLoads) {
  // Templates put their objects on the game's layers.
  StaticInfo::RegisterLayers();
  const std::vector<std::string> pPaths = Paths(false);
  ASSERT_FALSE(pPaths.empty());
  for (const std::string& sPath : pPaths) {
    const TemplateHandle pTemplate = Resources::Load(sPath);
    EXPECT_NE(pTemplate, nullptr) << sPath << ": " << Resources::LastError();
  }
}

TEST_F(ResourceTemplatesTest, EveryAnimatorControllerLoads) {
  for (const std::string& sPath : Paths(true)) EXPECT_NE(RuntimeAnimatorController::Load(sPath), nullptr) << sPath;
}

}  // namespace
}  // namespace torvane
