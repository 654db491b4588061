#pragma once
// A small battle for the level-object tests: game manager, scene settings of
// a chosen mode, the match, and the scene "match/Battle" (team, first, cover,
// advantage, physics, save, transmit and move points; a flag of each holder
// with spawn positions) built in the match's frame, as a level loads: the
// match wakes first, the level objects after it, and every start runs on the
// first frame.

#include <gtest/gtest.h>

#include <string>

#include "actors/Character.h"
#include "combat/Bullet.h"
#include "content/CharacterInitial.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/SceneData.h"
#include "match/Match.h"
#include "platform/Diagnostics.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"
#include "support/SpawnCharacter.h"

namespace torvane::test {

class BattleTestWorld : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetReportedOnce();
    m_sOldRoot = Resources::Root();
    Resources::SetRoot(TORVANE_TEST_DATA_DIR "/templates");
    m_pGameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
  }

  void TearDown() override {
    EngineTest::TearDown();
    Resources::SetRoot(m_sOldRoot);
  }

  // Builds the battle in eMode without running a frame.
  void Build(EMatchCondition eMode = EMatchCondition::Flag) {
    GameObject* pObject = GameObject::Create("SceneData");
    pObject->SetActive(false);
    m_pSceneData = pObject->AddComponent<SceneData>();
    m_pSceneData->m_eMatchConditionFinish = eMode;
    pObject->SetActive(true);
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    // "Projectile/Bullet" of the shared test data is the resource loader's
    // weapon fixture; the battle's bullets come from a bullet template.
    m_pMatch->m_pBulletPool = std::make_shared<UnitPool<Bullet>>("match/Bullet");
    TemplateHandle pBattle = Resources::Load("match/Battle");
    ASSERT_TRUE(pBattle) << Resources::LastError();
    m_pBattle = Instantiate(*pBattle);
    ASSERT_NE(m_pBattle, nullptr);
  }

  // Builds the battle and runs its first frame.
  void Start(EMatchCondition eMode = EMatchCondition::Flag) {
    Build(eMode);
    Frames(1);
  }

  // A component of the named object, which may have left the battle's root.
  template <class T>
  T* Get(const std::string& sName) const {
    GameObject* pObject = GameObject::Find(sName);
    return pObject != nullptr ? pObject->GetComponent<T>() : nullptr;
  }

  // A living character (or role) of the team at the position.
  template <class C = Character>
  C* Spawn(const std::string& sName, ETeam eTeam, Vector3 vPosition) {
    return SpawnCharacter<C>(*m_pMatch, m_pDefinition, ++m_iNextId, sName, eTeam, vPosition);
  }

  // Moves a unit and lets its position be read again at once.
  static void Move(Unit* pUnit, Vector3 vPosition) {
    pUnit->transform()->SetLocalPosition(vPosition);
    pUnit->m_iLocalPosFrameCount = -9999;
  }

  // Takes what the scene reports on purpose (a move point's unknown type name).
  DiagnosticCollector m_Reports;
  GameManager* m_pGameManager = nullptr;
  SceneData* m_pSceneData = nullptr;
  Match* m_pMatch = nullptr;
  GameObject* m_pBattle = nullptr;
  CharacterInitial m_pDefinition;
  int32_t m_iNextId = 100;
  std::string m_sOldRoot;
};

}  // namespace torvane::test
