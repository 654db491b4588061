#pragma once
// Definition of a destructible prop kind: its health, how it yields items and
// whether it comes back. Nothing in this product fills the prop dictionary;
// the record exists so the prop look-ups have a type to find.

#include <cstdint>
#include <optional>
#include <vector>

#include "content/ItemEnums.h"
#include "content/ItemWeight.h"
#include "content/PropEnums.h"

namespace torvane {

class PropInitial {
 public:
  // A prop that yields its items by the mode and starts with the health.
  PropInitial(EPropYield eYieldMode, float fHealth) : m_fHealth(fHealth), m_eYieldMode(eYieldMode) {}
  // A prop gathered over time.
  explicit PropInitial(float fGatherTime) : m_fGatherTime(fGatherTime), m_eYieldMode(EPropYield::SpendTimeGather) {}

  // Sets the yield count and gives the record new empty item lists.
  void InitItems(uint16_t ustItemCount);

  // 0 or more marks the prop as gatherable for the AI.
  float m_fGatherTime = -9999.0f;
  float m_fHealth = 1.0f;
  std::optional<std::vector<ItemWeight>> m_pItemWeightList;
  // One draw each.
  std::optional<std::vector<EItemType>> m_pItemTypeList;
  uint16_t m_ustItemCount = 0;
  EPropYield m_eYieldMode = EPropYield::None;
  // A prop that must stay away loses only its prop behaviour and keeps its
  // scene object and the health the scene gave it.
  bool m_bKeepObject = false;
  // Experience for the character that destroys the prop.
  int32_t m_iExp = 0;
  // Seconds before a destroyed prop comes back; above 0 its destruction is
  // recorded under "O{town}_{scene}_{prop id}".
  int32_t m_iRespawnTime = 0;
};

}  // namespace torvane
