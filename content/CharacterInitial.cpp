/*
 * Picks one entry of a candidate list, testing for a missing or empty list before the generator is
 * touched.
 */
#include "content/CharacterInitial.h"

#include "platform/Random.h"

namespace torvane {

EItemType CharacterInitial::DrawCandidate(const ItemTypeList& list) {
  if (!list || list->empty()) return EItemType::None;
  // Relies on the integer Range leaving out its upper bound: three entries give 0, 1 or 2.
  const int iIndex = Random::Range(0, static_cast<int>(list->size()));
  return (*list)[static_cast<std::size_t>(iIndex)];
}

}  // namespace torvane
