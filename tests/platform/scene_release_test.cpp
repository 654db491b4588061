#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

class Counter : public Component {
  TORVANE_COMPONENT(Counter)
  int m_iUpdates = 0;
  bool m_bStartRan = false;

 protected:
  void Start() override { m_bStartRan = true; }
  void Update() override { ++m_iUpdates; }
};

class SceneReleaseTest : public test::EngineTest {
 protected:
  GameObject* Make(const std::string& name) {
    GameObject* object = GameObject::Create(name);
    m_pCounters.push_back(object->AddComponent<Counter>());
    return object;
  }
  static std::vector<std::string> RootNames() {
    std::vector<std::string> names;
    for (GameObject* root : Engine::Current()->activeScene()->rootGameObjects()) names.push_back(root->name());
    return names;
  }
  std::vector<Counter*> m_pCounters;
};

// Objects leave from anywhere in the lists: the rest keep their order, their
// frame callbacks and their starts, and later objects join at the end.
TEST_F(SceneReleaseTest, ReleasingFromAnywhereKeepsTheRestInOrder) {
  for (int i = 0; i < 8; ++i) Make("R" + std::to_string(i));
  GameObject* child = Make("Child");
  child->transform()->SetParent(GameObject::Find("R5")->transform(), false);
  Scene& scene = *engine().activeScene();
  ASSERT_EQ(scene.objectCount(), 9u);

  // Before the first frame: these were queued for Start, never started.
  DestroyImmediate(GameObject::Find("R3"));
  DestroyImmediate(GameObject::Find("R0"));
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"R1", "R2", "R4", "R5", "R6", "R7"}));
  Frames(1);
  // The last root and one with a child, after the first frame.
  DestroyImmediate(GameObject::Find("R7"));
  DestroyImmediate(GameObject::Find("R5"));
  EXPECT_EQ(scene.objectCount(), 4u);
  Make("R8");
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"R1", "R2", "R4", "R6", "R8"}));
  DestroyImmediate(GameObject::Find("R2"));
  Frames(2);

  std::vector<std::string> updates;
  for (GameObject* root : scene.rootGameObjects()) {
    Counter* counter = root->GetComponent<Counter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->m_bStartRan) << root->name();
    updates.push_back(root->name() + ":" + std::to_string(counter->m_iUpdates));
  }
  EXPECT_EQ(updates, (std::vector<std::string>{"R1:3", "R4:3", "R6:3", "R8:2"}));
  EXPECT_EQ(scene.objectCount(), 4u);

  // Kept across loads: the object moves to the other scene's lists.
  GameObject* kept = GameObject::Find("R4");
  DontDestroyOnLoad(kept);
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"R1", "R6", "R8"}));
  Frames(1);
  EXPECT_EQ(kept->GetComponent<Counter>()->m_iUpdates, 4);
  scene.Clear();
  EXPECT_EQ(scene.objectCount(), 0u);
  EXPECT_TRUE(scene.rootGameObjects().empty());
  Frames(1);
  EXPECT_EQ(kept->GetComponent<Counter>()->m_iUpdates, 5);
}

}  // namespace
}  // namespace torvane
