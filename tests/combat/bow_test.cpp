// The shipped bow in a role's hands: the draw and release over frames of its
// animator, the string, the aim of the release, and the arrows it takes from
// the backpack.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "actors/EventReceiver.h"
#include "actors/RoleActionWorld.h"
#include "combat/Arrow.h"
#include "combat/Bow.h"
#include "platform/Animator.h"
#include "platform/Physics.h"
#include "platform/Renderer.h"
#include "platform/Transform.h"

namespace torvane {
namespace {

// Drives a bow in a role's hands from the first touch to the arrow in flight. The fixture copies
// game resources into the test's folder, defines the bow and arrow items, and gives the match an
// arrow pool of its own. A test builds an archer and puts the bow in its hand, then either sends
// touches and runs frames, so that the clips drive the shot, or calls the bow's steps directly.
// The arrow pool is the shared state: its counts tell how many arrows fly, and an arrow to be
// inspected is picked just before the shot.
constexpr float kBowAttack = 50.0f;
constexpr float kArrowSpeed = 30.0f;

class BowTest : public test::RoleActionWorld {
 protected:
  void SetUp() override {
    // The base set-up comes first: the kind, the match and the folder used below are read from its
    // members.
    RoleActionWorld::SetUp();
    Physics::SetAutoSyncTransforms(true);
    // Its clips play at their own pace.
    m_pKind->m_fAgility = 1.0f;
    // The game's own bow, its clips and sounds, and its arrow.
    for (const char* sPath : {"Item/Bow", "Animator/Bow", "Animator/Character", "Audio/Bow/Draw", "Audio/Bow/Release"})
      Ship(sPath, sPath);
    // Under a name of its own: the match's pools looked for their templates
    // in this test's folder, and a resource missed once stays missed.
    Ship("Projectile/Arrow", "BowArrow");
    m_pMatch->m_pArrowPool = std::make_shared<UnitPool<Arrow>>("BowArrow");
    ItemInitial& bow = DefineItem(EItemType::Bow, "Item/Bow");
    bow.m_iRootItemType = GameUtility::MakeRootItemTypeMask({ERootItemType::Primary});
    bow.m_fAttack = kBowAttack;
    bow.m_fBoltFlySpeed = kArrowSpeed;
    bow.m_eConsumeItemType = EItemType::AmmoArrow;
    bow.m_iStackLimit = 1;
    ItemInitial& arrows = DefineItem(EItemType::AmmoArrow);
    arrows.m_iStackLimit = 99;
  }

  // Copies a shipped resource into the test's folder.
  void Ship(const std::string& sShipped, const std::string& sHere) const {
    // A name such as "Item/Bow" holds a folder, so the parent path is created before the copy. A
    // failed copy throws, which fails the test in its set-up.
    const std::filesystem::path target = m_sDir / (sHere + ".json");
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(std::filesystem::path(TORVANE_RESOURCES_DIR) / (sShipped + ".json"), target,
                               std::filesystem::copy_options::overwrite_existing);
  }

  void TearDown() override {
    // The switch is static and outlives the fixture, so it is put back here; otherwise later tests
    // in the same process would run with it on.
    Physics::SetAutoSyncTransforms(false);
    RoleActionWorld::TearDown();
  }

  // An archer acting through the game's animator, with a head, hands and
  // (bArrowModel) the arrow model in its left hand, facing +Z.
  Role* Archer(int32_t iId, bool bArrowModel = true) {
    Role* pRole = Spawn(iId, false);
    auto* pAnimator = pRole->gameObject()->AddComponent<Animator>();
    // Only the starting controller: Draw replaces it with the bow's override controller.
    pAnimator->SetRuntimeAnimatorController(RuntimeAnimatorController::Load("Animator/Character"));
    pRole->m_pAnimator = pAnimator;
    // The receiver sits on the animator's own object and points back to the role, which links the
    // clips' events to the character.
    pRole->gameObject()->AddComponent<EventReceiver>()->m_pCharacter = pRole;
    pRole->m_pHead = Child(pRole, "Head", {0.0f, 1.6f, 0.0f});
    pRole->m_pRightHand = Child(pRole, "RightHand", {0.25f, 1.3f, 0.3f});
    pRole->m_pLeftHand = Child(pRole, "LeftHand", {-0.1f, 1.3f, -0.1f});
    if (bArrowModel) {
      Transform* pModel = Child(pRole, "ArrowModel", {}, pRole->m_pLeftHand.Get());
      // Hidden at first, so that a test seeing it active knows the draw has shown it.
      pModel->gameObject()->SetActive(false);
      pRole->m_pArrowModel = pModel->gameObject();
    }
    // Straight ahead at the height of both hands (1.3), 20 units away, so that a small sideways
    // offset of the bow hardly turns the aim.
    pRole->m_vLookAtPos = {0.0f, 1.3f, 20.0f};
    return pRole;
  }

