// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "actors/Role.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "content/ItemTestWorld.h"
#include "content/StackItem.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"
#include "ui/InGamePanel.h"

namespace torvane {
namespace {

// Drives an Item through its whole life: copied from a template, set up either ownerless in the
// world or in a role's slot, then held, fired, consumed, thrown and given back. Each test starts
// with a fresh match and two item definitions, which Init later finds by item type. Take makes the
// bare item, and Held builds on it by adding a slot and an owner before calling Init. Time is
// shared through GameManager, which some tests set by hand and others move with Frames. Items
// given back to their pool end up in m_pCollected, where tests can still inspect them.
class ItemTest : public test::ItemTestWorld {
 protected:
  void SetUp() override {
    test::ItemTestWorld::SetUp();
    // A role made with id 0 is the player from here on. The HUD and sound tests depend on this;
    // other ids, negative ones included, stand for somebody else.
    StaticInfo::PlayerId = 0;
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    Frames(1);

    // The values set here come back as expected results further down, such as attack 10 in the
    // sums of the attack test and health 100 after Init. Changing one means changing those checks
    // too.
    m_pRifleInitial = Define(EItemType::AK47, ERootItemType::Primary);
    m_pRifleInitial->m_fAttack = 10.0f;
    m_pRifleInitial->m_fHealth = 100.0f;
    m_pRifleInitial->m_fBoltFlySpeed = 300.0f;
    m_pRifleInitial->SetFrequency(0.5f);
    m_pRifleInitial->m_iStackLimit = 1;
    m_pGrenadeInitial = Define(EItemType::Grenade, ERootItemType::Throw);
    // A limit of ten lets the stacks of four and five grenades used below fit in one slot.
    m_pGrenadeInitial->m_iStackLimit = 10;
  }

  // Returns the transform because items are parented to it, and the tests compare a holder by this
  // pointer.
  static Transform* Child(GameObject* pParent, const char* sName, bool bActive = true) {
    GameObject* pChild = GameObject::Create(sName);
    pChild->transform()->SetParent(pParent->transform(), false);
    pChild->SetActive(bActive);
    return pChild->transform();
  }

  // Builds a role with every holder an item can be hung on in these tests. Ids need not be unique:
  // the stack test makes a new role 3 for each of its rows.
  Role* MakeRole(int32_t iId) {
    GameObject* pObject = GameObject::Create("Role");
    Rigidbody* pBody = pObject->AddComponent<Rigidbody>();
    // Starting kinematic gives the force tests a known state: the body must stay so when there is
    // no force and turn dynamic when there is one.
    pBody->SetIsKinematic(true);
    Role* pRole = pObject->AddComponent<Role>();
    pRole->m_iId = iId;
    pRole->m_pCharacterController = pBody;
    pRole->m_pRightHand = Child(pObject, "RightHand");
    pRole->m_pLeftHand = Child(pObject, "LeftHand");
    pRole->m_pBackPack0 = Child(pObject, "BackPack0");
    pRole->m_pRightLegSlot0 = Child(pObject, "RightLegSlot0");
    pRole->m_pRightLegSlot1 = Child(pObject, "RightLegSlot1");
    pRole->m_pHiddenSlot = Child(pObject, "HiddenSlot", false);
    return pRole;
  }

  // A copy of the template, out of its pool as a match would take it.
  Item* Take(const char* sPath) {
    TemplateHandle pTemplate = Resources::Load(sPath);
    // The ASSERT macros return without a value, so they cannot be used in a function that returns
    // a pointer. A failed load is therefore reported here and passed on as null; Held does not
    // test for it, so its path must name a template that loads.
    EXPECT_NE(pTemplate, nullptr) << Resources::LastError();
    if (!pTemplate) return nullptr;
    Item* pItem = Instantiate(*pTemplate)->GetComponent<Item>();
    // Marks the item as in use. Tests later read this flag to tell whether it has been given back.
    pItem->m_bActiveGo = true;
    // The largest float puts the collect time beyond any game time a test reaches, so it cannot
    // fall due by accident.
    pItem->m_fCollectTime = std::numeric_limits<float>::max();
    // Only records the unit, so the item stays valid for checks after it is collected, and a test
    // that needs OnPush has to call it itself. The lambda captures the fixture and must not
    // outlive it.
    pItem->m_pCollectHandler = [this](PoolUnitBase* pUnit) { m_pCollected.push_back(pUnit); };
    return pItem;
  }

