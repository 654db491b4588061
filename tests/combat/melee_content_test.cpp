// The shipped melee templates: each makes its kind with a cast point and the
// box it sweeps, and carries an animation set with one blow per direction
// the kind may choose, each blow sending the swing, strike and end events
// and keying the hand that moves the cast point.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "combat/MeleeKinds.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "platform/Animator.h"
#include "platform/Resources.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// Checks the item templates under the shipped resource directory against a table of template name,
// exact C++ type and expected blow thresholds. The fixture points the resource root at that
// directory before the test and restores the previous root afterwards. The test takes each item
// from a pool of its own, checks the state the component has once taken, then follows its animator
// override down to the motions of one clip and compares their thresholds in order.
struct Shipped {
  const char* sName;
  const std::type_info& kind;
  std::vector<float> directions;
};

class MeleeContentTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The root is static state that outlives the fixture; without this copy, later tests in the
    // same program would go on loading from the shipped directory.
    m_sOldRoot = Resources::Root();
    Resources::SetRoot(TORVANE_RESOURCES_DIR);
    StaticInfo::Instance();
  }
  void TearDown() override {
    // The base is torn down while the shipped root is still set, the reverse of the order in
    // SetUp.
    EngineTest::TearDown();
    Resources::SetRoot(m_sOldRoot);
  }
  std::string m_sOldRoot;
};

TEST_F(MeleeContentTest, EveryBladeAndHandTemplateSweepsAndPlaysItsBlows) {
  const Shipped shipped[] = {
      {"Sword", typeid(Sword), {0, 1, 4, 5}},          {"TwoHandedSword", typeid(Sword), {0, 1, 4, 5}},
      {"Spear", typeid(Spear), {0, 1, 2, 6, 7}},       {"Halberd", typeid(Spear), {0, 1, 2, 6, 7}},
      {"Katana", typeid(Katana), {0, 1, 2, 3, 4, 5, 6}}, {"Cudgel", typeid(Cudgel), {4, 5}},
      {"ZombieHand0", typeid(ZombieHand), {3, 4, 5, 6}}, {"ZombieHand1", typeid(ZombieHand), {3, 4, 5, 6}},
  };
  for (const Shipped& s : shipped) {
    SCOPED_TRACE(s.sName);
    UnitPool<Item> pool(std::string("Item/") + s.sName);
    Item* pItem = pool.Take(std::numeric_limits<float>::max());
    ASSERT_NE(pItem, nullptr);
    // On a dereferenced pointer typeid gives the dynamic type and must match exactly, so a class
    // derived from the expected kind fails here although a dynamic_cast would accept it.
    EXPECT_EQ(typeid(*pItem), s.kind);
    auto* pWeapon = dynamic_cast<MeleeWeapon*>(pItem);
    ASSERT_NE(pWeapon, nullptr);
    EXPECT_EQ(EnumToString(pWeapon->m_eItemType), s.sName);
    ASSERT_NE(pWeapon->m_pDefaultCastStart.Get(), nullptr) << "the wake-up keeps the cast point";
    EXPECT_GT(pWeapon->m_vDefaultPhysicalSize.sqrMagnitude(), 0.0f) << "and the authored box";
    EXPECT_EQ(pWeapon->m_vDefaultPhysicalSize, pWeapon->m_vPhysicalSize);
    EXPECT_GE(pWeapon->m_iPenetrateCount, 0);

    const auto& pSet = pWeapon->m_pAnimatorOverrideController;
    ASSERT_NE(pSet, nullptr) << RuntimeAnimatorController::LastError();
    const AnimatorOverrideController* pOverride = pSet->AsOverride();
    ASSERT_NE(pOverride, nullptr);
    const AnimationClip* pBlows = pOverride->GetClip("RightArm.SkillA");
    ASSERT_NE(pBlows, nullptr);
    EXPECT_EQ(pBlows->parameter(), "AttackDirection");
    std::vector<float> thresholds;
    for (const AnimationClip::Motion& motion : pBlows->motions()) {
      thresholds.push_back(motion.threshold);
      std::set<int> events;
      for (const AnimationEvent& e : motion.clip->events()) events.insert(e.intParameter);
      for (int iEvent : {StaticInfo::SkillResetAEvent, StaticInfo::SkillStartAEvent, StaticInfo::SkillEndAEvent})
        EXPECT_TRUE(events.contains(iEvent)) << "blow " << motion.threshold << " event " << iEvent;
      EXPECT_FALSE(motion.clip->curves().empty()) << "blow " << motion.threshold;
    }
    // Order and number count as well as the values: a Cudgel with motions 5, 4 or 4, 5, 6 fails
    // against {4, 5}.
    EXPECT_EQ(thresholds, s.directions);
  }
}

}  // namespace
}  // namespace torvane
