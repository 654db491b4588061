/*
 * Binds a town object in a scene to its entry in the save. Awake takes the id from the object
 * name, finds the definition, then finds the saved entry or adds one built by NewTownPersist.
 * GetTeam and SetTeam later work through the pointer into the save, so a change of owner outlives
 * the scene object, while the match keeps its own lists of towns by team.
 */
#include "story/Town.h"

#include <charconv>
#include <optional>

#include "content/ArmyInitial.h"
#include "content/ItemWeight.h"
#include "core/PersistManager.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Diagnostics.h"
#include "platform/EnumNames.h"
#include "platform/Format.h"
#include "platform/GameObject.h"

namespace torvane {

const RegisterComponent<Town, Point> Town::s_Registration{{}};

ETeam Town::GetTeam() const { return m_pTownPersist ? m_pTownPersist->Tm : ETeam::None; }

void Town::SetTeam(ETeam eTeam) {
  // Read before the write below, as the old team is the key of the list the town must leave.
  const ETeam eOld = GetTeam();
  if (m_pTownPersist) m_pTownPersist->Tm = eTeam;
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  // Erased first, so handing a town to its present team still lists it once.
  std::erase(pMatch->m_pAllTownDict[eOld], this);
  pMatch->m_pAllTownDict[eTeam].push_back(this);
}

TownPersist Town::NewTownPersist(const TownInitial& definition) {
  TownPersist record;
  record.Tm = definition.m_eTeam;
  record.Pop = definition.m_iPopulation;
  record.HlRa = definition.m_fHealthRate;

  const EArmyType eArmyType = definition.m_eArmyType;
  // A population of 250 gives 2 draws, one of 99 gives none.
  const int32_t iDraws = static_cast<int32_t>(static_cast<float>(definition.m_iPopulation) * 0.01f);
  const ArmyInitial* pArmy = nullptr;
  if (const RecordPtr<ArmyInitial>* pEntry = StaticInfo::Instance().m_pArmyInitialData.Find(eArmyType))
    pArmy = pEntry->get();
  if (!pArmy) {
    // With no army or no draws an empty garrison is expected, so neither case is reported.
    if (eArmyType != EArmyType::None && iDraws > 0)
      Report(Severity::Error, "Town",
             Format("no army definition for {0}; the garrison stays empty", EnumNames<EArmyType>::ToString(eArmyType)));
    return record;
  }
  if (pArmy->m_pCharacterTypeList) {
    record.FlLi = CharacterWeight::PickRandomTypes(*pArmy->m_pCharacterTypeList, iDraws);
  } else if (pArmy->m_pCharacterWeightList) {
    // The draw list is expanded when a generator is made; a town may come first.
    std::vector<CharacterWeight> pRows = *pArmy->m_pCharacterWeightList;
    std::vector<ECharacterType> pDrawList;
    // Works on the local copy, so the shared army definition keeps its rows.
    CharacterWeight::FillWeightedList(pRows, pDrawList);
    record.FlLi = CharacterWeight::PickRandomTypes(pDrawList, iDraws);
  }
  return record;
}

bool Town::ParseObjectName(std::string_view sName, ETown& eTown, std::string& sSceneName) {
  eTown = ETown::None;
  sSceneName.clear();
  const std::size_t iHash = sName.find('#');
  if (iHash == std::string_view::npos) return false;
  const std::string_view sTown = sName.substr(0, iHash);
  std::string_view sScene = sName.substr(iHash + 1);
  // "3#Harbor#2" gives the scene "Harbor"; without a second '#', find gives npos and the whole
  // rest is kept.
  sScene = sScene.substr(0, sScene.find('#'));
  if (const std::optional<ETown> eNamed = EnumNames<ETown>::Parse(sTown)) {
    eTown = *eNamed;
  } else {
    int32_t iId = 0;
    const auto [pEnd, eError] = std::from_chars(sTown.data(), sTown.data() + sTown.size(), iId);
    // The number must fill the whole text: "12a" stops at the letter and fails.
    if (eError != std::errc() || pEnd != sTown.data() + sTown.size()) return false;
    eTown = static_cast<ETown>(iId);
  }
  sSceneName = std::string(sScene);
  return true;
}

void Town::Awake() {
  Point::Awake();
  const bool bNamed = ParseObjectName(gameObject()->name(), m_eTown, m_sSceneName);
  const int32_t iTownId = static_cast<int32_t>(m_eTown);
  m_iId = iTownId;
  // A misnamed town has no id to save its state under.
  if (!bNamed || m_eTown == ETown::None) {
    Report(Severity::Error, "Town",
           Format("the object name \"{0}\" is not \"<town id>#<scene>\"; the town has no saved state",
                  gameObject()->name()));
    return;
  }

  if (const RecordPtr<TownInitial>* pEntry = StaticInfo::Instance().m_pTownInitialData.Find(m_eTown))
    m_pTownInitial = pEntry->get();
  PersistManager* pPersist = PersistManager::Instance();
  if (!pPersist) {
    Report(Severity::Error, "Town", Format("no save to hold the state of town {0}", iTownId));
    return;
  }
  m_pTownPersist = pPersist->m_pTownPersistDict.Find(iTownId);
  // A saved entry is used as it stands, even without a definition; only a new entry needs one.
  if (m_pTownPersist) return;
  if (!m_pTownInitial) {
    Report(Severity::Error, "Town", Format("town {0} has no definition to start its saved state from", iTownId));
    return;
  }
  pPersist->m_pTownPersistDict.Add(iTownId, NewTownPersist(*m_pTownInitial));
  // Looked up again to point at the dictionary's own entry, not at the record passed to Add.
  m_pTownPersist = pPersist->m_pTownPersistDict.Find(iTownId);
}

}  // namespace torvane
