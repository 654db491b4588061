#pragma once
// Spawn point of world items: draws an item kind from its weighted rows and
// lays a pooled item of that kind at one of its spawn places. Items far from
// the player hide their models; the ladder variant exists only so ladder
// scenes can place it and behaves the same.

#include <unordered_set>
#include <vector>

#include "actors/UnitGenerator.h"
#include "content/ItemEnums.h"
#include "content/ItemWeight.h"
#include "core/Clock.h"

namespace torvane {

class Item;

class ItemGenerator : public UnitGenerator {
  TORVANE_COMPONENT(ItemGenerator)

  // Item kinds that a single-instance generator has made this battle; the
  // match empties it when a battle begins.
  static inline std::unordered_set<EItemType> m_pSingletonItemHashSet;

  // Rebuilds the draw list from the rows.
  virtual void FillItemTypeList();
  // Draws a kind and a spawn place and lays one item there. A None draw, a
  // kind already taken by a single-instance generator, an empty draw list or
  // no spawn place lays nothing (and still counts as a generation).
  void GenerateOne();

  // The draw list, rebuilt when the generator wakes.
  std::vector<EItemType> m_pItemTypeList;
  std::vector<ItemWeight> m_pItemWeightList;
  // Paces the show-or-hide test; a new clock counts as elapsed.
  Clock m_pVisableClock{7.0f};

 protected:
  // Removes itself when its condition is set and the record
  // "I{town}_{scene}_{id}" holds 1; then builds the draw list.
  void Awake() override;
  void Generate() override { GenerateOne(); }
  // Lifetime over: the first item goes back once the player is over 30 m away.
  void DestoryCollectUnit() override;
  // Hides the items' models beyond 50 m and shows them nearer.
  void IsVisableCheck() override;
  // The first unit goes back to its pool when it is an item; one per call.
  void DistanceCollectUnit() override;

 private:
  static const RegisterComponent<ItemGenerator, UnitGenerator> s_Registration;
};

class ItemLadderGenerator : public ItemGenerator {
  TORVANE_COMPONENT(ItemLadderGenerator)

 private:
  static const RegisterComponent<ItemLadderGenerator, ItemGenerator> s_Registration;
};

}  // namespace torvane
