/*
 * Checks inventory slots through StackItem: stacking, swapping, transfers between lists, wearing,
 * saving and loading, and the Role methods that put a slot's item on or take it off. The fixture
 * defines a few items with known limits and grades, and its helpers build slot lists, roles, a
 * match and live items tied to slots. Outside a match StackItem reaches panels and saved records
 * through the callbacks in the shared s_Links, which tests replace with lambdas; in a match the
 * Role does the work. Because these links and the selected partner id are static, the fixture
 * resets them around the tests.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterPersist.h"
#include "actors/Role.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "content/ItemTestWorld.h"
#include "content/StackItem.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "menus/ChoosePartnerPanel.h"
#include "menus/Lobby.h"
#include "platform/GameObject.h"
#include "platform/JsonRecord.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"
#include "ui/UIManager.h"

namespace torvane {
namespace {

using List = StackItem::List;

// A saved list of slots, as a character record holds one.
struct Holder {
  // The member's name is also the key in the JSON text, so renaming it would break the text
  // compared and parsed in the save test.
  List m_pBackPackDataList;
  TORVANE_JSON_RECORD(m_pBackPackDataList)
};

// Fixture shared by the slot tests. The definitions it makes are what StackItem finds when a type
// is set, so a test may change a definition through the pointers kept here.
class StackItemTest : public test::ItemTestWorld {
 protected:
  void SetUp() override {
    test::ItemTestWorld::SetUp();
    // These statics outlive a single test, so they are put back to known values before a test
    // relies on them.
    StaticInfo::PlayerId = 0;
    ChoosePartnerPanel::m_iSelectedId = 0;
    StackItem::s_Links = {};
    // The equip tests read their pop-up texts from this manager.
    m_pUi = GameObject::Create("UIManager")->AddComponent<UIManager>();

    m_pAmmo = Define(EItemType::Ammo556, ERootItemType::Ammo);
    // The ammo figures rest on this limit: a stack of 20 has room for 10 more.
    m_pAmmo->m_iStackLimit = 30;
    m_pRifle = Define(EItemType::AK47, ERootItemType::Primary);
    m_pRifle->m_iStackLimit = 1;
    m_pSword = Define(EItemType::Sword, ERootItemType::Melee);
    m_pSword->m_iStackLimit = 1;
    // A sword slot created with endurance 0 gets this value instead.
    m_pSword->m_iEndure = 120;
    // Three helmets of one series that differ in grade, rising from Gray through White to Blue.
    // The WeldHelmet below belongs to another series, which the same-series comparison needs.
    m_pHelmet = Wearable(EItemType::MilitaryHelmet, EEquipType::Head, EGrade::White);
    m_pHelmetBlue = Wearable(EItemType::MilitaryHelmet_Blue, EEquipType::Head, EGrade::Blue);
    m_pHelmetGray = Wearable(EItemType::MilitaryHelmet_Gray, EEquipType::Head, EGrade::Gray);
    m_pOtherHelmet = Wearable(EItemType::WeldHelmet_Green, EEquipType::Head, EGrade::Green);
    m_pBag = Wearable(EItemType::LightBag, EEquipType::Bag, EGrade::Gray);
    m_pBag->m_iSpace = 4;
    m_pShield = Wearable(EItemType::SquareShield, EEquipType::Shield, EGrade::White);
    m_pShield->m_sName = "方盾";
  }

  // Tests store lambdas that capture their locals by reference. Those locals are gone by now, so
  // the links are cleared before the base teardown can reach them.
  void TearDown() override {
    StackItem::s_Links = {};
    test::ItemTestWorld::TearDown();
  }

  // Hides the base class's Define, so that Wearable and the tests also get their definitions
  // passed through Named.
  ItemInitial* Define(EItemType eType, ERootItemType eRoot) { return Named(ItemTestWorld::Define(eType, eRoot)); }

  // A stack limit of 1 means two helmets need two slots, which the tests for swapping worn pieces
  // depend on.
  ItemInitial* Wearable(EItemType eType, EEquipType eSlot, EGrade eGrade) {
    ItemInitial* pItem = Define(eType, ERootItemType::Equip);
    pItem->m_eEquipType = eSlot;
    pItem->m_eGrade = eGrade;
    pItem->m_iStackLimit = 1;
    return pItem;
  }

  // Makes empty slots whose index equals their place in the list. The elements are shared
  // pointers, so a copied List still refers to the same slots.
  static List Slots(int iCount) {
    List list;
    for (int i = 0; i < iCount; ++i) list.push_back(std::make_shared<StackItem>(i));
    return list;
  }

  // One frame is run so that the match has started before a test sets its fields. Starting also
  // forgets the selected partner, so a test must choose one after this call, not before.
  Match* StartMatch() {
    Match* pMatch = GameObject::Create("Match")->AddComponent<Match>();
    Frames(1);
    return pMatch;
  }

  // The hidden child stands in for the holder where a role keeps items it does not carry in view;
  // equipping from a slot with a high index puts the item under it.
  Role* MakeRole(int32_t iId) {
    GameObject* pObject = GameObject::Create("Role");
    Role* pRole = pObject->AddComponent<Role>();
    pRole->m_iId = iId;
    GameObject* pHidden = GameObject::Create("HiddenSlot");
    pHidden->transform()->SetParent(pObject->transform(), false);
    pRole->m_pHiddenSlot = pHidden->transform();
    return pRole;
  }

  // A live item standing for the slot, held by the role.
  Item* Live(Role* pRole, const std::shared_ptr<StackItem>& pSlot, const char* sPath = "item/Rifle") {
    TemplateHandle pTemplate = Resources::Load(sPath);
    Item* pItem = Instantiate(*pTemplate)->GetComponent<Item>();
    // This item is instantiated directly instead of being taken from a pool, so the fields a
    // return to the pool depends on are set by hand. The handler merely records the unit, which
    // lets a test see that it was given back.
    pItem->m_bActiveGo = true;
    pItem->m_fCollectTime = std::numeric_limits<float>::max();
    pItem->m_pCollectHandler = [this](PoolUnitBase* pUnit) { m_pCollected.push_back(pUnit); };
    // Init links both sides: afterwards the slot's m_pItem is this item, and the item's
    // m_pStackItem and m_pOwner are the slot and the role. The item takes its type from the slot,
    // so one template can serve for different kinds.
    pItem->Init(GameUtility::NextInstanceId(), pSlot->m_eItemType, pRole, pSlot);
    return pItem;
  }

  UIManager* m_pUi = nullptr;
  ItemInitial* m_pAmmo = nullptr;
  ItemInitial* m_pRifle = nullptr;
  ItemInitial* m_pSword = nullptr;
  ItemInitial* m_pHelmet = nullptr;
  ItemInitial* m_pHelmetBlue = nullptr;
  ItemInitial* m_pHelmetGray = nullptr;
  ItemInitial* m_pOtherHelmet = nullptr;
  ItemInitial* m_pBag = nullptr;
  ItemInitial* m_pShield = nullptr;
  // Units handed to the collect handler, in order of return; these pointers do not own them.
  std::vector<PoolUnitBase*> m_pCollected;
};

TEST_F(StackItemTest, ConstructorsAndTypeSetter) {
  const StackItem empty(3);
  EXPECT_EQ(empty.m_iIndex, 3);
  EXPECT_EQ(empty.ItemType(), EItemType::None);
  EXPECT_EQ(empty.m_pItemInitial, nullptr);
  EXPECT_EQ(empty.EndureInit(), 0);

  // Endurance 0 in the constructor means "take it from the definition", giving 120 here, while 40
  // below is kept as passed.
  StackItem sword(1, EItemType::Sword, 1, 0);
  EXPECT_EQ(sword.m_pItemInitial, m_pSword);
  EXPECT_EQ(sword.m_iEndure, 120);
  EXPECT_EQ(StackItem(1, EItemType::Sword, 1, 40).m_iEndure, 40);

  // The same type again keeps what the slot holds.
  StackItem ammo(0, EItemType::Ammo556, 17, 5);
  // Ammo is not wearable, but the flag is set by hand to show that setting the same type leaves it
  // untouched.
  ammo.m_bEquip = true;
  ammo.ItemType(EItemType::Ammo556);
  EXPECT_EQ(ammo.m_iCount, 17);
  EXPECT_EQ(ammo.m_iEndure, 5);
  EXPECT_TRUE(ammo.m_bEquip);

  // Another type looks its definition up and keeps the numbers.
  ammo.ItemType(EItemType::AK47);
  EXPECT_EQ(ammo.m_pItemInitial, m_pRifle);
  EXPECT_EQ(ammo.m_iCount, 17);

  // None is the one change that clears the slot: count 17, endurance 5 and the worn mark are all
  // reset, whereas the change to AK47 above kept the count.
  ammo.ItemType(EItemType::None);
  EXPECT_EQ(ammo.m_pItemInitial, nullptr);
  EXPECT_EQ(ammo.m_iCount, 0);
  EXPECT_EQ(ammo.m_iEndure, 0);
  EXPECT_FALSE(ammo.m_bEquip);
}

TEST_F(StackItemTest, EmptyingASlotSendsItsLiveItemBackToThePool) {
  StartMatch();
  Role* pRole = MakeRole(4);
  auto pSlot = std::make_shared<StackItem>(0, EItemType::AK47, 1, 0);
  pRole->m_pBackPackDataList.push_back(pSlot);
  Item* pItem = Live(pRole, pSlot);
  pRole->m_pAcitveItem = pItem;
  // Setting None also releases the live item. The slot lets go of it, it is switched off and
  // handed to the collect handler once, its links to slot and owner are cut, and the role's active
  // item is cleared. A link left behind would point at a unit the pool may hand out again.
  pSlot->ItemType(EItemType::None);
  EXPECT_FALSE(pSlot->m_pItem);
  EXPECT_FALSE(pItem->m_bActiveGo);
  ASSERT_EQ(m_pCollected.size(), 1u);
  EXPECT_EQ(pItem->m_pStackItem, nullptr);
  EXPECT_FALSE(pItem->m_pOwner);
  EXPECT_FALSE(pRole->m_pAcitveItem);
}

TEST_F(StackItemTest, AddStacksOnTheFirstFitOrTheFirstEmptySlot) {
  // 50 rounds, limit 30, first slot 20 of them, second empty: 30 and 40.
  List list = Slots(3);
  list[0]->m_iCount = 20;
  list[0]->ItemType(EItemType::Ammo556);
  // The first stack has room for 30 - 20 = 10, so 40 rounds remain. The empty slot takes them
  // whole, even above the limit, and the slot that took the last of them is returned.
  auto pTaken = StackItem::AddToBackPack(list, EItemType::Ammo556, 50, 0);
  ASSERT_EQ(pTaken, list[1]);
  EXPECT_EQ(list[0]->m_iCount, 30);
  EXPECT_EQ(list[1]->m_iCount, 40);
  EXPECT_EQ(list[1]->ItemType(), EItemType::Ammo556);
  EXPECT_EQ(list[2]->ItemType(), EItemType::None);

  // A stack with room takes everything itself.
  list[0]->m_iCount = 10;
  // 10 + 20 reaches the limit of 30 exactly, so nothing is left over for a second slot.
  EXPECT_EQ(StackItem::AddToBackPack(list, EItemType::Ammo556, 20, 0), list[0]);
  EXPECT_EQ(list[0]->m_iCount, 30);

  // An empty slot ahead of a part stack gets a new stack; the endurance
  // comes from the definition when none is given.
  List swords = Slots(2);
  swords[1]->m_iCount = 1;
  swords[1]->ItemType(EItemType::Sword);
  EXPECT_EQ(StackItem::AddToBackPack(swords, EItemType::Sword, 1, 0), swords[0]);
  EXPECT_EQ(swords[0]->m_iEndure, 120);
}

TEST_F(StackItemTest, AddToAFullListChangesNothing) {
  List list = Slots(2);
  list[0]->m_iCount = 1;
  list[0]->ItemType(EItemType::AK47);
  list[1]->m_iCount = 1;
  list[1]->ItemType(EItemType::Sword);
  // Ammo fits neither the rifle nor the sword and no slot is empty, so the answer is null and both
  // slots keep their types.
  EXPECT_EQ(StackItem::AddToBackPack(list, EItemType::Ammo556, 5, 0), nullptr);
  EXPECT_EQ(list[0]->ItemType(), EItemType::AK47);
  EXPECT_EQ(list[1]->ItemType(), EItemType::Sword);
  EXPECT_FALSE(StackItem::HasEmptySlot(list));
  // Null is the answer for type None as well, so a caller has to check the result before using it.
  EXPECT_EQ(StackItem::AddToBackPack(list, EItemType::None, 5, 0), nullptr);
}

// An empty slot takes a whole remainder above the limit; adding to such a
// stack later must not shrink it back to the limit and lose the difference.
TEST_F(StackItemTest, AStackAboveItsLimitIsNotShrunk) {
  List list = Slots(1);
  list[0]->m_iCount = 40;
  list[0]->ItemType(EItemType::Ammo556);
  // The room would be 30 - 40 = -10, which must count as none. Clamping the stack to its limit
  // instead would lose 10 rounds; as it is, the 5 new rounds find no place and null is returned.
  EXPECT_EQ(StackItem::AddToBackPack(list, EItemType::Ammo556, 5, 0), nullptr);
  EXPECT_EQ(list[0]->m_iCount, 40);
}

TEST_F(StackItemTest, SwapSlotsMovesContentsAndRelinksTheLiveItem) {
  StartMatch();
  Role* pRole = MakeRole(4);
  List list = Slots(2);
  list[0]->m_iCount = 1;
  list[0]->ItemType(EItemType::AK47);
  // The worn mark travels with the contents, while the backpack flag set on the other slot stays
  // with its place.
  list[0]->m_bEquip = true;
  list[1]->m_bOwnerIsBackPack = true;
  Item* pItem = Live(pRole, list[0]);

  // The live item has to be relinked in both directions. If it still pointed at its old slot,
  // later work through the item would act on a slot that is now empty.
  StackItem::SwapSlots(list[0], list[1]);
  EXPECT_EQ(list[0]->ItemType(), EItemType::None);
  EXPECT_FALSE(list[0]->m_pItem);
  EXPECT_FALSE(list[0]->m_bEquip);
  EXPECT_EQ(list[1]->ItemType(), EItemType::AK47);
  EXPECT_EQ(list[1]->m_pItemInitial, m_pRifle);
  EXPECT_TRUE(list[1]->m_bEquip);
  EXPECT_EQ(list[1]->m_pItem.Get(), pItem);
  EXPECT_EQ(pItem->m_pStackItem, list[1]);
  // Index and owner flags belong to the place, not the contents.
  EXPECT_EQ(list[0]->m_iIndex, 0);
  EXPECT_EQ(list[1]->m_iIndex, 1);
  EXPECT_TRUE(list[1]->m_bOwnerIsBackPack);
  EXPECT_FALSE(list[0]->m_bOwnerIsBackPack);

  // With a null slot on one side the swap does nothing, so the rifle stays in slot 1.
  StackItem::SwapSlots(nullptr, list[1]);
  EXPECT_EQ(list[1]->ItemType(), EItemType::AK47);
}

TEST_F(StackItemTest, HasEmptySlotFindsAnyNoneSlot) {
  List list = Slots(3);
  for (auto& pSlot : list) {
    pSlot->m_iCount = 1;
    pSlot->ItemType(EItemType::Sword);
  }
  EXPECT_FALSE(StackItem::HasEmptySlot(list));
  // One None slot is enough, even when it is the first of three.
  list[0]->ItemType(EItemType::None);
  EXPECT_TRUE(StackItem::HasEmptySlot(list));
  // A list without slots has no empty slot either, so the answer is false.
  EXPECT_FALSE(StackItem::HasEmptySlot({}));
}

TEST_F(StackItemTest, TransferAllMovesWhatFitsAndKeepsTheRest) {
  List source = Slots(3);
  source[0]->m_iCount = 1;
  source[0]->ItemType(EItemType::AK47);
  source[1]->m_iCount = 50;
  source[1]->ItemType(EItemType::Ammo556);
  source[2]->m_iCount = 1;
  source[2]->ItemType(EItemType::Sword);
  // 33 differs from the definition's 120, so a slot wrongly rebuilt during the transfer would show
  // up.
  source[2]->m_iEndure = 33;
  List target = Slots(2);
  target[0]->m_iCount = 25;
  target[0]->ItemType(EItemType::Ammo556);

  // Source slots are handled in order: the rifle takes the one empty target slot first, then the
  // ammo can merely top up 25 to 30, and 50 - 5 = 45 rounds stay behind. The sword finds no room
  // and keeps its endurance. With a null role nothing is put on.
  StackItem::TransferAll(nullptr, source, target);
  // The rifle took the empty slot; the rounds topped the stack up to 30 and
  // found no room for the other 45, which stay where they were.
  EXPECT_EQ(target[1]->ItemType(), EItemType::AK47);
  EXPECT_EQ(source[0]->ItemType(), EItemType::None);
  EXPECT_EQ(target[0]->m_iCount, 30);
  EXPECT_EQ(source[1]->ItemType(), EItemType::Ammo556);
  EXPECT_EQ(source[1]->m_iCount, 45);
  EXPECT_EQ(source[2]->ItemType(), EItemType::Sword);
  EXPECT_EQ(source[2]->m_iEndure, 33);

  List more = Slots(1);
  // The source's emptied first slot is skipped, so the 45 rounds get the single free slot and go
  // in whole despite the limit of 30.
  StackItem::TransferAll(nullptr, source, more);
  EXPECT_EQ(more[0]->ItemType(), EItemType::Ammo556);
  EXPECT_EQ(more[0]->m_iCount, 45);
  EXPECT_EQ(source[1]->ItemType(), EItemType::None);
}

TEST_F(StackItemTest, TransferAllPutsOnWhatIsBetterForTheRole) {
  Role* pRole = MakeRole(-3);
  List source = Slots(1);
  source[0]->m_iCount = 1;
  source[0]->ItemType(EItemType::MilitaryHelmet_Blue);
  // A reference to the role's own backpack, so the assignment below replaces the list that the
  // role itself works with.
  List& target = pRole->m_pBackPackDataList;
  target = Slots(2);
  target[0]->m_iCount = 1;
  target[0]->ItemType(EItemType::MilitaryHelmet);
  target[0]->m_bEquip = true;
  // The Blue helmet lands in the empty second slot and, being a higher grade than the worn White
  // one, is marked worn as part of the transfer.
  StackItem::TransferAll(pRole, source, target);
  EXPECT_EQ(target[1]->ItemType(), EItemType::MilitaryHelmet_Blue);
  EXPECT_TRUE(target[1]->m_bEquip);
}

TEST_F(StackItemTest, IsBetterThanEquippedComparesTheSameEquipSlot) {
  struct Case {
    const char* sWhat;
    EItemType eWorn;
    bool bWornEquipped;
    EItemType eCandidate;
    // When set, a candidate counts as better only if it is of the worn piece's series. The Green
    // WeldHelmet beats the Gray MilitaryHelmet without it and fails with it.
    bool bSameSeries;
    bool bBetter;
  };
  // The grade comparison is strict: White beats a worn Gray, but not another White or a Blue. A
  // piece that lies in the list without being marked worn does not count as competition.
  const Case cases[] = {
      {"nothing worn there", EItemType::AK47, false, EItemType::MilitaryHelmet, false, true},
      {"worn one is not equipped", EItemType::MilitaryHelmet_Blue, false, EItemType::MilitaryHelmet, false, true},
      {"higher grade than the worn one", EItemType::MilitaryHelmet_Gray, true, EItemType::MilitaryHelmet, false, true},
      {"same grade", EItemType::MilitaryHelmet, true, EItemType::MilitaryHelmet, false, false},
      {"lower grade", EItemType::MilitaryHelmet_Blue, true, EItemType::MilitaryHelmet, false, false},
      {"other equip slot", EItemType::LightBag, true, EItemType::MilitaryHelmet, false, true},
      {"another series, not asked", EItemType::MilitaryHelmet_Gray, true, EItemType::WeldHelmet_Green, false, true},
      {"another series, asked", EItemType::MilitaryHelmet_Gray, true, EItemType::WeldHelmet_Green, true, false},
      {"same series, asked", EItemType::MilitaryHelmet_Gray, true, EItemType::MilitaryHelmet_Blue, true, true},
      {"not equipment", EItemType::AK47, false, EItemType::Sword, false, false},
  };
  // Slot 0 holds the piece to compare against and slot 1 the candidate, which is itself in the
  // list but not marked worn.
  for (const Case& c : cases) {
    List list = Slots(2);
    list[0]->m_iCount = 1;
    list[0]->ItemType(c.eWorn);
    list[0]->m_bEquip = c.bWornEquipped;
    list[1]->m_iCount = 1;
    list[1]->ItemType(c.eCandidate);
    EXPECT_EQ(StackItem::IsBetterThanEquipped(list, list[1], c.bSameSeries), c.bBetter) << c.sWhat;
  }

  // A worn bag is never replaced this way, whatever its grade.
  List bags = Slots(2);
  bags[0]->m_iCount = 1;
  bags[0]->ItemType(EItemType::LightBag);
  bags[0]->m_bEquip = true;
  m_pBag->m_eGrade = EGrade::Gray;
  ItemInitial* pHeavy = Wearable(EItemType::HeavyBag, EEquipType::Bag, EGrade::Yellow);
  pHeavy->m_iSpace = 8;
  bags[1]->m_iCount = 1;
  bags[1]->ItemType(EItemType::HeavyBag);
  // The candidate has another grade and twice the space, 8 against 4, and the answer is still
  // false.
  EXPECT_FALSE(StackItem::IsBetterThanEquipped(bags, bags[1], false));
}

TEST_F(StackItemTest, ToggleEquipOutsideAMatchUsesTheBagSpaceAndTellsThePlayer) {
  std::vector<std::string> calls;
  StackItem::s_Links.fnIncreaseSpace = [&](List&, const std::shared_ptr<StackItem>& p) {
    calls.push_back("increase " + std::to_string(p->m_iIndex));
  };
  StackItem::s_Links.fnDecreaseSpace = [&](List&, const std::shared_ptr<StackItem>& p) {
    calls.push_back("decrease " + std::to_string(p->m_iIndex));
  };
  // A result of 1 lets the removal go ahead; the bag test below returns -1 to have it refused.
  StackItem::s_Links.fnDecreaseSpaceCheck = [](List&, const std::shared_ptr<StackItem>&) { return 1; };
  List list = Slots(3);
  // The list belongs to the backpack panel alone, so that is the one panel whose button text
  // should change.
  StackItem::s_Links.fnPanelList = [&](EUIType eType) { return eType == EUIType::BackPackPanel ? &list : nullptr; };
  std::vector<std::string> texts;
  StackItem::s_Links.fnSetEquipText = [&](EUIType eType, const std::string& sText) {
    texts.push_back(std::string(EnumNames<EUIType>::Name(eType)) + " " + sText);
  };
  for (int i : {0, 1}) {
    list[i]->m_iCount = 1;
    list[i]->ItemType(EItemType::MilitaryHelmet);
  }
  list[0]->m_bEquip = true;
  list[2]->m_iCount = 1;
  list[2]->ItemType(EItemType::Sword);

  // Putting the second on takes the first off (its space first).
  StackItem::ToggleEquip(list[1], list, nullptr);
  EXPECT_TRUE(list[1]->m_bEquip);
  EXPECT_FALSE(list[0]->m_bEquip);
  // The order of the calls counts: the space of the new piece is added before that of the old
  // piece is taken away.
  EXPECT_EQ(calls, (std::vector<std::string>{"increase 1", "decrease 0"}));
  EXPECT_EQ(m_pUi->PopMessageText(), "MilitaryHelmet装备成功");
  // The button names the next possible action, so after putting the helmet on it reads "take off",
  // and after taking it off it reads "equip".
  EXPECT_EQ(texts, (std::vector<std::string>{"BackPackPanel 卸下"}));

  calls.clear();
  texts.clear();
  // Toggling a worn piece takes it off. No other slot is involved, so there is a single decrease.
  StackItem::ToggleEquip(list[1], list, nullptr);
  EXPECT_FALSE(list[1]->m_bEquip);
  EXPECT_EQ(calls, (std::vector<std::string>{"decrease 1"}));
  EXPECT_EQ(texts, (std::vector<std::string>{"BackPackPanel 装备"}));
}

TEST_F(StackItemTest, ToggleEquipRefusesToDropItemsFromABagsSlots) {
  int iWarnings = 0;
  // A negative result means the bag's slots cannot be given up. It applies to the LightBag alone,
  // so the HeavyBag added later passes this check itself.
  StackItem::s_Links.fnDecreaseSpaceCheck = [](List&, const std::shared_ptr<StackItem>& p) {
    return p->m_eItemType == EItemType::LightBag ? -1 : 1;
  };
  StackItem::s_Links.fnShowWarnningCell = [&](List&, const std::shared_ptr<StackItem>&) { ++iWarnings; };
  bool bRemoved = false;
  StackItem::s_Links.fnDecreaseSpace = [&](List&, const std::shared_ptr<StackItem>&) { bRemoved = true; };
  List list = Slots(3);
  list[0]->m_iCount = 1;
  list[0]->ItemType(EItemType::LightBag);
  list[0]->m_bEquip = true;

  // The check comes before any change: on a negative result the warning and the message are shown,
  // fnDecreaseSpace is not called and the bag stays worn.
  StackItem::ToggleEquip(list[0], list, nullptr);
  EXPECT_TRUE(list[0]->m_bEquip);
  EXPECT_FALSE(bRemoved);
  EXPECT_EQ(iWarnings, 1);
  EXPECT_EQ(m_pUi->PopMessageText(), "背包格子内存在物品");

  // A second bag may not push the full one off either.
  ItemInitial* pHeavy = Wearable(EItemType::HeavyBag, EEquipType::Bag, EGrade::White);
  pHeavy->m_iSpace = 8;
  list[1]->m_iCount = 1;
  list[1]->ItemType(EItemType::HeavyBag);
  // Putting on the HeavyBag would first need the worn LightBag to come off. That is refused, so
  // neither mark changes and the warning count goes from 1 to 2.
  StackItem::ToggleEquip(list[1], list, nullptr);
  EXPECT_FALSE(list[1]->m_bEquip);
  EXPECT_TRUE(list[0]->m_bEquip);
  EXPECT_EQ(iWarnings, 2);
}

TEST_F(StackItemTest, ToggleEquipInAMatchGoesThroughTheRole) {
  Match* pMatch = StartMatch();
  Role* pRole = MakeRole(0);
  pMatch->m_pPlayer = pRole;
  bool bSpaceTouched = false;
  // In a match the role handles the equipment, so these panel callbacks must stay silent; the flag
  // would reveal a call to either.
  StackItem::s_Links.fnIncreaseSpace = [&](List&, const std::shared_ptr<StackItem>&) { bSpaceTouched = true; };
  StackItem::s_Links.fnDecreaseSpace = [&](List&, const std::shared_ptr<StackItem>&) { bSpaceTouched = true; };
  List& list = pRole->m_pBackPackDataList;
  list = Slots(2);
  for (int i : {0, 1}) {
    list[i]->m_iCount = 1;
    list[i]->ItemType(EItemType::MilitaryHelmet);
    // Live items are made up front because the match has no pool for this type here, and a role
    // cannot equip a slot with neither a live item nor a pool.
    Live(pRole, list[i]);
  }
  list[0]->m_bEquip = true;

  StackItem::ToggleEquip(list[1], list, pRole);
  EXPECT_TRUE(list[1]->m_bEquip);
  EXPECT_FALSE(list[0]->m_bEquip);
  EXPECT_FALSE(bSpaceTouched);
  EXPECT_EQ(m_pUi->PopMessageText(), "MilitaryHelmet装备成功");

  StackItem::ToggleEquip(list[1], list, pRole);
  EXPECT_FALSE(list[1]->m_bEquip);
  EXPECT_FALSE(bSpaceTouched);
}

TEST_F(StackItemTest, ToggleEquipKeepsTheShieldRule) {
  StartMatch();
  Role* pRole = MakeRole(0);
  ItemInitial* pTwoHanded = Define(EItemType::TwoHandedSword, ERootItemType::Melee);
  // The trunk type is a bit mask with one bit per enum value, so a value of 3, for example, would
  // set bit 3, which is 8.
  pTwoHanded->m_iTrunkItemType = int32_t{1} << static_cast<int32_t>(ETrunkItemType::TwoHanded);
  auto pWeaponSlot = std::make_shared<StackItem>(0, EItemType::TwoHandedSword, 1, 0);
  pRole->m_pAcitveItem = Live(pRole, pWeaponSlot);
  List list = Slots(1);
  list[0]->m_iCount = 1;
  list[0]->ItemType(EItemType::SquareShield);
  // What blocks the shield is the two-handed weapon as the role's active item, not the list, which
  // holds nothing but the shield. The toggle must therefore leave the shield unmarked.
  StackItem::ToggleEquip(list[0], list, pRole);
  EXPECT_FALSE(list[0]->m_bEquip);
}

TEST_F(StackItemTest, RoleEquipItemTakesOffTheOtherOfTheSameSlot) {
  StartMatch();
  Role* pRole = MakeRole(2);
  List& list = pRole->m_pBackPackDataList;
  list = Slots(3);
  for (int i : {0, 1}) {
    list[i]->m_iCount = 1;
    list[i]->ItemType(EItemType::MilitaryHelmet);
    Live(pRole, list[i]);
    // EquipItem expects the slot to be marked worn already and refuses it otherwise, so the mark
    // is set before the call.
    list[i]->m_bEquip = true;
  }
  EXPECT_TRUE(pRole->EquipItem(list[1], false));
  EXPECT_TRUE(list[1]->m_bEquip);
  EXPECT_FALSE(list[0]->m_bEquip);

  list[0]->m_bEquip = true;
  // With the second argument true the other helmet keeps its mark; with false, as above, it is
  // taken off.
  EXPECT_TRUE(pRole->EquipItem(list[1], true));
  EXPECT_TRUE(list[0]->m_bEquip);

  // Not equipment, or not marked worn: refused.
  list[2]->m_iCount = 1;
  list[2]->ItemType(EItemType::Sword);
  EXPECT_FALSE(pRole->EquipItem(list[2], false));
  list[1]->m_bEquip = false;
  EXPECT_FALSE(pRole->EquipItem(list[1], false));
  EXPECT_FALSE(pRole->UnEquipItem(list[2]));
  // The helmet in slot 0 is still worn, so it can come off, whereas the sword just before it is
  // not equipment and is refused.
  EXPECT_TRUE(pRole->UnEquipItem(list[0]));
}

TEST_F(StackItemTest, RoleEquipItemTakesALiveItemFromTheMatchPool) {
  Match* pMatch = StartMatch();
  Role* pRole = MakeRole(2);
  // Index 7 lies past the carried slots 0 to 5, which decides where the live item is attached
  // below.
  auto pSlot = std::make_shared<StackItem>(7, EItemType::MilitaryHelmet, 1, 0);
  pSlot->m_bEquip = true;
  EXPECT_FALSE(pRole->EquipItem(pSlot, false));  // no pool for it
  // The pool uses the rifle template, yet the item must report the helmet type, since its type
  // comes from the slot when it is taken.
  pMatch->m_pItemTypePoolDict[EItemType::MilitaryHelmet] = std::make_shared<UnitPool<Item>>("item/Rifle");
  EXPECT_TRUE(pRole->EquipItem(pSlot, false));
  Item* pItem = pSlot->m_pItem.Get();
  ASSERT_NE(pItem, nullptr);
  EXPECT_EQ(pItem->m_pOwner.Get(), pRole);
  EXPECT_EQ(pItem->m_pStackItem, pSlot);
  EXPECT_EQ(pItem->m_eItemType, EItemType::MilitaryHelmet);
  EXPECT_GE(pItem->m_iId, 20001);
  // A backpack slot past the carried six waits in the hidden holder.
  EXPECT_EQ(pItem->transform()->parent(), pRole->m_pHiddenSlot.Get());
}

TEST_F(StackItemTest, UnloadShieldOnlyTakesOffAWornLiveShield) {
  StartMatch();
  Role* pRole = MakeRole(2);
  auto pShield = std::make_shared<StackItem>(4, EItemType::SquareShield, 1, 0);
  auto pHelmet = std::make_shared<StackItem>(5, EItemType::MilitaryHelmet, 1, 0);
  pHelmet->m_bEquip = true;
  Live(pRole, pHelmet);
  // Being worn and live is not enough: the helmet is not a shield, so it is refused and stays on.
  EXPECT_FALSE(pRole->UnloadShield(pHelmet));
  EXPECT_TRUE(pHelmet->m_bEquip);

  pShield->m_bEquip = true;
  EXPECT_FALSE(pRole->UnloadShield(pShield));  // no live item yet
  Item* pItem = Live(pRole, pShield);
  // Taking the shield off clears the worn mark and remembers the item in m_pPreShield. The
  // repeated call below fails because the shield is no longer worn.
  EXPECT_TRUE(pRole->UnloadShield(pShield));
  EXPECT_FALSE(pShield->m_bEquip);
  EXPECT_EQ(pRole->m_pPreShield.Get(), pItem);
  EXPECT_FALSE(pRole->UnloadShield(pShield));
}

TEST_F(StackItemTest, InventoryIsUsableInTheLobbyOrWhileThePlayerLives) {
  EXPECT_FALSE(StackItem::CanUseInventory());
  Match* pMatch = StartMatch();
  // A match without a player is not enough; there must be a player with health above 0, so 10
  // allows the inventory and 0 blocks it.
  EXPECT_FALSE(StackItem::CanUseInventory());
  Role* pPlayer = MakeRole(0);
  pMatch->m_pPlayer = pPlayer;
  ASSERT_NE(pPlayer->m_pCurrentData, nullptr);
  pPlayer->m_pCurrentData->m_fHealth = 10.0f;
  EXPECT_TRUE(StackItem::CanUseInventory());
  pPlayer->m_pCurrentData->m_fHealth = 0.0f;
  EXPECT_FALSE(StackItem::CanUseInventory());
}

TEST_F(StackItemTest, TheLobbyAlwaysAllowsTheInventory) {
  // No match or player exists here, so the lobby alone must be enough.
  GameObject::Create("Lobby")->AddComponent<Lobby>();
  EXPECT_TRUE(StackItem::CanUseInventory());
}

TEST_F(StackItemTest, SelectedPartnerBackPackInAndOutOfAMatch) {
  // Outside a match: the saved record of the chosen partner.
  CharacterPersist record;
  record.m_iId = -4;
  record.m_pBackPackDataList = Slots(2);
  StackItem::s_Links.fnFindPersist = [&](int32_t iId) { return iId == record.m_iId ? &record : nullptr; };
  ChoosePartnerPanel::m_iSelectedId = -4;
  // The address is compared, not the contents: callers get the record's own list, so their changes
  // reach the record.
  EXPECT_EQ(StackItem::GetSelectedPartnerBackPack(), &record.m_pBackPackDataList);
  ChoosePartnerPanel::m_iSelectedId = -5;
  EXPECT_EQ(StackItem::GetSelectedPartnerBackPack(), nullptr);

  // In a match: the role of the player's side with that id.
  Match* pMatch = StartMatch();
  pMatch->m_ePlayerTeam = ETeam::TeamA;
  Role* pMate = MakeRole(-5);
  pMate->m_eTeam = ETeam::TeamA;
  pMatch->m_pAllCharacterDict[ETeam::TeamA].push_back(pMate);
  // A new battle forgets the last choice.
  EXPECT_EQ(StackItem::GetSelectedPartnerBackPack(), nullptr);
  ChoosePartnerPanel::m_iSelectedId = -5;
  EXPECT_EQ(StackItem::GetSelectedPartnerBackPack(), &pMate->m_pBackPackDataList);
  // The saved record with id -4 can still be found through the link, but in a match the roles of
  // the player's team are searched, and none there has that id.
  ChoosePartnerPanel::m_iSelectedId = -4;
  EXPECT_EQ(StackItem::GetSelectedPartnerBackPack(), nullptr);
}

TEST_F(StackItemTest, OwnerLookupsFollowTheOpenPanels) {
  List backpack = Slots(1);
  List partner = Slots(1);
  List storage = Slots(1);
  Role* pOwner = MakeRole(-2);
  Role* pPartner = MakeRole(-3);
  StackItem::s_Links.fnPanelList = [&](EUIType eType) -> List* {
    if (eType == EUIType::BackPackPanel) return &backpack;
    if (eType == EUIType::PartnerBackPackPanel) return &partner;
    return &storage;
  };
  StackItem::s_Links.fnPanelRole = [&](EUIType eType) {
    return eType == EUIType::PartnerBackPackPanel ? pPartner : pOwner;
  };
  StackItem slot(0);
  // With neither owner flag set the slot belongs to the storage list, and no role owns it.
  EXPECT_EQ(slot.ItemOwnerList(), &storage);
  EXPECT_EQ(slot.GetOwnerRole(), nullptr);
  slot.m_bOwnerIsBackPack = true;
  EXPECT_EQ(slot.ItemOwnerList(), &backpack);
  EXPECT_EQ(slot.GetOwnerRole(), pOwner);
  // Both flags are set now, and the partner flag takes precedence over the backpack flag.
  slot.m_bOwnerIsPartnerBackPack = true;
  EXPECT_EQ(slot.ItemOwnerList(), &partner);
  EXPECT_EQ(slot.GetOwnerRole(), pPartner);

  // With no panel open the match's player answers.
  StackItem::s_Links = {};
  Match* pMatch = StartMatch();
  Role* pPlayer = MakeRole(0);
  auto pRecord = std::make_shared<CharacterPersist>();
  pPlayer->m_pCharacterPersist = pRecord;
  pMatch->m_pPlayer = pPlayer;
  EXPECT_EQ(slot.ItemOwnerList(), nullptr);
  EXPECT_EQ(slot.GetOwnerPersist(), pRecord.get());
}

TEST_F(StackItemTest, SavedSlotsKeepFourMembersAndAreRebuiltOnLoad) {
  List list = Slots(3);
  list[0]->m_iCount = 20;
  list[0]->ItemType(EItemType::Ammo556);
  list[2]->m_iCount = 1;
  list[2]->ItemType(EItemType::Sword);
  // Set after the type and different from the definition's 120, so the checks can tell a loaded
  // value from a default one.
  list[2]->m_iEndure = 77;
  list[2]->m_bEquip = true;
  // Set to prove that the owner flag is not saved: it is absent from the text and false after
  // loading.
  list[2]->m_bOwnerIsBackPack = true;

  Holder saved{list};
  const std::string sText = ToJson(saved);
  EXPECT_EQ(sText,
            "{\"m_pBackPackDataList\":[{\"m_eItemType\":" + std::to_string(static_cast<int>(EItemType::Ammo556)) +
                ",\"m_iCount\":20,\"m_iEndure\":0,\"m_bEquip\":false},"
                "{\"m_eItemType\":0,\"m_iCount\":0,\"m_iEndure\":0,\"m_bEquip\":false},"
                "{\"m_eItemType\":" +
                std::to_string(static_cast<int>(EItemType::Sword)) +
                ",\"m_iCount\":1,\"m_iEndure\":77,\"m_bEquip\":true}]}");

  Holder loaded;
  std::string sError;
  ASSERT_TRUE(FromJson(sText, loaded, &sError)) << sError;
  // Loading fills in the four saved members; this step derives the rest, taking the index from the
  // place in the list and the definition from the type. It must run before the slots are used, and
  // it must not overwrite the saved endurance of 77.
  StackItem::RebuildLoaded(loaded.m_pBackPackDataList);
  ASSERT_EQ(loaded.m_pBackPackDataList.size(), 3u);
  const StackItem& sword = *loaded.m_pBackPackDataList[2];
  EXPECT_EQ(sword.m_iIndex, 2);
  EXPECT_EQ(sword.m_pItemInitial, m_pSword);
  EXPECT_EQ(sword.m_iEndure, 77);
  EXPECT_TRUE(sword.m_bEquip);
  EXPECT_FALSE(sword.m_bOwnerIsBackPack);
  EXPECT_EQ(loaded.m_pBackPackDataList[0]->m_pItemInitial, m_pAmmo);
  EXPECT_EQ(loaded.m_pBackPackDataList[1]->m_iIndex, 1);

  // A type without a definition keeps its count (the next save writes it
  // back) but is never worn.
  Holder damaged;
  ASSERT_TRUE(
      FromJson("{\"m_pBackPackDataList\":[{\"m_eItemType\":987654,\"m_iCount\":3,\"m_bEquip\":true}]}", damaged));
  StackItem::RebuildLoaded(damaged.m_pBackPackDataList);
  EXPECT_EQ(static_cast<int32_t>(damaged.m_pBackPackDataList[0]->m_eItemType), 987654);
  EXPECT_EQ(damaged.m_pBackPackDataList[0]->m_iCount, 3);
  EXPECT_EQ(damaged.m_pBackPackDataList[0]->m_pItemInitial, nullptr);
  EXPECT_FALSE(damaged.m_pBackPackDataList[0]->m_bEquip);
  // Text where a number belongs makes the whole load fail, unlike the unknown type and the
  // left-out endurance above, which are accepted.
  EXPECT_FALSE(FromJson("{\"m_pBackPackDataList\":[{\"m_iCount\":\"many\"}]}", damaged));
}

}  // namespace
}  // namespace torvane
