/*
 * Checks that QualityLevelActive components enter the shared list in GameSettings when they wake
 * and leave it when they are destroyed. The list belongs to a singleton and outlives the scene, so
 * an entry left behind would still be there for the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameSettings.h"
#include "match/QualityLevelActive.h"
#include "platform/GameObject.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

class QualityLevelActiveTest : public test::EngineTest {
 protected:
  static std::vector<Ref<QualityLevelActive>>& List() { return GameSettings::Instance().m_pQualityLevelActiveList; }
  // True for exactly one entry; an object that joined twice fails just like one that is missing.
  static bool Listed(const QualityLevelActive* pObject) {
    return std::ranges::count_if(List(), [&](const auto& pEntry) { return pEntry.Get() == pObject; }) == 1;
  }
};

TEST_F(QualityLevelActiveTest, JoinsWhenCreatedAndLeavesWhenDestroyed) {
  ASSERT_TRUE(List().empty());
  QualityLevelActive* pLow = GameObject::Create("Grass")->AddComponent<QualityLevelActive>();
  QualityLevelActive* pHigh = GameObject::Create("Shadows")->AddComponent<QualityLevelActive>();
  pHigh->m_iQualityLevel = 3;
  EXPECT_EQ(List().size(), 2u);
  EXPECT_TRUE(Listed(pLow));
  EXPECT_TRUE(Listed(pHigh));

  // Destroy takes effect with the frame, so the list is checked only after Frames(1).
  Destroy(pLow->gameObject());
  Frames(1);
  ASSERT_EQ(List().size(), 1u);
  EXPECT_EQ(List().front().Get(), pHigh);
  EXPECT_EQ(List().front()->m_iQualityLevel, 3);
}

TEST_F(QualityLevelActiveTest, AnInactiveObjectJoinsOnceItWakes) {
  GameObject* pObject = GameObject::Create("Far");
  pObject->SetActive(false);
  QualityLevelActive* pActive = pObject->AddComponent<QualityLevelActive>();
  EXPECT_TRUE(List().empty());
  pObject->SetActive(true);
  EXPECT_TRUE(Listed(pActive));
}

TEST_F(QualityLevelActiveTest, TheSceneGoingEmptiesTheList) {
  GameObject::Create("A")->AddComponent<QualityLevelActive>();
  GameObject::Create("B")->AddComponent<QualityLevelActive>();
  ASSERT_EQ(List().size(), 2u);
  // Drops the whole engine instead of destroying the objects one by one; both components still
  // have to leave the list.
  m_pEngine.reset();
  EXPECT_TRUE(List().empty());
}

}  // namespace
}  // namespace torvane
