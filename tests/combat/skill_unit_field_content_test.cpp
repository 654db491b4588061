// The shipped templates of the field units: each makes its kind at the path
// its pool loads, with the parts the unit drives (bullet blocks on the
// bullet-block layer, the guard's beam, the flash-bang's free body, the
// shell's trail, the flash's bang).

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "combat/BulletBlock.h"
#include "combat/FieldUnits.h"
#include "combat/FlashExplosion.h"
#include "core/AssetPathTool.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// Takes one unit of each field kind from a pool built on its shipped template and checks the
// components that unit relies on. The fixture first points the resource root at the shipped
// resources, then the test builds the pools from project paths and takes from each. The energy
// shield and the ring share one check for their bullet block. The constant is the lifetime given
// to every unit taken here.
constexpr float kLong = std::numeric_limits<float>::max();

class SkillUnitFieldContentTest : public test::EngineTest {
 protected:
  // The old root is read before it is replaced, so that TearDown can put it back for tests that
  // follow in the same process. The path tool's component is made here because the test body asks
  // for projectile paths as its first step.
  void SetUp() override {
    EngineTest::SetUp();
    m_sOldRoot = Resources::Root();
    Resources::SetRoot(TORVANE_RESOURCES_DIR);
    StaticInfo::RegisterLayers();
    GameObject::Create("AssetPathTool")->AddComponent<AssetPathTool>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Resources::SetRoot(m_sOldRoot);
  }

  template <class T>
  static T* Shipped(UnitPool<T>& pool) {
    // A failed take is recorded but does not stop the test. The caller gets the null pointer and
    // skips its own block, so one missing template does not hide the results for the others.
    T* pUnit = pool.Take(kLong);
    EXPECT_NE(pUnit, nullptr) << pool.path();
    return pUnit;
  }
  static void ExpectBlock(const BulletBlock* pBlock) {
    // A fatal assertion needs a function that returns void. It comes first because the lines after
    // it dereference the block.
    ASSERT_NE(pBlock, nullptr);
    EXPECT_EQ(pBlock->gameObject()->layer(), LayerMask::NameToLayer("BulletBlock"));
    EXPECT_NE(pBlock->GetComponent<BoxCollider>(), nullptr) << "the block's collider carries the side";
  }

  std::string m_sOldRoot;
};

TEST_F(SkillUnitFieldContentTest, EveryFieldUnitTemplateCarriesThePartsItsUnitDrives) {
  UnitPool<EnergyShield> shields(AssetPathTool::GetProjectilePath("EnergyShield"));
  UnitPool<ShieldingField> fields(AssetPathTool::GetProjectilePath("ShieldingField"));
  UnitPool<ElectronicGuard> guards(AssetPathTool::GetProjectilePath("ElectronicGuard"));
  UnitPool<SkillFlashbang> bangs(AssetPathTool::GetProjectilePath("SkillFlashbang"));
  UnitPool<SkillMortar> shells(AssetPathTool::GetProjectilePath("SkillMortar"));
  UnitPool<SkillLandmine> mines(AssetPathTool::GetProjectilePath("SkillLandmine"));
  UnitPool<Flight> flights(AssetPathTool::GetProjectilePath("Flight"));
  UnitPool<Propulsion> pushes(AssetPathTool::GetProjectilePath("Propulsion"));
  UnitPool<FlashExplosion> flashes("Explosion/FlashExplosion");

  if (EnergyShield* p = Shipped(shields)) {
    ExpectBlock(p->m_pBulletBlock.Get());
  }
  if (ShieldingField* p = Shipped(fields)) {
    ExpectBlock(p->m_pBulletBlock.Get());
    EXPECT_NE(p->m_pBulletBlock->GetComponent<ShieldingFieldCollider>(), nullptr);
  }
  if (ElectronicGuard* p = Shipped(guards)) {
    ASSERT_NE(p->m_pLineRenderer.Get(), nullptr);
    // The guard keeps its own copy of the line's state and touches the renderer only on a change.
    // If the two began unequal, the first switch could be taken for no change and be skipped.
    EXPECT_EQ(p->m_bLineEnabled, p->m_pLineRenderer->enabled()) << "the switch starts from the template's state";
  }
  if (SkillFlashbang* p = Shipped(bangs)) {
    ASSERT_NE(p->m_pRigidbody.Get(), nullptr);
    EXPECT_FALSE(p->m_pRigidbody->isKinematic());
    EXPECT_TRUE(p->m_pRigidbody->useGravity());
  }
  if (SkillMortar* p = Shipped(shells)) {
    EXPECT_NE(p->m_pParticleSystem.Get(), nullptr);
  }
  // For these three only the take itself is checked: the pool must deliver a unit from the
  // template.
  Shipped(mines);
  Shipped(flights);
  Shipped(pushes);
  if (FlashExplosion* p = Shipped(flashes)) {
    ASSERT_NE(p->m_pAudioSource.Get(), nullptr);
    p->m_pAudioSource->Play();
    EXPECT_TRUE(p->m_pAudioSource->isPlaying()) << "the bang has a clip";
  }
}

}  // namespace
}  // namespace torvane
