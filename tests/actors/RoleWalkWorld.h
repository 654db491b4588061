#pragma once
// Roles walked by their navigation agents: the role action world with AI
// walkers far from the camera, boxes and a navigation surface to build a mesh
// on, and the off-mesh link crossing every walking role kind must pass.

#include <gtest/gtest.h>

#include "actors/RoleActionWorld.h"
#include "core/GameManager.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshSurface.h"
#include "platform/OffMeshLink.h"
#include "platform/Transform.h"

namespace torvane::test {

// Two floors with a gap between them, joined by a link of an area.
struct LinkCase {
  const char* sName;
  int32_t iArea;
  float fFrom;  // height of the near floor and the link's start
  float fTo;    // height of the far floor and the link's end
  bool bVisible;
  bool bJumps;
};

class RoleWalkWorld : public RoleActionWorld {
 protected:
  // Walkers stay far from the camera (at the origin), so the visibility
  // ticks find them unseen and their agents carry them.
  static constexpr Vector3 kFar{100.0f, 0.0f, 100.0f};
  static Vector3 At(Vector3 v) { return v + kFar; }

  // An AI role walked by its agent; the per-frame step runs its branches.
  template <class T = Role>
  T* Walker(Vector3 vFrom, const char* sName = "Role") {
    T* pRole = Spawn<T>(5, false, At(vFrom), sName);
    pRole->m_bIsVisable = false;
    auto* pAgent = pRole->gameObject()->template AddComponent<NavMeshAgent>();
    pAgent->SetRadius(0.3f);
    pAgent->SetStoppingDistance(0.3f);
    pRole->m_pNavMeshAgent = pAgent;
    pRole->m_iAITickOffset = 0;
    pRole->m_iAITick = 1000;
    return pRole;
  }

  static float Speed(const Role* pRole) { return pRole->m_pCurrentData->m_fSpeed; }

  // A solid box the scene's navigation surface builds on.
  static void Box(const char* sName, Vector3 vCenter, Vector3 vSize) {
    GameObject* pBox = GameObject::Create(sName);
    pBox->SetLayer(LayerMask::NameToLayer(StaticInfo::Ground));
    pBox->transform()->SetPosition(At(vCenter));
    pBox->AddComponent<BoxCollider>()->SetSize(vSize);
  }
  static void Surface() { GameObject::Create("Surface")->AddComponent<NavMeshSurface>(); }

  // The two floors of the case, joined only by a link object from (-2, from)
  // to (2, to), under a navigation surface.
  static void LinkedFloors(const LinkCase& c) {
    Box("Near", {-6, c.fFrom - 0.5f, 0}, {9, 1, 8});
    Box("Far", {6, c.fTo - 0.5f, 0}, {9, 1, 8});
    Surface();
    GameObject* pStart = GameObject::Create("LinkStart");
    pStart->transform()->SetPosition(At({-2, c.fFrom, 0}));
    GameObject* pEnd = GameObject::Create("LinkEnd");
    pEnd->transform()->SetPosition(At({2, c.fTo, 0}));
    auto* pLink = pStart->AddComponent<OffMeshLink>();
    pLink->SetStartTransform(pStart->transform());
    pLink->SetEndTransform(pEnd->transform());
    pLink->SetArea(c.iArea);
  }

  // Walks the walker onto the link of LinkedFloors and one frame on: it
  // jumped the link or follows its agent across, as the case says.
  void ExpectLinkCrossing(Role* pRole, const LinkCase& c) {
    NavMeshAgent* pAgent = pRole->m_pNavMeshAgent.Get();
    pAgent->SetAutoTraverseOffMeshLink(false);
    // Once seen, a character stays seen for a while.
    pRole->m_bIsVisable = c.bVisible;
    if (c.bVisible) pRole->m_pKeepVisibleClock.Begin(1000.0f);
    pRole->m_vAIDestination = At({6, c.fTo, 0});
    pRole->m_vAIFocusPos = At({6, c.fTo, 0});
    ASSERT_TRUE(FramesUntil([&] { return pAgent->isOnOffMeshLink(); }, 600));
    Frames(1);  // the role meets the link
    EXPECT_EQ(pRole->m_bInJumpTrigger, c.bJumps);
    EXPECT_EQ(pRole->m_pActiveCharacterControllerClock.IsRunning(), c.bJumps);
    // A jump completes the link at once; otherwise the role follows the agent.
    EXPECT_EQ(pAgent->isOnOffMeshLink(), !c.bJumps);
  }

  // A walker with no mesh under it never gets a path: it keeps its last
  // direction, and after five seconds heads straight for its destination and
  // asks its agent again.
  void ExpectWalksOnWithoutAPath(Role* pRole) {
    pRole->m_vLastMoveDirection = {1, 0, 0};
    pRole->m_vAIDestination = At({0, 0, 8});
    pRole->m_vAgentDestination = At({0, 0, 8});  // asked for already
    const float fStart = GameManager::m_fTime;
    int iFrames = 0;
    do {
      EXPECT_EQ(pRole->m_vLastMoveDirection, (Vector3{1, 0, 0}));
      Frames(1);
    } while (pRole->m_fStuckTime > 0.0f && ++iFrames < 300);
    EXPECT_NEAR(GameManager::m_fTime - fStart, 5.0f, 0.1f);
    EXPECT_NEAR((pRole->m_vLastMoveDirection - Vector3{0, 0, 8}).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(pRole->m_vAgentDestination.y, 0.1f, 1e-5f);
  }
};

}  // namespace torvane::test
