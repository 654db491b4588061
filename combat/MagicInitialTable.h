#pragma once
// The compiled-in catalogue of skills: one Magic definition per skill in
// StaticInfo::m_pMagicInitialData under its EMagic. Filled once at start-up,
// after the item and vehicle tables and before the character table; the
// skill slots of characters look their definition up afterwards.

#include "core/Singleton.h"

namespace torvane {

class MagicInitialTable : public Singleton<MagicInitialTable> {
 public:
  // Skills the table defines: the full rows and the placeholder skills that
  // only borrow a name and a description.
  static constexpr int FullRecordCount = 40;
  static constexpr int PlaceholderCount = 9;
  static constexpr int RecordCount = FullRecordCount + PlaceholderCount;

  // Adds every skill in the table's order. A skill already in the dictionary
  // means the table was filled before: then nothing is added and the result
  // is false, so a second fill can never leave the dictionary half replaced.
  [[nodiscard]] bool FillTable();

 private:
  friend class Singleton<MagicInitialTable>;
  MagicInitialTable() = default;
};

}  // namespace torvane
