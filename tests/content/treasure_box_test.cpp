/*
 * Drives treasure boxes, drop things and magnet units through real game objects and stepped
 * frames, then checks the state they leave behind. The box tests build item definitions and roles
 * by hand, fill a backpack or a source list, pass it to a pooled box and loot the box through the
 * role's pick-up animation event. The drop and magnet tests advance time in frames of 0.02 s and
 * measure when a state changes. Much of the state is static or reached through the one Match, so
 * each fixture sets it up before its objects are used. Boxes are pooled, so what an earlier use
 * leaves in one matters to the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "actors/MagnetUnit.h"
#include "actors/Role.h"
#include "content/CharacterInitial.h"
#include "content/DropThing.h"
#include "content/EquipItem.h"
#include "content/ItemInitial.h"
#include "content/ItemTestWorld.h"
#include "content/StackItem.h"
#include "content/TreasureBox.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "core/PlayerProfile.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Collider.h"
#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"
#include "ui/UIManager.h"

namespace torvane {
namespace {

using List = StackItem::List;

// Fixture for the box tests: a match with a box pool, plus three item types whose limits are small
// enough to check by hand. The item pointers stay available so that a test can look up or adjust a
// definition.
class TreasureBoxTest : public test::ItemTestWorld {
 protected:
  // The player id is fixed at 0, so a role made with id 0 counts as the local player. The pool is
  // assigned after the first frame, once the match component has been through it, and each test
  // starts with a new pool whose MadeCount is 0.
  void SetUp() override {
    test::ItemTestWorld::SetUp();
    StaticInfo::PlayerId = 0;
    StackItem::s_Links = {};
    m_pUi = GameObject::Create("UIManager")->AddComponent<UIManager>();
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    Frames(1);
    m_pMatch->m_pTreasureBoxPool = std::make_shared<UnitPool<TreasureBox>>("equip/TreasureBox");

    // The last two numbers are the stack limit and the pick-up count. Apples have different
    // values, 10 and 2, so a result of 2 can only come from the pick-up count and a result of 10
    // only from the limit.
    m_pSword = Define(EItemType::Sword, ERootItemType::Melee, 1, 1);
    m_pSword->m_iEndure = 120;
    m_pAmmo = Define(EItemType::Ammo556, ERootItemType::Ammo, 30, 30);
    m_pApple = Define(EItemType::Apple, ERootItemType::Medicine, 10, 2);
  }

  // Hides the base class's two-argument Define and calls it by its qualified name, then adds the
  // limits that the looting tests depend on. The definition is returned so that callers can set
  // further fields, such as the sword's endurance.
  ItemInitial* Define(EItemType eType, ERootItemType eRoot, int32_t iStackLimit, uint16_t iPickUp) {
    ItemInitial* pItem = Named(ItemTestWorld::Define(eType, eRoot));
    pItem->m_iStackLimit = iStackLimit;
    pItem->m_ustPickUpCount = iPickUp;
    return pItem;
  }

  // Makes unfilled slots whose index equals their position in the list. The tests expect a box to
  // keep that same numbering, also for slots it appends.
  static List Slots(int iCount) {
    List list;
    for (int i = 0; i < iCount; ++i) list.push_back(std::make_shared<StackItem>(i));
    return list;
  }

  // Endurance is written after the ItemType call, so the slot ends with iEndure whatever that call
  // does to the field. Leaving iEndure out gives 0, not the type's default.
  static void Fill(const std::shared_ptr<StackItem>& pSlot, EItemType eType, int32_t iCount, int32_t iEndure = 0) {
    pSlot->m_iCount = iCount;
    pSlot->ItemType(eType);
    pSlot->m_iEndure = iEndure;
  }

  // Builds the least a role needs here: an id, initial data, health, a backpack and the two child
  // transforms. All roles of one test share m_initial, so changing it for one changes it for the
  // others. Pass id 0 only for the local player.
  Role* MakeRole(int32_t iId, int iSlots) {
    GameObject* pObject = GameObject::Create("Role");
    Role* pRole = pObject->AddComponent<Role>();
    pRole->m_iId = iId;
    pRole->m_pInitialData = &m_initial;
    pRole->m_pCurrentData->m_fHealth = 100.0f;
    pRole->m_eCharacterType = ECharacterType::EriSchooluniform;
    pRole->m_pBackPackDataList = Slots(iSlots);
    GameObject* pHidden = GameObject::Create("HiddenSlot");
    pHidden->transform()->SetParent(pObject->transform(), false);
    pHidden->SetActive(false);
    pRole->m_pHiddenSlot = pHidden->transform();
    GameObject* pHead = GameObject::Create("HeadAim");
    pHead->transform()->SetParent(pObject->transform(), false);
    pRole->m_pHeadAim = pHead->transform();
    return pRole;
  }

  // Uses EXPECT because a gtest ASSERT returns without a value and so cannot stand in a function
  // that returns a pointer. A null result is therefore reported but still handed to the caller.
  TreasureBox* TakeBox() {
    TreasureBox* pBox = m_pMatch->m_pTreasureBoxPool->Take(8.0f);
    EXPECT_NE(pBox, nullptr);
    return pBox;
  }

  bool InOwnerlessSet(Item* pItem) const { return m_pMatch->m_pAllNoOwnerItemHashSet.Contains(pItem); }

  UIManager* m_pUi = nullptr;
  Match* m_pMatch = nullptr;
  CharacterInitial m_initial;
  ItemInitial* m_pSword = nullptr;
  ItemInitial* m_pAmmo = nullptr;
  ItemInitial* m_pApple = nullptr;
};

// ---- Filling a box ----------------------------------------------------------------------------

TEST_F(TreasureBoxTest, AFallenRolesBackpackLandsInABoxAtDefaultEnduranceWithoutWornFlags) {
  // Twenty slots are more than the 15 a box is made with, so the box has to grow. Slots 0, 3 and
  // 19 are filled to cover the start, the middle and the appended part.
  Role* pRole = MakeRole(GameUtility::NextInstanceId(), 20);
  pRole->transform()->SetPosition({4.0f, 0.5f, -2.0f});
  List& backpack = pRole->m_pBackPackDataList;
  // An endurance of 7 differs from the sword's default of 120, so the later check tells a reset
  // from a plain copy.
  Fill(backpack[0], EItemType::Sword, 1, 7);
  backpack[0]->m_bEquip = true;
  Fill(backpack[3], EItemType::Ammo556, 25);
  Fill(backpack[19], EItemType::Apple, 4);

  pRole->InactiveImmediateThing();
  ASSERT_EQ(m_pMatch->m_pTreasureBoxPool->MadeCount(), 1u);
  Frames(1);
  TreasureBox* pBox = nullptr;
  // The set holds items of any kind, so the cast picks out the box. Only one box has been made,
  // which makes the last match the right one.
  for (Item* pItem : m_pMatch->m_pAllNoOwnerItemHashSet)
    if (auto* p = dynamic_cast<TreasureBox*>(pItem)) pBox = p;
  ASSERT_NE(pBox, nullptr) << "an opened box is among the ownerless items";
  ASSERT_EQ(pBox->m_pStackItemList.size(), 20u) << "15 made with the box, 5 appended";
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(pBox->m_pStackItemList[i]->m_iIndex, static_cast<int32_t>(i));
  const StackItem& sword = *pBox->m_pStackItemList[0];
  EXPECT_EQ(sword.m_eItemType, EItemType::Sword);
  EXPECT_EQ(sword.m_iCount, 1);
  EXPECT_EQ(sword.m_iEndure, 120) << "a worn-down weapon comes out at its default endurance";
  EXPECT_FALSE(sword.m_bEquip);
  EXPECT_EQ(pBox->m_pStackItemList[3]->m_iCount, 25);
  EXPECT_EQ(pBox->m_pStackItemList[19]->m_eItemType, EItemType::Apple);
  EXPECT_EQ(pBox->m_pStackItemList[19]->m_iCount, 4);
  EXPECT_EQ(pBox->m_pStackItemList[5]->m_eItemType, EItemType::None);
  EXPECT_EQ(pBox->transform()->position(), (Vector3{4.0f, 0.5f, -2.0f}));
  EXPECT_EQ(pBox->LocalPosCache(), (Vector3{4.0f, 0.5f, -2.0f}));
  EXPECT_EQ(backpack[0]->m_eItemType, EItemType::Sword) << "the source is only read";

  // Not emptied: it goes back after its 8 seconds with what is left in it.
  engine().SetFrameDelta(0.1f);
  // 78 frames of 0.1 s are 7.8 s, just short of the 8 s lifetime. Five more bring it to 8.3 s,
  // which leaves room for the earlier frame and for rounding.
  Frames(78);
  EXPECT_TRUE(pBox->m_bActiveGo);
  Frames(5);
  EXPECT_FALSE(pBox->m_bActiveGo);
  EXPECT_FALSE(InOwnerlessSet(pBox));
  // Going back to the pool on time does not clear the slots, so an idle box may still hold old
  // loot. Emptying has to happen by the time the box is filled again.
  EXPECT_EQ(pBox->m_pStackItemList[3]->m_iCount, 25);
}

TEST_F(TreasureBoxTest, AReusedBoxIsEmptiedBeforeItIsFilled) {
  TreasureBox* pBox = TakeBox();
  ASSERT_EQ(pBox->m_pStackItemList.size(), 15u);
  EXPECT_TRUE(InOwnerlessSet(pBox));
  List full = Slots(15);
  // Every slot gets a different count, 10 to 24, so anything left over from this use would show up
  // whichever slot it stayed in.
  for (const auto& pSlot : full) Fill(pSlot, EItemType::Ammo556, 10 + pSlot->m_iIndex);
  // The last argument selects how the box is filled. With -1 the source entries arrive slot for
  // slot with their own counts; with a rate from 0 to 1 each entry is drawn for and comes with its
  // pick-up count.
  pBox->Init(full, Vector3{0.0f, 0.0f, 0.0f}, -1.0f);
  pBox->Collect();
  EXPECT_FALSE(InOwnerlessSet(pBox));

  TreasureBox* pAgain = TakeBox();
  ASSERT_EQ(pAgain, pBox) << "the pool hands the idle box out again";
  EXPECT_TRUE(InOwnerlessSet(pBox));
  // The source has 10 slots and the box 15. Slots 10 to 14 are not covered by the new loot, so
  // they are empty only if the whole box was cleared, not merely overwritten.
  List shorter = Slots(10);
  Fill(shorter[2], EItemType::Apple, 3);
  pBox->Init(shorter, Vector3{1.0f, 0.0f, 0.0f}, -1.0f);
  ASSERT_EQ(pBox->m_pStackItemList.size(), 15u);
  EXPECT_EQ(pBox->m_pStackItemList[2]->m_eItemType, EItemType::Apple);
  for (size_t i = 0; i < 15; ++i) {
    if (i == 2) continue;
    EXPECT_EQ(pBox->m_pStackItemList[i]->m_eItemType, EItemType::None) << i;
    EXPECT_EQ(pBox->m_pStackItemList[i]->m_iCount, 0) << i;
  }

  // Sampling sees only the new loot: the rounds of the first use do not
  // count as "already in the box".
  pBox->Collect();
  ASSERT_EQ(TakeBox(), pBox);
  List rounds = Slots(1);
  // 40 rounds in the source against a pick-up count of 30 shows that sampling can also give less
  // than the source holds.
  Fill(rounds[0], EItemType::Ammo556, 40);
  pBox->Init(rounds, Vector3{0.0f, 0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(pBox->m_pStackItemList[0]->m_eItemType, EItemType::Ammo556);
  EXPECT_EQ(pBox->m_pStackItemList[0]->m_iCount, 30) << "the type's pick-up count";
  EXPECT_EQ(pBox->m_pStackItemList[2]->m_eItemType, EItemType::None);
}

// The sampled loot is packed from the front: the sword goes to slot 0, the first ammunition entry
// to slot 1 with 30 rounds instead of 7, the second is skipped as a repeat, and the apples from
// source slot 4 land in slot 2.
TEST_F(TreasureBoxTest, SamplingTakesEachTypeOnceWithItsPickUpCount) {
  List source = Slots(6);
  Fill(source[0], EItemType::Sword, 1, 3);
  Fill(source[1], EItemType::Ammo556, 7);
  Fill(source[2], EItemType::Ammo556, 9);
  Fill(source[4], EItemType::Apple, 8);

  TreasureBox* pBox = TakeBox();
  pBox->Init(source, Vector3{0.0f, 0.0f, 0.0f}, 1.0f);
  const List& box = pBox->m_pStackItemList;
  EXPECT_EQ(box[0]->m_eItemType, EItemType::Sword);
  EXPECT_EQ(box[0]->m_iEndure, 120);
  EXPECT_EQ(box[1]->m_eItemType, EItemType::Ammo556);
  EXPECT_EQ(box[1]->m_iCount, 30) << "the pick-up count, not the source's";
  EXPECT_EQ(box[2]->m_eItemType, EItemType::Apple);
  EXPECT_EQ(box[2]->m_iCount, 2);
  for (size_t i = 3; i < box.size(); ++i) EXPECT_EQ(box[i]->m_eItemType, EItemType::None);

  // A type the box holds anywhere is not taken again.
  TreasureBox* pOther = TakeBox();
  // The apple goes in between taking the box and calling Init and has to survive Init. A rate of 1
  // would otherwise take every type, so only the apple in slot 14 can keep slot 2 empty.
  Fill(pOther->m_pStackItemList[14], EItemType::Apple, 1);
  pOther->Init(source, Vector3{0.0f, 0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(pOther->m_pStackItemList[2]->m_eItemType, EItemType::None);
  EXPECT_EQ(pOther->m_pStackItemList[14]->m_iCount, 1);

  // Rate 0 takes an entry only on a draw of exactly 0.
  Random::InitState(7);
  TreasureBox* pEmpty = TakeBox();
  pEmpty->Init(source, Vector3{0.0f, 0.0f, 0.0f}, 0.0f);
  for (const auto& pSlot : pEmpty->m_pStackItemList) EXPECT_EQ(pSlot->m_eItemType, EItemType::None);
}

TEST_F(TreasureBoxTest, SomeRolesLeaveNoBox) {
  struct Case {
    const char* sWhat;
    ECharacterType eType;
    bool bCreateForPool;
    bool bClone;
    bool bSummon;
  };
  // Each row has a single reason to leave no box, so a failure points at that reason alone.
  const Case cases[] = {
      {"zombie", ECharacterType::Zombie, false, false, false},
      {"rock-rune golem", ECharacterType::GolemRockRune, false, false, false},
      {"made to warm a pool", ECharacterType::EriSchooluniform, true, false, false},
      {"clone", ECharacterType::EriSchooluniform, false, true, false},
      {"summon", ECharacterType::EriSchooluniform, false, false, true},
  };
  for (const Case& c : cases) {
    Role* pRole = MakeRole(GameUtility::NextInstanceId(), 6);
    // The backpack holds a sword, so an empty backpack cannot be the cause of a missing box.
    Fill(pRole->m_pBackPackDataList[0], EItemType::Sword, 1);
    pRole->m_eCharacterType = c.eType;
    pRole->m_bCreateForPool = c.bCreateForPool;
    pRole->m_bIsClone = c.bClone;
    pRole->m_bIsSummon = c.bSummon;
    pRole->InactiveImmediateThing();
    // The pool is shared by all rows and its count only grows, so a box made by one row would also
    // fail the rows after it.
    EXPECT_EQ(m_pMatch->m_pTreasureBoxPool->MadeCount(), 0u) << c.sWhat;
    // Matters for the pool-warming row, where the flag is true going in: it must be cleared on the
    // way out.
    EXPECT_FALSE(pRole->m_bCreateForPool) << c.sWhat;
  }
}

// ---- Looting -----------------------------------------------------------------------------------

TEST_F(TreasureBoxTest, LootingTheLastEntryReturnsTheBoxAtOnce) {
  Role* pPlayer = MakeRole(0, 4);
  m_pMatch->m_pPlayer = pPlayer;
  TreasureBox* pBox = TakeBox();
  List source = Slots(2);
  Fill(source[0], EItemType::Apple, 4);
  Fill(source[1], EItemType::Sword, 1, 5);
  pBox->Init(source, Vector3{0.0f, 0.0f, 0.0f}, -1.0f);

  // The clicked entry alone.
  pPlayer->m_pDesireInteractiveItem = pBox;
  // The event reads two fields: the item the role wants to interact with and the clicked slot.
  // With a clicked slot only that entry is taken; with none, everything that fits is.
  pPlayer->m_pClickCellStackItem = pBox->m_pStackItemList[1];
  pPlayer->ReceiverAnimEvent(StaticInfo::PickUpEvent);
  EXPECT_EQ(pPlayer->m_pBackPackDataList[0]->m_eItemType, EItemType::Sword);
  EXPECT_EQ(pPlayer->m_pBackPackDataList[0]->m_iEndure, 120);
  EXPECT_EQ(pBox->m_pStackItemList[1]->m_eItemType, EItemType::None);
  EXPECT_EQ(pPlayer->m_pClickCellStackItem, nullptr);
  EXPECT_EQ(pPlayer->m_pDesireInteractiveItem.Get(), nullptr);
  EXPECT_TRUE(pBox->m_bActiveGo) << "the apple is still in it";

  // Both fields were cleared by the first event, so they must be set again before each pick-up.
  // The apples then go to backpack slot 1, as the sword already fills slot 0.
  pPlayer->m_pDesireInteractiveItem = pBox;
  pPlayer->m_pClickCellStackItem = pBox->m_pStackItemList[0];
  pPlayer->ReceiverAnimEvent(StaticInfo::PickUpEvent);
  EXPECT_EQ(pPlayer->m_pBackPackDataList[1]->m_eItemType, EItemType::Apple);
  EXPECT_EQ(pPlayer->m_pBackPackDataList[1]->m_iCount, 4);
  // No frame has run since the event, so the box returned during the pick-up itself and not
  // through its lifetime.
  EXPECT_FALSE(pBox->m_bActiveGo);
  EXPECT_FALSE(InOwnerlessSet(pBox));
}

TEST_F(TreasureBoxTest, TakingEverythingMovesWhatFitsAndLeavesTheRest) {
  // Two slots, one of them taken by a sword with a stack limit of 1, leave exactly one free. The
  // apples come first in the box and use it, so the ammunition has nowhere to go.
  Role* pPlayer = MakeRole(0, 2);
  m_pMatch->m_pPlayer = pPlayer;
  Fill(pPlayer->m_pBackPackDataList[0], EItemType::Sword, 1);
  TreasureBox* pBox = TakeBox();
  List source = Slots(3);
  Fill(source[0], EItemType::Apple, 4);
  Fill(source[2], EItemType::Ammo556, 12);
  pBox->Init(source, Vector3{0.0f, 0.0f, 0.0f}, -1.0f);

  pPlayer->m_pDesireInteractiveItem = pBox;
  pPlayer->ReceiverAnimEvent(StaticInfo::PickUpEvent);
  EXPECT_EQ(pPlayer->m_pBackPackDataList[1]->m_eItemType, EItemType::Apple);
  EXPECT_EQ(pBox->m_pStackItemList[2]->m_iCount, 12) << "no room for the ammunition";
  EXPECT_TRUE(pBox->m_bActiveGo);

  // A clicked entry that finds no room stays, and the player is told.
  pPlayer->m_pDesireInteractiveItem = pBox;
  pPlayer->m_pClickCellStackItem = pBox->m_pStackItemList[2];
  pPlayer->ReceiverAnimEvent(StaticInfo::PickUpEvent);
  EXPECT_EQ(pBox->m_pStackItemList[2]->m_iCount, 12);
  EXPECT_EQ(m_pUi->PopMessageText(), "拾取失败");

  // Setting the type to None frees the sword's slot. The ammunition then fits, the box becomes
  // empty and it returns to its pool.
  pPlayer->m_pBackPackDataList[0]->ItemType(EItemType::None);
  pPlayer->m_pDesireInteractiveItem = pBox;
  pPlayer->ReceiverAnimEvent(StaticInfo::PickUpEvent);
  EXPECT_EQ(pPlayer->m_pBackPackDataList[0]->m_eItemType, EItemType::Ammo556);
  EXPECT_FALSE(pBox->m_bActiveGo);
}

// Nothing is worn at the start, so any head piece is an improvement. The item must be put in the
// backpack slot, marked as worn there, and its 25 health added to the role's extra health.
TEST_F(TreasureBoxTest, ALootedWearableBetterThanNothingIsPutOn) {
  ItemInitial* pHelmet = Define(EItemType::MilitaryHelmet, ERootItemType::Equip, 1, 1);
  pHelmet->m_eEquipType = EEquipType::Head;
  pHelmet->m_eGrade = EGrade::White;
  pHelmet->m_fHealth = 25.0f;
  m_pMatch->m_pItemTypePoolDict[EItemType::MilitaryHelmet] = std::make_shared<UnitPool<Item>>("equip/Helmet");
  Role* pRole = MakeRole(GameUtility::NextInstanceId(), 3);
  TreasureBox* pBox = TakeBox();
  List source = Slots(1);
  Fill(source[0], EItemType::MilitaryHelmet, 1);
  pBox->Init(source, Vector3{0.0f, 0.0f, 0.0f}, -1.0f);

  pRole->m_pDesireInteractiveItem = pBox;
  pRole->m_pClickCellStackItem = pBox->m_pStackItemList[0];
  pRole->ReceiverAnimEvent(StaticInfo::PickUpEvent);
  const std::shared_ptr<StackItem>& pSlot = pRole->m_pBackPackDataList[0];
  EXPECT_EQ(pSlot->m_eItemType, EItemType::MilitaryHelmet);
  EXPECT_TRUE(pSlot->m_bEquip);
  ASSERT_NE(pRole->m_pHeadEquip.Get(), nullptr);
  EXPECT_FLOAT_EQ(pRole->m_fAdditionalHealth, 25.0f);
  EXPECT_FALSE(pBox->m_bActiveGo);
}

// ---- Drop things ---------------------------------------------------------------------------------

// Touches can be made by hand.
class TouchableDropThing : public DropThing {
 public:
  void Touch(const Collision& collision) { OnCollisionEnter(collision); }
};

// Fixture for things that run on game time. It changes static settings that outlive a test, so it
// keeps the old values and puts them back in TearDown.
class DropThingTest : public test::EngineTest {
 protected:
  static constexpr int kBodyLayer = 9;

  void SetUp() override {
    test::EngineTest::SetUp();
    m_sOldRoot = Resources::Root();
    Resources::SetRoot(TORVANE_TEST_DATA_DIR "/templates");
    m_iOldMask = StaticInfo::WholeBodyRagdollLayerMask;
    // The mask has one bit per layer, so only layer 9 counts as a body here and a new object on
    // layer 0 does not.
    StaticInfo::WholeBodyRagdollLayerMask = 1 << kBodyLayer;
    m_iOldScore = PlayerProfile::Instance().m_iLadderScore;
    // A ladder score of 0 selects the long fall delay of 1 s. A test that wants the short one sets
    // the score before the touch.
    PlayerProfile::Instance().m_iLadderScore = 0;
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    // One frame is 0.02 s, which is the basis for every frame count and tolerance in these tests.
    engine().SetFrameDelta(0.02f);
    Frames(1);
  }

  // The statics are restored before the base class tears down, so later tests do not inherit the
  // mask, the score or the resource folder.
  void TearDown() override {
    StaticInfo::WholeBodyRagdollLayerMask = m_iOldMask;
    PlayerProfile::Instance().m_iLadderScore = m_iOldScore;
    Resources::SetRoot(m_sOldRoot);
    test::EngineTest::TearDown();
  }

  // The collider and the rigidbody are added before the drop thing, and one frame runs before it
  // is returned. Callers use its m_pRigidbody and its place in the hanging set straight away.
  TouchableDropThing* MakeHanging() {
    GameObject* pObject = GameObject::Create("DropThing");
    pObject->transform()->SetPosition({0.0f, 3.0f, 0.0f});
    pObject->AddComponent<BoxCollider>()->SetSize({1.0f, 0.2f, 1.0f});
    pObject->AddComponent<Rigidbody>();
    auto* pThing = pObject->AddComponent<TouchableDropThing>();
    Frames(1);
    return pThing;
  }

  // Fills in only the collider, whose game object carries the layer. The other fields of the
  // collision keep their defaults.
  static Collision ContactWith(int iLayer) {
    GameObject* pOther = GameObject::Create("Other");
    pOther->SetLayer(iLayer);
    Collision collision;
    collision.collider = pOther->AddComponent<SphereCollider>();
    return collision;
  }

  bool Hanging(DropThing* pThing) const {
    // The set is a static pointer that may be null, so it is tested before use.
    return Match::m_pAllDropThingList && Match::m_pAllDropThingList->Contains(pThing);
  }

  // Frames until the condition holds (at most a limit); the game time then.
  template <class Pred>
  float RunUntil(Pred pred, int iMaxFrames = 500) {
    // The condition is tested before each frame, so one that already holds costs no time. At 0.02
    // s a frame the default limit is 10 s. Reaching it still returns the current time, so callers
    // must check the condition themselves.
    for (int i = 0; i < iMaxFrames && !pred(); ++i) Frames(1);
    return GameManager::m_fTime;
  }

  std::string m_sOldRoot;
  int32_t m_iOldMask = 0;
  int32_t m_iOldScore = 0;
  Match* m_pMatch = nullptr;
};

// 2429 and 2430 pin the exact threshold. The negative scores show that the sign counts and a large
// negative score does not pass for a strong player.
TEST_F(DropThingTest, TheFallDelayShortensForStrongPlayers) {
  struct Case {
    int32_t iScore;
    float fDelay;
  };
  for (const Case& c :
       {Case{0, 1.0f}, Case{2429, 1.0f}, Case{2430, 0.3f}, Case{100000, 0.3f}, Case{-2430, 1.0f}, Case{-100000, 1.0f}})
    EXPECT_FLOAT_EQ(DropThing::FallDelay(c.iScore), c.fDelay) << c.iScore;
}

TEST_F(DropThingTest, ABodyTouchingItMakesItFallThenVanish) {
  GameObject* pThingObject = Instantiate(*Resources::Load("equip/DropThing"));
  pThingObject->transform()->SetPosition({0.0f, 1.0f, 0.0f});
  Frames(1);
  DropThing* pThing = pThingObject->GetComponent<DropThing>();
  ASSERT_NE(pThing, nullptr);
  Rigidbody* pBody = pThing->m_pRigidbody.Get();
  ASSERT_NE(pBody, nullptr);
  EXPECT_TRUE(pBody->isKinematic()) << "it hangs in place";
  EXPECT_TRUE(Hanging(pThing));

  // Something that is not a body rests on it: nothing happens.
  GameObject* pCrate = GameObject::Create("Crate");
  pCrate->transform()->SetPosition({0.0f, 1.6f, 0.0f});
  pCrate->AddComponent<SphereCollider>()->SetRadius(0.2f);
  pCrate->AddComponent<Rigidbody>();
  // 40 frames are 0.8 s, time for the crate to drop onto the thing. A counted touch would take the
  // thing out of the hanging set at once, so still being in it means the contact was ignored.
  Frames(40);
  EXPECT_TRUE(Hanging(pThing));
  Destroy(pCrate);

  GameObject* pBall = GameObject::Create("Body");
  pBall->SetLayer(kBodyLayer);
  pBall->transform()->SetPosition({0.0f, 1.6f, 0.0f});
  pBall->AddComponent<SphereCollider>()->SetRadius(0.2f);
  pBall->AddComponent<Rigidbody>();
  // Three moments are timed in turn: the touch removes the thing from the set, 1 s later its body
  // stops being kinematic and falls, and 0.7 s after that the object is gone. The tolerance of
  // 0.03 s is one and a half frames.
  const float fTouched = RunUntil([&] { return !Hanging(pThing); });
  ASSERT_FALSE(Hanging(pThing)) << "a touched thing no longer hangs";
  const float fFell = RunUntil([&] { return !pBody->isKinematic(); });
  EXPECT_NEAR(fFell - fTouched, 1.0f, 0.03f);
  // A Ref tests false once its object is destroyed, which a raw pointer cannot show.
  Ref<GameObject> pGone = pThingObject;
  const float fGone = RunUntil([&] { return !pGone; });
  EXPECT_FALSE(pGone);
  EXPECT_NEAR(fGone - fFell, 0.7f, 0.03f);
}

TEST_F(DropThingTest, EveryTouchRestartsTheFallDelay) {
  // This score gives a delay of 0.3 s. The second touch comes 0.2 s after the first, so without a
  // restart the fall would follow it by only 0.1 s instead of the 0.3 s expected.
  PlayerProfile::Instance().m_iLadderScore = 2430;
  TouchableDropThing* pThing = MakeHanging();
  Rigidbody* pBody = pThing->m_pRigidbody.Get();
  const Collision body = ContactWith(kBodyLayer);
  pThing->Touch(body);
  Frames(10);  // 0.2 s
  pThing->Touch(body);
  const float fSecond = GameManager::m_fTime;
  const float fFell = RunUntil([&] { return !pBody->isKinematic(); });
  EXPECT_NEAR(fFell - fSecond, 0.3f, 0.03f);

  // A contact on another layer changes nothing.
  TouchableDropThing* pOther = MakeHanging();
  pOther->Touch(ContactWith(0));
  EXPECT_TRUE(Hanging(pOther));
  // 100 frames are 2 s, well beyond the 0.3 s delay, so a fall that had been started would have
  // shown by now.
  Frames(100);
  EXPECT_TRUE(pOther->m_pRigidbody->isKinematic());
}

TEST_F(DropThingTest, ARemovedThingLeavesTheHangingSet) {
  TouchableDropThing* pThing = MakeHanging();
  ASSERT_TRUE(Hanging(pThing));
  Destroy(pThing->gameObject());
  Frames(1);
  // The count is checked instead of looking the thing up, because pThing now points to a destroyed
  // object. The static set outlives its members, so each must leave it when removed.
  EXPECT_EQ(Match::m_pAllDropThingList->Count(), 0u);
}

// ---- Magnet units --------------------------------------------------------------------------------

class CountingMagnet : public MagnetUnit {
 public:
  void PlayerGet() override { ++m_iTaken; }
  int m_iTaken = 0;
};

TEST_F(DropThingTest, AMagnetUnitFliesToTheNearPlayerAndIsTakenOnce) {
  GameObject* pPlayerObject = GameObject::Create("Player");
  Role* pPlayer = pPlayerObject->AddComponent<Role>();
  m_pMatch->m_pPlayer = pPlayer;

  auto* pNear = GameObject::Create("Near")->AddComponent<CountingMagnet>();
  // These units do not come from a pool, so the test marks them active itself. The huge collect
  // time keeps the lifetime from ending them before the player is reached.
  pNear->m_bActiveGo = true;
  pNear->m_fCollectTime = 1e9f;
  pNear->Init(1, Vector3{4.0f, 0.0f, 0.0f});
  auto* pFar = GameObject::Create("Far")->AddComponent<CountingMagnet>();
  pFar->m_bActiveGo = true;
  pFar->m_fCollectTime = 1e9f;
  pFar->Init(2, Vector3{6.0f, 0.0f, 0.0f});
  EXPECT_EQ(pNear->m_eCollectState, ECollectState::Active);

  Frames(1);
  const float fAfterOne = pNear->transform()->position().x;
  EXPECT_LT(fAfterOne, 4.0f);
  // In one frame the unit covers 5 * 0.02 = 0.1 of its distance to the player at the origin, so it
  // moves from 4.0 to 3.6.
  EXPECT_NEAR(fAfterOne, 4.0f * (1.0f - 5.0f * 0.02f), 1e-3f);
  Frames(100);
  EXPECT_EQ(pNear->m_iTaken, 1);
  EXPECT_FALSE(pNear->m_bActiveGo);
  EXPECT_EQ(pFar->m_iTaken, 0);
  EXPECT_FLOAT_EQ(pFar->transform()->position().x, 6.0f) << "beyond its distance it waits";

  // Dropped gold is taken without giving anything and returns to its pool.
  UnitPool<MagnetUnit> pool("equip/DropGold");
  // The lifetime of 30 s is far longer than the 2 s run below, so the gold can only return by
  // being taken.
  MagnetUnit* pGold = pool.Take(30.0f);
  ASSERT_NE(pGold, nullptr);
  EXPECT_NE(dynamic_cast<DropGold*>(pGold), nullptr);
  EXPECT_FLOAT_EQ(pGold->m_fDistance, 16.0f) << "the authored distance is squared";
  // The squared distance is 3.5 * 3.5 = 12.25, which is below 16, so the gold starts within reach.
  pGold->Init(3, Vector3{0.0f, 0.0f, 3.5f});
  Frames(100);
  EXPECT_FALSE(pGold->m_bActiveGo);
  EXPECT_EQ(pool.IdleCount(), 1u);
}

// Every way of taking from a box moves what fits and leaves the rest: no
// type's total count changes, whatever fits or not.
TEST_F(TreasureBoxTest, TakingFromABoxKeepsTheTotalOfEveryType) {
  struct Entry {
    EItemType eType;
    int32_t iCount;
  };
  struct Case {
    const char* sWhat;
    std::vector<Entry> pBackPack;  // one slot each; None for an empty slot
    std::vector<Entry> pBox;
    int iClicked;                    // -1: take everything
    std::vector<int32_t> pBoxAfter;  // counts left in the box's first slots
  };
  // Limits are 30 for ammunition, 10 for apples and 1 for swords. With stacks of 25 and 28, a box
  // entry of 12 gives 5 to the first and 2 to the second and keeps 5. In the partly fitting case,
  // 12 rounds less 5 leaves 7, and 5 apples less 2 leaves 3.
  const Case cases[] = {
      {"one entry, partly fitting a stack", {{EItemType::Ammo556, 25}}, {{EItemType::Ammo556, 12}}, 0, {7}},
      {"one entry, topping two stacks then short",
       {{EItemType::Ammo556, 25}, {EItemType::Ammo556, 28}},
       {{EItemType::Ammo556, 12}},
       0,
       {5}},
      {"one entry, fitting a stack then an empty slot",
       {{EItemType::Ammo556, 25}, {EItemType::None, 0}},
       {{EItemType::Ammo556, 12}},
       0,
       {0}},
      {"one entry, no room at all", {{EItemType::Ammo556, 30}}, {{EItemType::Ammo556, 12}}, 0, {12}},
      {"one entry over a full other type", {{EItemType::Sword, 1}}, {{EItemType::Apple, 4}}, 0, {4}},
      {"everything, partly fitting",
       {{EItemType::Ammo556, 25}, {EItemType::Apple, 8}},
       {{EItemType::Ammo556, 12}, {EItemType::Apple, 5}},
       -1,
       {7, 3}},
      {"everything, all fitting",
       {{EItemType::Ammo556, 10}, {EItemType::None, 0}, {EItemType::None, 0}},
       {{EItemType::Ammo556, 12}, {EItemType::Apple, 5}},
       -1,
       {0, 0}},
      {"everything, nothing fitting",
       {{EItemType::Sword, 1}},
       {{EItemType::Ammo556, 12}, {EItemType::Apple, 5}},
       -1,
       {12, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    Role* pPlayer = MakeRole(0, static_cast<int>(c.pBackPack.size()));
    m_pMatch->m_pPlayer = pPlayer;
    // Entries of type None are skipped, which leaves the new slot empty and ready to take a stack.
    for (size_t i = 0; i < c.pBackPack.size(); ++i)
      if (c.pBackPack[i].eType != EItemType::None)
        Fill(pPlayer->m_pBackPackDataList[i], c.pBackPack[i].eType, c.pBackPack[i].iCount);
    TreasureBox* pBox = TakeBox();
    List source = Slots(static_cast<int>(c.pBox.size()));
    for (size_t i = 0; i < c.pBox.size(); ++i) Fill(source[i], c.pBox[i].eType, c.pBox[i].iCount);
    pBox->Init(source, Vector3{0.0f, 0.0f, 0.0f}, -1.0f);

    // Sums one type over the backpack and the box together. Moving items between the two must not
    // change it, so loss and duplication both show up.
    const auto Total = [&](EItemType eType) {
      int64_t iSum = 0;
      for (const List* pList : {&pPlayer->m_pBackPackDataList, &pBox->m_pStackItemList})
        for (const auto& pSlot : *pList)
          if (pSlot->m_eItemType == eType) iSum += pSlot->m_iCount;
      return iSum;
    };
    // The sword is counted too, although no box holds one here: a sword blocking the backpack must
    // not be pushed out by the loot.
    const EItemType kTypes[] = {EItemType::Ammo556, EItemType::Apple, EItemType::Sword};
    std::vector<int64_t> pBefore;
    for (EItemType eType : kTypes) pBefore.push_back(Total(eType));

    pPlayer->m_pDesireInteractiveItem = pBox;
    if (c.iClicked >= 0) pPlayer->m_pClickCellStackItem = pBox->m_pStackItemList[static_cast<size_t>(c.iClicked)];
    pPlayer->ReceiverAnimEvent(StaticInfo::PickUpEvent);

    for (size_t i = 0; i < std::size(kTypes); ++i)
      EXPECT_EQ(Total(kTypes[i]), pBefore[i]) << EnumNames<EItemType>::Name(kTypes[i]);
    for (size_t i = 0; i < c.pBoxAfter.size(); ++i) {
      EXPECT_EQ(pBox->m_pStackItemList[i]->m_iCount, c.pBoxAfter[i]) << "box slot " << i;
      // An emptied slot must also lose its type, and a slot with something left must keep it.
      EXPECT_EQ(pBox->m_pStackItemList[i]->m_eItemType == EItemType::None, c.pBoxAfter[i] == 0) << "box slot " << i;
    }
    for (const auto& pSlot : pPlayer->m_pBackPackDataList) {
      // An empty slot has no item definition, so there is no stack limit to compare with.
      if (pSlot->m_pItemInitial) {
        EXPECT_LE(pSlot->m_iCount, pSlot->m_pItemInitial->m_iStackLimit);
      }
    }
    pBox->Collect();
    // The match lets go of the player before the role is destroyed, so it is not left pointing at
    // it. The role is destroyed immediately because no frame runs before the next case makes
    // another player with id 0.
    m_pMatch->m_pPlayer = nullptr;
    DestroyImmediate(pPlayer->gameObject());
  }
}

}  // namespace
}  // namespace torvane
