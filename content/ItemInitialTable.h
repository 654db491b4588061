#pragma once
// The game's compiled-in catalogue of items: every ItemInitial record, built
// once at start-up into StaticInfo::m_pItemInitialData and only read
// afterwards. The rows live in content/ItemInitialTableRows*.cpp.

#include <cstddef>

#include "core/Singleton.h"

namespace torvane {

class ItemInitialTable : public Singleton<ItemInitialTable> {
 public:
  // Records the table adds: 64 series of seven grades and 17 single records.
  static constexpr std::size_t RecordCount = 465;

  // Builds every record and adds it to the item dictionary; the ammunition
  // first, as the gun descriptions name it. The start-up sequence calls it
  // once. A call that finds any of its types already in the dictionary (a
  // second call without StaticInfo::Init in between) changes nothing and
  // throws std::logic_error naming the type; a fault in the rows themselves
  // (a duplicate type, a missing grade) throws before anything is added too.
  void FillTable();

 private:
  friend class Singleton<ItemInitialTable>;
  ItemInitialTable() = default;
};

}  // namespace torvane
