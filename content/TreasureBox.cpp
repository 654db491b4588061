/*
 * Fills pooled loot boxes from a source list and returns them to the pool when they are emptied or
 * their time is up. Awake makes the slots once, OnPop clears them for reuse, and Init then copies
 * or draws the contents, so Init relies on slots that were cleared beforehand. Both creation and
 * reuse enter the box in the match's set of ownerless items, and OnPush takes it out.
 */
#include "content/TreasureBox.h"

#include "content/ItemInitial.h"
#include "content/StackItem.h"
#include "core/GameManager.h"
#include "match/Match.h"
#include "platform/Random.h"
#include "platform/Transform.h"

namespace torvane {

const RegisterComponent<TreasureBox, Item> TreasureBox::s_Registration{{}};
const RegisterComponent<AmmoBox, Item> AmmoBox::s_Registration{{}};
const RegisterComponent<Strongbox, Item> Strongbox::s_Registration{{}};

namespace {

bool IsFilled(const std::shared_ptr<StackItem>& pSlot) { return pSlot && pSlot->m_eItemType != EItemType::None; }

void AppendEmpty(TreasureBox::List& list) {
  // The size before the append is the new slot's position, which keeps index and position equal.
  list.push_back(std::make_shared<StackItem>(static_cast<int32_t>(list.size())));
}

}  // namespace

TreasureBox::TreasureBox() = default;
TreasureBox::~TreasureBox() = default;

void TreasureBox::Awake() {
  PoolUnitBase::Awake();
  for (int32_t i = 0; i < DefaultSlotCount; ++i) AppendEmpty(m_pStackItemList);
}

void TreasureBox::OnNewGameObject() {
  if (Match* pMatch = Match::Instance) pMatch->m_pAllNoOwnerItemHashSet.Add(this);
}

void TreasureBox::OnPop() {
  // A box from the pool starts empty: no loot of its last use survives into
  // the new fill or into its "already holds that type" test.
  for (const std::shared_ptr<StackItem>& pSlot : m_pStackItemList)
    if (pSlot) {
      pSlot->ItemType(EItemType::None);
      // The setter returns early on a slot that is already None, so count and endurance are
      // cleared here as well.
      pSlot->m_iCount = 0;
      pSlot->m_iEndure = 0;
    }
  if (Match* pMatch = Match::Instance) pMatch->m_pAllNoOwnerItemHashSet.Add(this);
}

void TreasureBox::OnPush() {
  if (Match* pMatch = Match::Instance) pMatch->m_pAllNoOwnerItemHashSet.Remove(this);
}

void TreasureBox::Update() {
  // A box whose collect time equals the current time lasts until a later update.
  if (m_fCollectTime < GameManager::m_fTime) Collect();
}

void TreasureBox::Init(const List& pSource, Vector3 vPosition, float fRate) {
  m_eCollectState = ECollectState::Active;
  while (m_pStackItemList.size() < pSource.size()) AppendEmpty(m_pStackItemList);

  if (fRate < 0.0f) {
    // Worn flags and the source's own endurance stay behind: a worn-down
    // weapon comes out at its default endurance.
    for (size_t i = 0; i < pSource.size(); ++i) {
      const std::shared_ptr<StackItem>& pFrom = pSource[i];
      StackItem& to = *m_pStackItemList[i];
      const bool bFilled = IsFilled(pFrom);
      to.m_iCount = pFrom ? pFrom->m_iCount : 0;
      to.m_iEndure = bFilled ? pFrom->EndureInit() : 0;
      // The type goes last: for a real type the setter keeps the values just written, and on a
      // change to None it zeroes them.
      to.ItemType(bFilled ? pFrom->m_eItemType : EItemType::None);
    }
  } else {
    size_t iNext = 0;
    for (const std::shared_ptr<StackItem>& pFrom : pSource) {
      if (!IsFilled(pFrom)) continue;
      const ItemInitial* pData = pFrom->m_pItemInitial;
      // The draw happens before the definition test, so an entry without a definition still uses
      // up a random number.
      if (Random::value() > fRate || !pData) continue;
      bool bHeld = false;
      for (const std::shared_ptr<StackItem>& pSlot : m_pStackItemList)
        if (pSlot && pSlot->m_eItemType == pFrom->m_eItemType) bHeld = true;
      // If the source holds the same type twice and both pass the draw, only the first is added.
      if (bHeld) continue;
      // iNext advances only for added entries, so they sit without gaps from slot 0. It cannot run
      // past the end, because the list was grown to at least the source's size.
      StackItem& to = *m_pStackItemList[iNext];
      to.m_iCount = pData->m_ustPickUpCount;
      to.m_iEndure = pData->m_iEndure;
      to.ItemType(pData->m_eItemType);
      ++iNext;
    }
  }

  m_vLocalPosCache = vPosition;
  transform()->SetPosition(vPosition);
}

void TreasureBox::CheckCollect() {
  for (const std::shared_ptr<StackItem>& pSlot : m_pStackItemList)
    if (IsFilled(pSlot)) return;
  Collect();
}

}  // namespace torvane
