#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/ResourceCache.h"
#include "core/Singleton.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Template.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// ---- Plain singletons ----------------------------------------------------

class SlowToBuild : public Singleton<SlowToBuild> {
 public:
  SlowToBuild() {
    s_iBuilt.fetch_add(1);
    // Keeps the other threads arriving while the first is still building.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  static inline std::atomic<int> s_iBuilt{0};
};

TEST(SingletonTest, CreatedOnceUnderConcurrentFirstUse) {
  constexpr int kThreads = 16;
  std::latch start(kThreads);
  std::vector<SlowToBuild*> seen(kThreads, nullptr);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      seen[static_cast<size_t>(i)] = &SlowToBuild::Instance();
    });
  for (std::thread& t : threads) t.join();

  EXPECT_EQ(SlowToBuild::s_iBuilt.load(), 1);
  for (SlowToBuild* p : seen) EXPECT_EQ(p, seen[0]);
  EXPECT_EQ(&SlowToBuild::Instance(), seen[0]);
  EXPECT_EQ(SlowToBuild::s_iBuilt.load(), 1);
}

class FailsOnce : public Singleton<FailsOnce> {
 public:
  FailsOnce() {
    if (s_iAttempts++ == 0) throw std::runtime_error("first build fails");
  }
  static inline int s_iAttempts = 0;
};

// A failed build passes the failure on and leaves the next request free to try again.
TEST(SingletonTest, FailedCreationIsRetried) {
  EXPECT_THROW(FailsOnce::Instance(), std::runtime_error);
  FailsOnce* p = &FailsOnce::Instance();
  EXPECT_EQ(p, &FailsOnce::Instance());
  EXPECT_EQ(FailsOnce::s_iAttempts, 2);
}

// ---- Component singletons ------------------------------------------------

class TestManager : public SingletonComponent<TestManager> {
 public:
  static inline int s_iSetUps = 0;

 protected:
  void Awake() override {
    SingletonComponent<TestManager>::Awake();
    if (!IsAlive()) return;
    ++s_iSetUps;
  }
};

class KeptManager : public SingletonComponent<KeptManager> {};

class SingletonComponentTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TestManager::s_iSetUps = 0;
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The engine's end destroys every component, and with it the registration.
    EXPECT_EQ(TestManager::Instance(), nullptr);
  }
};

TEST_F(SingletonComponentTest, SecondInOneSceneLosesItsObject) {
  TestManager* pFirst = GameObject::Create("First")->AddComponent<TestManager>();
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(TestManager::Instance(), pFirst);

  GameObject* pSecondObject = GameObject::Create("Second");
  pSecondObject->AddComponent<KeptManager>();  // a component of another kind goes with it
  Ref<GameObject> second(pSecondObject);
  EXPECT_EQ(pSecondObject->AddComponent<TestManager>(), nullptr);
  EXPECT_FALSE(second);  // destroyed at once, not at the end of the frame
  EXPECT_EQ(KeptManager::Instance(), nullptr);
  EXPECT_EQ(GameObject::Find("Second"), nullptr);

  // Destroying the copy left the first one registered, and only it set up.
  EXPECT_EQ(TestManager::Instance(), pFirst);
  EXPECT_EQ(TestManager::s_iSetUps, 1);
  Frames(2);
  EXPECT_EQ(TestManager::Instance(), pFirst);
}

TEST_F(SingletonComponentTest, UnloadedWithItsSceneUntilTheNextOne) {
  SceneManager& scenes = engine().sceneManager();
  scenes.AddScene("Battle", [](Scene&) { GameObject::Create("Manager")->AddComponent<TestManager>(); });
  scenes.AddScene("Lobby", [](Scene&) {});

  GameObject* pKept = GameObject::Create("Kept");
  KeptManager* pKeptManager = pKept->AddComponent<KeptManager>();
  DontDestroyOnLoad(pKept);

  ASSERT_TRUE(scenes.LoadScene("Battle"));
  Frames(1);
  TestManager* pBattle = TestManager::Instance();
  ASSERT_NE(pBattle, nullptr);

  ASSERT_TRUE(scenes.LoadScene("Lobby"));
  Frames(1);
  EXPECT_EQ(TestManager::Instance(), nullptr);
  Frames(1);
  EXPECT_EQ(TestManager::Instance(), nullptr);
  EXPECT_EQ(KeptManager::Instance(), pKeptManager);  // kept across loads, still registered

  ASSERT_TRUE(scenes.LoadScene("Battle"));
  Frames(1);
  EXPECT_NE(TestManager::Instance(), nullptr);
  EXPECT_EQ(TestManager::s_iSetUps, 2);
}

