#pragma once
// Spawn point of characters: draws a character kind from its weighted rows
// and, once the match can create characters, makes one of the given team at
// a spawn place. The ladder variant exists only so ladder scenes can place
// it; it behaves the same.

#include <unordered_set>
#include <vector>

#include "actors/UnitGenerator.h"
#include "content/CharacterEnums.h"
#include "content/ItemWeight.h"
#include "match/MatchEnums.h"

namespace torvane {

class CharacterGenerator : public UnitGenerator {
  TORVANE_COMPONENT(CharacterGenerator)

  // Character kinds that a single-instance generator has made this battle;
  // the match empties it when a battle begins.
  static inline std::unordered_set<ECharacterType> m_pSingletonCharacterHashSet;

  // The draw list, rebuilt from the rows when the generator wakes.
  std::vector<ECharacterType> m_pCharacterTypeList;
  std::vector<CharacterWeight> m_pCharacterWeightList;
  // Team of the characters it makes.
  ETeam m_eTeam = ETeam::None;
  // The sample a caching generator keeps to (run time).
  std::vector<ECharacterType> m_pRandomCacheList;
  bool m_bRandomCache = false;

 protected:
  // Rebuilds the draw list, then removes itself when its condition is set
  // and the record "C{town}_{scene}_{id}" holds 1; in the Chicken mode it
  // switches its object off.
  void Awake() override;
  // A character of the drawn kind and the generator's team at a spawn
  // place; an InTeam generator whose kind is saved removes itself instead.
  void Generate() override;
  // Takes back the first hidden character.
  void DestoryCollectUnit() override;
  // Takes back the first hidden character far from the camera.
  void DistanceCollectUnit() override;

  // The first generated character that is hidden (and, with bFar, farther
  // than the camera distance rule), back to its pool without a loot box.
  void CollectHidden(bool bFar);

 private:
  static const RegisterComponent<CharacterGenerator, UnitGenerator> s_Registration;
};

// A character generator of the zombie scenes; it behaves the same.
class ZombieGenerator : public CharacterGenerator {
  TORVANE_COMPONENT(ZombieGenerator)

 private:
  static const RegisterComponent<ZombieGenerator, CharacterGenerator> s_Registration;
};

class CharacterLadderGenerator : public CharacterGenerator {
  TORVANE_COMPONENT(CharacterLadderGenerator)

 private:
  static const RegisterComponent<CharacterLadderGenerator, CharacterGenerator> s_Registration;
};

}  // namespace torvane
