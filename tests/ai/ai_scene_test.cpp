// An AI role in a running scene on a nav mesh, with the tree
// "BehaviorTree/FightNearestRival", stepped only by the engine's frames: its
// own AI branch runs the aimer and mover and ticks the tree. It walks up to
// its rival, turns its aim point to the rival's head and, once in reach,
// fires the rifle in its hand until the rival falls to its bullets.

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "ai/AiBattleTest.h"
#include "combat/Bullet.h"
#include "combat/GunWeapon.h"
#include "content/ItemInitial.h"
#include "content/StackItem.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "platform/Collider.h"
#include "platform/LayerMask.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshBuilder.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/bt/BehaviorTree.h"
#include "support/DefinitionScope.h"

namespace torvane::test {
namespace {

constexpr float kHeadHeight = 1.6f;
constexpr float kReach = 6.0f;
// The fight stays far from the camera (at the origin), so the visibility
// ticks find both unseen and the actor's agent carries it.
constexpr Vector3 kFar{100.0f, 0.0f, 100.0f};

class AiSceneTest : public AiBattleTest {
 protected:
  void SetUp() override {
    Random::InitState(11);
    // The shipped templates, before the match's start fills its pools.
    m_sOldRoot = Resources::Root();
    Resources::SetRoot(TORVANE_RESOURCES_DIR);
    // The layers and their masks the bullets test against.
    StaticInfo& info = StaticInfo::Instance();
    if (!info.m_pLevelUpExpDict.Find(0)) info.Init();
    // Defined before the match wakes, so that it pools the rifle.
    DefineRifle();
    AiBattleTest::SetUp();
    Physics::SetAutoSyncTransforms(true);
    NavMeshBuilder builder;
    builder.AddBox(kFar + Vector3(0, -0.5f, 15), {20, 1, 40});
    NavMeshBuildSettings settings;
    settings.agentRadius = 0.3f;
    std::string error;
    ASSERT_TRUE(builder.Build(settings, &error)) << error;


    m_pDefinition.m_fSpeed = 4.0f;
    m_pDefinition.m_fAcceleration = 20.0f;
    m_pDefinition.m_fAngleSpeed = 720.0f;

    // An unseen AI (far from any camera), so its agent carries it.
    m_pActor->m_iId = 50;
    m_pActor->m_bIsAi = true;
    Move(m_pActor, kFar);
    m_pActor->m_bIsVisable = false;
    m_pActor->m_iAITick = 2;
    m_pActor->m_iAITickOffset = 0;
    Body(m_pActor);
    m_pAgent = m_pActor->gameObject()->AddComponent<NavMeshAgent>();
    m_pAgent->SetRadius(0.3f);
    m_pAgent->SetStoppingDistance(0.3f);
    m_pActor->m_pNavMeshAgent = m_pAgent;

    m_pRival = Spawn("Rival", ETeam::TeamB, kFar + Vector3(0, 0, 25));
    m_pRival->m_fFocusOffset = kHeadHeight;
    Body(m_pRival);
    // Its body on its team's spine layer, from the feet to above the head.
    GameObject* pPart = GameObject::Create("Spine");
    pPart->transform()->SetParent(m_pRival->transform(), false);
    pPart->transform()->SetLocalPosition({0, 1.0f, 0});
    pPart->SetLayer(LayerMask::NameToLayer(StaticInfo::SpineTeamB));
    pPart->AddComponent<BoxCollider>()->SetSize({1.0f, 2.0f, 0.4f});

    m_pGun = Draw();
    ASSERT_NE(m_pGun, nullptr);

    auto* pManager = GameObject::Create("Behaviors")->AddComponent<BehaviorManager>();
    m_pMatch->m_pBehaviorManager = pManager;
    m_pTree = m_pActor->gameObject()->AddComponent<BehaviorTree>();
    ASSERT_TRUE(m_pTree->SetExternalBehavior("BehaviorTree/FightNearestRival"));
    m_pTree->EnableBehavior();
    m_pActor->m_pBehaviourTree = m_pTree;
  }
  void TearDown() override {
    Physics::SetAutoSyncTransforms(false);
    Resources::SetRoot(m_sOldRoot);
    AiBattleTest::TearDown();
    m_items.Restore();
  }

  // The rifle kind (one round a shot, no scatter, a reach of 6 m) and its
  // rounds; the match's item pool of the kind carries the shipped rifle.
  void DefineRifle() {
    ItemInitial& rifle = m_items.Define(EItemType::AK47);
    rifle.m_eItemType = EItemType::AK47;
    rifle.m_eAssetItemType = EItemType::AK47;
    rifle.m_iRootItemType = int32_t{1} << static_cast<int32_t>(ERootItemType::Primary);
    rifle.m_fAttack = 30.0f;
    rifle.m_iBulletCount = 1;
    rifle.m_fBoltFlySpeed = 120.0f;
    rifle.m_fSqrRange = kReach * kReach;
    rifle.m_eConsumeItemType = EItemType::Ammo762;
    rifle.m_iStackLimit = 1;
    ItemInitial& ammo = m_items.Define(EItemType::Ammo762);
    ammo.m_eItemType = EItemType::Ammo762;
    ammo.m_eAssetItemType = EItemType::Ammo762;
    ammo.m_iRootItemType = int32_t{1} << static_cast<int32_t>(ERootItemType::Ammo);
    ammo.m_iStackLimit = 999;
  }

  static Transform* Child(Role* pRole, const char* sName, Vector3 vAt = {}, Quaternion qTurn = Quaternion::identity()) {
    GameObject* pChild = GameObject::Create(sName);
    pChild->transform()->SetParent(pRole->transform(), false);
    pChild->transform()->SetLocalPositionAndRotation(vAt, qTurn);
    return pChild->transform();
  }

