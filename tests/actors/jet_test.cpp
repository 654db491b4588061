// The jet pack in a running match: the skill takes one from the match's pool
// and launches its wearer (or the animal it rides) with one push and no
// gravity; the jet hangs behind the hips and, when it goes back to its pool
// after 6 s or with its wearer's death, gravity comes back on the body it
// lifted. And the head attachment that follows a role's head.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/Jet.h"
#include "actors/RoleActionWorld.h"
#include "core/GameManager.h"
#include "platform/Collider.h"
#include "platform/FullBodyBipedIK.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "support/IdleDrivable.h"

namespace torvane {
namespace {

// An animal one can ride: a character that is something to drive.
class JetMount : public Role, public test::IdleDrivable {};

class JetTest : public test::RoleActionWorld {
 protected:
  static constexpr ECharacterType kMountKind = ECharacterType::Horse;
  static constexpr float kWearerMass = 65.0f;
  static constexpr float kMountMass = 400.0f;

  void SetUp() override {
    RoleActionWorld::SetUp();
    Write("Cast_Jet", R"({ "name": "Jet", "components": [ { "type": "Jet" } ] })");
    m_pMatch->m_pJetPool = std::make_shared<UnitPool<Jet>>("Cast_Jet");
    m_pKind->m_fMass = kWearerMass;
    CharacterInitial& mount = DefineCharacter(kMountKind);
    mount.m_fHealth = 100.0f;
    mount.m_fMass = kMountMass;
    m_pJetMagic = &DefineMagic(EMagic::Jet, 14.0f, 0);
  }

  // A kinematic body of the definition's mass (as the templates carry it) and
  // the aim clamp of a character on foot.
  static Rigidbody* Body(Character* pCharacter) {
    GameObject* pObject = pCharacter->gameObject();
    Rigidbody* pBody = pObject->AddComponent<Rigidbody>();
    if (pCharacter->m_pInitialData->m_fMass > 0.0f) pBody->SetMass(pCharacter->m_pInitialData->m_fMass);
    pBody->SetIsKinematic(true);
    pCharacter->m_pCharacterController = pBody;
    pCharacter->m_pCapsuleCollider = pObject->AddComponent<CapsuleCollider>();
    AimIK* pAim = pObject->AddComponent<AimIK>();
    pAim->solver.clampWeight = StaticInfo::AimIKClampWeight;
    pCharacter->m_pAimIK = pAim;
    return pBody;
  }
  // An AI role of the test kind with a body, far from the camera.
  Role* Wearer() {
    Role* pRole = Spawn(5, false, {50, 10, 50});
    Body(pRole);
    return pRole;
  }
  // A mount ridden by the role, with a body of its own.
  JetMount* Ride(Role* pRider) {
    JetMount* pMount = MakeRole<JetMount>("Mount");
    pMount->Init(6, kMountKind, ETeam::TeamA, pRider->LocalPosCache(), Quaternion::identity(), false, false, nullptr,
                 nullptr, false, false);
    Frames(1);
    Body(pMount);
    pRider->m_pDrivable = pMount;
    return pMount;
  }
  // A jet from the match's pool for the skill's 6 s, bound to the role.
  Jet* Launch(Character* pWearer) {
    Jet* pJet = m_pMatch->m_pJetPool->Take(6.0f);
    if (pJet) pJet->CastDamage(pWearer);
    return pJet;
  }
  void For(float fSeconds) {
    const float fEnd = GameManager::m_fTime + fSeconds;
    while (GameManager::m_fTime < fEnd) Frames(1);
  }
  Magic* m_pJetMagic = nullptr;

