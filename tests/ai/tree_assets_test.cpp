// Every behaviour tree under resources/ builds: its task types and fields
// exist and its task references resolve.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/bt/ExternalBehavior.h"

namespace torvane {
namespace {

TEST(TreeAssetsTest, EveryTreeBuilds) {
  Engine engine;
  const std::string sOldRoot = Resources::Root();
  Resources::SetRoot(TORVANE_RESOURCES_DIR);
  const std::filesystem::path root = std::filesystem::path(TORVANE_RESOURCES_DIR) / "BehaviorTree";
  int iTrees = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string sPath =
        std::filesystem::relative(entry.path(), TORVANE_RESOURCES_DIR).replace_extension().generic_string();
    EXPECT_TRUE(ExternalBehavior::Load(sPath)) << sPath;
    ++iTrees;
  }
  EXPECT_GT(iTrees, 0);
  Resources::SetRoot(sOldRoot);
}

}  // namespace
}  // namespace torvane
