// Moving entries between two lists through the panels: backpack, storage and
// a partner's backpack. Whatever fits or not, no item type's total count
// changes.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/ItemInitial.h"
#include "content/StackItem.h"
#include "core/AssetPathTool.h"
#include "core/GameManager.h"
#include "core/PersistManager.h"
#include "core/StaticInfo.h"
#include "menus/BackPackPanel.h"
#include "menus/DepositoryPanel.h"
#include "menus/ItemDetailSubPanel.h"
#include "menus/Lobby.h"
#include "menus/StackItemCell.h"
#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "support/DefinitionScope.h"
#include "support/EngineFixture.h"
#include "support/LobbyUiWorld.h"
#include "ui/StackItemContainer.h"
#include "ui/UIManager.h"

namespace torvane {
namespace {

using List = StackItem::List;

// One slot as a case writes it down; type None with count 0 is an empty slot.
struct Entry {
  EItemType eType;
  int32_t iCount;
};

// The UI world is built on top of the engine fixture, so it is created after the base SetUp and
// destroyed before the base TearDown. The stack limits given here (30, 10 and 1) decide which
// cases fit.
class ItemMovesTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    m_pWorld = std::make_unique<test::LobbyUiWorld>();
    m_pUi = m_pWorld->Ui();
    Define(EItemType::Ammo556, 30);
    Define(EItemType::Apple, 10);
    Define(EItemType::Sword, 1);
    Frames(1);
  }
  void TearDown() override {
    // The definitions live in StaticInfo's dictionary, which outlasts this fixture, so they are
    // put back while the world and engine still stand.
    m_items.Restore();
    m_pWorld.reset();
    test::EngineTest::TearDown();
  }

  // Fills in only the type, the limit and a name taken from the enumeration; the other fields keep
  // their defaults.
  void Define(EItemType eType, int32_t iStackLimit) {
    ItemInitial& item = m_items.Define(eType);
    item.m_eItemType = eType;
    item.m_iStackLimit = iStackLimit;
    item.m_sName = std::string(EnumNames<EItemType>::Name(eType));
  }

  static List Make(const std::vector<Entry>& pEntries) {
    List list;
    for (const Entry& e : pEntries) {
      // The slot's index is the list's size before the push, so slots are numbered from 0 without
      // gaps.
      auto pSlot = std::make_shared<StackItem>(static_cast<int32_t>(list.size()));
      pSlot->m_iCount = e.iCount;
      pSlot->ItemType(e.eType);
      list.push_back(pSlot);
    }
    return list;
  }

  // Bound to the dictionary when the fixture is constructed, so it is ready before SetUp calls
  // Define.
  test::DefinitionScope<EItemType, ItemInitial> m_items{StaticInfo::Instance().m_pItemInitialData};
  std::unique_ptr<test::LobbyUiWorld> m_pWorld;
  // Not owned: it belongs to m_pWorld and must not be used after TearDown.
  UIManager* m_pUi = nullptr;
};

// Deposit, PartnerGive and Swap start from the backpack; Withdraw and PartnerTake start from the
// other list.
enum class EMove { Deposit, Withdraw, PartnerGive, PartnerTake, Swap };

