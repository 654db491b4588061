// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/RoleActionWorld.h"
#include "content/Medicine.h"
#include "content/StackItem.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "platform/Collider.h"
#include "platform/LayerMask.h"
#include "platform/Transform.h"
#include "ui/InGamePanel.h"

namespace torvane {
namespace {

using test::ProbeItem;
using test::TestDrivable;

// These tests drive a role's interactions by calling its methods directly and reading back the
// role, the HUD and the match. A call to the ray scan or the feet check with true raises an offer
// on button K or, for a seat or ladder, acts at once; with false it takes the offer up. Taking an
// item up records it as the desired one, and the pick-up event later completes the transfer.
// Medicine follows the same pattern: the use is started first and its event then spends a unit.
// Fixtures therefore set wishes, clocks and slots by hand where a test begins midway.
constexpr EItemType kLoot = EItemType::Knife;
// The enumerator's own name has no bearing here: the tests using this kind first define it with
// the Medicine root type.
constexpr EItemType kBandage = EItemType::Sword;

class RoleInteractTest : public test::RoleActionWorld {
 protected:
  void SetUp() override {
    RoleActionWorld::SetUp();
    ItemInitial& loot = DefineProbe(kLoot, GameUtility::MakeRootItemTypeMask({ERootItemType::Melee}));
    loot.m_sName = "小刀";
    loot.m_eGrade = EGrade::Blue;
    // The HUD exists before a test spawns its role, so offers made from the first scan on have a
    // panel to land on.
    m_pHud = GameObject::Create("Hud")->AddComponent<InGamePanel>();
  }

  // An item of the kind lying at the place, without owner.
  Item* Lying(EItemType eType, Vector3 vAt) {
    // The item comes out of the kind's pool, so the kind must be defined and have its pool before
    // this helper runs.
    Item* pItem = m_pMatch->m_pItemTypePoolDict[eType]->Take(1e9f);
    pItem->transform()->SetPosition(vAt);
    // The two nulls stand where StartUse passes a role and its backpack slot: this item has
    // neither.
    pItem->Init(GameUtility::NextInstanceId(), eType, nullptr, nullptr);
    return pItem;
  }

  // A box collider on the named layer, under a root object of its own.
  GameObject* Solid(const char* sName, const char* sLayer, Vector3 vCenter, Vector3 vSize) {
    // Callers add the drivable, or the mate's Role, to the returned root while the collider sits
    // on the child. A hit on the part must therefore be traced up to its root.
    GameObject* pRoot = GameObject::Create(sName);
    GameObject* pPart = GameObject::Create("Part");
    pPart->transform()->SetParent(pRoot->transform(), false);
    // The place is the centre of the box, so the face towards a role at the origin lies half the
    // depth nearer: centre 1.55 with depth 0.1 puts it at 1.5.
    pPart->transform()->SetPosition(vCenter);
    pPart->SetLayer(LayerMask::NameToLayer(sLayer));
    pPart->AddComponent<BoxCollider>()->SetSize(vSize);
    return pRoot;
  }