  // An item held by the role in a backpack slot.
  Item* Held(const char* sPath, Role* pRole, EItemType eType, int32_t iCount, int32_t iIndex = 0) {
    // The index is the slot's own number and does not set its place in the role's list. The slot
    // is always appended, so a role's first held item is at position 0 whatever iIndex says.
    auto pSlot = std::make_shared<StackItem>(iIndex, eType, iCount, 0);
    pRole->m_pBackPackDataList.push_back(pSlot);
    Item* pItem = Take(sPath);
    pItem->Init(GameUtility::NextInstanceId(), eType, pRole, pSlot);
    return pItem;
  }

  Match* m_pMatch = nullptr;
  ItemInitial* m_pRifleInitial = nullptr;
  ItemInitial* m_pGrenadeInitial = nullptr;
  std::vector<PoolUnitBase*> m_pCollected;
};

TEST_F(ItemTest, TemplateAuthorsTheItemAndCreationCachesItsState) {
  Item* pRifle = Take("item/Rifle");
  ASSERT_NE(pRifle, nullptr);
  EXPECT_EQ(pRifle->m_eItemType, EItemType::AK47);
  EXPECT_EQ(pRifle->m_eCurrentAimType, EAimType::Item);
  EXPECT_FALSE(pRifle->m_bNoRigidbody);
  EXPECT_FALSE(pRifle->m_bIsKinematicRigidbody);
  EXPECT_TRUE(pRifle->m_bEnabledCollider);
  EXPECT_TRUE(pRifle->m_bActiveModel);
  EXPECT_EQ(pRifle->m_pAudioSourceList.size(), 2u);
  EXPECT_EQ(pRifle->m_vDefaultPhysicalSize, (Vector3{0.2f, 0.3f, 0.4f}));
  // Starts at a size different from the default one, which lets the cast size test see the default
  // being copied in.
  EXPECT_EQ(pRifle->m_vPhysicalSize, (Vector3{0.05f, 0.05f, 0.05f}));
  // Minus one means no force has been started; ComplexParamMotion moves it to 0 when there is a
  // first force.
  EXPECT_EQ(pRifle->m_iForceParamIndex, -1);
  // The offset turns the z axis onto the x axis. The check allows a small error because rotating
  // by a quaternion rounds.
  const Vector3 vTurned = pRifle->m_qRotOffset * Vector3{0.0f, 0.0f, 1.0f};
  EXPECT_NEAR(vTurned.x, 1.0f, 1e-5f);
  EXPECT_NEAR(vTurned.z, 0.0f, 1e-5f);

  Item* pGrenade = Take("item/Grenade");
  ASSERT_NE(pGrenade, nullptr);
  // The grenade template has no body, which the throw test below relies on.
  EXPECT_TRUE(pGrenade->m_bNoRigidbody);
}

TEST_F(ItemTest, InitInTheWorldJoinsTheOwnerlessSetAndResetsItsValues) {
  Item* pRifle = Take("item/Rifle");
  // Null for both owner and slot is what makes this an item lying in the world.
  pRifle->Init(20500, EItemType::AK47, nullptr, nullptr);
  EXPECT_EQ(pRifle->m_iId, 20500);
  EXPECT_EQ(pRifle->m_pInitialData, m_pRifleInitial);
  EXPECT_EQ(pRifle->m_iRootItemType, RootMask(ERootItemType::Primary));
  EXPECT_TRUE(m_pMatch->m_pAllNoOwnerItemHashSet.Contains(pRifle));
  // The template left this false, so it is Init that makes a lying item kinematic.
  EXPECT_TRUE(pRifle->m_bIsKinematicRigidbody);
  EXPECT_EQ(pRifle->m_eCollectState, ECollectState::Active);
  EXPECT_EQ(pRifle->m_pCurrentData.m_fHealth, 100.0f);
  EXPECT_EQ(pRifle->m_pCurrentData.m_fBoltFlySpeed, 300.0f);
  EXPECT_EQ(pRifle->m_pCurrentData.m_iMagAmmo, 0);
  // The lowest float lies before any game time, so a fresh item does not look as if it had just
  // been reloaded.
  EXPECT_EQ(pRifle->m_pCurrentData.m_fReloadTime, std::numeric_limits<float>::lowest());
  ASSERT_NE(pRifle->m_pFrequencyClock, nullptr);
  // Already elapsed in spite of the 0.5 frequency, so the first use after Init does not have to
  // wait.
  EXPECT_TRUE(pRifle->m_pFrequencyClock->IsElapsed());

  // Picking it up from the world takes it out of the set again.
  Role* pRole = MakeRole(5);
  auto pSlot = std::make_shared<StackItem>(0, EItemType::AK47, 1, 0);
  // Pick-up has to link all three sides: slot to item, item to slot and item to owner. It also
  // turns the collider off while the item is carried.
  pRifle->BePickUp(pRole, pSlot, false);
  EXPECT_FALSE(m_pMatch->m_pAllNoOwnerItemHashSet.Contains(pRifle));
  EXPECT_EQ(pSlot->m_pItem.Get(), pRifle);
  EXPECT_EQ(pRifle->m_pStackItem, pSlot);
  EXPECT_EQ(pRifle->m_pOwner.Get(), pRole);
  EXPECT_FALSE(pRifle->m_bEnabledCollider);
}

// Where a carried item hangs, by slot and kind.
TEST_F(ItemTest, InSlotPicksTheHolderByKindAndSlot) {
  // Medkit and Bandage share the same root kind and, below, the same slot 5, yet hang in different
  // places. The root kind alone therefore cannot decide the holder.
  ItemInitial* pMedkit = Define(EItemType::Medkit, ERootItemType::Medicine);
  pMedkit->m_eAssetItemType = EItemType::Medkit;
  ItemInitial* pBandage = Define(EItemType::Bandage, ERootItemType::Medicine);
  pBandage->m_eAssetItemType = EItemType::Bandage;
  Define(EItemType::Knife, ERootItemType::Melee);
  Define(EItemType::SquareShield, ERootItemType::Shield);
  Define(EItemType::Pistol0, ERootItemType::Secondary);
  Role* pRole = MakeRole(5);

  struct Case {
    EItemType eType;
    int32_t iIndex;
    Transform* pHolder;
  };
  // The two rifle rows differ only in their slot: number 0 shows on the back, number 6 is hidden.
  const Case cases[] = {
      {EItemType::AK47, 0, pRole->m_pBackPack0.Get()},
      {EItemType::AK47, 6, pRole->m_pHiddenSlot.Get()},
      {EItemType::Pistol0, 1, pRole->m_pHiddenSlot.Get()},
      {EItemType::Knife, 2, pRole->m_pRightLegSlot0.Get()},
      {EItemType::Grenade, 3, pRole->m_pHiddenSlot.Get()},
      {EItemType::SquareShield, 4, pRole->m_pRightLegSlot1.Get()},
      {EItemType::Medkit, 5, pRole->m_pBackPack0.Get()},
      {EItemType::Bandage, 5, pRole->m_pHiddenSlot.Get()},
  };
  for (const Case& c : cases) {
    // Every row uses the rifle template with another type. The type given to Init decides the
    // holder, not the one authored in the template.
    Item* pItem = Held("item/Rifle", pRole, c.eType, 1, c.iIndex);
    EXPECT_EQ(pItem->transform()->parent(), c.pHolder) << EnumNames<EItemType>::Name(c.eType) << " in " << c.iIndex;
    // The local position is checked only for holders that can be seen.
    if (c.pHolder != pRole->m_pHiddenSlot.Get()) {
      EXPECT_EQ(pItem->transform()->localPosition(), (Vector3{0.0f, 0.0f, 0.0f}));
    }
  }
}

TEST_F(ItemTest, OutSlotHoldsTheItemAndSetsThePlayersHud) {
  InGamePanel* pHud = GameObject::Create("HUD")->AddComponent<InGamePanel>();
  Define(EItemType::Knife, ERootItemType::Melee);
  Define(EItemType::SquareShield, ERootItemType::Shield);
  Define(EItemType::Medkit, ERootItemType::Medicine);
  Define(EItemType::Pistol0, ERootItemType::Secondary);
  // Here Bandage is a Deploy item, while the holder test defines it as Medicine. The kind comes
  // from Define, not from the type.
  Define(EItemType::Bandage, ERootItemType::Deploy);
  Define(EItemType::Ammo556, ERootItemType::Ammo);
  Define(EItemType::IronMineral, ERootItemType::Cargo);

  // With bChanges false the item must leave the HUD as it was. The other flags then serve only to
  // choose the starting state.
  struct Case {
    EItemType eType;
    bool bChanges;
    bool bNormal, bButtonC, bButtonH;
  };
  const Case cases[] = {
      {EItemType::AK47, true, true, true, true},       {EItemType::Pistol0, true, true, true, true},
      {EItemType::Knife, true, false, true, false},    {EItemType::Grenade, true, true, true, true},
      {EItemType::SquareShield, true, false, false, false}, {EItemType::Medkit, true, true, false, false},
      {EItemType::Bandage, true, true, true, true},    {EItemType::Ammo556, false, false, false, false},
      {EItemType::IronMineral, false, false, false, false},
  };
  Role* pPlayer = MakeRole(0);
  for (const Case& c : cases) {
    // Start from the opposite of what the row would set, aim crosshair on.
    pHud->SetActiveAimCrosshair(true);
    pHud->SetActiveNormalCrosshair(!c.bNormal);
    pHud->SetActiveButtonC(!c.bButtonC);
    pHud->SetActiveButtonH(!c.bButtonH);
    Item* pItem = Held("item/Rifle", pPlayer, c.eType, 1);
    // Switching in moves the item to the right hand, enables it and makes the owner strafe,
    // whether or not the HUD changes.
    pItem->OnSwitch(true);
    const char* sName = EnumNames<EItemType>::Name(c.eType).data();
    EXPECT_EQ(pItem->transform()->parent(), pPlayer->m_pRightHand.Get()) << sName;
    EXPECT_TRUE(pItem->enabled()) << sName;
    EXPECT_TRUE(pPlayer->m_bStrafe) << sName;
    if (c.bChanges) {
      EXPECT_FALSE(pHud->m_bActiveAimCrosshair) << sName;
      EXPECT_EQ(pHud->m_bActiveNormalCrosshair, c.bNormal) << sName;
      EXPECT_EQ(pHud->m_bActiveButtonC, c.bButtonC) << sName;
      EXPECT_EQ(pHud->m_bActiveButtonH, c.bButtonH) << sName;
    } else {
      // The starting state must survive. For Ammo556 the normal crosshair was set to the opposite
      // of false, so it is still true here.
      EXPECT_TRUE(pHud->m_bActiveAimCrosshair) << sName;
      EXPECT_EQ(pHud->m_bActiveNormalCrosshair, !c.bNormal) << sName;
      EXPECT_EQ(pHud->m_bActiveButtonC, !c.bButtonC) << sName;
    }
    // Back into its holder: not strafing, no component running.
    pItem->OnSwitch(false);
    EXPECT_FALSE(pPlayer->m_bStrafe);
    EXPECT_FALSE(pItem->enabled());
  }

  // Another role's item leaves the player's HUD alone.
  pHud->SetActiveButtonH(true);
  Role* pMate = MakeRole(-1);
  // A knife in the player's own hand turns button H off, as its row above shows. H staying on
  // proves that the owner was checked.
  Item* pKnife = Held("item/Rifle", pMate, EItemType::Knife, 1);
  pKnife->OutSlot();
  EXPECT_TRUE(pHud->m_bActiveButtonH);
  const Vector3 vHeld = pKnife->transform()->localPosition();
  // In the hand the item sits 0.2 up from the hand's origin, while in a visible holder it sits
  // exactly at zero.
  EXPECT_NEAR(vHeld.y, 0.2f, 1e-6f);
}

// One way of using up a stack of five: the count asked for, whether the slot ends up empty, and
// what is left in it.
struct ConsumeCase {
  const char* sWhat;
  int32_t iCount;
  bool bEmptied;
  int32_t iLeft;
};

TEST_F(ItemTest, ConsumeStackUsesTheSlotAndAlwaysLeavesTheOwner) {
  // Asking for 7 of 5 stops at 0 and empties the slot just as -1 does, while 2 of 5 leaves 3.
  const ConsumeCase cases[] = {
      {"all (-1)", -1, true, 0},
      {"the whole count", 5, true, 0},
      {"more than the count", 7, true, 0},
      {"part of it", 2, false, 3},
  };
  for (const ConsumeCase& c : cases) {
    Role* pRole = MakeRole(3);
    Item* pItem = Held("item/Grenade", pRole, EItemType::Grenade, 5);
    // Held only fills the slot, so the active item is set by hand to show that it moves to the
    // previous one.
    pRole->m_pAcitveItem = pItem;
    std::shared_ptr<StackItem> pSlot = pItem->m_pStackItem;
    // Values other than the defaults make the reset visible: an emptied slot drops both, a partly
    // used one keeps both.
    pSlot->m_bEquip = true;
    pSlot->m_iEndure = 9;
    pItem->ConsumeStack(c.iCount);
    EXPECT_EQ(pSlot->m_iCount, c.iLeft) << c.sWhat;
    EXPECT_EQ(pSlot->m_eItemType, c.bEmptied ? EItemType::None : EItemType::Grenade) << c.sWhat;
    EXPECT_EQ(pSlot->m_pItemInitial, c.bEmptied ? nullptr : m_pGrenadeInitial) << c.sWhat;
    EXPECT_EQ(pSlot->m_bEquip, !c.bEmptied) << c.sWhat;
    EXPECT_EQ(pSlot->m_iEndure, c.bEmptied ? 0 : 9) << c.sWhat;
    // The slot lets go of the item even when three grenades remain; the stack and the item in the
    // hand are separate things.
    EXPECT_FALSE(pSlot->m_pItem) << c.sWhat;
    EXPECT_FALSE(pItem->m_pOwner) << c.sWhat;
    EXPECT_EQ(pItem->m_pPreOwner.Get(), pRole) << c.sWhat;
    EXPECT_FALSE(pRole->m_pAcitveItem) << c.sWhat;
    EXPECT_EQ(pRole->m_pPreAcitveItem.Get(), pItem) << c.sWhat;
    EXPECT_EQ(pItem->transform()->parent(), nullptr) << c.sWhat;
    // Still out of the pool: using up the stack does not collect it.
    EXPECT_TRUE(pItem->m_bActiveGo) << c.sWhat;
  }
}

TEST_F(ItemTest, ThrowWithoutRigidbodyAddsNoForceAndKinematicChangesNothing) {
  Role* pRole = MakeRole(3);
  Item* pGrenade = Held("item/Grenade", pRole, EItemType::Grenade, 4);
  // Without a body both calls are ignored, so the flag stays false even after asking for true.
  pGrenade->IsKinematicRigidbody(false);
  EXPECT_FALSE(pGrenade->m_bIsKinematicRigidbody);
  pGrenade->IsKinematicRigidbody(true);
  EXPECT_FALSE(pGrenade->m_bIsKinematicRigidbody);

  GameManager::m_fTime = 10.0f;
  pGrenade->InViewBeThrow(Vector3{0.0f, 5.0f, 10.0f}, 1);
  // The thrown item is due to go 8 after the throw: 10 + 8 = 18.
  EXPECT_EQ(pGrenade->m_fDestoryTime, 18.0f);
  EXPECT_TRUE(m_pMatch->m_pAllNoOwnerItemHashSet.Contains(pGrenade));
  // Carrying had turned the collider off, and the throw must turn it on again for the item to hit
  // anything.
  EXPECT_TRUE(pGrenade->m_bEnabledCollider);
  EXPECT_TRUE(pGrenade->m_pCollider->enabled());
  // One of the four was thrown, so three stay in the slot although the item itself has left the
  // owner.
  EXPECT_EQ(pRole->m_pBackPackDataList[0]->m_iCount, 3);
  EXPECT_FALSE(pGrenade->m_pOwner);
}

TEST_F(ItemTest, ThrowWithRigidbodyMakesItDynamic) {
  Role* pRole = MakeRole(3);
  Item* pRifle = Held("item/Rifle", pRole, EItemType::AK47, 1);
  // Checked first, because a body that was dynamic all along would let the check after the throw
  // pass for nothing.
  ASSERT_TRUE(pRifle->m_pRigidbody->isKinematic());
  // A count of -1 throws the whole stack, which leaves the slot with type None.
  pRifle->InViewBeThrow(Vector3{0.0f, 0.0f, 50.0f}, -1);
  EXPECT_FALSE(pRifle->m_pRigidbody->isKinematic());
  EXPECT_EQ(pRole->m_pBackPackDataList[0]->m_eItemType, EItemType::None);
}

// The owner's visibility decides: a seen owner's item drops into the world and stays in use, an
// unseen owner's item is collected at once and its slot emptied.
TEST_F(ItemTest, SetToInactiveDropsWhereSeenAndCollectsOtherwise) {
  Role* pSeen = MakeRole(3);
  pSeen->m_bIsVisable = true;
  Item* pDropped = Held("item/Rifle", pSeen, EItemType::AK47, 1);
  GameManager::m_fTime = 2.0f;
  pDropped->SetToInactive();
  EXPECT_EQ(pDropped->m_eCollectState, ECollectState::Inactive);
  EXPECT_TRUE(m_pMatch->m_pAllNoOwnerItemHashSet.Contains(pDropped));
  EXPECT_TRUE(pDropped->m_bActiveGo);
  EXPECT_TRUE(m_pCollected.empty());

  Role* pUnseen = MakeRole(4);
  pUnseen->m_bIsVisable = false;
  Item* pGone = Held("item/Rifle", pUnseen, EItemType::AK47, 1);
  pGone->SetToInactive();
  EXPECT_FALSE(pGone->m_bActiveGo);
  EXPECT_TRUE(pGone->IsDie());
  // Stops the test when the list is empty, since the next line reads its first entry.
  ASSERT_EQ(m_pCollected.size(), 1u);
  EXPECT_EQ(m_pCollected[0], pGone);
  EXPECT_EQ(pUnseen->m_pBackPackDataList[0]->m_eItemType, EItemType::None);
}

TEST_F(ItemTest, DroppedItemGivesItselfBackAfterItsDestroyTime) {
  Item* pLying = Take("item/Rifle");
  pLying->Init(20600, EItemType::AK47, nullptr, nullptr);
  Item* pDropped = Take("item/Rifle");
  pDropped->Init(20601, EItemType::AK47, nullptr, nullptr);
  // Only the inactive item has a destroy time to run out. The active one beside it must outlast
  // the same frames.
  pDropped->m_eCollectState = ECollectState::Inactive;
  // The checks come after 5 and after 35 frames, so a frame must be shorter than 0.1 for the first
  // and at least about 0.015 for the second. At 1/60 they fall at about 0.08 and 0.58.
  pDropped->m_fDestoryTime = GameManager::m_fTime + 0.5f;
  Frames(5);
  EXPECT_TRUE(pDropped->m_bActiveGo);
  Frames(30);
  EXPECT_FALSE(pDropped->m_bActiveGo);
  // Given back, it leaves the ownerless set; the active one stays.
  pDropped->OnPush();
  EXPECT_FALSE(m_pMatch->m_pAllNoOwnerItemHashSet.Contains(pDropped));
  EXPECT_TRUE(pLying->m_bActiveGo);
  EXPECT_TRUE(m_pMatch->m_pAllNoOwnerItemHashSet.Contains(pLying));
}

TEST_F(ItemTest, CollectInBackPackKeepsTheSlot) {
  Role* pRole = MakeRole(3);
  Item* pGrenade = Held("item/Grenade", pRole, EItemType::Grenade, 4);
  // Unlike consuming, this gives back only the object. The slot keeps its type and count and just
  // loses its link to the item.
  pGrenade->CollectInBackPack();
  EXPECT_FALSE(pGrenade->m_bActiveGo);
  EXPECT_EQ(pRole->m_pBackPackDataList[0]->m_eItemType, EItemType::Grenade);
  EXPECT_EQ(pRole->m_pBackPackDataList[0]->m_iCount, 4);
  EXPECT_FALSE(pRole->m_pBackPackDataList[0]->m_pItem);
}

TEST_F(ItemTest, AttackAddsTheOwnersAttackAndBoost) {
  Item* pRifle = Take("item/Rifle");
  pRifle->Init(20700, EItemType::AK47, nullptr, nullptr);
  EXPECT_EQ(pRifle->Attack(), 10.0f);

  Role* pRole = MakeRole(3);
  pRifle->BePickUp(pRole, std::make_shared<StackItem>(0, EItemType::AK47, 1, 0), false);
  // The role must already have its own data, since the next line writes through the pointer.
  ASSERT_NE(pRole->m_pCurrentData, nullptr);
  pRole->m_pCurrentData->m_fAttack = 5.0f;
  EXPECT_EQ(pRifle->Attack(), 15.0f);
  pRole->m_pTemporaryAttackClock.SetTemporary(3.0f, 2.0f);
  // The temporary factor of 2 applies to the whole sum: (10 + 5) * 2 = 30, not 10 + 5 * 2 = 20.
  EXPECT_EQ(pRifle->Attack(), 30.0f);
}

TEST_F(ItemTest, PlayAudioPicksAFreeSourceOrCutsTheLast) {
  Item* pRifle = Take("item/Rifle");
  AudioSource* pFirst = pRifle->m_pAudioSourceList[0].Get();
  AudioSource* pSecond = pRifle->m_pAudioSourceList[1].Get();
  const auto pOld = std::make_shared<AudioClip>("old", 5.0f);
  const auto pShot = std::make_shared<AudioClip>("shot", 5.0f);
  // A single clip in the list leaves no doubt about which one must be played.
  const Item::AudioClipArray shots{pShot};

  // An empty list is allowed and starts nothing.
  pRifle->PlayAudio({});
  EXPECT_FALSE(pFirst->isPlaying());

  pRifle->PlayAudio(shots);
  EXPECT_EQ(pFirst->clip(), pShot);
  EXPECT_TRUE(pFirst->isPlaying());
  EXPECT_FALSE(pSecond->isPlaying());

  // Both playing: the last one is cut and plays the new clip.
  pSecond->SetClip(pOld);
  pSecond->Play();
  // The second source was started by hand above, so its count is noted first. One more play
  // afterwards proves a restart and not just a change of clip.
  const int iPlays = pSecond->playCount();
  pRifle->PlayAudio(shots);
  EXPECT_EQ(pSecond->clip(), pShot);
  EXPECT_EQ(pSecond->playCount(), iPlays + 1);
}

TEST_F(ItemTest, PlayAudioOnOneSourceSetsTheClipOnlyWhenItChanges) {
  Item* pGrenade = Take("item/Grenade");
  AudioSource* pSource = pGrenade->m_pAudioSourceList[0].Get();
  const auto pBoom = std::make_shared<AudioClip>("boom", 5.0f);
  pGrenade->PlayAudio({pBoom});
  EXPECT_EQ(pSource->clip(), pBoom);
  EXPECT_EQ(pGrenade->m_pLastAudioClip, pBoom);
  // Somebody else put another clip on: the item trusts its own record.
  pSource->SetClip(std::make_shared<AudioClip>("other", 1.0f));
  // The clip asked for equals m_pLastAudioClip, so it is not set again. The source plays, but with
  // the other clip still on it.
  pGrenade->PlayAudio({pBoom});
  EXPECT_NE(pSource->clip(), pBoom);
  EXPECT_TRUE(pSource->isPlaying());
}

TEST_F(ItemTest, AudioOwnerMakesThePlayersSoundsFlat) {
  Item* pRifle = Take("item/Rifle");
  pRifle->SetAudioOwner(MakeRole(0));
  // A blend of 0 is fully flat sound and 1 fully positional. Checking the second source shows that
  // the setting goes beyond the first.
  EXPECT_EQ(pRifle->m_pAudioSourceList[1]->spatialBlend(), 0.0f);
  pRifle->SetAudioOwner(MakeRole(-2));
  EXPECT_FLOAT_EQ(pRifle->m_pAudioSourceList[1]->spatialBlend(), 0.7f);
}

TEST_F(ItemTest, ComplexParamWithoutLoseControlOrForcesLeavesTheOwnerAlone) {
  Role* pRole = MakeRole(3);
  Item* pRifle = Held("item/Rifle", pRole, EItemType::AK47, 1);
  ComplexParam param;
  // The item only points at this local, so param has to live as long as the item uses it.
  pRifle->m_pComplexParam = &param;
  pRifle->ComplexParamMotion();
  EXPECT_FALSE(pRole->LoseControl());
  EXPECT_TRUE(pRole->m_pActiveCharacterControllerClock.IsElapsed());
  EXPECT_TRUE(pRole->m_pCharacterController->isKinematic());
  EXPECT_EQ(pRifle->m_iForceParamIndex, -1);

  // Without a parameter nothing happens either.
  pRifle->m_pComplexParam = nullptr;
  pRifle->ComplexParamMotion();
  // The tick, too, must cope with having no parameter.
  pRifle->TickForceMotion();
  EXPECT_FALSE(pRole->LoseControl());
}

TEST_F(ItemTest, ComplexParamForcesPushTheOwnerInOrder) {
  Role* pRole = MakeRole(3);
  Item* pRifle = Held("item/Rifle", pRole, EItemType::AK47, 1);
  ComplexParam param;
  param.SetLoseControlTime(0.5f);
  // Forces run in the order they are added, so the push has index 0 and the stop index 1.
  ForceParam& push = ForceParam::AddTo(param);
  push.m_eForceType = EForceType::Velocity;
  push.m_vForceDir = Vector3{0.0f, 0.0f, 300.0f};
  ForceParam& stop = ForceParam::AddTo(param);
  stop.SetDelay(0.1f);
  // InvalidPos is not a direction but the mark of a stop, which sets the owner's velocity to zero.
  stop.m_vForceDir = StaticInfo::InvalidPos;
  pRifle->m_pComplexParam = &param;

  // Starts the first force only and takes control from the owner. The body must turn dynamic or a
  // velocity could not move it.
  pRifle->ComplexParamMotion();
  EXPECT_TRUE(pRole->LoseControl());
  EXPECT_FALSE(pRole->m_pCharacterController->isKinematic());
  EXPECT_EQ(pRifle->m_iForceParamIndex, 0);
  EXPECT_EQ(pRifle->m_eForceType, EForceType::Velocity);

  // No frames run in this test, so both the step and the clock are set by hand. The push gives 300
  // * 0.1 = 30 along z.
  GameManager::m_fDeltaTime = 0.1f;
  pRifle->TickForceMotion();
  EXPECT_NEAR(pRole->m_pCharacterController->velocity().z, 30.0f, 1e-3f);

  // Once the push has run its time the next force (a stop) takes over.
  GameManager::m_fTime += 0.6f;
  pRifle->TickForceMotion();
  EXPECT_EQ(pRifle->m_iForceParamIndex, 1);
  EXPECT_EQ(pRifle->m_eForceType, EForceType::None);
  // The stop waits for its delay of 0.1 after taking over; moving on by 0.2 passes it.
  GameManager::m_fTime += 0.2f;
  pRifle->TickForceMotion();
  EXPECT_EQ(pRole->m_pCharacterController->velocity(), (Vector3{0.0f, 0.0f, 0.0f}));
  // Past the last force the index stays on it.
  EXPECT_EQ(pRifle->m_iForceParamIndex, 1);
}

TEST_F(ItemTest, CastSizeFallsBackToTheDefaults) {
  Role* pRole = MakeRole(3);
  Item* pRifle = Held("item/Rifle", pRole, EItemType::AK47, 1);
  ComplexParam param;
  pRifle->m_pComplexParam = &param;
  // The parameter names neither a size nor a body part, so both come from the item's defaults.
  pRifle->ComplexParamCastSize();
  EXPECT_EQ(pRifle->m_vPhysicalSize, pRifle->m_vDefaultPhysicalSize);
  EXPECT_EQ(pRifle->m_pCastStart.Get(), pRifle->m_pDefaultCastStart.Get());

  param.m_vPhysicalSize = Vector3{1.0f, 2.0f, 3.0f};
  param.m_eBodyPart = ECastBodyPart::LeftItem;
  // The call above left the default start here; it is cleared so that the last check cannot be
  // misled by an old value.
  pRifle->m_pCastStart = nullptr;
  pRifle->ComplexParamCastSize();
  EXPECT_EQ(pRifle->m_vPhysicalSize, (Vector3{1.0f, 2.0f, 3.0f}));
  // Naming a body part rules out the default start. This test gave the role no left item, so there
  // is no start at all.
  EXPECT_FALSE(pRifle->m_pCastStart);
}

TEST_F(ItemTest, ChargeCycleDrivesTheOwner) {
  Role* pRole = MakeRole(3);
  // A plain item of the rifle's kind: the rifle template is a gun, whose cycle is its own.
  Item* pRifle = Held("item/Grenade", pRole, EItemType::AK47, 1);
  // Starting a charge also starts the frequency clock, which had been idle since Init.
  pRifle->OnChargeStart();
  EXPECT_EQ(pRole->m_eChargeState, EChargeState::Start);
  EXPECT_TRUE(pRifle->m_pFrequencyClock->IsRunning());

  // The state is moved on by hand, since no animation runs here. Ending from Charging leads to
  // Damage and presses the animator.
  pRole->m_eChargeState = EChargeState::Charging;
  pRifle->OnChargeEnd();
  EXPECT_EQ(pRole->m_eChargeState, EChargeState::Damage);
  EXPECT_EQ(pRole->PressAAnimator(), 1);

  pRole->m_eChargeState = EChargeState::End;
  // A charge that is already over is left alone, so a late end cannot cause damage a second time.
  pRifle->OnChargeEnd();
  EXPECT_EQ(pRole->m_eChargeState, EChargeState::End);
}

}  // namespace
}  // namespace torvane