// A move is all or nothing. With a limit of 30, a stack of 25 takes 5 of 12 rounds, so without
// another slot the move is refused and the 12 stay put. One empty slot makes room for 35 and the
// move goes through. Apples work the same way: 8 of at most 10 leave room for 2, not 6.
TEST_F(ItemMovesTest, EveryMoveKeepsTheTotalOfEveryType) {
  struct Case {
    const char* sWhat;
    EMove eMove;
    std::vector<Entry> pBackPack;
    std::vector<Entry> pOther;  // the storage or the partner's backpack
    int iFrom;                  // the entry moved (in the list it leaves)
    int iTo;                    // for swaps: the cell clicked in the other list
    bool bMoved;                // the entry left its slot (else it was refused whole)
  };
  const Case cases[] = {
      {"deposit, partly fitting a stack",
       EMove::Deposit,
       {{EItemType::Ammo556, 12}},
       {{EItemType::Ammo556, 25}},
       0,
       0,
       false},
      {"deposit, fitting a stack and an empty slot",
       EMove::Deposit,
       {{EItemType::Ammo556, 12}},
       {{EItemType::Ammo556, 25}, {EItemType::None, 0}},
       0,
       0,
       true},
      {"deposit, no room", EMove::Deposit, {{EItemType::Apple, 4}}, {{EItemType::Sword, 1}}, 0, 0, false},
      {"withdraw, partly fitting a stack",
       EMove::Withdraw,
       {{EItemType::Ammo556, 25}},
       {{EItemType::Ammo556, 12}},
       0,
       0,
       false},
      {"withdraw, into an empty slot",
       EMove::Withdraw,
       {{EItemType::Sword, 1}, {EItemType::None, 0}},
       {{EItemType::Apple, 7}},
       0,
       0,
       true},
      {"partner give, partly fitting",
       EMove::PartnerGive,
       {{EItemType::Apple, 6}},
       {{EItemType::Apple, 8}},
       0,
       0,
       false},
      {"partner give, fitting", EMove::PartnerGive, {{EItemType::Apple, 6}}, {{EItemType::None, 0}}, 0, 0, true},
      {"partner take, partly fitting",
       EMove::PartnerTake,
       {{EItemType::Apple, 8}},
       {{EItemType::Apple, 6}},
       0,
       0,
       false},
      {"swap with the storage", EMove::Swap, {{EItemType::Ammo556, 12}}, {{EItemType::Apple, 3}}, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    // The selection is static and would carry over from the case before.
    StackItemContainer::m_pSelectedStackItem.reset();
    for (EUIType eType : {EUIType::DepositoryPanel, EUIType::PartnerBackPackPanel, EUIType::BackPackPanel})
      m_pUi->HideSurface(eType);
    List backPack = Make(c.pBackPack);
    List other = Make(c.pOther);
    // Partner cases use their own panel; the rest, the swap included, use the storage panel.
    const bool bPartner = c.eMove == EMove::PartnerGive || c.eMove == EMove::PartnerTake;
    if (bPartner)
      PartnerBackPackPanel::ShowPartnerBackPackPanel(nullptr, &other, false);
    else
      m_pUi->ShowSurface(EUIType::DepositoryPanel, {std::any(&other)});
    // The any holds a List pointer, and any_cast does not convert between types, so the lists are
    // passed as non-const.
    m_pUi->ShowSurface(EUIType::BackPackPanel, {std::any(&backPack)});
    auto* pBackPack = m_pUi->GetActiveUIBase<BackPackPanel>(EUIType::BackPackPanel);
    auto* pOther =
        m_pUi->GetActiveUIBase<StackItemContainer>(bPartner ? EUIType::PartnerBackPackPanel : EUIType::DepositoryPanel);
    ASSERT_NE(pBackPack, nullptr);
    ASSERT_NE(pOther, nullptr);

    // Reads both lists at the time of the call, so the same lambda serves before and after the
    // move.
    const auto Total = [&](EItemType eType) {
      int64_t iSum = 0;
      for (const List* pList : {&backPack, &other})
        for (const auto& pSlot : *pList)
          if (pSlot->ItemType() == eType) iSum += pSlot->m_iCount;
      return iSum;
    };
    const EItemType kTypes[] = {EItemType::Ammo556, EItemType::Apple, EItemType::Sword};
    std::vector<int64_t> pBefore;
    for (EItemType eType : kTypes) pBefore.push_back(Total(eType));

    const bool bFromBackPack = c.eMove == EMove::Deposit || c.eMove == EMove::PartnerGive || c.eMove == EMove::Swap;
    StackItemContainer* pFrom = bFromBackPack ? static_cast<StackItemContainer*>(pBackPack) : pOther;
    const List& from = bFromBackPack ? backPack : other;
    // A shared copy keeps the slot object alive for the checks below, whatever the move does to
    // the list.
    const std::shared_ptr<StackItem> pEntry = from[static_cast<size_t>(c.iFrom)];
    if (c.eMove == EMove::Swap) {
      // The swap has no button: the entry is selected first, and the click on the other panel's
      // cell acts on that selection.
      StackItemContainer::m_pSelectedStackItem = pEntry;
      // Cells sit four to a row, so cell 6 would be row 1, column 2.
      pOther->GetVisibleRowView(c.iTo / 4)->m_pStackItemCellArray[static_cast<size_t>(c.iTo % 4)]->OnClick();
    } else {
      ItemDetailSubPanel* pDetail = pFrom->m_pItemDetailSubPanel.Get();
      ASSERT_NE(pDetail, nullptr);
      StackItemContainer::m_pSelectedStackItem = pEntry;
      // The detail panel has to be told the index, the container and the entry before its button
      // is pressed.
      pDetail->SetInfo(c.iFrom, pFrom, pEntry);
      if (bFromBackPack)
        pDetail->OnDeposit();
      else
        pDetail->OnTake();
    }

    const Entry& moved = (bFromBackPack ? c.pBackPack : c.pOther)[static_cast<size_t>(c.iFrom)];
    // Compares the slot with what the case put in it. A partial move would leave 7 of 12 and count
    // as moved, so it fails a case that expects a refusal. For the swap, the same slot object must
    // end up with different contents.
    EXPECT_EQ(pEntry->ItemType() != moved.eType || pEntry->m_iCount != moved.iCount, c.bMoved);
    for (size_t i = 0; i < std::size(kTypes); ++i)
      EXPECT_EQ(Total(kTypes[i]), pBefore[i]) << EnumNames<EItemType>::Name(kTypes[i]);
    for (const List* pList : {&backPack, &other})
      for (const auto& pSlot : *pList) {
        // The limit comes from the slot's record, so a slot without one is passed over.
        if (pSlot->m_pItemInitial) {
          EXPECT_LE(pSlot->m_iCount, pSlot->m_pItemInitial->m_iStackLimit);
        }
        // Total does not look at type None, so a count left behind in an emptied slot would
        // otherwise go unnoticed.
        if (pSlot->ItemType() == EItemType::None) {
          EXPECT_EQ(pSlot->m_iCount, 0);
        }
      }
  }
}

}  // namespace
}  // namespace torvane