  static float Clamp(const Character* pCharacter) { return pCharacter->m_pAimIK->solver.clampWeight; }
  // Lifted: on physics for the controller clock, no gravity.
  static bool Lifted(const Character* pCharacter) {
    const Rigidbody* pBody = pCharacter->m_pCharacterController.Get();
    return !pBody->useGravity() && !pBody->isKinematic() && pCharacter->m_pActiveCharacterControllerClock.IsRunning();
  }
};

struct ForceCase {
  const char* sName;
  float fMass;
  float fForce;
};

class JetForceTest : public testing::TestWithParam<ForceCase> {};

TEST_P(JetForceTest, ThePushFollowsTheDefinitionsMass) {
  CharacterInitial definition;
  definition.m_fMass = GetParam().fMass;
  EXPECT_FLOAT_EQ(Jet::LiftForce(&definition), GetParam().fForce);
}

INSTANTIATE_TEST_SUITE_P(Cases, JetForceTest,
                         testing::Values(ForceCase{"Soldier", 65.0f, 4999.995f}, ForceCase{"NoMass", 0.0f, 5000.0f},
                                         ForceCase{"Heavy", 400.0f, 400.0f * 76.923f}),
                         [](const auto& info) { return std::string(info.param.sName); });

TEST_F(JetTest, TheSkillLaunchesItsCasterForTheJetsSixSeconds) {
  Role* pRole = Wearer();
  Rigidbody* pBody = pRole->m_pCharacterController.Get();
  Magic::AddToCharacter(pRole, m_pJetMagic);
  pRole->BeforeReciveTrigger(EActionState::SkillV, static_cast<int32_t>(EMagic::Jet));
  ASSERT_EQ(m_pMatch->m_pJetPool->MadeCount(), 1u);
  EXPECT_TRUE(Lifted(pRole));
  EXPECT_NEAR(pRole->m_pActiveCharacterControllerClock.GetRemaining(), 10.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Clamp(pRole), 0.45f);

  Frames(1);
  // One push of 4999.995 on a body of 65: a rise of 76.923 a second squared
  // for one physics step, kept since nothing pulls it down.
  const float fRise = pBody->velocity().y;
  EXPECT_NEAR(fRise, 76.923f * Time::fixedDeltaTime(), 1e-3f);
  For(1.0f);
  EXPECT_NEAR(pBody->velocity().y, fRise, 1e-3f);

  For(5.0f);
  EXPECT_TRUE(pBody->useGravity()) << "the jet has gone back to its pool";
  EXPECT_FLOAT_EQ(Clamp(pRole), 0.65f);
  EXPECT_EQ(m_pMatch->m_pJetPool->IdleCount(), 1u);
}

// The body's own mass turns the push into a rise: a definition without a
// mass still gets the fixed push, whatever its body weighs.
struct RiseCase {
  const char* sName;
  float fDefinitionMass;
  float fBodyMass;
  float fRisePerSecond;  // over one physics step
};

class JetRiseTest : public JetTest, public testing::WithParamInterface<RiseCase> {};

TEST_P(JetRiseTest, OnePushRaisesTheBodyByThePushOverItsMass) {
  const RiseCase& c = GetParam();
  m_pKind->m_fMass = c.fDefinitionMass;
  Role* pRole = Wearer();
  Rigidbody* pBody = pRole->m_pCharacterController.Get();
  pBody->SetMass(c.fBodyMass);
  Launch(pRole);
  Frames(1);
  EXPECT_NEAR(pBody->velocity().y, c.fRisePerSecond * Time::fixedDeltaTime(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, JetRiseTest,
                         testing::Values(RiseCase{"MassOfItsBody", 65.0f, 65.0f, 76.923f},
                                         RiseCase{"NoMassFixedPush", 0.0f, 50.0f, 5000.0f / 50.0f}),
                         [](const auto& info) { return std::string(info.param.sName); });

TEST_F(JetTest, TheJetHangsBehindTheHipsPointingDown) {
  Role* pRole = Wearer();
  Jet* pJet = Launch(pRole);
  ASSERT_NE(pJet, nullptr);
  Frames(2);
  const Vector3 vWanted = pRole->OffsetHipPos() - pRole->ForwardCache() * 0.5f;
  EXPECT_NEAR((pJet->transform()->position() - vWanted).magnitude(), 0.0f, 0.2f) << "within one frame's climb";
  EXPECT_NEAR(Vector3::Angle(pJet->transform()->forward(), Vector3::down()), 0.0f, 0.01f);
}

TEST_F(JetTest, ADeadWearersJetReturnsAtOnceAndItsGravityComesBack) {
  Role* pRole = Wearer();
  Launch(pRole);
  Frames(1);
  pRole->m_pCurrentData->m_fHealth = 0.0f;
  Frames(1);
  EXPECT_EQ(m_pMatch->m_pJetPool->IdleCount(), 1u);
  EXPECT_TRUE(pRole->m_pCharacterController->useGravity());
}

TEST_F(JetTest, AJetBackInItsPoolLaunchesTheNextWearerAlone) {
  Role* pFirst = Wearer();
  Jet* pJet = Launch(pFirst);
  For(6.2f);
  Role* pSecond = Wearer();
  ASSERT_EQ(Launch(pSecond), pJet) << "the same jet, taken again";
  pFirst->m_pCharacterController->SetUseGravity(false);  // something else floats the first
  For(6.2f);
  EXPECT_TRUE(pSecond->m_pCharacterController->useGravity());
  EXPECT_FALSE(pFirst->m_pCharacterController->useGravity()) << "the jet no longer answers for its last wearer";
}

TEST_F(JetTest, NothingIsLiftedInAVehicle) {
  Role* pRole = Wearer();
  auto* pCar = GameObject::Create("Car")->AddComponent<test::TestDrivable>();
  pRole->m_pDrivable = pCar;
  Launch(pRole);
  EXPECT_FALSE(Lifted(pRole));
  EXPECT_TRUE(pRole->m_pCharacterController->useGravity());
  EXPECT_FLOAT_EQ(Clamp(pRole), 0.65f);
}

// A rider's jet lifts the mount, not the rider; the mount gets its gravity
// back when the jet returns, whether the rider is still on it, got off in
// flight, or got onto another mount.
struct RideCase {
  const char* sName;
  int iChange;  // 0 stays on, 1 gets off, 2 changes mounts
  float fClamp;  // the rider's clamp after the return
};

class JetRideTest : public JetTest, public testing::WithParamInterface<RideCase> {};

TEST_P(JetRideTest, TheMountItRodeIsLiftedAndGetsItsGravityBack) {
  const RideCase& c = GetParam();
  Role* pRider = Wearer();
  JetMount* pMount = Ride(pRider);
  Launch(pRider);
  EXPECT_TRUE(Lifted(pMount));
  EXPECT_FALSE(Lifted(pRider));
  EXPECT_TRUE(pRider->m_pCharacterController->useGravity());
  EXPECT_FLOAT_EQ(Clamp(pRider), 0.45f);

  For(1.0f);
  JetMount* pOther = nullptr;
  if (c.iChange == 1) pRider->m_pDrivable.Reset();
  if (c.iChange == 2) pOther = Ride(pRider);
  if (pOther) pOther->m_pCharacterController->SetUseGravity(false);  // floating for a reason of its own
  For(5.2f);
  EXPECT_TRUE(pMount->m_pCharacterController->useGravity());
  EXPECT_TRUE(pRider->m_pCharacterController->useGravity());
  if (pOther) {
    EXPECT_FALSE(pOther->m_pCharacterController->useGravity()) << "the jet never lifted it";
  }
  EXPECT_FLOAT_EQ(Clamp(pRider), c.fClamp);
}

INSTANTIATE_TEST_SUITE_P(Cases, JetRideTest,
                         testing::Values(RideCase{"StaysOn", 0, 0.45f}, RideCase{"GetsOff", 1, 0.65f},
                                         RideCase{"ChangesMounts", 2, 0.45f}),
                         [](const auto& info) { return std::string(info.param.sName); });

// ---- The head attachment ----------------------------------------------------------

class VerticalStrafingTest : public JetTest {
 protected:
  void SetUp() override {
    JetTest::SetUp();
    Write("Head", R"({ "name": "Head", "components": [ { "type": "VerticalStrafing" } ] })");
    m_pPool = std::make_shared<UnitPool<VerticalStrafing>>("Head");
  }
  std::shared_ptr<UnitPool<VerticalStrafing>> m_pPool;
};

TEST_F(VerticalStrafingTest, ItFollowsTheHeadTwiceASecond) {
  Role* pRole = Spawn(5, false, {3, 0, 3});
  VerticalStrafing* pHead = m_pPool->Take(60.0f);
  ASSERT_NE(pHead, nullptr);
  pHead->CastDamage(pRole);
  Frames(1);
  const Vector3 vFirst = pRole->OffsetHeadPos();
  EXPECT_EQ(pHead->transform()->position(), vFirst);
  const float fPlaced = GameManager::m_fTime;

  pRole->transform()->SetPosition({8, 0, 3});
  while (GameManager::m_fTime <= fPlaced + 0.5f) {
    EXPECT_EQ(pHead->transform()->position(), vFirst) << "at " << GameManager::m_fTime - fPlaced;
    Frames(1);
  }
  EXPECT_EQ(pHead->transform()->position(), pRole->OffsetHeadPos());
}

TEST_F(VerticalStrafingTest, ItGoesBackToItsPoolWithItsRolesDeath) {
  Role* pRole = Spawn(5, false);
  VerticalStrafing* pHead = m_pPool->Take(60.0f);
  pHead->CastDamage(pRole);
  Frames(1);
  EXPECT_EQ(m_pPool->IdleCount(), 0u);
  pRole->m_pCurrentData->m_fHealth = 0.0f;
  Frames(1);
  EXPECT_EQ(m_pPool->IdleCount(), 1u);
}

}  // namespace
}  // namespace torvane
