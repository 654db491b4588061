// An engine tearing its scenes down: what the objects' last callbacks make
// then (an arrow loosed as a tree lets go of its button) has no scene to go
// to and is refused, instead of reaching into a scene manager that is gone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Template.h"

namespace torvane {

// Makes an object, and one from a template, as it is destroyed.
class TeardownMaker : public Component {
  TORVANE_COMPONENT(TeardownMaker)
  static inline int s_iMade = 0;
  static inline int s_iCalls = 0;
  static inline const Template* s_pTemplate = nullptr;

 protected:
  void OnDestroy() override {
    ++s_iCalls;
    if (GameObject::Create("Late")) ++s_iMade;
    if (s_pTemplate && Instantiate(*s_pTemplate)) ++s_iMade;
  }

 private:
  static const RegisterComponent<TeardownMaker> s_Registration;
};
const RegisterComponent<TeardownMaker> TeardownMaker::s_Registration{{}};

namespace {

TEST(EngineTeardownTest, ObjectsMadeWhileTheScenesGoAreRefused) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "torvane_engine_teardown";
  std::filesystem::create_directories(root);
  std::ofstream(root / "Arrow.json") << R"({ "name": "Arrow" })";
  const std::string sOldRoot = Resources::Root();
  Resources::SetRoot(root.string());
  const TemplateHandle pTemplate = Resources::Load("Arrow");
  Resources::SetRoot(sOldRoot);
  std::filesystem::remove_all(root);
  ASSERT_TRUE(pTemplate);
  TeardownMaker::s_pTemplate = pTemplate.get();
  TeardownMaker::s_iMade = 0;
  TeardownMaker::s_iCalls = 0;
  {
    auto pEngine = std::make_unique<Engine>();
    GameObject::Create("Archer")->AddComponent<TeardownMaker>();
    pEngine->Step();
    pEngine.reset();
  }
  TeardownMaker::s_pTemplate = nullptr;
  EXPECT_EQ(TeardownMaker::s_iCalls, 1);
  EXPECT_EQ(TeardownMaker::s_iMade, 0);
}

}  // namespace
}  // namespace torvane
