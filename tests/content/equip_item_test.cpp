/*
 * Checks what wearing an item does to a Role: the stat changes, the slot references, the holder
 * the item hangs on, and the inventory slots a bag adds or removes. The fixture defines a helmet,
 * a bag, a shield and a sword, and most tests build a role with MakeRole and put an item on
 * through Wear. Wear fills a slot, takes a live item from a pool and ties the two together with
 * Init before Role::EquipItem runs, and that order has to be kept. Taking the item off must then
 * bring the role's fields back to their starting values. The bag's slot functions are also called
 * directly on plain lists, without a role.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Role.h"
#include "content/CharacterInitial.h"
#include "content/EquipItem.h"
#include "content/ItemInitial.h"
#include "content/ItemTestWorld.h"
#include "content/StackItem.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"
#include "ui/UIManager.h"

namespace torvane {
namespace {

using List = StackItem::List;

// The item definitions are plain data that a test may change before or after wearing, as the tests
// with a larger bag space or another armor value do.
class EquipItemTest : public test::ItemTestWorld {
 protected:
  void SetUp() override {
    test::ItemTestWorld::SetUp();
    // The links are static and would carry over from one test to the next, so they are cleared
    // here and again in TearDown.
    StackItem::s_Links = {};
    m_pUi = GameObject::Create("UIManager")->AddComponent<UIManager>();
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    Frames(1);

    m_pHelmet = Wearable(EItemType::MilitaryHelmet, EEquipType::Head);
    // The helmet's numbers all differ, so a value added to the wrong field of the role shows up as
    // a wrong sum.
    m_pHelmet->m_fAttack = 3.0f;
    m_pHelmet->m_fBoltFlySpeed = -0.05f;
    m_pHelmet->m_fReloadTime = 0.2f;
    m_pHelmet->m_fHealth = 40.0f;
    m_pHelmet->m_fArmor = 0.8f;
    m_pHelmet->m_fHealOrLossRate = 6.0f;
    m_pBag = Wearable(EItemType::LightBag, EEquipType::Bag);
    // Three extra slots: a list of 12 grows to 15, and the bag's own slots are 12, 13 and 14. The
    // slot numbers in the tests below rest on this.
    m_pBag->m_iSpace = 3;
    m_pBag->m_fBoltFlySpeed = -0.1f;
    m_pShield = Wearable(EItemType::SquareShield, EEquipType::Shield);
    // The shield has a health value on purpose: its test expects that this is not added to the
    // wearer's maximum.
    m_pShield->m_fHealth = 60.0f;
    m_pShield->m_fAttack = 1.0f;
    m_pSword = Define(EItemType::Sword);
    // The sword is not wearable here. It serves as an ordinary item that occupies a slot.
    m_pSword->m_iStackLimit = 1;

    m_pHelmetPool = std::make_unique<UnitPool<Item>>("equip/Helmet");
    m_pShieldPool = std::make_unique<UnitPool<Item>>("equip/Shield");
    m_pBagPool = std::make_unique<UnitPool<Item>>("equip/Bag");
  }

  void TearDown() override {
    StackItem::s_Links = {};
    test::ItemTestWorld::TearDown();
  }

  // Hides the base class function of the same name, so that definitions made in this file also
  // pass through Named.
  ItemInitial* Define(EItemType eType) { return Named(ItemTestWorld::Define(eType)); }

  ItemInitial* Wearable(EItemType eType, EEquipType eSlot) {
    ItemInitial* pItem = Define(eType);
    // The root type is a bit mask, so the enum value is used as a bit position and not stored
    // directly.
    pItem->m_iRootItemType = int32_t{1} << static_cast<int32_t>(ERootItemType::Equip);
    pItem->m_eEquipType = eSlot;
    pItem->m_iStackLimit = 1;
    return pItem;
  }

  // Passing false for bActive makes an inactive holder, as MakeRole does for HiddenSlot, where
  // worn items without a visible place are parked.
  static Transform* Child(GameObject* pParent, const char* sName, bool bActive = true) {
    GameObject* pChild = GameObject::Create(sName);
    pChild->transform()->SetParent(pParent->transform(), false);
    pChild->SetActive(bActive);
    return pChild->transform();
  }

  // Builds a role with round base values, so expected results are easy to work out: attack 10 with
  // the helmet's 3 gives 13, jump force 5 with 1.5 gives 6.5. The holders must exist before
  // anything is worn, because equipping hangs the item on one of them. The initial data is shared
  // by all roles of a test.
  Role* MakeRole(int iSlots) {
    GameObject* pObject = GameObject::Create("Role");
    Role* pRole = pObject->AddComponent<Role>();
    pRole->m_iId = GameUtility::NextInstanceId();
    pRole->m_pInitialData = &m_initial;
    pRole->m_pCurrentData->m_fHealth = 100.0f;
    pRole->m_pCurrentData->m_fAttack = 10.0f;
    pRole->m_pCurrentData->m_fJumpForce = 5.0f;
    pRole->m_pLeftHand = Child(pObject, "LeftHand");
    pRole->m_pRightHand = Child(pObject, "RightHand");
    pRole->m_pBackPack0 = Child(pObject, "BackPack0");
    pRole->m_pHeadAim = Child(pObject, "HeadAim");
    pRole->m_pHiddenSlot = Child(pObject, "HiddenSlot", false);
    pRole->m_pBackPackDataList = Slots(iSlots);
    return pRole;
  }

  // The index of each slot equals its position in the list, which is what IncreaseSpace has to
  // continue.
  static List Slots(int iCount) {
    List list;
    for (int i = 0; i < iCount; ++i) list.push_back(std::make_shared<StackItem>(i));
    return list;
  }

  // The count is written first, so it is already in place when the ItemType setter runs.
  static void Fill(const std::shared_ptr<StackItem>& pSlot, EItemType eType, int32_t iCount = 1) {
    pSlot->m_iCount = iCount;
    pSlot->ItemType(eType);
  }

  // A live wearable in the role's slot, marked worn and put on.
  EquipItem* Wear(Role* pRole, int iSlot, EItemType eType, UnitPool<Item>& pool) {
    const std::shared_ptr<StackItem>& pSlot = pRole->m_pBackPackDataList[static_cast<size_t>(iSlot)];
    Fill(pSlot, eType);
    // The pool hands out the base type, so the cast also checks that the prefab really carries an
    // EquipItem.
    auto* pItem = dynamic_cast<EquipItem*>(pool.Take(1e9f));
    EXPECT_NE(pItem, nullptr);
    // ASSERT macros return without a value and cannot be used in a function that returns a
    // pointer. The early return stands in for one, and callers that go on to use the item check
    // for null.
    if (!pItem) return nullptr;
    pItem->Init(GameUtility::NextInstanceId(), eType, pRole, pSlot);
    pSlot->m_bEquip = true;
    EXPECT_TRUE(pRole->EquipItem(pSlot, false));
    return pItem;
  }

  // The newest pop message, shown or waiting behind the one on screen.
  std::string LastPop() const {
    // The newest message is the last in the queue. An empty queue means that it is the one already
    // on screen.
    return m_pUi->m_pPopMessageQueue.empty() ? m_pUi->PopMessageText() : m_pUi->m_pPopMessageQueue.back().m_sText;
  }

  static std::vector<int32_t> Indices(const List& list) {
    std::vector<int32_t> out;
    for (const auto& pSlot : list) out.push_back(pSlot->m_iIndex);
    return out;
  }

  UIManager* m_pUi = nullptr;
  Match* m_pMatch = nullptr;
  // Roles keep a pointer to this object, so it lives in the fixture and not in MakeRole.
  CharacterInitial m_initial;
  ItemInitial* m_pHelmet = nullptr;
  ItemInitial* m_pBag = nullptr;
  ItemInitial* m_pShield = nullptr;
  ItemInitial* m_pSword = nullptr;
  std::unique_ptr<UnitPool<Item>> m_pHelmetPool;
  std::unique_ptr<UnitPool<Item>> m_pShieldPool;
  std::unique_ptr<UnitPool<Item>> m_pBagPool;
};

// ---- The static slot operations ----------------------------------------------------------

TEST_F(EquipItemTest, IncreaseSpaceNumbersTheNewSlotsOnFromTheCount) {
  List list = Slots(12);
  // The bag entry is built outside the list, so only the slots it adds can change the size.
  auto pBag = std::make_shared<StackItem>(0, EItemType::LightBag, 1, 0);
  BagItem::IncreaseSpace(list, pBag);
  ASSERT_EQ(list.size(), 15u);
  EXPECT_EQ(Indices(list)[12], 12);
  EXPECT_EQ(Indices(list)[14], 14);
  for (size_t i = 12; i < 15; ++i) EXPECT_EQ(list[i]->m_eItemType, EItemType::None);

  // Nothing for an empty entry or an item without space.
  BagItem::IncreaseSpace(list, std::make_shared<StackItem>(0));
  BagItem::IncreaseSpace(list, std::make_shared<StackItem>(0, EItemType::MilitaryHelmet, 1, 0));
  BagItem::IncreaseSpace(list, nullptr);
  EXPECT_EQ(list.size(), 15u);
}

// The result has three values: 1 when the bag's slots are empty and can go, -1 when one of them
// holds something, 0 when the entry has no space to remove. With 15 slots and a space of 3 only 12
// to 14 count, so an item in slot 11 does not stand in the way.
TEST_F(EquipItemTest, DecreaseSpaceCheckLooksOnlyAtTheBagsOwnSlots) {
  struct Case {
    const char* sWhat;
    EItemType eEntry;
    int iFilledSlot;  // -1: none
    int32_t iExpected;
  };
  const Case cases[] = {
      {"bag, its slots empty", EItemType::LightBag, -1, 1},
      {"bag, last slot filled", EItemType::LightBag, 14, -1},
      {"bag, first of its slots filled", EItemType::LightBag, 12, -1},
      {"bag, a slot before its own filled", EItemType::LightBag, 11, 1},
      {"helmet has no space", EItemType::MilitaryHelmet, 14, 0},
      {"empty entry", EItemType::None, 14, 0},
  };
  for (const Case& c : cases) {
    List list = Slots(15);
    if (c.iFilledSlot >= 0) Fill(list[static_cast<size_t>(c.iFilledSlot)], EItemType::Sword);
    // The entry stands for the item being taken off. The None case gets a count of 0 so that it is
    // a properly empty entry.
    auto pEntry = std::make_shared<StackItem>(0, c.eEntry, c.eEntry == EItemType::None ? 0 : 1, 0);
    EXPECT_EQ(BagItem::DecreaseSpaceCheck(list, pEntry), c.iExpected) << c.sWhat;
  }
}

// DecreaseSpace does not refuse when slots are filled. It clears them and returns their live items
// to the pool, so a caller that wants to keep the contents must ask DecreaseSpaceCheck first.
TEST_F(EquipItemTest, DecreaseSpaceWithoutTheCheckDropsWhatTheSlotsHold) {
  Role* pRole = MakeRole(15);
  List& list = pRole->m_pBackPackDataList;
  // A live item waits in slot 14.
  Fill(list[14], EItemType::MilitaryHelmet);
  Item* pLive = m_pHelmetPool->Take(1e9f);
  pLive->Init(GameUtility::NextInstanceId(), EItemType::MilitaryHelmet, pRole, list[14]);
  // A copy of the shared pointer keeps the slot alive after the list drops it, so its cleared type
  // can still be read.
  const std::shared_ptr<StackItem> pDropped = list[14];
  auto pBag = std::make_shared<StackItem>(0, EItemType::LightBag, 1, 0);

  BagItem::DecreaseSpace(list, pBag);
  EXPECT_EQ(list.size(), 12u);
  EXPECT_EQ(pDropped->m_eItemType, EItemType::None);
  EXPECT_FALSE(pLive->m_bActiveGo) << "the live item goes back to its pool";
  EXPECT_EQ(m_pHelmetPool->IdleCount(), 1u);

  // A helmet has no space: nothing changes.
  BagItem::DecreaseSpace(list, std::make_shared<StackItem>(0, EItemType::MilitaryHelmet, 1, 0));
  EXPECT_EQ(list.size(), 12u);

  // A space larger than the list empties it and stops there.
  m_pBag->m_iSpace = 20;
  BagItem::DecreaseSpace(list, pBag);
  EXPECT_TRUE(list.empty());
  // An empty list has no filled slot, so the check allows the removal.
  EXPECT_EQ(BagItem::DecreaseSpaceCheck(list, pBag), 1);
}

// ---- Wearing a bag -------------------------------------------------------------------------

TEST_F(EquipItemTest, AWornBagAddsItsSlotsAndTakingItOffRemovesThem) {
  Role* pRole = MakeRole(12);
  EquipItem* pBag = Wear(pRole, 0, EItemType::LightBag, *m_pBagPool);
  ASSERT_NE(pBag, nullptr);
  // The added slots must be numbered on from 11, so the last one is 14.
  EXPECT_EQ(Indices(pRole->m_pBackPackDataList).back(), 14);
  EXPECT_EQ(pRole->m_pBackPackDataList.size(), 15u);
  EXPECT_EQ(pRole->m_pBagEquip.Get(), pBag);
  EXPECT_EQ(pBag->transform()->parent(), pRole->m_pBackPack0.Get());
  EXPECT_EQ(pBag->transform()->localPosition(), (Vector3{0.0f, -0.1f, -0.2f}));
  EXPECT_FLOAT_EQ(pRole->m_fAdditionalSpeed, -0.1f);

  // The bag lies in slot 0, outside the three slots it removes, so its own entry survives being
  // taken off.
  ASSERT_TRUE(pRole->UnEquipItem(pRole->m_pBackPackDataList[0]));
  EXPECT_EQ(pRole->m_pBackPackDataList.size(), 12u);
  EXPECT_EQ(pRole->m_pBagEquip.Get(), nullptr);
  EXPECT_EQ(pBag->transform()->parent(), pRole->m_pHiddenSlot.Get());
  EXPECT_FLOAT_EQ(pRole->m_fAdditionalSpeed, 0.0f);
}

// The saved list of 15 already includes the bag's three slots. Adding them again while the role is
// rebuilt would give 18, so the flag suppresses the growth for that one equip and is cleared by
// it.
TEST_F(EquipItemTest, ARoleRebuiltFromItsSaveKeepsTheSavedSlotCount) {
  Role* pRole = MakeRole(15);
  pRole->m_bCreateByPersist = true;
  Wear(pRole, 0, EItemType::LightBag, *m_pBagPool);
  EXPECT_EQ(pRole->m_pBackPackDataList.size(), 15u);
  EXPECT_FALSE(pRole->m_bCreateByPersist);
  // Once built, a bag put on adds its slots again.
  ASSERT_TRUE(pRole->UnEquipItem(pRole->m_pBackPackDataList[0]));
  EXPECT_EQ(pRole->m_pBackPackDataList.size(), 12u);
  ASSERT_TRUE(pRole->EquipItem(pRole->m_pBackPackDataList[0], false));
  EXPECT_EQ(pRole->m_pBackPackDataList.size(), 15u);
}

// Removing the bag's slots also drops the slot the bag itself lies in, and dropping a slot
// releases its item. Without protection against taking it off a second time, the list would end at
// 9 instead of 12 and the speed at +0.1 instead of 0.
TEST_F(EquipItemTest, ABagWhoseOwnSlotIsAmongItsAddedSlotsComesOffOnce) {
  Role* pRole = MakeRole(12);
  Wear(pRole, 0, EItemType::LightBag, *m_pBagPool);
  List& list = pRole->m_pBackPackDataList;
  ASSERT_EQ(list.size(), 15u);
  // The worn bag moved into the last slot, the one it adds itself.
  StackItem::SwapSlots(list[0], list[14]);
  // The worn mark must travel with the item when slots are swapped, otherwise the following
  // UnEquipItem would not be dealing with a worn bag.
  ASSERT_TRUE(list[14]->m_bEquip);

  ASSERT_TRUE(pRole->UnEquipItem(list[14]));
  EXPECT_EQ(list.size(), 12u) << "its space is removed once, not twice";
  EXPECT_FLOAT_EQ(pRole->m_fAdditionalSpeed, 0.0f) << "its modifiers are taken back once";
  EXPECT_EQ(pRole->m_pBagEquip.Get(), nullptr);
}

TEST_F(EquipItemTest, TheInventoryRulesUseTheBagsSlotOperations) {
  // Outside a match (no role), the equip toggle grows and shrinks the list itself.
  List list = Slots(12);
  Fill(list[0], EItemType::LightBag);
  StackItem::ToggleEquip(list[0], list, nullptr);
  ASSERT_TRUE(list[0]->m_bEquip);
  ASSERT_EQ(list.size(), 15u);

  // Slot 13 is one of the three the bag added, so the toggle is refused: the bag stays worn, the
  // list keeps its size and the player gets a message.
  Fill(list[13], EItemType::Sword);
  StackItem::ToggleEquip(list[0], list, nullptr);
  EXPECT_TRUE(list[0]->m_bEquip);
  EXPECT_EQ(list.size(), 15u);
  EXPECT_EQ(LastPop(), "背包格子内存在物品");

  // Once the slot is empty the same call goes through, which shows that the refusal left nothing
  // behind.
  list[13]->ItemType(EItemType::None);
  StackItem::ToggleEquip(list[0], list, nullptr);
  EXPECT_FALSE(list[0]->m_bEquip);
  EXPECT_EQ(list.size(), 12u);
}

// ---- Worn modifiers ---------------------------------------------------------------------------

TEST_F(EquipItemTest, EachSlotAddsItsOwnChangeAndTakingOffRestoresEveryValue) {
  struct Case {
    EItemType eType;
    EEquipType eSlot;
    bool bShown;  // hung on a visible holder (else the hidden one)
  };
  const Case cases[] = {
      {EItemType::MilitaryHelmet, EEquipType::Head, true},
      {EItemType::LeatherArm, EEquipType::Arm, false},
      {EItemType::MilitaryArmor, EEquipType::Chest, false},
      {EItemType::LeatherShoe, EEquipType::Foot, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumNames<EItemType>::Name(c.eType)));
    // The helmet was already defined in SetUp; the other three types get their definition here.
    // The lines below then overwrite the helmet's armor of 0.8 with the common 0.3.
    ItemInitial* pData = c.eType == EItemType::MilitaryHelmet ? m_pHelmet : Wearable(c.eType, c.eSlot);
    pData->m_fAttack = 3.0f;
    pData->m_fBoltFlySpeed = -0.05f;
    pData->m_fReloadTime = 0.2f;
    pData->m_fHealth = 40.0f;
    pData->m_fArmor = 0.3f;
    // Only the head item heals and only the foot item changes the jump, so each case carries just
    // the extra value that belongs to its slot.
    pData->m_fHealOrLossRate = c.eSlot == EEquipType::Head ? 6.0f : 0.0f;
    pData->m_fJumpForce = c.eSlot == EEquipType::Foot ? 1.5f : 0.0f;
    Role* pRole = MakeRole(6);
    // Taken before anything is worn, in the order head, limbs, body. The starting values come from
    // Role itself, so the test compares against them and assumes no numbers.
    const float afArmor[] = {pRole->m_fHeadArmor, pRole->m_fLimbArmor, pRole->m_fBodyArmor};

    // One pool serves all four types, because Init sets the item type and the pool does not.
    EquipItem* pItem = Wear(pRole, 1, c.eType, *m_pHelmetPool);
    ASSERT_NE(pItem, nullptr);
    EXPECT_FLOAT_EQ(pRole->m_pCurrentData->m_fAttack, 13.0f);
    EXPECT_FLOAT_EQ(pRole->m_fAdditionalSpeed, -0.05f);
    EXPECT_FLOAT_EQ(pRole->m_fAdditionalReloadTime, 0.2f);
    EXPECT_FLOAT_EQ(pRole->m_fAdditionalHealth, 40.0f);
    EXPECT_FLOAT_EQ(pRole->MaxHealth(), m_initial.m_fHealth + 40.0f);
    // The order follows EEquipType, whose Head is 1, hence the minus one in the lookups. Bag and
    // Shield have no place in this table.
    const Ref<Item>* apSlot[] = {&pRole->m_pHeadEquip, &pRole->m_pArmEquip, &pRole->m_pChestEquip,
                                 &pRole->m_pFootEquip};
    EXPECT_EQ(apSlot[static_cast<int>(c.eSlot) - 1]->Get(), pItem);
    switch (c.eSlot) {
      case EEquipType::Head:
        // Armor is subtracted from the role's value, so wearing it makes the number smaller and
        // taking it off adds it back.
        EXPECT_FLOAT_EQ(pRole->m_fHeadArmor, afArmor[0] - 0.3f);
        EXPECT_FLOAT_EQ(pRole->MaxHeal(), 6.0f);
        EXPECT_EQ(pItem->transform()->parent(), pRole->m_pHeadAim.Get());
        break;
      case EEquipType::Arm: EXPECT_FLOAT_EQ(pRole->m_fLimbArmor, afArmor[1] - 0.3f); break;
      case EEquipType::Chest: EXPECT_FLOAT_EQ(pRole->m_fBodyArmor, afArmor[2] - 0.3f); break;
      case EEquipType::Foot: EXPECT_FLOAT_EQ(pRole->m_pCurrentData->m_fJumpForce, 6.5f); break;
      default: break;
    }
    if (!c.bShown) {
      EXPECT_EQ(pItem->transform()->parent(), pRole->m_pHiddenSlot.Get());
    }

    // From here on the checks are the same for each case and cover all three armor values, so a
    // change given back to the wrong body part is caught too.
    ASSERT_TRUE(pRole->UnEquipItem(pRole->m_pBackPackDataList[1]));
    EXPECT_FLOAT_EQ(pRole->m_pCurrentData->m_fAttack, 10.0f);
    EXPECT_FLOAT_EQ(pRole->m_fAdditionalSpeed, 0.0f);
    EXPECT_FLOAT_EQ(pRole->m_fAdditionalReloadTime, 0.0f);
    EXPECT_FLOAT_EQ(pRole->m_fAdditionalHealth, 0.0f);
    EXPECT_FLOAT_EQ(pRole->m_fAdditionalHeal, 0.0f);
    EXPECT_FLOAT_EQ(pRole->m_fHeadArmor, afArmor[0]);
    EXPECT_FLOAT_EQ(pRole->m_fLimbArmor, afArmor[1]);
    EXPECT_FLOAT_EQ(pRole->m_fBodyArmor, afArmor[2]);
    EXPECT_FLOAT_EQ(pRole->m_pCurrentData->m_fJumpForce, 5.0f);
    EXPECT_EQ(apSlot[static_cast<int>(c.eSlot) - 1]->Get(), nullptr);
    // Even the helmet, which was hung on the head, ends up on the hidden holder once it is off.
    EXPECT_EQ(pItem->transform()->parent(), pRole->m_pHiddenSlot.Get());
  }
}

// A shield changes attack (10 + 1 = 11) and hangs on the left hand, but its health of 60 is not
// added to the wearer and none of the five slot references point to it.
TEST_F(EquipItemTest, AShieldGoesToTheLeftHandWithoutHealthOrSlotReference) {
  Role* pRole = MakeRole(6);
  EquipItem* pShield = Wear(pRole, 3, EItemType::SquareShield, *m_pShieldPool);
  ASSERT_NE(pShield, nullptr);
  EXPECT_FLOAT_EQ(pRole->m_fAdditionalHealth, 0.0f);
  EXPECT_FLOAT_EQ(pRole->m_pCurrentData->m_fAttack, 11.0f);
  EXPECT_EQ(pShield->transform()->parent(), pRole->m_pLeftHand.Get());
  EXPECT_EQ(pShield->transform()->localPosition(), (Vector3{0.05f, 0.0f, 0.1f}));
  for (const Ref<Item>* pSlot :
       {&pRole->m_pHeadEquip, &pRole->m_pArmEquip, &pRole->m_pChestEquip, &pRole->m_pFootEquip, &pRole->m_pBagEquip})
    EXPECT_EQ(pSlot->Get(), nullptr);

  ASSERT_TRUE(pRole->UnEquipItem(pRole->m_pBackPackDataList[3]));
  // If taking off subtracted the health that was never added, this would be -60.
  EXPECT_FLOAT_EQ(pRole->m_fAdditionalHealth, 0.0f) << "no health bonus to take back";
  EXPECT_FLOAT_EQ(pRole->m_pCurrentData->m_fAttack, 10.0f);
  EXPECT_EQ(pShield->transform()->parent(), pRole->m_pHiddenSlot.Get());
}

// Taking an item off has two parts. The general changes (attack, speed, reload time, health) are
// always given back here, but the head's armor and healing are given back only by the item the
// slot reference points to.
TEST_F(EquipItemTest, AnItemNoLongerTheSlotsReferenceKeepsTheSlotsChange) {
  Role* pRole = MakeRole(6);
  EquipItem* pHelmet = Wear(pRole, 1, EItemType::MilitaryHelmet, *m_pHelmetPool);
  // Read while the helmet is worn, so the later comparison means that the armor is still lowered,
  // not that it was restored.
  const float fArmor = pRole->m_fHeadArmor;
  // Another helmet took the reference without this one coming off.
  Item* pOther = m_pHelmetPool->Take(1e9f);
  pRole->m_pHeadEquip = pOther;

  pHelmet->UnEquip();
  EXPECT_FLOAT_EQ(pRole->m_pCurrentData->m_fAttack, 10.0f);
  EXPECT_FLOAT_EQ(pRole->m_fAdditionalSpeed, 0.0f);
  EXPECT_FLOAT_EQ(pRole->m_fAdditionalReloadTime, 0.0f);
  EXPECT_FLOAT_EQ(pRole->m_fAdditionalHealth, 0.0f);
  EXPECT_FLOAT_EQ(pRole->m_fHeadArmor, fArmor);
  EXPECT_FLOAT_EQ(pRole->m_fAdditionalHeal, 6.0f);
  EXPECT_EQ(pRole->m_pHeadEquip.Get(), pOther);
}

// Calls Equip on the item directly, without Role::EquipItem, so emptying the hand is shown to be
// the item's own work. An item must not be held and worn at once.
TEST_F(EquipItemTest, WearingTheItemInHandEmptiesTheHand) {
  Role* pRole = MakeRole(6);
  Fill(pRole->m_pBackPackDataList[1], EItemType::MilitaryHelmet);
  Item* pHelmet = m_pHelmetPool->Take(1e9f);
  pHelmet->Init(GameUtility::NextInstanceId(), EItemType::MilitaryHelmet, pRole, pRole->m_pBackPackDataList[1]);
  pRole->m_pAcitveItem = pHelmet;
  pHelmet->Equip();
  EXPECT_EQ(pRole->m_pAcitveItem.Get(), nullptr);
  EXPECT_EQ(pRole->m_pHeadEquip.Get(), pHelmet);
}

// The owner reference is cleared in both cases, but the changes are taken back only while the
// owner is alive. A dead role keeps the 40 extra health and its head reference.
TEST_F(EquipItemTest, LeavingALivingOwnerTakesTheItemOffButADeadOwnerKeepsItsValues) {
  Role* pAlive = MakeRole(6);
  EquipItem* pHelmet = Wear(pAlive, 1, EItemType::MilitaryHelmet, *m_pHelmetPool);
  pHelmet->DetachFromOwner();
  EXPECT_FLOAT_EQ(pAlive->m_fAdditionalHealth, 0.0f);
  EXPECT_EQ(pAlive->m_pHeadEquip.Get(), nullptr);
  EXPECT_EQ(pHelmet->m_pOwner.Get(), nullptr);

  Role* pDead = MakeRole(6);
  EquipItem* pWorn = Wear(pDead, 1, EItemType::MilitaryHelmet, *m_pHelmetPool);
  // Health drops to zero only after the item is worn, so the role is alive during equipping and
  // dead when the item leaves.
  pDead->m_pCurrentData->m_fHealth = 0.0f;
  pWorn->DetachFromOwner();
  EXPECT_FLOAT_EQ(pDead->m_fAdditionalHealth, 40.0f);
  EXPECT_EQ(pDead->m_pHeadEquip.Get(), pWorn);
  EXPECT_EQ(pWorn->m_pOwner.Get(), nullptr);
}

}  // namespace
}  // namespace torvane
