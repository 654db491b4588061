/*
 * Answers war queries from a bit mask: mask 8 matches side value 3.
 */
#include "story/TownPersist.h"

namespace torvane {

bool CountryPersist::IsAtWarWith(ETeam eTeam) const {
  const uint32_t uBit = static_cast<uint32_t>(eTeam) & 31u;
  return (static_cast<uint32_t>(m_iAtWarTeam) >> uBit & 1u) != 0;
}

}  // namespace torvane
