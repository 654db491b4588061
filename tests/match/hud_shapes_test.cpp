/*
 * Covers small HUD helpers with a frame step of 0.1 s: the reward seam between the ad manager and
 * Role, a delayed routine, and two effects that end by time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/Role.h"
#include "platform/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/AdRewardManager.h"
#include "ui/ButtonSprite.h"
#include "ui/LensEffect.h"
#include "ui/StaminaToast.h"

namespace torvane {
namespace {

class HudShapesTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine().SetFrameDelta(0.1f);
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The seam is static, so it is cleared lest a later test ask a manager that is gone.
    Role::SetNewItemRewardSeam(nullptr);
  }
};

TEST_F(HudShapesTest, TheNewItemRewardIsWhatTheRolesLoadoutAsks) {
  AdRewardManager* pManager = GameObject::Create("Ads")->AddComponent<AdRewardManager>();
  const NewItemRewardSeam* pSeam = Role::newItemRewardSeam();
  ASSERT_NE(pSeam, nullptr);
  EXPECT_FALSE(pSeam->NewItemRewardGranted());
  pManager->m_eRewardType = EAdRewardType::NewItem;
  EXPECT_TRUE(pSeam->NewItemRewardGranted());
  // Creating the manager installed the seam; destroying it must take the seam away again.
  DestroyImmediate(pManager->gameObject());
  EXPECT_EQ(Role::newItemRewardSeam(), nullptr);
}

TEST_F(HudShapesTest, TheDelayedRoutineWaitsThenRunsItsEventOncePerFrame) {
  GameObject* pHost = GameObject::Create("Host");
  Component* pRunner = pHost->AddComponent<Component>();
  std::vector<int> pFrames;
  int iFrame = 0;
  // The lambda reads iFrame by reference, so it records the loop's current frame. The delay of
  // 0.25 s is first passed on frame 3, at 0.3 s.
  pRunner->StartCoroutine(AdRewardManager::DelayedFullScreenRoutine([&] { pFrames.push_back(iFrame); }, 0.25f, 3));
  for (iFrame = 1; iFrame <= 8; ++iFrame) Frames(1);
  ASSERT_EQ(pFrames.size(), 3u);
  EXPECT_GE(pFrames[0], 3);
  EXPECT_EQ(pFrames[1], pFrames[0] + 1);
  EXPECT_EQ(pFrames[2], pFrames[0] + 2);
}

TEST_F(HudShapesTest, ToastAndBlindnessHideWhenTheirTimeIsUp) {
  StaminaToast* pToast = GameObject::Create("Toast")->AddComponent<StaminaToast>();
  LensEffect* pLens = GameObject::Create("Lens")->AddComponent<LensEffect>();
  pToast->Play(0.35f, 1.5f);
  EXPECT_EQ(pToast->Fill(), 1.0f);
  pLens->PlayBlindness(0.55f);
  pLens->PlayBlindness(0.15f);  // a shorter one keeps the longer end
  // At 0.3 s both still show. At 0.5 s the toast (0.35 s) is over, and at 0.7 s the blindness
  // (0.55 s) is too.
  Frames(3);
  EXPECT_TRUE(pToast->IsShowing());
  EXPECT_TRUE(pLens->IsBlind());
  Frames(2);
  EXPECT_FALSE(pToast->IsShowing());
  EXPECT_TRUE(pLens->IsBlind());
  Frames(2);
  EXPECT_FALSE(pLens->IsBlind());
}

}  // namespace
}  // namespace torvane
