#pragma once
// Small trees of the game's AI tasks on a test role, ticked by hand on a game
// clock the test sets, and the test-only tasks they use.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "actors/Role.h"
#include "ai/ComparatorConditionals.h"
#include "ai/TaskBase.h"
#include "core/GameManager.h"
#include "platform/Diagnostics.h"
#include "platform/EnumField.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/bt/BehaviorGraph.h"
#include "platform/bt/ExternalBehavior.h"
#include "support/EngineFixture.h"

namespace torvane::test {

// Starts per task name since the last clear.
inline std::map<std::string, int>& AiStarts() {
  static std::map<std::string, int> s_starts;
  return s_starts;
}

// Counts its starts, runs m_iRunTicks ticks, then ends with m_eResult.
class AiTestAction : public Action {
  TORVANE_TASK(AiTestAction)
  void OnStart() override {
    ++AiStarts()[m_sName];
    m_iTicks = 0;
  }
  TaskStatus OnTick() override { return ++m_iTicks <= m_iRunTicks ? TaskStatus::Running : m_eResult; }

  std::string m_sName;
  TaskStatus m_eResult = TaskStatus::Success;
  int32_t m_iRunTicks = 0;
  int32_t m_iTicks = 0;
  static const RegisterTask<AiTestAction> s_Registration;
};
inline const RegisterTask<AiTestAction> AiTestAction::s_Registration{{
    {"m_sName", &AiTestAction::m_sName},
    {"m_eResult", &AiTestAction::m_eResult, ParseEnumName<TaskStatus>},
    {"m_iRunTicks", &AiTestAction::m_iRunTicks},
}};

// A role action that keeps the base's start and tick.
class AiTestRoleAction : public BaseAction {
  TORVANE_TASK(AiTestRoleAction)
  static const RegisterTask<AiTestRoleAction> s_Registration;
};
inline const RegisterTask<AiTestRoleAction> AiTestRoleAction::s_Registration{};

// Passes while the shared Pass is set (for aborts).
class AiTestCondition : public Conditional {
  TORVANE_TASK(AiTestCondition)
  TaskStatus OnTick() override { return Pass.Get() ? TaskStatus::Success : TaskStatus::Failure; }
  SharedBool Pass{true};
  static const RegisterTask<AiTestCondition> s_Registration;
};
inline const RegisterTask<AiTestCondition> AiTestCondition::s_Registration{{{"Pass", &AiTestCondition::Pass}}};

// Measures the shared Value against the bands of the comparator bases.
class AiTestFloatBand : public GreaterLessFloatConditional {
  TORVANE_TASK(AiTestFloatBand)
  SharedFloat Value;
  TaskStatus OnRoleTick() override { return BandTest(Value); }
  static const RegisterTask<AiTestFloatBand, GreaterLessFloatConditional> s_Registration;
};
inline const RegisterTask<AiTestFloatBand, GreaterLessFloatConditional> AiTestFloatBand::s_Registration{
    {{"Value", &AiTestFloatBand::Value}}};

// Value is a distance: the band sees its square.
class AiTestSqrBand : public GreaterLessSqrFloatConditional {
  TORVANE_TASK(AiTestSqrBand)
  SharedFloat Value;
  TaskStatus OnRoleTick() override { return BandTest(Value.Get() * Value.Get()); }
  static const RegisterTask<AiTestSqrBand, GreaterLessSqrFloatConditional> s_Registration;
};
inline const RegisterTask<AiTestSqrBand, GreaterLessSqrFloatConditional> AiTestSqrBand::s_Registration{
    {{"Value", &AiTestSqrBand::Value}}};

class AiTestIntBand : public GreaterLessSelfIntConditional {
  TORVANE_TASK(AiTestIntBand)
  int32_t m_iValue = 0;
  TaskStatus OnRoleTick() override { return BandTest(m_iValue); }
  static const RegisterTask<AiTestIntBand, GreaterLessSelfIntConditional> s_Registration;
};
inline const RegisterTask<AiTestIntBand, GreaterLessSelfIntConditional> AiTestIntBand::s_Registration{
    {{"m_iValue", &AiTestIntBand::m_iValue}}};

class AiTreeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AiStarts().clear();
    ResetReportedOnce();
    m_pGameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    m_pRole = GameObject::Create("Soldier")->AddComponent<Role>();
    SetClock(0.0f, 0);
    Random::InitState(7);
  }
  void TearDown() override {
    SetClock(0.0f, 0);
    EngineTest::TearDown();
  }

  static void SetClock(float fTime, int32_t iFrame) {
    GameManager::m_fTime = fTime;
    GameManager::m_iTimeframeCount = iFrame;
  }

  // The tree built and woken on the role's object (or on owner).
  std::shared_ptr<BehaviorGraph> Build(const std::string& sText, GameObject* pOwner = nullptr) {
    ExternalBehaviorHandle asset = ExternalBehavior::FromJson(sText, "BehaviorTree/Test");
    EXPECT_TRUE(asset) << sText;
    if (!asset) return nullptr;
    m_pAssets.push_back(asset);
    std::shared_ptr<BehaviorGraph> graph = asset->Instantiate(pOwner ? pOwner : m_pRole->gameObject());
    graph->Awake();
    return graph;
  }
  // A tree whose root is the one task given.
  std::shared_ptr<BehaviorGraph> BuildOne(const std::string& sTask) { return Build(R"({ "root": )" + sTask + " }"); }

  template <class T>
  static T* Find(const std::shared_ptr<BehaviorGraph>& graph, const char* id) {
    return dynamic_cast<T*>(graph->FindTask(id));
  }

  GameManager* m_pGameManager = nullptr;
  Role* m_pRole = nullptr;
  std::vector<ExternalBehaviorHandle> m_pAssets;
};

}  // namespace torvane::test
