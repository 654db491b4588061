// The project's layer collision matrix: a walking body is not shoved by the
// hit boxes that ride on its own bones, while it still stands on the ground.

#include <gtest/gtest.h>

#include "core/StaticInfo.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

class LayerMatrixTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StaticInfo::RegisterLayers();
  }
};

TEST_F(LayerMatrixTest, ABodyStandsOnTheGroundAmongItsOwnHitBoxes) {
  GameObject* pGround = GameObject::Create("Ground");
  pGround->SetLayer(LayerMask::NameToLayer(StaticInfo::Ground));
  pGround->transform()->SetPosition({0, -0.5f, 0});
  pGround->AddComponent<BoxCollider>()->SetSize({20, 1, 20});

  // The walking capsule, as a character's model carries it.
  GameObject* pBody = GameObject::Create("Model");
  pBody->SetLayer(LayerMask::NameToLayer(StaticInfo::WholeBody));
  auto* pCapsule = pBody->AddComponent<CapsuleCollider>();
  pCapsule->SetRadius(0.4f);
  pCapsule->SetHeight(1.6f);
  pCapsule->SetCenter({0, 0.8f, 0});
  pBody->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
  // Hit boxes inside it, kinematic on its bones.
  for (std::string_view sLayer : {StaticInfo::SpineTeamA, StaticInfo::LimbTeamB, StaticInfo::HeadTeamA}) {
    GameObject* pPart = GameObject::Create(std::string(sLayer));
    pPart->SetLayer(LayerMask::NameToLayer(sLayer));
    pPart->transform()->SetParent(pBody->transform(), false);
    pPart->transform()->SetLocalPosition({0, 0.5f, 0});
    pPart->AddComponent<BoxCollider>()->SetSize({0.5f, 1.0f, 0.5f});
    Rigidbody* pKinematic = pPart->AddComponent<Rigidbody>();
    pKinematic->SetIsKinematic(true);
    pKinematic->SetUseGravity(false);
  }
  Frames(60);
  EXPECT_NEAR(pBody->transform()->position().y, 0.0f, 0.05f);
  EXPECT_NEAR(pBody->transform()->position().x, 0.0f, 0.05f);
  EXPECT_NEAR(pBody->transform()->position().z, 0.0f, 0.05f);
  // Bodies of the world still meet a walking body.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer(StaticInfo::WholeBody),
                                                LayerMask::NameToLayer(StaticInfo::Ground)));
}

}  // namespace
}  // namespace torvane
