/*
 * Applies the rules for item slots: stacking, moving between lists, swapping, equipping and
 * restoring after a load. Placement runs through AddCounting, and the type setter looks up the
 * definition and returns the live item when a slot is emptied. Code that writes the type field
 * directly therefore has to keep the definition in step itself. Bag space, open panels and saved
 * records are reached through the shared s_Links hooks, which the initialiser at the end of the
 * file fills. Role and match state decide whether an equip change goes to a live role or only to
 * the list.
 */
#include "content/StackItem.h"

#include <string>
#include <string_view>

#include "actors/CharacterPersist.h"
#include "actors/Role.h"
#include "content/CharacterInitial.h"
#include "content/EquipItem.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "core/GameUtility.h"
#include "core/PersistManager.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "match/Match.h"
#include "menus/BackPackPanel.h"
#include "menus/ChoosePartnerPanel.h"
#include "menus/ItemDetailSubPanel.h"
#include "menus/Lobby.h"
#include "platform/EnumNames.h"
#include "platform/Format.h"
#include "ui/UIManager.h"

namespace torvane {

namespace {

const ItemInitial* FindInitial(EItemType type) {
  // Null comes back both for an empty slot's type and for a type the table does not hold, so
  // callers have to test the result. The table keeps ownership of the definition.
  if (type == EItemType::None) return nullptr;
  const auto* found = StaticInfo::Instance().m_pItemInitialData.Find(type);
  return found ? found->get() : nullptr;
}

// What the shield rule needs of a role; riding joins it with the drivables.
GameUtility::ShieldEquipState ShieldStateOf(const Role* pRole) {
  GameUtility::ShieldEquipState state;
  if (const Item* pActive = pRole->m_pAcitveItem.Get()) state.pActiveItem = pActive->m_pInitialData;
  return state;
}

bool CanEquip(const ItemInitial* pItem, const Role* pRole, bool bShow) {
  // With no role the rule receives a null state instead of an empty one, so it can tell the two
  // cases apart.
  if (!pRole) return GameUtility::CanEquipShield(pItem, nullptr, bShow);
  const GameUtility::ShieldEquipState state = ShieldStateOf(pRole);
  return GameUtility::CanEquipShield(pItem, &state, bShow);
}

EEquipType EquipTypeOf(const StackItem& slot) {
  return slot.m_pItemInitial ? slot.m_pItemInitial->m_eEquipType : EEquipType::None;
}

// The part of the type's name before the first underscore: "Helmet_Blue" and
// "Helmet" are one series.
std::string_view SeriesOf(EItemType eType) {
  // Without an underscore find gives npos, and substr then keeps the whole name.
  const std::string_view sName = EnumNames<EItemType>::Name(eType);
  return sName.substr(0, sName.find('_'));
}

// Stacking in list order; iPlaced counts what went in, even when the rest
// found no room.
std::shared_ptr<StackItem> AddCounting(StackItem::List& list, EItemType eType, int32_t iCount, int32_t iEndure,
                                       int32_t& iPlaced) {
  iPlaced = 0;
  if (eType == EItemType::None) return nullptr;
  int32_t iLeft = iCount;
  // With a limit of 30, a stack of 25 followed by an empty slot and 10 items to add, the stack
  // takes 5 and becomes 30, the empty slot takes the other 5, iPlaced ends at 10 and the empty
  // slot is returned.
  for (const std::shared_ptr<StackItem>& pSlot : list) {
    if (!pSlot) continue;
    if (pSlot->m_eItemType == eType) {
      // A type without a definition gets limit 0, so a positive count never merges into its stack
      // and the search goes on to an empty slot.
      const int32_t iLimit = pSlot->m_pItemInitial ? pSlot->m_pItemInitial->m_iStackLimit : 0;
      // The sum is made in 64 bits because two large counts could overflow int32_t. Casting back
      // is lossless, as the total is then no more than iLimit.
      const int64_t iTotal = int64_t{pSlot->m_iCount} + iLeft;
      if (iTotal <= iLimit) {
        iPlaced += iLeft;
        pSlot->m_iCount = static_cast<int32_t>(iTotal);
        return pSlot;
      }
      // A stack at or over its limit (an empty slot takes any count) is
      // full: filling it "to the limit" would take items out of it.
      if (pSlot->m_iCount >= iLimit) continue;
      const int32_t iTaken = iLimit - pSlot->m_iCount;
      pSlot->m_iCount = iLimit;
      iLeft -= iTaken;
      iPlaced += iTaken;
    } else if (pSlot->m_eItemType == EItemType::None) {
      pSlot->m_iCount = iLeft;
      // The type goes in before the endurance because EndureInit reads the definition that the
      // setter looks up. The setter leaves the count alone for a real type, so that may be written
      // first.
      pSlot->ItemType(eType);
      pSlot->m_iEndure = iEndure != 0 ? iEndure : pSlot->EndureInit();
      iPlaced += iLeft;
      return pSlot;
    }
  }
  return nullptr;
}

UIManager* Ui() { return UIManager::Instance(); }

// True when the open panel of the type shows this list.
bool PanelShows(EUIType eType, const StackItem::List& list) {
  // Lists are compared by address, so a caller must pass the panel's own list; a copy with equal
  // contents does not match.
  const StackItem::Links& links = StackItem::s_Links;
  return links.fnPanelList && links.fnPanelList(eType) == &list;
}

// The caption changes only on a panel that shows this very list, so toggling an item in one
// backpack leaves the other panel's button alone.
void SetEquipTexts(const StackItem::List& list, const std::string& sText) {
  const StackItem::Links& links = StackItem::s_Links;
  if (!links.fnSetEquipText) return;
  for (EUIType eType : {EUIType::PartnerBackPackPanel, EUIType::BackPackPanel})
    if (PanelShows(eType, list)) links.fnSetEquipText(eType, sText);
}

void ShowPop(const std::string& sText) {
  if (UIManager* pUi = Ui()) pUi->ShowPopMessage(sText);
}

// The bag's slot operations; a hook that is set stands in for them.
int32_t DecreaseSpaceCheck(StackItem::List& list, const std::shared_ptr<StackItem>& pSlot) {
  if (StackItem::s_Links.fnDecreaseSpaceCheck) return StackItem::s_Links.fnDecreaseSpaceCheck(list, pSlot);
  return BagItem::DecreaseSpaceCheck(list, pSlot);
}
void DecreaseSpace(StackItem::List& list, const std::shared_ptr<StackItem>& pSlot) {
  if (StackItem::s_Links.fnDecreaseSpace)
    StackItem::s_Links.fnDecreaseSpace(list, pSlot);
  else
    BagItem::DecreaseSpace(list, pSlot);
}
void IncreaseSpace(StackItem::List& list, const std::shared_ptr<StackItem>& pSlot) {
  if (StackItem::s_Links.fnIncreaseSpace)
    StackItem::s_Links.fnIncreaseSpace(list, pSlot);
  else
    BagItem::IncreaseSpace(list, pSlot);
}

// Refuses (with the warning marks and the message) when taking the slot's
// bag off would drop items.
bool RefuseForBagItems(StackItem::List& list, const std::shared_ptr<StackItem>& pSlot) {
  if (DecreaseSpaceCheck(list, pSlot) != -1) return false;
  if (StackItem::s_Links.fnShowWarnningCell) StackItem::s_Links.fnShowWarnningCell(list, pSlot);
  ShowPop(Translation::ThereAreItemsInTheBackpackGrid());
  return true;
}

}  // namespace

StackItem::StackItem(int32_t index) : m_iIndex(index) {}

// Endurance comes last because EndureInit needs the definition that the type setter has just
// found.
StackItem::StackItem(int32_t index, EItemType type, int32_t count, int32_t endure) : m_iIndex(index) {
  m_iCount = count;
  ItemType(type);
  m_iEndure = endure == 0 ? EndureInit() : endure;
}

StackItem::~StackItem() = default;

void StackItem::ItemType(EItemType type) {
  // Because of this return, setting None on a slot that is already empty does not clear its count
  // or endurance. A caller that needs zeros there writes them itself, as TreasureBox::OnPop does.
  if (type == m_eItemType) return;
  m_eItemType = type;
  if (type != EItemType::None) {
    // Going from one real type to another changes only the type and definition. Count, endurance,
    // equip flag and live item stay, so the caller has to set whichever of them should differ.
    m_pItemInitial = FindInitial(type);
    return;
  }
  m_pItemInitial = nullptr;
  m_iCount = 0;
  m_iEndure = 0;
  if (Item* pItem = m_pItem.Get()) {
    // The item may hold the last reference to this slot.
    const std::shared_ptr<StackItem> pKeepAlive = pItem->m_pStackItem;
    // The slot already reads as None here, so a nested call that empties it again would return at
    // once.
    pItem->CollectInBackPack();
    // The back link is cut only if it still names this slot; an item that belongs to another slot
    // by now keeps its link.
    if (pItem->m_pStackItem.get() == this) pItem->m_pStackItem.reset();
    m_pItem.Reset();
    m_bEquip = false;
    return;
  }
  m_bEquip = false;
}

int32_t StackItem::EndureInit() const { return m_pItemInitial ? m_pItemInitial->m_iEndure : 0; }

// ---- Inventory rules -------------------------------------------------------------

std::shared_ptr<StackItem> StackItem::AddToBackPack(List& list, EItemType type, int32_t count, int32_t endure) {
  // The placed count is dropped here. A caller that must know how much went in before the list ran
  // full uses MoveInto.
  int32_t iPlaced = 0;
  return AddCounting(list, type, count, endure, iPlaced);
}

std::shared_ptr<StackItem> StackItem::MoveInto(List& target, StackItem& entry, int32_t endure, int32_t& moved) {
  moved = 0;
  if (entry.m_eItemType == EItemType::None || entry.m_iCount <= 0) return nullptr;
  // The endurance matters only if an empty slot is filled; stacks that are topped up keep their
  // own. If 4 of 10 items fit, the result is null, moved is 4 and the entry keeps 6.
  const std::shared_ptr<StackItem> pAdded = AddCounting(target, entry.m_eItemType, entry.m_iCount, endure, moved);
  if (!pAdded) {
    // What topped up stacks on the way has moved; the rest stays here.
    entry.m_iCount -= moved;
    if (entry.m_iCount <= 0) entry.ItemType(EItemType::None);
    return nullptr;
  }
  // Everything has been placed, so emptying the entry clears its count and equip flag and gives
  // back its live item, if it has one.
  entry.ItemType(EItemType::None);
  return pAdded;
}

void StackItem::TransferAll(Role* role, List& source, List& target) {
  for (const std::shared_ptr<StackItem>& pSource : source) {
    if (!pSource || pSource->m_eItemType == EItemType::None) continue;
    int32_t iMoved = 0;
    const std::shared_ptr<StackItem> pAdded = MoveInto(target, *pSource, pSource->m_iEndure, iMoved);
    // A slot that moved only in part stays in the source and is not considered for equipping.
    if (!pAdded) continue;
    // The check runs with bShow false, unlike the one in ToggleEquip. For the local player a worn
    // item is replaced only by a better one of the same series; other roles take any better grade.
    // With nothing worn of that equip type, the series does not matter.
    if (role && CanEquip(pAdded->m_pItemInitial, role, false) &&
        IsBetterThanEquipped(target, pAdded, role->IsLocalPlayer())) {
      pAdded->m_bEquip = true;
      role->EquipItem(pAdded, false);
    }
  }
}

void StackItem::SwapSlots(const std::shared_ptr<StackItem>& a, const std::shared_ptr<StackItem>& b) {
  if (!a || !b || a == b) return;
  // The fields are swapped directly because going through ItemType would return the live item to
  // its pool as soon as one side became None.
  std::swap(a->m_eItemType, b->m_eItemType);
  std::swap(a->m_iCount, b->m_iCount);
  std::swap(a->m_iEndure, b->m_iEndure);
  std::swap(a->m_bEquip, b->m_bEquip);
  std::swap(a->m_pItemInitial, b->m_pItemInitial);
  std::swap(a->m_pItem, b->m_pItem);
  // Each live item has to point back at the slot that now holds it, since the type setter compares
  // that link when it empties a slot.
  if (Item* pItem = a->m_pItem.Get()) pItem->m_pStackItem = a;
  if (Item* pItem = b->m_pItem.Get()) pItem->m_pStackItem = b;
}

bool StackItem::HasEmptySlot(const List& list) {
  // AddCounting fills from the front, so searching from the back tends to find a free slot sooner;
  // the answer is the same either way.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (*it && (*it)->m_eItemType == EItemType::None) return true;
  return false;
}

// True when no other worn item shares the equip type, or when the slot beats every one that does.
// An equal grade is not better.
bool StackItem::IsBetterThanEquipped(const List& list, const std::shared_ptr<StackItem>& slot, bool sameSeries) {
  if (!slot) return false;
  const EEquipType eSlot = EquipTypeOf(*slot);
  if (eSlot == EEquipType::None) return false;
  const EGrade eGrade = slot->m_pItemInitial->m_eGrade;
  for (const std::shared_ptr<StackItem>& pOther : list) {
    if (!pOther || pOther == slot || pOther->m_eItemType == EItemType::None || !pOther->m_bEquip) continue;
    if (EquipTypeOf(*pOther) != eSlot) continue;
    // The definition is present here: EquipTypeOf gives None without one, and eSlot is not None.
    const ItemInitial& other = *pOther->m_pItemInitial;
    // A worn item that adds space is never counted as beaten, whatever its grade, so a bag is not
    // replaced automatically.
    if (other.m_iSpace != 0 || other.m_eGrade >= eGrade) return false;
    if (sameSeries && SeriesOf(pOther->m_eItemType) != SeriesOf(slot->m_eItemType)) return false;
  }
  return true;
}

void StackItem::ToggleEquip(const std::shared_ptr<StackItem>& slot, List& list, Role* role) {
  if (!slot || slot->m_eItemType == EItemType::None) return;
  const EEquipType eSlot = EquipTypeOf(*slot);
  // Both bag checks come before any change, so a refusal leaves flags, captions and list space as
  // they were.
  if (slot->m_bEquip && RefuseForBagItems(list, slot)) return;
  // Putting one on takes the others of its slot off, so none of them may
  // hold items in the space it adds either.
  for (const std::shared_ptr<StackItem>& pOther : List(list)) {
    if (!pOther || pOther == slot || !pOther->m_bEquip || EquipTypeOf(*pOther) != eSlot) continue;
    if (RefuseForBagItems(list, pOther)) return;
  }

  // In a match with a role the change goes to the role; otherwise the list's space is adjusted
  // here directly.
  const bool bInMatch = Match::Instance != nullptr && role != nullptr;
  if (slot->m_bEquip) {
    slot->m_bEquip = false;
    SetEquipTexts(list, Translation::Equip());
    if (bInMatch)
      role->UnEquipItem(slot);
    else
      DecreaseSpace(list, slot);
  } else {
    // This test also precedes the first change, so an item that cannot be worn leaves the current
    // one on.
    if (!CanEquip(slot->m_pItemInitial, role, true)) return;
    slot->m_bEquip = true;
    SetEquipTexts(list, Translation::Unequip());
    const std::string sMessage = Format(Translation::EquipSuccessfully(), slot->m_pItemInitial->m_sName);
    if (!bInMatch) {
      ShowPop(sMessage);
      // The new item's space is added before the loop below removes that of the item it replaces,
      // so the list grows first and shrinks afterwards.
      IncreaseSpace(list, slot);
    } else if (role->EquipItem(slot, false)) {
      ShowPop(sMessage);
    }
    // Over a copy: taking a bag off shortens the list.
    for (const std::shared_ptr<StackItem>& pOther : List(list)) {
      if (!pOther || pOther == slot || EquipTypeOf(*pOther) != eSlot) continue;
      if (pOther->m_bEquip) DecreaseSpace(list, pOther);
      pOther->m_bEquip = false;
    }
  }
  // Either panel may show the list, so both are refreshed, after putting on as well as taking off;
  // the early returns above skip this.
  if (UIManager* pUi = Ui()) {
    pUi->RefreshUIBase(EUIType::BackPackPanel);
    pUi->RefreshUIBase(EUIType::PartnerBackPackPanel);
  }
}

bool StackItem::CanUseInventory() {
  if (Lobby::Instance()) return true;
  const Match* pMatch = Match::Instance;
  if (!pMatch) return false;
  Role* pPlayer = pMatch->m_pPlayer.Get();
  return pPlayer && !pPlayer->IsDie();
}

StackItem::List* StackItem::GetSelectedPartnerBackPack() {
  const int32_t iId = ChoosePartnerPanel::m_iSelectedId;
  if (Match* pMatch = Match::Instance) {
    for (Character* pCharacter : pMatch->RefreshUsableCharacterListTwin(pMatch->m_ePlayerTeam, true, false)) {
      if (!pCharacter || pCharacter->m_iId != iId) continue;
      // The id may belong to a character that is not a Role; the cast then gives null and there is
      // no backpack to return.
      Role* pRole = dynamic_cast<Role*>(pCharacter);
      return pRole ? &pRole->m_pBackPackDataList : nullptr;
    }
    // During a match the saved record is not consulted, even if no usable character has the id,
    // because the live role's list is the one in use.
    return nullptr;
  }
  CharacterPersist* pPersist = s_Links.fnFindPersist ? s_Links.fnFindPersist(iId) : nullptr;
  return pPersist ? &pPersist->m_pBackPackDataList : nullptr;
}

// ---- Owner of the slot through the open panels -------------------------------------

StackItem::List* StackItem::ItemOwnerList() const {
  if (!s_Links.fnPanelList) return nullptr;
  // The partner flag wins if both are set, and a slot with neither flag is taken to be in the
  // storage.
  if (m_bOwnerIsPartnerBackPack) return s_Links.fnPanelList(EUIType::PartnerBackPackPanel);
  if (m_bOwnerIsBackPack) return s_Links.fnPanelList(EUIType::BackPackPanel);
  return s_Links.fnPanelList(EUIType::DepositoryPanel);
}

Role* StackItem::GetOwnerRole() const {
  if (!s_Links.fnPanelRole) return nullptr;
  if (m_bOwnerIsPartnerBackPack) return s_Links.fnPanelRole(EUIType::PartnerBackPackPanel);
  if (m_bOwnerIsBackPack) return s_Links.fnPanelRole(EUIType::BackPackPanel);
  // A slot in the storage belongs to no role.
  return nullptr;
}

BackPackPanel* StackItem::GetOwnerBackPackPanel() const {
  if (!s_Links.fnBackPackPanel) return nullptr;
  // Unlike ItemOwnerList, a slot with neither flag gets the player's own backpack panel, so a
  // non-null result does not prove that the slot is in it.
  return s_Links.fnBackPackPanel(m_bOwnerIsPartnerBackPack ? EUIType::PartnerBackPackPanel : EUIType::BackPackPanel);
}

const CharacterInitial* StackItem::GetOwnerInitial() const {
  // The owner is sought in three steps: the role of the open panel, the match player, then the
  // saved record of the chosen partner. GetOwnerPersist uses the same order, so both describe the
  // same character.
  if (const Role* pRole = GetOwnerRole()) return pRole->m_pInitialData;
  if (const Match* pMatch = Match::Instance)
    if (const Role* pPlayer = pMatch->m_pPlayer.Get()) return pPlayer->m_pInitialData;
  const CharacterPersist* pPersist =
      s_Links.fnFindPersist ? s_Links.fnFindPersist(ChoosePartnerPanel::m_iSelectedId) : nullptr;
  if (!pPersist) return nullptr;
  const auto* pFound = StaticInfo::Instance().m_pCharacterInitialData.Find(pPersist->m_eCharacterType);
  return pFound ? pFound->get() : nullptr;
}

CharacterPersist* StackItem::GetOwnerPersist() const {
  if (const Role* pRole = GetOwnerRole()) return pRole->m_pCharacterPersist.get();
  if (const Match* pMatch = Match::Instance)
    if (const Role* pPlayer = pMatch->m_pPlayer.Get()) return pPlayer->m_pCharacterPersist.get();
  return s_Links.fnFindPersist ? s_Links.fnFindPersist(ChoosePartnerPanel::m_iSelectedId) : nullptr;
}

// ---- Save -----------------------------------------------------------------------------

void StackItem::RebuildLoaded(List& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto& slot = list[i];
    if (!slot) slot = std::make_shared<StackItem>();
    // The saved values are set aside first, since the slot is cleared below and then filled again
    // through the setter.
    const EItemType type = slot->m_eItemType;
    const bool equip = slot->m_bEquip;
    const int32_t count = slot->m_iCount;
    const int32_t endure = slot->m_iEndure;
    slot->m_iIndex = static_cast<int32_t>(i);
    slot->m_pItem.Reset();
    slot->m_bOwnerIsBackPack = false;
    slot->m_bOwnerIsPartnerBackPack = false;
    // The type is reset by hand so that ItemType sees a change later. With the loaded type still
    // in place it would return early and never look up the definition.
    slot->m_eItemType = EItemType::None;
    slot->m_pItemInitial = nullptr;
    slot->m_iCount = 0;
    slot->m_iEndure = 0;
    slot->m_bEquip = false;
    if (type == EItemType::None) continue;
    // A type without a definition (a material, or one this build does not
    // know) keeps its count so the next save writes it back unchanged; it
    // just cannot be worn.
    slot->ItemType(type);
    slot->m_bEquip = equip && slot->m_pItemInitial != nullptr;
    // Count and endurance are restored exactly, so a saved endurance of 0 stays 0 instead of
    // becoming the default as it does in AddCounting.
    slot->m_iCount = count;
    slot->m_iEndure = endure;
  }
}

