// Laid out by hand as tables.
// clang-format off
#include "core/SceneDataManager.h"

#include "core/SceneEnums.h"
#include "core/Translation.h"
#include "platform/Diagnostics.h"
#include "platform/EnumNames.h"

namespace torvane {

// The field list is empty because nothing is read from the scene; Init fills both tables in code.
const RegisterComponent<SceneDataManager> SceneDataManager::s_Registration{{}};

namespace {

using enum ECharacterType;

// A run of types appended iTimes in turn: {{Soldier, BlackSwat}, 12} is
// Soldier, BlackSwat, Soldier, BlackSwat, ... 24 types.
struct Group {
  std::vector<ECharacterType> pTypes;
  int iTimes;
};

// One pairing of two sides for a scene. A scene with several possible pairings has several rows,
// and each row becomes one SceneDataEntity.
struct RosterRow {
  ESceneName eScene;
  Group a;
  Group b;
};

// Repeats the whole group, so the proportions within it are kept: three types with iTimes 8 give
// 24 entries, 8 of each. iTimes must not be negative, since the cast in reserve would turn it into
// a huge size.
std::vector<ECharacterType> Expand(const Group& group) {
  std::vector<ECharacterType> list;
  list.reserve(group.pTypes.size() * static_cast<std::size_t>(group.iTimes));
  for (int i = 0; i < group.iTimes; ++i) list.insert(list.end(), group.pTypes.begin(), group.pTypes.end());
  return list;
}

}  // namespace

bool SceneDataManager::Init() {
  // The empty key doubles as the mark that Init has run, as it is the first entry added below.
  // Removing that entry would let a second call append every roster again.
  if (m_pSceneNameDict.ContainsKey("")) {
    Report(Severity::Error, "SceneDataManager", "the scene tables are filled already");
    return false;
  }

  // The pairs hold references, so each string from Translation must outlive this array. Add then
  // stores copies in the dictionary, and a later change to the source strings does not reach it.
  const std::pair<ESceneName, const std::string&> names[] = {
      {ESceneName::FieldOfBattle_13, Translation::FieldOfBattle_13()},
      {ESceneName::FrozenFortress_14, Translation::FrozenFortress_14()},
      {ESceneName::JapaneseStreet_15, Translation::JapaneseStreet_15()},
      {ESceneName::MedievalVillage_16, Translation::MedievalVillage_16()},
      {ESceneName::Road_16, Translation::Road_16()},
      {ESceneName::Toybox_17, Translation::Toybox_17()},
      {ESceneName::DesertAssault_18, Translation::DesertAssault_18()},
      {ESceneName::MiddleEast_21, Translation::MiddleEast_21()},
      {ESceneName::Wasteland_22, Translation::Wasteland_22()},
      {ESceneName::RetroOffice_23, Translation::RetroOffice_23()},
  };
  m_pSceneNameDict.Add("", Translation::RadomScene());
  // Keys are the enumerator names, the same text that GameManager's scene name is looked up by in
  // ShowSceneName. Renaming an enumerator without its scene would lose the display name.
  for (const auto& [eScene, sDisplay] : names) m_pSceneNameDict.Add(EnumToString(eScene), sDisplay);

  // Rows of one scene stay together; the scenes in the order they are listed.
  const RosterRow rosters[] = {
      // scene                          side A                                        side B
      {ESceneName::FieldOfBattle_13,   {{Soldier, BlackSwat}, 12},                    {{EriSchooluniform, Riko, Naoko}, 8}},
      {ESceneName::FieldOfBattle_13,   {{AlienEngineer}, 20},                         {{EriSchooluniform, Riko, Naoko}, 8}},
      {ESceneName::DesertAssault_18,   {{Soldier}, 40},                               {{Riko}, 40}},
      {ESceneName::Road_16,            {{KnightTeamA, SwordmanA, ArcherTeamA}, 12},   {{EriSchooluniform, EriSchooluniform, Naoko}, 9}},
      {ESceneName::Road_16,            {{KnightTeamA, SwordmanA, ArcherTeamA}, 12},   {{Soldier, Soldier, BlackSwat}, 9}},
      {ESceneName::Road_16,            {{BlackSwat, Soldier}, 13},                    {{Riko, Riko, Naoko}, 8}},
      {ESceneName::Road_16,            {{BlackSwat, Soldier}, 13},                    {{EriSchooluniform, EriSchooluniform, Naoko}, 8}},
      {ESceneName::Toybox_17,          {{ArcherTeamA}, 20},                           {{ArcherTeamB}, 20}},
      {ESceneName::MedievalVillage_16, {{KnightTeamA, SwordmanA, ArcherTeamA}, 12},   {{EriSchooluniform, EriSchooluniform, Naoko}, 9}},
      {ESceneName::MedievalVillage_16, {{KnightTeamA, SwordmanA, ArcherTeamA}, 12},   {{Soldier, Soldier, BlackSwat}, 9}},
      {ESceneName::MedievalVillage_16, {{BlackSwat, Soldier}, 13},                    {{Riko, Riko, Naoko}, 8}},
      {ESceneName::MedievalVillage_16, {{BlackSwat, Soldier}, 13},                    {{EriSchooluniform, EriSchooluniform, Naoko}, 8}},
      {ESceneName::FrozenFortress_14,  {{SwordmanA}, 20},                             {{SwordmanB}, 20}},
      {ESceneName::FrozenFortress_14,  {{NinjaA}, 20},                                {{NinjaB}, 20}},
      {ESceneName::JapaneseStreet_15,  {{Zombie}, 40},                                {{EriSchooluniform, Riko, Naoko}, 4}},
      {ESceneName::MiddleEast_21,      {{Naoko}, 40},                                 {{BlackSwat}, 40}},
      {ESceneName::Wasteland_22,       {{Zombie}, 60},                                {{NinjaA}, 10}},
      {ESceneName::Wasteland_22,       {{KnightTeamA}, 20},                           {{KnightTeamB}, 20}},
      {ESceneName::RetroOffice_23,     {{EriSchooluniform}, 20},                      {{Soldier}, 20}},
  };
  // The first row of a scene creates its list and later rows append to it, so row order decides
  // the index. Road_16 gets four entries, and its knights against EriSchooluniform and Naoko are
  // entry 0, the one used for a player's first battles.
  for (const RosterRow& row : rosters) {
    SceneDataEntity entity;
    // The two sides may differ in length, because the lists are weights and not head counts.
    // Road_16's first row gives 36 entries against 27; in the latter EriSchooluniform appears 18
    // times and Naoko 9, so she is drawn twice as often.
    entity.m_pCharacterTypeListA = Expand(row.a);
    entity.m_pCharacterTypeListB = Expand(row.b);
    m_pSceneDataEntityDict[EnumToString(row.eScene)].push_back(std::move(entity));
  }
  return true;
}

}  // namespace torvane
