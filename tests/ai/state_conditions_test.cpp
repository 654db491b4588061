// How wounded the actor is, against a share of its maximum health.

#include <gtest/gtest.h>

#include "ai/AiBattleTest.h"

namespace torvane::test {
namespace {

using StateConditionsTest = AiBattleTest;

TEST_F(StateConditionsTest, HealthBelowTheShareOfTheMaximumPassesAndExactlyAtItFails) {
  m_pDefinition.SetHealth(100.0f);
  const struct {
    float fHealth;
    bool bSuccess;
  } rows[] = {{49.99f, true}, {50.0f, false}, {100.0f, false}, {0.0f, true}};
  auto graph = BuildOnActor(R"({ "type": "IsHealthRateLess", "m_fHealthRate": 0.5 })");
  for (const auto& row : rows) {
    m_pActor->m_pCurrentData->m_fHealth = row.fHealth;
    EXPECT_EQ(graph->Tick(), row.bSuccess ? TaskStatus::Success : TaskStatus::Failure) << row.fHealth;
  }
}

}  // namespace
}  // namespace torvane::test
