// The shipped templates of the skill units: each gives a unit of its pool's
// kind whose effect plays near the camera.

#include <gtest/gtest.h>

#include <string>

#include "combat/SkillUnits.h"
#include "core/AssetPathTool.h"
#include "core/ObjectPool.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

class SkillUnitContentTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_sOldRoot = Resources::Root();
    Resources::SetRoot(TORVANE_RESOURCES_DIR);
    GameObject::Create("AssetPathTool")->AddComponent<AssetPathTool>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Resources::SetRoot(m_sOldRoot);
  }

  template <class T>
  void ExpectShipped(const char* sName) {
    SCOPED_TRACE(sName);
    UnitPool<T> pool(AssetPathTool::GetProjectilePath(sName));
    EXPECT_EQ(pool.path(), std::string("Projectile/") + sName);
    T* pUnit = pool.Take(1.0f);
    ASSERT_NE(pUnit, nullptr);
    ASSERT_FALSE(pUnit->m_pOptimizeGroup.m_pOptimizeArray.empty());
    pUnit->m_pOptimizeGroup.PlayByDistance(1.0f);
    const ParticleSystem* pNear = pUnit->m_pOptimizeGroup.m_pOptimizeArray.front().m_pParticleSystem.Get();
    ASSERT_NE(pNear, nullptr);
    EXPECT_TRUE(pNear->isPlaying());
  }

  std::string m_sOldRoot;
};

TEST_F(SkillUnitContentTest, EveryUnitTemplateGivesItsKindWithAnEffect) {
  ExpectShipped<HealCircle>("HealCircle");
  ExpectShipped<Summon>("Summon");
  ExpectShipped<SilenceSpell>("SilenceSpell");
  ExpectShipped<EchoStomp>("EchoStomp");
  ExpectShipped<Stealth>("Stealth");
  ExpectShipped<CeleritySpell>("CeleritySpell");
  ExpectShipped<Clone>("Clone");
  // The first stealth copy set up the see-through shader from its asset.
  ASSERT_NE(Stealth::m_pTranslucentShader, nullptr);
  EXPECT_EQ(Stealth::m_pTranslucentShader->name(), "Custom/Translucent");
}

}  // namespace
}  // namespace torvane
