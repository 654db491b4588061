#include <gtest/gtest.h>

#include <memory>

#include "actors/RoleActionWorld.h"
#include "combat/Grenade.h"
#include "combat/ThrowItem.h"
#include "content/StackItem.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"

namespace torvane {
namespace {

constexpr int32_t kSlot = 1;

// Throws through the role's own road: button A, the strike clip's release
// event, and the switch that draws the next one of the slot.
class ThrowRoadTest : public test::RoleActionWorld {
 protected:
  void SetUp() override {
    RoleActionWorld::SetUp();
    // Every kind the game defines has it: the charge clips play at its speed.
    m_pKind->m_fAgility = 1.0f;
    Write("RoadAxe", R"({ "name": "RoadAxe", "layer": "Item", "components": [
        { "type": "ThrowItem", "m_pCollider": { "ref": "", "component": "BoxCollider" } },
        { "type": "BoxCollider", "size": [0.05, 0.2, 0.4] } ] })");
    Write("RoadGrenade", R"({ "name": "RoadGrenade", "layer": "Item", "components": [
        { "type": "Grenade", "m_pCollider": { "ref": "", "component": "SphereCollider" },
          "m_pRigidbody": { "ref": "", "component": "Rigidbody" } },
        { "type": "SphereCollider", "radius": 0.06 },
        { "type": "Rigidbody", "mass": 1.0, "isKinematic": true } ] })");
    for (auto [eType, sTemplate] : {std::pair{EItemType::ThrowingAxe, "RoadAxe"},
                                    std::pair{EItemType::Grenade, "RoadGrenade"}}) {
      ItemInitial& item = DefineItem(eType, sTemplate);
      item.m_iRootItemType = GameUtility::MakeRootItemTypeMask({ERootItemType::Throw});
      item.m_ustPickUpCount = 1;
      item.m_iStackLimit = 99;
      item.m_fAttack = 30.0f;
      item.m_fBoltFlySpeed = 20.0f;
      item.SetFrequency(3.0f);
    }
  }

  // Three of the kind in the slot, one of them in the hand.
  Item* HoldThree(Role* pRole, EItemType eType) {
    const std::shared_ptr<StackItem>& pSlot = pRole->m_pBackPackDataList[kSlot];
    pSlot->ItemType(eType);
    pSlot->m_iCount = 3;
    Item* pItem = m_pMatch->m_pItemTypePoolDict[eType]->Take(1e9f);
    pItem->Init(GameUtility::NextInstanceId(), eType, pRole, pSlot);
    pRole->m_pAcitveItem = pItem;
    pItem->OnSwitch(true);
    return pItem;
  }

  void Seconds(float fSeconds) {
    const float fEnd = GameManager::m_fTime + fSeconds;
    while (GameManager::m_fTime < fEnd) Frames(1);
  }
};

TEST_F(ThrowRoadTest, ButtonAThrowsAtTheReleaseEventAndTheNextOfTheSlotIsDrawn) {
  for (EItemType eType : {EItemType::ThrowingAxe, EItemType::Grenade}) {
    SCOPED_TRACE(static_cast<int>(eType));
    Role* pRole = Spawn(0);
    pRole->m_vLookAtPos = pRole->LocalPosCache() + Vector3{0.0f, 1.0f, 20.0f};
    Item* pFirst = HoldThree(pRole, eType);
    pRole->OnTouchDownA();
    pRole->OnTouchUpA();
    Seconds(0.5f);
    EXPECT_EQ(pRole->AttackDirectionAnimator(), throwing::kThrowAnimation);
    EXPECT_EQ(pFirst->m_pPreOwner.Get(), pRole);
    EXPECT_EQ(pFirst->m_pOwner.Get(), nullptr);
    EXPECT_TRUE(m_pMatch->m_pAllDamageUnitHashSet.Contains(pFirst));
    EXPECT_EQ(pRole->m_pBackPackDataList[kSlot]->m_iCount, 2);
    // The switch 1.4 s (0.8 s) after the release made the slot's next item
    // and took it out; the switch animation's second event puts it away
    // again, as the role's switch does for a hand that was empty.
    Seconds(2.0f);
    const std::shared_ptr<StackItem>& pSlot = pRole->m_pBackPackDataList[kSlot];
    Item* pNext = pSlot->m_pItem.Get();
    ASSERT_NE(pNext, nullptr);
    EXPECT_NE(pNext, pFirst);
    EXPECT_EQ(pNext->m_eItemType, eType);
    EXPECT_EQ(pNext->m_pOwner.Get(), pRole);
    EXPECT_EQ(pRole->m_pPreAcitveItem.Get(), pNext);
    DestroyImmediate(pRole->gameObject());
  }
}

}  // namespace
}  // namespace torvane