  InGamePanel* m_pHud = nullptr;
};

// ---- The ray and its masks ---------------------------------------------------------------

TEST_F(RoleInteractTest, AnAIScansOnlyOnEverySeventeenthFrameAndSeesNoItemsOrMates) {
  Role* pRole = Spawn(5, false);
  std::vector<int32_t> pScanned;
  for (int i = 0; i < 40; ++i) {
    // Cleared before each call, so a mask other than zero afterwards proves that this very call
    // did a scan.
    pRole->m_iInteractLayerMask = 0;
    pRole->InteractRayHandle(true);
    if (pRole->m_iInteractLayerMask != 0) pScanned.push_back(GameManager::m_iTimeframeCount);
    Frames(1);
  }
  // Without this check the loop below would pass on an empty list. Forty consecutive frame counts
  // hold at least two multiples of 17, for example 34 and 51 within 18 to 57.
  ASSERT_FALSE(pScanned.empty());
  for (int32_t iFrame : pScanned) EXPECT_EQ(iFrame % 17, 0);
  EXPECT_GE(pScanned.size(), 2u);
  pRole->InteractRayHandle(true);
  const int32_t iAIMask = StaticInfo::SeatVehicleLadderPropLayerMask;
  EXPECT_EQ(iAIMask & (StaticInfo::ItemLayerMask | StaticInfo::WholeBodyLayerMask), 0);
  // An action looks for everything, on any frame.
  pRole->m_iInteractLayerMask = 0;
  // No frame is awaited first: a call with false must set the full mask whatever the frame count
  // is.
  pRole->InteractRayHandle(false);
  EXPECT_EQ(pRole->m_iInteractLayerMask, StaticInfo::SeatVehicleItemLadderWholeBodyPropLayerMask);
  EXPECT_NE(pRole->m_iInteractLayerMask & StaticInfo::ItemLayerMask, 0);
}

// ---- Items at the feet ----------------------------------------------------------------------

struct NearbyCase {
  const char* sName;
  float fDistance;
  bool bReloading;
  // Also decides the second half of the test: a refused offer must leave no desired item and an
  // idle arm.
  bool bOffered;
};

class RoleNearbyItemTest : public RoleInteractTest, public testing::WithParamInterface<NearbyCase> {};

TEST_P(RoleNearbyItemTest, AnItemAtTheFeetIsOfferedWithinAMetre) {
  const NearbyCase& c = GetParam();
  Role* pRole = Spawn(0, true);
  ProbeItem* pHeld = Hold(pRole, kWeapon);
  // A reload time above zero means a reload is under way, which blocks the offer even at 0.9 m.
  if (c.bReloading) pHeld->m_pCurrentData.m_fReloadTime = 1.0f;
  Item* pItem = Lying(kLoot, {c.fDistance, 0, 0});
  pRole->CheckNearbyItem(true);
  EXPECT_EQ(m_pHud->m_bActiveButtonK, c.bOffered);
  if (c.bOffered) {
    EXPECT_EQ(m_pHud->m_sButtonKText, "捡起小刀");
    EXPECT_EQ(m_pHud->m_eButtonKGrade, EGrade::Blue);
  }
  // Asked for: the pick-up starts.
  m_pHud->ActiveButtonK(false);
  // The button was lowered just before, and this call goes through the same conditions again. The
  // item becomes the wish at once, while the arm's state is read one frame later.
  pRole->CheckNearbyItem(false);
  EXPECT_EQ(pRole->m_pDesireInteractiveItem.Get(), c.bOffered ? pItem : nullptr);
  Frames(1);
  EXPECT_EQ(State(pRole, StaticInfo::RightArmLayer), c.bOffered ? EActionState::PickUp : EActionState::Idle);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoleNearbyItemTest, testing::Values(
  NearbyCase{"Within",          0.9f, false, true},
  NearbyCase{"TooFar",          1.1f, false, false},
  NearbyCase{"WhileReloading",  0.9f, true,  false}),
  [](const auto& info) { return std::string(info.param.sName); });

// ---- Seats ------------------------------------------------------------------------------------

struct SeatCase {
  const char* sName;
  float fDistance;  // of the seat from the camera
  // Changes one condition of the role right before the scan; the empty function leaves the role
  // ready to enter.
  void (*fnSet)(Role&);
  bool bEnters;
};

class RoleSeatTest : public RoleInteractTest, public testing::WithParamInterface<SeatCase> {};

TEST_P(RoleSeatTest, LookingAtASeatInReachGetsIn) {
  const SeatCase& c = GetParam();
  // Half the box's depth is added so that fDistance measures to the near face: for 4.6 the centre
  // is at 5.1.
  GameObject* pTank = Solid("Tank", "Seat", {0, 0, c.fDistance + 0.5f}, {1, 1, 1});
  auto* pTankDrive = pTank->AddComponent<TestDrivable>();
  Role* pRole = Spawn(0, false);
  // Spawning comes first and both records are cleared after it, so what is counted below stems
  // from the one scan.
  pTankDrive->m_iEnters = 0;
  pRole->m_pDrivable.Reset();
  // Must follow the reset above, or the horse given by DrivingAlready would be dropped again and
  // the role would count as on foot.
  c.fnSet(*pRole);
  pRole->m_vLookAtPos = {0, 0, 20};
  pRole->InteractRayHandle(true);
  EXPECT_EQ(pTankDrive->m_iEnters, c.bEnters ? 1 : 0);
  // With DrivingAlready the role still holds a drivable, so the comparison is with the tank and
  // not with null.
  EXPECT_EQ(pRole->m_pDrivable == pTankDrive, c.bEnters);
}

// The distances bracket the reach between 4.0 and 4.6. The remaining refusals all keep 4.0, so
// distance cannot be what refuses them.
INSTANTIATE_TEST_SUITE_P(Cases, RoleSeatTest, testing::Values(
  SeatCase{"InReach",             4.0f, [](Role&) {},                                   true},
  SeatCase{"OutOfReach",          4.6f, [](Role&) {},                                   false},
  SeatCase{"Crouching",           4.0f, [](Role& r) { r.m_bIsCrouch = true; },          false},
  SeatCase{"InTheAir",            4.0f, [](Role& r) { r.m_bIsGrounded = false; },       false},
  SeatCase{"JustLeftADrivable",   4.0f, [](Role& r) { r.m_pExitDrivableClock.Restart(); }, false},
  SeatCase{"DrivingAlready",      4.0f, [](Role& r) {
    r.m_pDrivable = GameObject::Create("Horse")->AddComponent<TestDrivable>(); },         false}),
  [](const auto& info) { return std::string(info.param.sName); });

// ---- Curing a mate ---------------------------------------------------------------------------

TEST_F(RoleInteractTest, AMedicineInHandCuresTheMateLookedAtThroughButtonA) {
  DefineProbe(kBandage, GameUtility::MakeRootItemTypeMask({ERootItemType::Medicine}));
  Role* pRole = Spawn(0, false);
  ProbeItem* pBandage = Hold(pRole, kBandage);
  GameObject* pMateObject = Solid("Mate", "WholeBody", {0, 0, 2}, {1, 2, 1});
  auto* pMate = pMateObject->AddComponent<Role>();
  pMate->Init(-2, kKind, ETeam::TeamA, {0, 0, 2}, Quaternion::identity(), false, false, nullptr, nullptr, false, false);
  // The entry is keyed by the id given to Init, -2, and its name ends up in the button text.
  m_pGameManager->m_pMatchSettleDataDict[-2].m_sName = "阿明";
  Frames(1);
  pRole->m_vLookAtPos = {0, 0, 20};

  pRole->InteractRayHandle(true);
  EXPECT_TRUE(m_pHud->m_bActiveButtonK);
  EXPECT_EQ(m_pHud->m_sButtonKText, "治疗阿明");
  EXPECT_EQ(m_pHud->m_eButtonKGrade, EGrade::White);
  // The scan with true merely offers; the medicine is prepared by the call with false further
  // down.
  EXPECT_EQ(pBandage->m_iPrepared, 0);

  pRole->InteractRayHandle(false);
  EXPECT_EQ(pRole->m_pDesireInteractiveCharacter.Get(), pMate);
  EXPECT_EQ(pBandage->m_iPrepared, 1);

  // A mate already being treated is not offered.
  pRole->m_pDesireInteractiveCharacter.Reset();
  // A running clock on the mate marks the treatment. The wish was cleared first, so the last check
  // fails if this scan sets it again.
  pMate->m_pInUseSlotUClock.Restart();
  pRole->InteractRayHandle(false);
  EXPECT_FALSE(pRole->m_pDesireInteractiveCharacter);
}

// ---- Ladders ------------------------------------------------------------------------------------

TEST_F(RoleInteractTest, ALadderTooFarAwayStartsNoClimb) {
  Role* pRole = Spawn(0, false);
  GameObject* pLadder = Solid("Ladder", "Ladder", {0, 0, 1.55f}, {1, 4, 0.1f});  // face at 1.5 m
  Frames(1);
  pRole->m_vLookAtPos = {0, 0, 20};
  pRole->InteractRayHandle(true);
  EXPECT_FALSE(pRole->m_bIsClimb);
  DestroyImmediate(pLadder);
}

TEST_F(RoleInteractTest, ALadderInReachIsClimbedUntilItIsNoLongerSeen) {
  // Decides where the climber ends up: face at 1.2 less radius 0.3 gives the z of 0.9 checked
  // below.
  m_pKind->m_fRadius = 0.3f;
  Role* pRole = Spawn(0, false);
  GameObject* pLadder = Solid("Ladder", "Ladder", {0, 0, 1.25f}, {1, 4, 0.1f});  // face at 1.2 m
  Frames(1);
  pRole->m_vLookAtPos = {0, 0, 20};
  pRole->InteractRayHandle(true);
  // Stops the test here on failure, since the position, facing and clock checks have meaning only
  // for a climbing role.
  ASSERT_TRUE(pRole->m_bIsClimb);
  // On the ladder's plane, a body's radius out, facing it.
  EXPECT_NEAR(pRole->transform()->localPosition().z, 0.9f, 1e-4f);
  EXPECT_NEAR(pRole->ForwardCache().z, 1.0f, 1e-4f);
  EXPECT_TRUE(pRole->m_pClimbStartClock.IsRunning());

  // The ladder goes at once, so the next scan hits nothing; that miss ends the climb and starts
  // the cooldown.
  DestroyImmediate(pLadder);
  Frames(1);
  pRole->InteractRayHandle(true);
  EXPECT_FALSE(pRole->m_bIsClimb);
  EXPECT_TRUE(pRole->m_pClimbCooldownClock.IsRunning());
}

// ---- Pick-up completion ------------------------------------------------------------------------

TEST_F(RoleInteractTest, AFullBackpackLeavesTheItemInTheWorld) {
  Role* pRole = Spawn(0, true);
  for (const std::shared_ptr<StackItem>& pSlot : pRole->m_pBackPackDataList) {
    // Every slot holds another kind than the loot, so there is neither a free slot nor a stack to
    // join.
    pSlot->ItemType(kWeapon);
    pSlot->m_iCount = 99;
  }
  Item* pItem = Lying(kLoot, {0.5f, 0, 0});
  pRole->m_pDesireInteractiveItem = pItem;
  // The event is sent by hand, without playing the animation. On failure it still clears the wish
  // and ends the charge, while the item stays listed as ownerless.
  pRole->ReceiverAnimEvent(StaticInfo::PickUpEvent);
  EXPECT_EQ(Message(), "背包已满，拾取失败");
  EXPECT_FALSE(pItem->m_pOwner);
  EXPECT_TRUE(m_pMatch->m_pAllNoOwnerItemHashSet.Contains(pItem));
  EXPECT_FALSE(pRole->m_pDesireInteractiveItem);
  EXPECT_EQ(pRole->m_eChargeState, EChargeState::End);
}

TEST_F(RoleInteractTest, APickedKindAlreadyCarriedOnlyRaisesTheCount) {
  Role* pRole = Spawn(0, true);
  // Slot 0 starts with one unit, so the merge must give a count of 2 and leave the carried object
  // in hand.
  ProbeItem* pCarried = Hold(pRole, kLoot, 0);
  Item* pItem = Lying(kLoot, {0.5f, 0, 0});
  pRole->m_pDesireInteractiveItem = pItem;
  pRole->ReceiverAnimEvent(StaticInfo::PickUpEvent);
  EXPECT_EQ(pRole->m_pBackPackDataList[0]->m_iCount, 2);
  EXPECT_EQ(pRole->m_pBackPackDataList[0]->m_pItem.Get(), pCarried);
  EXPECT_EQ(pRole->m_pAcitveItem.Get(), pCarried);
  // The picked object itself is not kept: its unit lives on in the slot's count, and it leaves the
  // ownerless set.
  EXPECT_FALSE(m_pMatch->m_pAllNoOwnerItemHashSet.Contains(pItem));
  EXPECT_FALSE(pItem->gameObject()->activeSelf());  // back in its pool
  EXPECT_TRUE(Message().empty());
}

TEST_F(RoleInteractTest, ANewKindIsTakenIntoASlotAndDrawnIntoAnEmptyHand) {
  Role* pRole = Spawn(0, true);
  Item* pItem = Lying(kLoot, {0.5f, 0, 0});
  pRole->m_pDesireInteractiveItem = pItem;
  // Set beforehand so that the check below can see the pick-up clear it.
  pRole->m_bPressA = true;
  pRole->ReceiverAnimEvent(StaticInfo::PickUpEvent);
  EXPECT_EQ(pItem->m_pOwner.Get(), pRole);
  EXPECT_EQ(pRole->m_pBackPackDataList[0]->m_eItemType, kLoot);
  EXPECT_EQ(pRole->m_pAcitveItem.Get(), pItem);
  EXPECT_FALSE(pRole->m_bPressA);
  EXPECT_TRUE(pRole->m_pRunForbidClock.IsRunning());
}

TEST_F(RoleInteractTest, AnItemThatFoundAnOwnerMeanwhileIsNotPicked) {
  Role* pRole = Spawn(0, true);
  Role* pOther = Spawn(6, false);
  Item* pItem = Lying(kLoot, {0.5f, 0, 0});
  pRole->m_pDesireInteractiveItem = pItem;
  // The owner is set after the wish, as when another role gets there first. The event must look at
  // the owner again, then drop the wish without a message.
  pItem->m_pOwner = pOther;
  pRole->ReceiverAnimEvent(StaticInfo::PickUpEvent);
  EXPECT_EQ(pRole->m_pBackPackDataList[0]->m_eItemType, EItemType::None);
  EXPECT_FALSE(pRole->m_pDesireInteractiveItem);
  EXPECT_TRUE(Message().empty());
}

// ---- Medicine use ------------------------------------------------------------------------------

class RoleMedicineTest : public RoleInteractTest {
 protected:
  void SetUp() override {
    RoleInteractTest::SetUp();
    // The prefab carries a Medicine component rather than a probe, so the event runs the real use.
    // It is written before the pool of the same name hands out an item.
    Write("Med", R"({ "name": "Med", "components": [ { "type": "Medicine" } ] })");
    ItemInitial& medicine = DefineItem(kBandage);
    m_pMatch->m_pItemTypePoolDict[kBandage] = std::make_shared<UnitPool<Item>>("Med");
    medicine.m_iRootItemType = GameUtility::MakeRootItemTypeMask({ERootItemType::Medicine});
    medicine.m_iStackLimit = 9;
  }
  // A medicine of three units in slot 1, in hand, its use started.
  Item* StartUse(Role* pRole) {
    const std::shared_ptr<StackItem>& pSlot = pRole->m_pBackPackDataList[1];
    pSlot->ItemType(kBandage);
    pSlot->m_iCount = 3;
    Item* pMedicine = m_pMatch->m_pItemTypePoolDict[kBandage]->Take(1e9f);
    // Owner and slot are passed together, tying the item to the stack of three that its use draws
    // from.
    pMedicine->Init(GameUtility::NextInstanceId(), kBandage, pRole, pSlot);
    pRole->m_pAcitveItem = pMedicine;
    // The use has to be started before the event is sent; both tests rely on this state.
    pRole->BeforeReciveTrigger(EActionState::SkillA, -1);
    return pMedicine;
  }
};

TEST_F(RoleMedicineTest, TheUseEventUsesUpOneUnitOfTheMedicineInUse) {
  Role* pRole = Spawn(0, true);
  StartUse(pRole);
  pRole->ReceiverAnimEvent(StaticInfo::MedicineEvent);
  EXPECT_EQ(pRole->m_pBackPackDataList[1]->m_iCount, 2);
}

TEST_F(RoleMedicineTest, AWeaponDrawnBeforeTheUseEventIsKept) {
  Role* pRole = Spawn(0, true);
  StartUse(pRole);
  // The hand changes between start and event, so the item in hand is no longer the one in use.
  // Neither stack may shrink: the weapon stays at 1 and the medicine at 3.
  ProbeItem* pWeapon = Hold(pRole, kWeapon, 0);
  pRole->ReceiverAnimEvent(StaticInfo::MedicineEvent);
  EXPECT_EQ(pRole->m_pAcitveItem.Get(), pWeapon);
  EXPECT_EQ(pRole->m_pBackPackDataList[0]->m_iCount, 1);
  EXPECT_EQ(pRole->m_pBackPackDataList[1]->m_iCount, 3);
  EXPECT_FALSE(pRole->m_pDesireInteractiveCharacter);
}

}  // namespace
}  // namespace torvane