  static Transform* Child(Role* pRole, const char* sName, Vector3 vAt, Transform* pParent = nullptr) {
    GameObject* pChild = GameObject::Create(sName);
    // With false the child keeps its local values, so vAt counts from the parent: the role itself,
    // or the hand for the arrow model.
    pChild->transform()->SetParent(pParent ? pParent : pRole->transform(), false);
    pChild->transform()->SetLocalPosition(vAt);
    return pChild->transform();
  }

  // The bow drawn into the role's hand (slot 0), its clips on the animator.
  Bow* Draw(Role* pRole) {
    const std::shared_ptr<StackItem>& pSlot = pRole->m_pBackPackDataList[0];
    pSlot->ItemType(EItemType::Bow);
    pSlot->m_iCount = 1;
    // The huge number keeps the bow from running out of time within a test.
    auto* pBow = dynamic_cast<Bow*>(m_pMatch->m_pItemTypePoolDict[EItemType::Bow]->Take(1e9f));
    // An ASSERT can't be used in a function that returns a value, so a failed cast is reported
    // here and the caller gets null.
    EXPECT_NE(pBow, nullptr);
    if (!pBow) return nullptr;
    pBow->Init(GameUtility::NextInstanceId(), EItemType::Bow, pRole, pSlot);
    pRole->m_pAcitveItem = pBow;
    pBow->OnSwitch(true);
    // Must follow the bow's creation and Init, since the controller is the bow's own; from here on
    // the role plays the bow's clips.
    pRole->m_pAnimator->SetRuntimeAnimatorController(pBow->m_pAnimatorOverrideController);
    return pBow;
  }

  // The next arrow the pool gives: made now and put back on top.
  Arrow* NextArrow() {
    // Taking and collecting at once leaves the live count unchanged, yet gives the test the
    // pointer the next shot will use. Nothing else may take an arrow in between, or the pointer
    // names the wrong one.
    Arrow* pArrow = m_pMatch->m_pArrowPool->Take(1.0f);
    pArrow->Collect();
    return pArrow;
  }

  // Point 0 of the line is the string's first anchor and point 1 its middle, the one that moves
  // with the draw.
  static Vector3 StringMiddle(const Bow* pBow) { return pBow->m_pLineRenderer->GetPosition(1); }