  // Holders and a backpack. The right hand rests turned so that a rifle
  // held in it points where the role faces.
  static void Body(Role* pRole) {
    pRole->m_pRightHand = Child(pRole, "RightHand", {0.25f, 1.2f, 0.2f}, Quaternion::Euler(0, -90.0f, 0));
    pRole->m_pLeftHand = Child(pRole, "LeftHand", {-0.25f, 1.2f, 0.2f});
    pRole->m_pBackPack0 = Child(pRole, "BackPack0", {0, 1.3f, -0.2f});
    pRole->m_pRightLegSlot0 = Child(pRole, "RightLegSlot0");
    pRole->m_pRightLegSlot1 = Child(pRole, "RightLegSlot1");
    pRole->m_pHiddenSlot = Child(pRole, "HiddenSlot");
    pRole->m_pHiddenSlot->gameObject()->SetActive(false);
    for (int i = 0; i < 6; ++i) pRole->m_pBackPackDataList.push_back(std::make_shared<StackItem>(i));
  }

  // A rifle from the match's pool drawn into the actor's hand with a full
  // magazine, and a stack of its rounds in the backpack.
  GunWeapon* Draw() {
    auto it = m_pMatch->m_pItemTypePoolDict.find(EItemType::AK47);
    if (it == m_pMatch->m_pItemTypePoolDict.end() || !it->second) return nullptr;
    auto* pGun = dynamic_cast<GunWeapon*>(it->second->Take(std::numeric_limits<float>::max()));
    if (!pGun) return nullptr;
    const std::shared_ptr<StackItem>& pSlot = m_pActor->m_pBackPackDataList[0];
    pSlot->m_iCount = 1;
    pSlot->ItemType(EItemType::AK47);
    const std::shared_ptr<StackItem>& pRounds = m_pActor->m_pBackPackDataList[1];
    pRounds->m_iCount = 90;
    pRounds->ItemType(EItemType::Ammo762);
    pGun->Init(GameUtility::NextInstanceId(), EItemType::AK47, m_pActor, pSlot);
    m_pActor->m_pAcitveItem = pGun;
    pGun->OnSwitch(true);
    pGun->m_pCurrentData.m_iMagAmmo = 30;
    return pGun;
  }

  float RivalDistance() { return (m_pRival->LocalPosCache() - m_pActor->LocalPosCache()).magnitude(); }
  Vector3 RivalHead() { return m_pRival->LocalPosCache() + Vector3(0, kHeadHeight, 0); }

  std::string m_sOldRoot;
  DefinitionScope<EItemType, ItemInitial> m_items{StaticInfo::Instance().m_pItemInitialData};
  NavMeshAgent* m_pAgent = nullptr;
  Role* m_pRival = nullptr;
  GunWeapon* m_pGun = nullptr;
  BehaviorTree* m_pTree = nullptr;
};

TEST_F(AiSceneTest, TheRoleWalksToItsRivalAimsAtItsHeadAndShootsItDown) {
  ASSERT_GT(RivalDistance(), 20.0f);
  const float fStartDistance = RivalDistance();
  float fDistanceAtFirstShot = -1.0f;
  bool bAimedAtHead = false;
  bool bAimedAtHeadAtFirstShot = false;
  bool bBulletInFlight = false;
  const auto& pBullets = m_pMatch->m_pBulletPool;
  ASSERT_TRUE(pBullets);
  int iFrames = 0;
  for (; iFrames < 30 * 20 && !m_pRival->IsDie(); ++iFrames) {
    Frames(1);
    const bool bOnHead = (m_pActor->m_vAIFocusPos - RivalHead()).magnitude() < 1e-3f;
    bAimedAtHead = bAimedAtHead || bOnHead;
    if (fDistanceAtFirstShot < 0.0f && m_pGun->m_pCurrentData.m_iMagAmmo < 30) {
      fDistanceAtFirstShot = RivalDistance();
      bAimedAtHeadAtFirstShot = bOnHead;
    }
    bBulletInFlight = bBulletInFlight || pBullets->MadeCount() > pBullets->IdleCount();
  }
  ASSERT_TRUE(m_pRival->IsDie()) << "after " << iFrames << " frames the rival still has "
                                 << m_pRival->m_pCurrentData->GetHealth() << " health, " << RivalDistance()
                                 << " m away; rounds left " << m_pGun->m_pCurrentData.m_iMagAmmo;
  EXPECT_FLOAT_EQ(m_pRival->m_pCurrentData->GetHealth(), 0.0f);
  // The hits came from the actor's rounds.
  EXPECT_EQ(m_pRival->m_pRivalHostility.Get(), m_pActor);
  // It walked there first: no round left the rifle from afar.
  EXPECT_LT(RivalDistance(), fStartDistance - 10.0f);
  EXPECT_GT(fDistanceAtFirstShot, 0.0f);
  EXPECT_LT(fDistanceAtFirstShot, kReach + 0.5f);
  // Four hits of 30 fell 100 health; no more than a magazine was fired.
  EXPECT_LE(m_pGun->m_pCurrentData.m_iMagAmmo, 30 - 4);
  EXPECT_GE(m_pGun->m_pCurrentData.m_iMagAmmo, 0);
  EXPECT_TRUE(bAimedAtHead);
  EXPECT_TRUE(bAimedAtHeadAtFirstShot);
  ExpectNear(m_pActor->m_vAIFocusPos, RivalHead(), "aim");
  EXPECT_EQ(m_pActor->m_pCalculateActionList.size(), 2u);
  // The rounds flew as pooled bullets.
  EXPECT_TRUE(bBulletInFlight);
}

}  // namespace
}  // namespace torvane::test
