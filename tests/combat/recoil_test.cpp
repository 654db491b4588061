// The procedural weapon recoil and its trial stand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/WeaponRecoil.h"
#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// The script sits on the gun and drives two separate child transforms, one for rotation and one
// for position, so a test can check each channel without the other showing in it.
class RecoilTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A GameManager has to exist before frames run, since the tests read its static time and frame
    // time.
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameObject* pGun = GameObject::Create("Gun");
    m_pTurned = GameObject::Create("Barrel")->transform();
    m_pMoved = GameObject::Create("Stock")->transform();
    m_pTurned->SetParent(pGun->transform(), false);
    m_pMoved->SetParent(pGun->transform(), false);
    m_pScript = pGun->AddComponent<New_Weapon_Recoil_Script>();
    m_pScript->RecoilRotationTranform = m_pTurned;
    m_pScript->RecoilPositionTranform = m_pMoved;
    // Hip and scope sets differ in every component, so a shot that reads the wrong set cannot
    // match the expected values.
    m_pScript->m_fRecoilRotation = {-2.0f, 1.0f, 0.5f};
    m_pScript->m_fRecoilKickBack = {0.02f, 0.03f, -0.1f};
    m_pScript->m_fRecoilRotationScope = {-0.5f, 0.2f, 0.1f};
    m_pScript->m_pRecoilKickBackScope = {0.004f, 0.006f, -0.02f};
    // One frame passes only after the transforms and recoil vectors are assigned, so each test
    // starts from a script that has already run with a complete setup.
    Frames(1);
  }
  void TearDown() override {
    Input::Reset();
    EngineTest::TearDown();
  }

  New_Weapon_Recoil_Script* m_pScript = nullptr;
  Transform* m_pTurned = nullptr;
  Transform* m_pMoved = nullptr;
};

struct AimCase {
  const char* sName;
  bool bAim;
};

class RecoilAimTest : public RecoilTest, public testing::WithParamInterface<AimCase> {};

