#pragma once
// The saved game. PersistManager holds the whole save in memory for the run
// (its lists are the live copy that menus, dialogue, quests and the world
// map edit) and writes it to the preferences store as one JSON text of a
// PersistDataList under StaticInfo::SaveDataGameName, with the calendar keys
// "Year", "Month" and "DayTime" beside it. Nothing is written unless asked.
//
// One save is one batch of the store: the calendar and the document land
// together or not at all.
//
// A stored save that cannot be read (a text that is not a save, one over the
// size limit, or a value of another kind than text) is never overwritten
// unseen: before the new game that replaces it in memory can be saved, the
// value is copied as it is under a key of its own (DamagedSaveKey) and the
// reason is reported. When that copy cannot be written, every later write of
// the save is refused for the run, so the damaged value stays where it is.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/CharacterPersist.h"
#include "content/CharacterEnums.h"
#include "content/ItemEnums.h"
#include "content/StackItem.h"
#include "core/SceneEnums.h"
#include "core/Singleton.h"
#include "match/MatchEnums.h"
#include "platform/ComponentRegistry.h"
#include "platform/JsonRecord.h"
#include "platform/Object.h"
#include "platform/SerializableDictionary.h"
#include "story/StoryEnums.h"
#include "story/TownPersist.h"

namespace torvane {

class Role;

using CharacterPersistList = std::vector<std::shared_ptr<CharacterPersist>>;

// The save document: the twelve saved members, in order. PersistManager is
// one, so the members are declared here only.
class PersistDataList {
 public:
  CharacterPersistList m_pCharacterPersistList;
  StackItem::List m_pDepositoryPersistList;
  SerializableDictionary<EItemType, EItemType> m_pBlackSmithPersistDict;
  std::vector<ECharacterType> m_pHeroPersistList;
  std::vector<EItemType> m_pFormulaPersistList;
  std::string m_sSceneName;
  ETown m_eTown = ETown::None;
  std::vector<EQuestType> m_pCompleteQuestPersistList;
  std::vector<EQuestType> m_pRunningQuestPersistList;
  std::vector<ESceneName> m_pTransmitScenePersistList;
  SerializableDictionary<int32_t, TownPersist> m_pTownPersistDict;
  SerializableDictionary<ETeam, CountryPersist> m_pCountryPersistDict;

  TORVANE_JSON_RECORD(m_pCharacterPersistList, m_pDepositoryPersistList, m_pBlackSmithPersistDict, m_pHeroPersistList,
                      m_pFormulaPersistList, m_sSceneName, m_eTown, m_pCompleteQuestPersistList,
                      m_pRunningQuestPersistList, m_pTransmitScenePersistList, m_pTownPersistDict,
                      m_pCountryPersistDict)

  // The one-line JSON text of the document.
  std::string ToSaveText() const;
  // Reads a save text. Every one of the twelve members must be there (the
  // writer always writes all of them), so a truncated or foreign document is
  // refused; members of nested records may be missing and keep defaults.
  // On failure returns false with the reason and leaves out as it was.
  static bool FromSaveText(std::string_view sText, PersistDataList& out, std::string& sError);
};

// What the last load found under the save key.
enum class ESaveLoadState {
  NotLoaded,  // no load has run yet
  Loaded,     // the save was read
  NoSave,     // nothing (or an empty text) was stored
  Damaged,    // a value was stored but could not be read as a save
};

class PersistManager : public SingletonComponent<PersistManager>, public PersistDataList {
  TORVANE_COMPONENT(PersistManager)
  // Storage slots of a new game.
  static constexpr int32_t NewGameDepositoryCount = 30;
  // Type of the player's first character and first hero in a new game.
  static constexpr ECharacterType NewGameCharacterType = ECharacterType::EriSchooluniform;

  PersistManager();
  ~PersistManager() override;

  // ---- Loading and storing ---------------------------------------------------

