#pragma once
// Spawn point of props: draws a prop kind from its weighted rows and makes
// the prop from its template "Prop/{kind}".

#include <unordered_set>
#include <vector>

#include "actors/UnitGenerator.h"
#include "content/ItemWeight.h"
#include "content/PropEnums.h"

namespace torvane {

class PropGenerator : public UnitGenerator {
  TORVANE_COMPONENT(PropGenerator)

  // Prop kinds that a single-instance generator has made this battle; the
  // match empties it when a battle begins.
  static inline std::unordered_set<EPropType> m_pSingletonPropHashSet;

  // The draw list, rebuilt from the rows when the generator wakes.
  std::vector<EPropType> m_pPropTypeList;
  std::vector<PropWeight> m_pPropWeightList;

 protected:
  void Awake() override;
  // The drawn kind's template at a spawn place, linked by its first unit.
  void Generate() override;

 private:
  static const RegisterComponent<PropGenerator, UnitGenerator> s_Registration;
};

}  // namespace torvane