// The expected kicks come from replaying the random sequence: same seed, same four draws, in the
// order rotation y, rotation z, kick x, kick y. Rotation x and kick z are taken as they stand,
// without a draw. Reordering the draws inside Fire breaks this test even if the ranges stay right.
TEST_P(RecoilAimTest, AShotDrawsItsFourKicksInOrderFromTheSetTheAimSelects) {
  m_pScript->aim = GetParam().bAim;
  const Vector3 vTurn = GetParam().bAim ? m_pScript->m_fRecoilRotationScope : m_pScript->m_fRecoilRotation;
  const Vector3 vBack = GetParam().bAim ? m_pScript->m_pRecoilKickBackScope : m_pScript->m_fRecoilKickBack;
  Random::InitState(41);
  const float ky = Random::Range(-vTurn.y, vTurn.y);
  const float kz = Random::Range(-vTurn.z, vTurn.z);
  const float bx = Random::Range(-vBack.x, vBack.x);
  const float by = Random::Range(-vBack.y, vBack.y);
  // Seeding again rewinds the generator, so Fire sees the very numbers that were just drawn above.
  Random::InitState(41);
  m_pScript->Fire();
  EXPECT_EQ(m_pScript->m_fRotCurrentRecoil, Vector3(vTurn.x, ky, kz));
  EXPECT_EQ(m_pScript->m_fPosCurrentRecoil, Vector3(bx, by, vBack.z));
  // A second shot adds to the first.
  Random::InitState(41);
  m_pScript->Fire();
  // With the seed rewound once more, the second shot repeats the first, so the sum is exactly
  // double and no tolerance is needed.
  EXPECT_EQ(m_pScript->m_fRotCurrentRecoil, Vector3(vTurn.x, ky, kz) * 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Aim, RecoilAimTest, testing::Values(AimCase{"FromTheHip", false}, AimCase{"Aimed", true}),
                         [](const auto& info) { return std::string(info.param.sName); });

TEST_F(RecoilTest, ReturnRatesOfOneFrameTimeResetTheOffsetsInOneStep) {
  // The rate times the frame time is 1 here and 2 for the position below. Both must land on
  // exactly zero, so the step toward rest has to stop at 1: an unclamped factor of 2 would
  // overshoot to the negated offset.
  m_pScript->m_fRotRecoil = 1.0f / GameManager::m_fDeltaTime;
  m_pScript->m_fPosRecoil = 2.0f / GameManager::m_fDeltaTime;
  m_pScript->Fire();
  // Without an offset to begin with, the zero checks after the frame would prove nothing.
  ASSERT_NE(m_pScript->m_fRotCurrentRecoil, Vector3::zero());
  Frames(1);
  EXPECT_EQ(m_pScript->m_fRotCurrentRecoil, Vector3::zero());
  EXPECT_EQ(m_pScript->m_fPosCurrentRecoil, Vector3::zero());
}

TEST_F(RecoilTest, TheTransformsChaseTheOffsetsAtTheirDampingRates) {
  // No return to rest; a damping rate of one physics step follows at once.
  m_pScript->m_fRotDampTime = 1.0f / Time::fixedDeltaTime();
  // Rate times physics step gives 1, a full blend, so a single step carries the transform all the
  // way to the offset.
  m_pScript->m_fPosDampTime = 1.0f / Time::fixedDeltaTime();
  m_pScript->Fire();
  Frames(1);
  EXPECT_EQ(m_pScript->m_fRotCurrentRecoilCache, m_pScript->m_fRotCurrentRecoil);
  EXPECT_TRUE(m_pTurned->localRotation() == Quaternion::Euler(m_pScript->m_fRotCurrentRecoil));
  EXPECT_LT((m_pMoved->localPosition() - m_pScript->m_fPosCurrentRecoil).magnitude(), 1e-6f);
  // Without damping they stay put.
  m_pScript->m_fRotDampTime = 0.0f;
  m_pScript->m_fPosDampTime = 0.0f;
  // The position is noted before the second shot. That shot changes the offset, but a damping rate
  // of zero gives a blend of zero, so the transform must not follow.
  const Vector3 vAt = m_pMoved->localPosition();
  m_pScript->Fire();
  Frames(2);
  EXPECT_EQ(m_pMoved->localPosition(), vAt);
}

TEST_F(RecoilTest, TheTrialFiresAtMostEveryEighthOfASecondWhileTheButtonIsDown) {
  // A pitch of exactly 1 with no random parts turns the offset's x into a shot counter, since
  // nothing pulls it back to rest in this test.
  m_pScript->m_fRecoilRotation = {1.0f, 0.0f, 0.0f};
  auto* pTrial = GameObject::Create("Trial")->AddComponent<WepaonRecoilTest>();
  pTrial->m_pNew_Weapon_Recoil_Script = m_pScript;
  // Adding 0.5 before the cast rounds to the nearest count, so a sum such as 2.9999 still reads as
  // 3.
  const auto shots = [&] { return static_cast<int>(m_pScript->m_fRotCurrentRecoil.x + 0.5f); };
  // Up: the clock keeps running out and restarting, and nothing fires.
  Frames(10);
  EXPECT_EQ(shots(), 0);

  Input::SetMouseButton(0, true);
  std::vector<float> pTimes;
  for (int i = 0; i < 60; ++i) {
    const int iBefore = shots();
    Frames(1);
    if (shots() > iBefore) pTimes.push_back(GameManager::m_fTime);
  }
  // A minimum number of shots keeps the interval loop below from passing on an empty list.
  ASSERT_GE(pTimes.size(), 10u);
  // Only the lower bound is checked, because a shot can fall no earlier than the first frame after
  // the clock runs out. The small slack absorbs float error in the summed game time.
  for (size_t i = 1; i < pTimes.size(); ++i) EXPECT_GE(pTimes[i] - pTimes[i - 1], 0.125f - 1e-4f) << i;

  // Released just as the clock is found run out: that turn is lost, and the
  // restarted clock holds the next shot back though the button is down again.
  // (The clock restarts in the frame it is found run out: stop one frame before.)
  while (pTrial->m_pTestClock.m_fEndTime > GameManager::m_fTime + 0.5f * GameManager::m_fDeltaTime) Frames(1);
  Input::SetMouseButton(0, false);
  const int iHeld = shots();
  Frames(1);
  EXPECT_EQ(shots(), iHeld);
  Input::SetMouseButton(0, true);
  // Taken after the frame in which the clock restarted, so the next shot must lie a whole interval
  // later, although the button is already down again.
  const float fReleased = GameManager::m_fTime;
  // The frame limit makes a trial that stops firing fail at the assertion below instead of looping
  // forever.
  for (int i = 0; i < 30 && shots() == iHeld; ++i) Frames(1);
  ASSERT_EQ(shots(), iHeld + 1);
  EXPECT_GE(GameManager::m_fTime - fReleased, 0.125f - 1e-4f);
}

}  // namespace
}  // namespace torvane
