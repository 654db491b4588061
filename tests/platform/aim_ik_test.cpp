// The aim solver turns what it aims (a gun's muzzle) toward the aim point
// after the frame's updates, by its weight, and gives back the rest turn
// when it lets go: a shot leaves along the muzzle, so this is what makes a
// headless fighter hit what it looks at.

#include <gtest/gtest.h>

#include "platform/FullBodyBipedIK.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

class AimIKTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A body turned a quarter to the right, holding a muzzle that rests
    // pointing along the body's forward.
    m_pBody = GameObject::Create("Body");
    m_pBody->transform()->SetPositionAndRotation({0, 0, 0}, Quaternion::Euler(0, 90, 0));
    m_pIK = m_pBody->AddComponent<AimIK>();
    m_pMuzzle = Child("Muzzle", {0.2f, 1.5f, 0.5f});
  }

  Transform* Child(const char* sName, Vector3 vLocal) {
    GameObject* pChild = GameObject::Create(sName);
    pChild->transform()->SetParent(m_pBody->transform(), false);
    pChild->transform()->SetLocalPosition(vLocal);
    return pChild->transform();
  }

  Vector3 Forward(const Transform* pTransform) const { return pTransform->rotation() * Vector3::forward(); }

  GameObject* m_pBody = nullptr;
  AimIK* m_pIK = nullptr;
  Transform* m_pMuzzle = nullptr;
};

TEST_F(AimIKTest, TheAimedAxisTurnsToTheTargetByTheWeight) {
  struct Row {
    float fWeight;
    float fDegreesOffTarget;
  };
  // The target lies 90 degrees left of the rest direction (world +x).
  const Row rows[] = {{1.0f, 0.0f}, {0.5f, 45.0f}, {0.0f, 90.0f}};
  for (const Row& row : rows) {
    m_pIK->solver.transform = m_pMuzzle;
    const Vector3 vMuzzle = m_pMuzzle->position();
    m_pIK->solver.IKPosition = vMuzzle + Vector3(0, 0, 10);
    m_pIK->solver.IKPositionWeight = row.fWeight;
    m_pIK->LateUpdate();
    EXPECT_NEAR(Vector3::Angle(Forward(m_pMuzzle), {0, 0, 1}), row.fDegreesOffTarget, 0.1f) << row.fWeight;
    // Only the aimed transform turns, never its holder, and it stays in place.
    EXPECT_NEAR(Vector3::Angle(Forward(m_pBody->transform()), {1, 0, 0}), 0.0f, 0.01f);
    EXPECT_NEAR((m_pMuzzle->position() - vMuzzle).magnitude(), 0.0f, 1e-4f);
  }
}

TEST_F(AimIKTest, TheFrameLoopAimsAndEveryLetGoGivesTheRestTurnBack) {
  const Quaternion qRest = m_pMuzzle->localRotation();
  m_pIK->solver.transform = m_pMuzzle;
  m_pIK->solver.IKPosition = m_pMuzzle->position() + Vector3(0, 5, 5);
  m_pIK->solver.IKPositionWeight = 1.0f;
  Frames(1);
  const Vector3 vWanted = Vector3(0, 5, 5).normalized();
  EXPECT_NEAR(Vector3::Angle(Forward(m_pMuzzle), vWanted), 0.0f, 0.1f);

  // Aiming another transform puts the first one back.
  Transform* pHead = Child("Head", {0, 1.7f, 0});
  m_pIK->solver.transform = pHead;
  Frames(1);
  EXPECT_TRUE(m_pMuzzle->localRotation() == qRest);
  EXPECT_NEAR(Vector3::Angle(Forward(pHead), (m_pIK->solver.IKPosition - pHead->position()).normalized()), 0.0f, 0.1f);

  // Switched off, nothing stays turned, and a later frame turns nothing.
  const Quaternion qHeadRest = Quaternion::identity();
  m_pIK->SetEnabled(false);
  EXPECT_TRUE(pHead->localRotation() == qHeadRest);
  Frames(1);
  EXPECT_TRUE(pHead->localRotation() == qHeadRest);
}

}  // namespace
}  // namespace torvane