  // After NextArrow on a fresh pool one arrow is made and one idle, so 1 - 1 = 0 fly; the shot
  // takes the idle one and the result is 1.
  size_t LiveArrows() const { return m_pMatch->m_pArrowPool->MadeCount() - m_pMatch->m_pArrowPool->IdleCount(); }
};

TEST_F(BowTest, ADrawShowsTheArrowPullsTheStringToTheHandTakesOneArrowAndReleasesOne) {
  Role* pRole = Archer(5);
  Bow* pBow = Draw(pRole);
  ASSERT_NE(pBow, nullptr);
  Put(pRole->m_pBackPackDataList, 3, EItemType::AmmoArrow, 5);
  Frames(1);
  // Out of the pool, the string is drawn and rests at its middle.
  ASSERT_TRUE(pBow->m_pLineRenderer->enabled());
  // Read before the draw, as the place the middle must return to after the release.
  const Vector3 vRest = pBow->m_pStringCenter->position();
  EXPECT_NEAR(Vector3::Distance(StringMiddle(pBow), vRest), 0.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(pBow->m_pLineRenderer->GetPosition(0), pBow->m_pStringAnchor0->position()), 0.0f,
              1e-4f);

  pRole->OnTouchDownA();
  EXPECT_TRUE(pRole->m_pArrowModel->activeSelf());
  EXPECT_EQ(pRole->AttackDirectionAnimator(), 3);
  EXPECT_TRUE(pRole->m_bStartFocusIK);
  // Read once, so the gaps below change through the string's movement alone.
  const Vector3 vHand = pRole->m_pLeftHand->position();
  float fLastGap = Vector3::Distance(StringMiddle(pBow), vHand);
  int iArrowsAtRelease = -1;
  // The loop ends at the first arrow; the limit of 45 frames keeps a draw that never releases from
  // hanging the test.
  for (int i = 0; i < 45 && LiveArrows() == 0; ++i) {
    Frames(1);
    const float fGap = Vector3::Distance(StringMiddle(pBow), vHand);
    // The frame of the release is left out, because the string may already have let go of the
    // hand. So fLastGap stays the gap of the last frame before it.
    if (LiveArrows() == 0) {
      EXPECT_LT(fGap, fLastGap + 1e-5f) << "the middle follows the drawing hand";
      fLastGap = fGap;
    }
    // Overwritten every frame, so it ends as the count in the very frame the arrow left: 5 - 1 =
    // 4.
    iArrowsAtRelease = pRole->m_pBackPackDataList[3]->m_iCount;
  }
  EXPECT_LT(fLastGap, 0.05f);
  ASSERT_EQ(LiveArrows(), 1u) << "one arrow for the draw";
  EXPECT_EQ(iArrowsAtRelease, 4) << "the clip's event took one arrow from the backpack";
  EXPECT_FALSE(pRole->m_pArrowModel->activeSelf());
  Frames(1);
  EXPECT_NEAR(Vector3::Distance(StringMiddle(pBow), vRest), 0.0f, 1e-4f) << "the string springs back";
  // Long enough for the charge to end, and for a second event to show up as a count below 4.
  Frames(30);
  EXPECT_EQ(pRole->m_eChargeState, EChargeState::End);
  EXPECT_EQ(pRole->m_pBackPackDataList[3]->m_iCount, 4);
}

TEST_F(BowTest, AHeldDrawLoosesOnTheRelease) {
  Role* pRole = Archer(5);
  Draw(pRole);
  pRole->OnTouchDownA();
  for (int i = 0; i < 40; ++i) {
    // The press is repeated before every frame, as a finger kept down would do; this is what holds
    // the arrow back.
    pRole->OnPressedA();
    Frames(1);
  }
  EXPECT_EQ(LiveArrows(), 0u);
  EXPECT_EQ(pRole->m_eChargeState, EChargeState::Charging);
  EXPECT_TRUE(pRole->m_pArrowModel->activeSelf());
  pRole->OnTouchUpA();
  // No frame runs after the touch ends, so the arrow has to leave within OnTouchUpA itself.
  EXPECT_EQ(LiveArrows(), 1u);
  EXPECT_FALSE(pRole->m_pArrowModel->activeSelf());
}

TEST_F(BowTest, AReleaseWithoutAnArrowModelStillShoots) {
  Role* pRole = Archer(5, false);
  Bow* pBow = Draw(pRole);
  Frames(1);
  // The steps are called by hand, without touches or clips, so only the bow's own handling of the
  // absent model is at work.
  pBow->OnChargeStart();
  Arrow* pArrow = NextArrow();
  pBow->OnDamage();
  EXPECT_TRUE(pArrow->m_bActiveGo);
  EXPECT_FALSE(pArrow->m_bStuck);
  EXPECT_FLOAT_EQ(pArrow->m_fSpeed, kArrowSpeed);
}

// The bow turned to point 90 degrees off the aim line: the player's arrow
// leans 40 % toward the aim from the line from the head through the bow; an
// AI's flies straight at its aim point.
TEST_F(BowTest, ThePlayersReleaseLeansTowardTheEyeLineAnAIsGoesStraightToTheAim) {
  for (const bool bPlayer : {true, false}) {
    SCOPED_TRACE(bPlayer ? "player" : "AI");
    Role* pRole = Archer(bPlayer ? 0 : 7);
    pRole->m_bIsAi = !bPlayer;
    Bow* pBow = Draw(pRole);
    Frames(1);
    StaticInfo::PlayerId = 0;
    // The turn takes the bow's forward from +Z to +X while the aim stays near +Z, which makes
    // their dot product about 0.
    pBow->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    const Vector3 vFrom = pBow->m_pRigidbody->position();
    const Vector3 vAim = (pRole->m_vLookAtPos - vFrom).normalized();
    ASSERT_NEAR(Vector3::Dot(vAim, pBow->transform()->forward()), 0.0f, 0.05f);
    const Vector3 vEye = (vFrom - pRole->m_pHead->position()).normalized();
    // With a dot product of 0 the weight is 0.4: 60 % of the eye line and 40 % of the aim,
    // normalized again after mixing.
    const float fWeight = Vector3::Dot(vAim, pBow->transform()->forward()) + 0.4f;
    const Vector3 vExpected = bPlayer ? (vEye * (1.0f - fWeight) + vAim * fWeight).normalized() : vAim;
    Arrow* pArrow = NextArrow();
    pBow->OnDamage();
    ASSERT_TRUE(pArrow->m_bActiveGo);
    EXPECT_NEAR(Vector3::Distance(pArrow->m_vPosition, vFrom), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(pArrow->m_vDirection, vExpected), 0.0f, 1e-4f);
    pArrow->Collect();
    // Moves this archer out of the way before the next pass spawns its own.
    pRole->transform()->SetPosition({0.0f, 0.0f, 50.0f});
  }
}

TEST_F(BowTest, ABowAtItsAimPointShootsAZeroDirection) {
  Role* pRole = Archer(7);
  Bow* pBow = Draw(pRole);
  Frames(1);
  // Aim point and bow coincide, so their difference has no direction. The arrow must still leave
  // with a length of exactly 0; a division by that zero length would give NaN and fail the
  // comparison.
  pRole->m_vLookAtPos = pBow->m_pRigidbody->position();
  Arrow* pArrow = NextArrow();
  pBow->OnDamage();
  EXPECT_TRUE(pArrow->m_bActiveGo);
  EXPECT_FLOAT_EQ(pArrow->m_vDirection.magnitude(), 0.0f);
}

TEST_F(BowTest, AStringOfAnUnseenOwnerOrABowPutAwayIsNotDrawn) {
  Role* pRole = Archer(7);
  Bow* pBow = Draw(pRole);
  Frames(1);
  EXPECT_TRUE(pBow->m_pLineRenderer->enabled());
  // Unseen and also far off: a squared distance of 1e6 is 1000 units from the camera. Starting a
  // charge must not bring the string back.
  pRole->m_bIsVisable = false;
  pRole->m_fCameraSqrDistance = 1e6f;
  pBow->OnChargeStart();
  Frames(1);
  EXPECT_FALSE(pBow->m_pLineRenderer->enabled());
  pRole->m_bIsVisable = true;
  pBow->OnSwitch(false);
  EXPECT_FALSE(pBow->m_pLineRenderer->enabled());
}

TEST_F(BowTest, AutoConsumeTakesOneArrowFromTheLastStackThatHasThem) {
  struct Case {
    const char* sName;
    int32_t iFirst;  // arrows in slot 2 (0: none)
    int32_t iLast;   // arrows in slot 4 (0: none)
    EItemType eFirstAfter;
    int32_t iFirstAfter;
    EItemType eLastAfter;
    int32_t iLastAfter;
  };
  constexpr EItemType None = EItemType::None, Arrows = EItemType::AmmoArrow;
  const Case cases[] = {
      {"a stack of one", 1, 0, None, 0, None, 0},
      {"a stack of five", 5, 0, Arrows, 4, None, 0},
      {"the last stack first", 3, 2, Arrows, 3, Arrows, 1},
      {"no ammunition", 0, 0, None, 0, None, 0},
  };
  Role* pRole = Archer(7);
  Bow* pBow = Draw(pRole);
  // One role and bow serve all the cases; both slots are written anew each time, so nothing is
  // left from the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    Put(pRole->m_pBackPackDataList, 2, c.iFirst ? Arrows : None, c.iFirst);
    Put(pRole->m_pBackPackDataList, 4, c.iLast ? Arrows : None, c.iLast);
    // The search runs from the end: with 3 arrows in slot 2 and 2 in slot 4, slot 4 drops to 1 and
    // slot 2 keeps 3. A stack that reaches 0 turns into None.
    pBow->AutoConsume();
    EXPECT_EQ(pRole->m_pBackPackDataList[2]->m_eItemType, c.eFirstAfter);
    EXPECT_EQ(pRole->m_pBackPackDataList[2]->m_iCount, c.iFirstAfter);
    EXPECT_EQ(pRole->m_pBackPackDataList[4]->m_eItemType, c.eLastAfter);
    EXPECT_EQ(pRole->m_pBackPackDataList[4]->m_iCount, c.iLastAfter);
    EXPECT_EQ(pRole->m_pBackPackDataList[0]->m_eItemType, EItemType::Bow) << "the bow's own slot is kept";
  }
}

}  // namespace
}  // namespace torvane
