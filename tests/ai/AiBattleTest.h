#pragma once
// Small trees of the AI on an actor in a running match: characters placed by
// hand in the match's registries, the game clock and frame set by the test,
// and the actor's mover and aimer run on demand.

#include <gtest/gtest.h>

#include <string>

#include "actors/IDrivable.h"
#include "actors/Role.h"
#include "ai/AiTreeTest.h"
#include "content/CharacterInitial.h"
#include "match/LevelPoints.h"
#include "match/Match.h"
#include "platform/Transform.h"
#include "support/SpawnCharacter.h"
#include "support/IdleDrivable.h"

namespace torvane::test {

// Something to ride: counts the speed steps it is given.
class AiTestDrivable : public Component, public IdleDrivable {
  TORVANE_COMPONENT(AiTestDrivable)
  void Acceleration() override { ++m_iFaster; }
  void Deceleration() override { ++m_iSlower; }
  int m_iFaster = 0;
  int m_iSlower = 0;
  static const RegisterComponent<AiTestDrivable> s_Registration;
};
inline const RegisterComponent<AiTestDrivable> AiTestDrivable::s_Registration{{}};

class AiBattleTest : public AiTreeTest {
 protected:
  void SetUp() override {
    AiTreeTest::SetUp();
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    Frames(1);
    // The loot boxes the start prewarmed lie ownerless for a moment.
    m_pMatch->m_pAllNoOwnerItemHashSet.Clear();
    m_pDefinition.m_fRadius = 0.5f;
    m_pActor = Spawn<Role>("Actor", ETeam::TeamA, {0, 0, 0});
    SetClock(0.0f, 0);
  }

  // A living character of the team at the position, in the match's registry.
  template <class C = Role>
  C* Spawn(const std::string& sName, ETeam eTeam, Vector3 vPosition) {
    C* pCharacter = SpawnCharacter<C>(*m_pMatch, m_pDefinition, ++m_iNextId, sName, eTeam, vPosition);
    pCharacter->m_bIsGrounded = true;
    return pCharacter;
  }

  // A level point of the kind at the position, as it stores it when it wakes.
  template <class P>
  P* Place(const std::string& sName, Vector3 vPosition) {
    GameObject* pObject = GameObject::Create(sName);
    pObject->transform()->SetLocalPosition(vPosition);
    P* pPoint = pObject->template AddComponent<P>();
    pPoint->m_vLocalPosCache = vPosition;
    return pPoint;
  }

  // Moves a unit and lets its position be read again at once.
  static void Move(Unit* pUnit, Vector3 vPosition) {
    pUnit->transform()->SetLocalPosition(vPosition);
    pUnit->m_iLocalPosFrameCount = Unit::StaleFrame;
    pUnit->m_vLocalPosCache = vPosition;
  }

  std::shared_ptr<BehaviorGraph> BuildOnActor(const std::string& sTask) {
    return Build(R"({ "root": )" + sTask + " }", m_pActor->gameObject());
  }

  // Runs the actor's current mover and aimer as its AI branch would.
  void RunDelegates() {
    if (m_pActor->m_pCalculateMovePos) m_pActor->m_pCalculateMovePos();
    if (m_pActor->m_pCalculateFocusPos) m_pActor->m_pCalculateFocusPos();
  }

  static std::string NameOf(const Unit* pUnit) { return pUnit ? pUnit->name() : "none"; }

  Match* m_pMatch = nullptr;
  Role* m_pActor = nullptr;
  CharacterInitial m_pDefinition;
  int32_t m_iNextId = 0;
};

// Vectors compared to a millimetre.
inline void ExpectNear(Vector3 vActual, Vector3 vExpected, const std::string& sWhat = "") {
  EXPECT_NEAR(vActual.x, vExpected.x, 1e-3f) << sWhat;
  EXPECT_NEAR(vActual.y, vExpected.y, 1e-3f) << sWhat;
  EXPECT_NEAR(vActual.z, vExpected.z, 1e-3f) << sWhat;
}

}  // namespace torvane::test
