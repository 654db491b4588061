#pragma once
// One slot of an item list: a backpack, a partner's backpack, the storage, a
// treasure box, a shop or workbench list. Lists are plain ordered lists whose
// slot index is the position; empty slots have item type None. The static
// operations are the inventory rules (stacking, moving, swapping, equipping).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "content/ItemEnums.h"
#include "platform/JsonRecord.h"
#include "platform/Object.h"
#include "ui/UIEnums.h"

namespace torvane {

class Item;
class ItemInitial;
class Role;
class CharacterInitial;
class CharacterPersist;
class BackPackPanel;

class StackItem {
 public:
  using List = std::vector<std::shared_ptr<StackItem>>;

  // An empty slot at index 0 (what the save reader starts from).
  StackItem() = default;
  // An empty slot.
  explicit StackItem(int32_t index);
  // Count first, then the type (so the definition is looked up); endurance 0
  // means the definition's default.
  StackItem(int32_t index, EItemType type, int32_t count, int32_t endure);
  ~StackItem();
  StackItem(const StackItem&) = default;
  StackItem& operator=(const StackItem&) = default;

  EItemType ItemType() const { return m_eItemType; }
  // Setting the current type does nothing. Another type looks up its
  // definition; None empties the slot and gives the live item back to its pool.
  void ItemType(EItemType type);

  // The definition's default endurance; 0 for an empty slot.
  int32_t EndureInit() const;

  // ---- Inventory rules ----------------------------------------------------
  // Stacks onto the first same-type slot or fills the first empty one,
  // whichever comes first; null when nothing took the (rest of the) items.
  static std::shared_ptr<StackItem> AddToBackPack(List& list, EItemType type, int32_t count, int32_t endure);
  // Moves what fits of the entry into the list, as AddToBackPack places it;
  // the rest stays in the entry, which is emptied when all of it went. moved
  // is the count that went; returns the slot that took the whole entry, null
  // when some or all of it stayed.
  static std::shared_ptr<StackItem> MoveInto(List& target, StackItem& entry, int32_t endure, int32_t& moved);
  // Moves every filled source slot into the target; what does not fit stays.
  static void TransferAll(Role* role, List& source, List& target);
  // Swaps contents and live items; indices and owner flags stay.
  static void SwapSlots(const std::shared_ptr<StackItem>& a, const std::shared_ptr<StackItem>& b);
  static bool HasEmptySlot(const List& list);
  static bool IsBetterThanEquipped(const List& list, const std::shared_ptr<StackItem>& slot, bool sameSeries);
  static void ToggleEquip(const std::shared_ptr<StackItem>& slot, List& list, Role* role);
  // In the lobby, or in a match while the player's role is alive.
  static bool CanUseInventory();
  // Backpack of the partner picked in the partner chooser; null when none.
  static List* GetSelectedPartnerBackPack();

  // ---- Owner of the slot through the open panels ---------------------------
  List* ItemOwnerList() const;
  Role* GetOwnerRole() const;
  BackPackPanel* GetOwnerBackPackPanel() const;
  const CharacterInitial* GetOwnerInitial() const;
  CharacterPersist* GetOwnerPersist() const;

  // ---- Links to the bags, the list panels and the save ------------------------
  // Those are reached through these hooks until they are in; an empty hook
  // means "nothing there" (no bag space, no open panel, no saved record).
  struct Links {
    // BagItem: -1 when taking the bag of the slot off would drop items from
    // the slots it adds; removing and adding those slots.
    std::function<int32_t(List&, const std::shared_ptr<StackItem>&)> fnDecreaseSpaceCheck;
    std::function<void(List&, const std::shared_ptr<StackItem>&)> fnDecreaseSpace;
    std::function<void(List&, const std::shared_ptr<StackItem>&)> fnIncreaseSpace;
    // BackPackPanel.ShowWarnningCell.
    std::function<void(List&, const std::shared_ptr<StackItem>&)> fnShowWarnningCell;
    // The open list panel of the type (backpack, partner backpack, storage):
    // the list it shows, its role, the panel; null when it is not open.
    std::function<List*(EUIType)> fnPanelList;
    std::function<Role*(EUIType)> fnPanelRole;
    std::function<BackPackPanel*(EUIType)> fnBackPackPanel;
    // Caption of the equip button of the open panel's detail sub-panel.
    std::function<void(EUIType, const std::string&)> fnSetEquipText;
    // PersistManager: the saved character record with the id, or null.
    std::function<CharacterPersist*(int32_t)> fnFindPersist;
  };
  static inline Links s_Links;

  // ---- Save ------------------------------------------------------------------
  // The load rule for a list read from a save: each slot gets its position as
  // index and its definition looked up again; live item and owner flags are
  // never taken from the save. A slot whose type has no definition (damaged
  // save) is read back as an empty slot.
  static void RebuildLoaded(List& list);

  EItemType m_eItemType = EItemType::None;
  int32_t m_iIndex = 0;
  int32_t m_iCount = 0;
  int32_t m_iEndure = 0;
  bool m_bEquip = false;
  Ref<Item> m_pItem;
  const ItemInitial* m_pItemInitial = nullptr;
  bool m_bOwnerIsBackPack = false;
  bool m_bOwnerIsPartnerBackPack = false;

  TORVANE_JSON_RECORD(m_eItemType, m_iCount, m_iEndure, m_bEquip)
};

// A list of slots is saved as an array of slot objects; a missing slot is
// written as an empty one and a read slot is made fresh. Run
// StackItem::RebuildLoaded on the list after reading.
template <>
struct JsonFields<std::shared_ptr<StackItem>> {
  template <class S, class V>
  static void Visit(S& slot, V&& visit) {
    if constexpr (std::is_const_v<S>) {
      if (slot) {
        StackItem::VisitJsonFields(*slot, visit);
      } else {
        const StackItem empty;
        StackItem::VisitJsonFields(empty, visit);
      }
    } else {
      if (!slot) slot = std::make_shared<StackItem>();
      StackItem::VisitJsonFields(*slot, visit);
    }
  }
};

}  // namespace torvane