// ---- Links to the bags, the list panels and the save -----------------------------------

namespace {

StackItemContainer* ActiveListPanel(EUIType eType) {
  UIManager* pManager = UIManager::Instance();
  return pManager ? pManager->GetActiveUIBase<StackItemContainer>(eType) : nullptr;
}

BackPackPanel* ActiveBackPackPanel(EUIType eType) {
  UIManager* pManager = UIManager::Instance();
  return pManager ? pManager->GetActiveUIBase<BackPackPanel>(eType) : nullptr;
}

// Wired once at start-up: the bag's slot operations, the open list panels
// and the saved records answer the hooks from here on.
const bool s_bLinksWired = [] {
  // The lambdas capture nothing and look up managers and panels on each call, so a panel that
  // opens or closes later is handled without wiring again.
  StackItem::Links& links = StackItem::s_Links;
  links.fnDecreaseSpaceCheck = [](StackItem::List& list, const std::shared_ptr<StackItem>& pSlot) {
    // This has to call BagItem directly; the helper of the same name above would call this hook
    // again without end.
    return BagItem::DecreaseSpaceCheck(list, pSlot);
  };
  links.fnDecreaseSpace = [](StackItem::List& list, const std::shared_ptr<StackItem>& pSlot) {
    BagItem::DecreaseSpace(list, pSlot);
  };
  links.fnIncreaseSpace = [](StackItem::List& list, const std::shared_ptr<StackItem>& pSlot) {
    BagItem::IncreaseSpace(list, pSlot);
  };
  links.fnShowWarnningCell = [](StackItem::List& list, const std::shared_ptr<StackItem>& pSlot) {
    BackPackPanel::ShowWarnningCell(list, pSlot);
  };
  links.fnPanelList = [](EUIType eType) -> StackItem::List* {
    // The result is the address of the list the panel shows, which PanelShows compares with the
    // caller's list.
    StackItemContainer* pPanel = ActiveListPanel(eType);
    return pPanel ? pPanel->m_pStackItemList : nullptr;
  };
  links.fnPanelRole = [](EUIType eType) -> Role* {
    BackPackPanel* pPanel = ActiveBackPackPanel(eType);
    return pPanel ? pPanel->m_pRole.Get() : nullptr;
  };
  links.fnBackPackPanel = [](EUIType eType) { return ActiveBackPackPanel(eType); };
  links.fnSetEquipText = [](EUIType eType, const std::string& sText) {
    StackItemContainer* pPanel = ActiveListPanel(eType);
    ItemDetailSubPanel* pDetail = pPanel ? pPanel->m_pItemDetailSubPanel.Get() : nullptr;
    if (pDetail && pDetail->m_pEquipText) pDetail->m_pEquipText->SetText(sText);
  };
  links.fnFindPersist = [](int32_t iId) -> CharacterPersist* {
    PersistManager* pPersist = PersistManager::Instance();
    // The pointer handed out does not keep the record alive.
    return pPersist ? pPersist->FindCharacterPersist(iId).get() : nullptr;
  };
  return true;
}();

}  // namespace

}  // namespace torvane
