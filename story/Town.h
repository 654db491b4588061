#pragma once
// A town of the large map (also placed in its own town scenes). Its object is
// named "<town id>#<scene name>". Its fixed data is its definition; its
// changing state lives in the save, made from the definition the first time
// a scene with the town opens and reused by every later scene.

#include <cstdint>
#include <string>
#include <string_view>

#include "content/CharacterEnums.h"
#include "content/ItemEnums.h"
#include "match/MatchEnums.h"
#include "match/Point.h"
#include "platform/SerializableDictionary.h"
#include "story/StoryEnums.h"
#include "story/TownPersist.h"

namespace torvane {

// A town's fixed data, one record per town id in StaticInfo's town table.
class TownInitial {
 public:
  std::string m_sName;
  // The army whose weighted character list the garrison is drawn from.
  EArmyType m_eArmyType = EArmyType::None;
  float m_fHealthRate = 1.0f;
  // The starting owner.
  ETeam m_eTeam = ETeam::None;
  // Sale rate per item type in the town's shops.
  SerializableDictionary<EItemType, float> m_pSaleRateDict;
  int32_t m_iPopulation = 0;
};

class Town : public Point {
  TORVANE_COMPONENT(Town)

  // A town's saved state as its definition starts it: owner, population and
  // health rate, and a garrison of population x 0.01 draws (cut toward zero)
  // from the army's weighted character list, None draws left out. An army
  // without a definition gives an empty garrison.
  static TownPersist NewTownPersist(const TownInitial& definition);
  // The town id before the first '#' of an object name (a number, or a town
  // name) and the scene after it; false, with None and no scene, for a name
  // without '#' or with an unknown town.
  static bool ParseObjectName(std::string_view sName, ETown& eTown, std::string& sSceneName);

  // The town's owner: the saved state's team (None without one).
  ETeam GetTeam() const;
  // Hands the town to eTeam: the saved owner changes and the town moves from
  // the match's list of its old team to that of the new one.
  void SetTeam(ETeam eTeam);

  ETown m_eTown = ETown::None;
  // The scene the town leads to.
  std::string m_sSceneName;
  const TownInitial* m_pTownInitial = nullptr;
  // The save's entry for the town; the save keeps its entries in place.
  TownPersist* m_pTownPersist = nullptr;

 protected:
  // Takes the id from the object name and finds (or makes) the saved state.
  // A misnamed town, or one without a definition, gets no saved state.
  void Awake() override;

 private:
  static const RegisterComponent<Town, Point> s_Registration;
};

}  // namespace torvane