// ---- Resource cache --------------------------------------------------------

class ResourceCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    m_sOldRoot = Resources::Root();
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    m_Dir = std::filesystem::temp_directory_path() / ("torvane_cache_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_Dir);
    std::filesystem::create_directories(m_Dir / "Icon");
    Resources::SetRoot(m_Dir.string());
  }
  void TearDown() override {
    Resources::SetRoot(m_sOldRoot);
    std::filesystem::remove_all(m_Dir);
  }
  void Write(const std::string& path) { std::ofstream(m_Dir / (path + ".json")) << R"({ "name": "Thing" })"; }
  // A root the cache's paths cannot be read from: anything read again comes back null.
  void SwitchToEmptyRoot() {
    std::filesystem::create_directories(m_Dir / "empty");
    Resources::SetRoot((m_Dir / "empty").string());
  }

  std::string m_sOldRoot;
  std::filesystem::path m_Dir;
};

TEST_F(ResourceCacheTest, SamePathGivesTheSameObjectAndLoadsOnce) {
  Write("Icon/Sword");
  const TemplateHandle first = ResourceCache::Load<Template>("Icon/Sword");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->path(), "Icon/Sword");
  EXPECT_EQ(ResourceCache::Load<Template>("Icon/Sword"), first);

  SwitchToEmptyRoot();
  EXPECT_EQ(ResourceCache::Load<Template>("Icon/Sword"), first);
  // Releasing unused resources keeps what the cache holds.
  ResourceCache::UnloadUnused();
  EXPECT_EQ(ResourceCache::Load<Template>("Icon/Sword"), first);
}

TEST_F(ResourceCacheTest, MissIsCached) {
  EXPECT_EQ(ResourceCache::Load<Template>("Icon/Later"), nullptr);
  Write("Icon/Later");
  // The engine forgets its own failures here; the cache does not ask again.
  ResourceCache::UnloadUnused();
  Resources::SetRoot(m_Dir.string());
  ASSERT_NE(Resources::Load("Icon/Later"), nullptr);
  EXPECT_EQ(ResourceCache::Load<Template>("Icon/Later"), nullptr);
}

TEST_F(ResourceCacheTest, TypeMismatchGivesNothingAndKeepsTheEntry) {
  Write("Icon/Shield");
  const TemplateHandle shield = ResourceCache::Load<Template>("Icon/Shield");
  ASSERT_NE(shield, nullptr);
  EXPECT_EQ(ResourceCache::Load<Sprite>("Icon/Shield"), nullptr);
  EXPECT_EQ(ResourceCache::Load<Template>("Icon/Shield"), shield);

  // Asked first for the wrong kind: nothing, but the resource is kept for the right one.
  Write("Icon/Bow");
  EXPECT_EQ(ResourceCache::Load<Sprite>("Icon/Bow"), nullptr);
  SwitchToEmptyRoot();
  const TemplateHandle bow = ResourceCache::Load<Template>("Icon/Bow");
  ASSERT_NE(bow, nullptr);
  EXPECT_EQ(bow->path(), "Icon/Bow");
}

TEST_F(ResourceCacheTest, UnloadUnusedReleasesWhatNothingHolds) {
  Write("Icon/Loose");
  std::weak_ptr<const Template> loose = Resources::Load("Icon/Loose");
  ASSERT_FALSE(loose.expired());  // the engine's own cache keeps it until asked
  ResourceCache::UnloadUnused();
  EXPECT_TRUE(loose.expired());
}

}  // namespace
}  // namespace torvane
