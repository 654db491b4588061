// Every file under resources/ is content the game ships: each one must be
// well-formed, and each template or scene must load with the game's
// components registered.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/StaticInfo.h"
#include "platform/Engine.h"
#include "platform/JsonParse.h"
#include "platform/Resources.h"

namespace torvane {
namespace {

// The keys only a template or a scene has at its top.
bool IsTemplate(const nlohmann::json& doc) {
  return doc.is_object() &&
         (doc.contains("components") || doc.contains("children") || doc.contains("scene") || doc.contains("objects"));
}

TEST(ContentFilesTest, EveryResourceParsesAndEveryTemplateLoads) {
  const std::filesystem::path root = TORVANE_RESOURCES_DIR;
  Engine engine;
  // Templates put their objects on the game's layers.
  StaticInfo::RegisterLayers();
  Resources::SetRoot(root.string());
  int templates = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string path = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
    SCOPED_TRACE(path);
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    std::string error;
    ASSERT_TRUE(ParseJsonText(text.str(), doc, error)) << error;
    if (!IsTemplate(doc)) continue;
    ++templates;
    EXPECT_TRUE(Resources::Load(path)) << Resources::LastError();
  }
  EXPECT_GT(templates, 0);
  Resources::SetRoot("resources");
}

}  // namespace
}  // namespace torvane