  // Once at start-up: sets the ground friction material, empties the
  // character list, loads the save and builds a new game when none could be
  // loaded (nothing stored, or a damaged save, which is kept aside first).
  void Init();
  // Reads the stored save into the manager. False when the key holds no
  // text, and false as well when the save is damaged (see the top of this
  // file); the lists are then left as they were.
  bool LoadSaveData();
  // Replaces the lists with those of a new game.
  void CreateSaveData();
  // The save the game asks for: outside a match it writes and pops "已保存";
  // in a match with a player it first copies the live roles and backpacks
  // into their records, restarts the game manager's save clocks, writes and
  // pops "游戏进度已保存"; in a match without a player it does nothing. No
  // confirmation shows when the write failed.
  void SaveAll();
  // Writes the calendar keys and the document in one batch, without
  // refreshing records from the match and without a message; the flag has
  // no effect. False, with nothing changed, when the batch failed, when the
  // store may not be written (told once per run), or when writing is
  // refused (damaged save not kept aside).
  bool WriteToPlayerPrefs(bool bFlag = false);
  // The three steps that copy a running match into the records.
  void RefreshSaveRoleList();
  void CharacterWriteToPersist();
  void BackPackWriteToPersist();
  // As above, but a record whose character is not in the match gets the
  // backpack size of its type with every slot emptied; with the flag set a
  // live role's record takes the live backpack's own length. Reserve
  // records are left alone.
  void BackPackWriteToPersist(bool bKeepLiveLength);

  // ---- Finders and counts ------------------------------------------------------

  // The first record with that id, or none.
  std::shared_ptr<CharacterPersist> FindCharacterPersist(int32_t iId) const;
  std::shared_ptr<CharacterPersist> FindPlayerPersist() const;
  // The first usable, visible character of the match's player team with that
  // id when it is a Role; none outside a match.
  Role* FindRole(int32_t iId) const;
  // The entry of the game manager's current town, or of the given town id;
  // null when the town has no entry yet.
  TownPersist* FindCurrentTownPersist();
  TownPersist* FindTownPersist(int32_t iTownId);
  // Removes the last record with that id (or with the given record's id).
  void RemoveCharacterPersist(int32_t iId);
  void RemoveCharacterPersist(const CharacterPersist& pRecord);
  // One less than the smallest id of the player and mates (-1 with only the
  // player saved).
  int32_t GeneratorMateId() const;
  // Records of the player and the mates; of the mates only.
  int32_t GetMateAIAndPlayerCount() const;
  int32_t MateCount() const;
  bool PlayerNotHaveMate() const;
  // The first record's type raised through the owned heroes; the new-game
  // type when there is no record or its type is None. Writing None stores
  // the new-game type.
  ECharacterType GetSelectedHero() const;
  void SetSelectedHero(ECharacterType eType);
  // Walks the hero list once: each entry equal to the next (or previous)
  // grade of the current type becomes the current type.
  ECharacterType FindMaxGradeCharacterType(ECharacterType eType) const;
  ECharacterType FindMinGradeCharacterType(ECharacterType eType) const;
  // The reserve record of the type when the list has one, else a new record
  // that is not added to the list.
  std::shared_ptr<CharacterPersist> CreateOrGetReservePlayerCharacterPersist(ECharacterType eType) const;

  // ---- Damaged saves -----------------------------------------------------------

  // Key of the n-th kept copy of a damaged save (n from 1).
  static std::string DamagedSaveKey(int32_t n);
  ESaveLoadState GetLoadState() const { return m_eLoadState; }
  // Why the stored text could not be read; empty otherwise.
  const std::string& GetLoadError() const { return m_sLoadError; }
  // Where the damaged text was kept; empty when nothing was kept.
  const std::string& GetDamagedSaveKey() const { return m_sDamagedSaveKey; }
  // True when writing the save is refused for this run.
  bool IsWriteRefused() const { return m_bWriteRefused; }
  // A stored save longer than this is treated as damaged, so that loading
  // cannot exhaust the machine; far above any real save.
  static constexpr std::size_t DefaultMaxSaveTextBytes = 16u << 20;
  std::size_t GetMaxSaveTextBytes() const { return m_iMaxSaveTextBytes; }
  void SetMaxSaveTextBytes(std::size_t iBytes) { m_iMaxSaveTextBytes = iBytes; }

  // ---- The saved state -------------------------------------------------------------

  // The twelve saved members come from PersistDataList, in document order.
  // Not saved: the live role of each record during a save in a match (same
  // positions as the records; empty where the character is not in the match).
  std::vector<Ref<Role>> m_pCacheSaveRoleList;

 private:
  void KeepDamagedSave(const std::string& sError);

  ESaveLoadState m_eLoadState = ESaveLoadState::NotLoaded;
  std::string m_sLoadError;
  std::string m_sDamagedSaveKey;
  bool m_bWriteRefused = false;
  std::size_t m_iMaxSaveTextBytes = DefaultMaxSaveTextBytes;

  static const RegisterComponent<PersistManager> s_Registration;
};

}  // namespace torvane
