/*
 * Keeps the saved game document in memory and moves it between the preferences store and the
 * running match. Init reads the stored text, or builds a new game when there is none or it cannot
 * be read. SaveAll goes the other way: it pairs each character record with its live role, copies
 * state and backpack into the records, then writes the document in one batch. The pairing is by
 * position in two parallel lists, so the role list must be refreshed before anything is copied. An
 * unreadable save is copied aside first, and if that fails, writing is refused.
 */
#include "core/PersistManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "actors/Role.h"
#include "content/CharacterInitial.h"
#include "content/ItemInitial.h"
#include "core/Clock.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "match/Match.h"
#include "platform/Collider.h"
#include "platform/Diagnostics.h"
#include "platform/PlayerPrefs.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<PersistManager> PersistManager::s_Registration{{}};

namespace {

constexpr std::string_view kGroundFrictionPath = "PhysicsMaterial/GroudFriction";
constexpr float kGroundFriction = 0.6f;
// Health a record keeps when its character is not in the match, and the
// least the player is saved with: nobody is saved dead.
constexpr float kLeastSavedHealth = 0.1f;
// Copies of damaged saves are looked for up to this number.
constexpr int32_t kMaxDamagedCopies = 1000;

std::string SaveKey() { return std::string(StaticInfo::SaveDataGameName); }

// The slot rule of a freshly read list: the index is the position, and the
// type is set anew so the slot looks up its definition; count, endurance
// and the worn flag stay as saved. A type without a definition is kept, so
// nothing the player saved is dropped by reading it.
void RebuildSlots(StackItem::List& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::shared_ptr<StackItem>& pSlot = list[i];
    if (!pSlot) pSlot = std::make_shared<StackItem>();
    pSlot->m_iIndex = static_cast<int32_t>(i);
    // The four values are read before the type is touched and put back afterwards, so whatever the
    // type setter does to them on the way through None does not reach the loaded slot.
    const EItemType eType = pSlot->m_eItemType;
    const int32_t iCount = pSlot->m_iCount;
    const int32_t iEndure = pSlot->m_iEndure;
    const bool bEquip = pSlot->m_bEquip;
    pSlot->ItemType(EItemType::None);
    pSlot->ItemType(eType);
    pSlot->m_iCount = iCount;
    pSlot->m_iEndure = iEndure;
    pSlot->m_bEquip = bEquip;
  }
}

StackItem::List EmptySlots(int32_t iCount) {
  StackItem::List list;
  for (int32_t i = 0; i < iCount; ++i) list.push_back(std::make_shared<StackItem>(i));
  return list;
}

int32_t BackPackCountOf(ECharacterType eType) {
  const CharacterInitial* pInitial = GameUtility::TryGetCharacterInitial(eType);
  return pInitial ? std::max(pInitial->m_iBackPackCount, 0) : 0;
}

// Cuts the list to the count, emptying each removed slot from the last one
// down, or appends empty slots numbered by the list's length.
void FitSlotCount(StackItem::List& list, std::size_t iCount) {
  // Going from 10 slots to 8 empties and drops slot 9, then slot 8; going from 8 to 10 appends
  // slots numbered 8 and 9. A removed slot is emptied as well as dropped because slots are shared
  // pointers, and another holder would otherwise still see the item.
  while (list.size() > iCount) {
    if (list.back()) list.back()->ItemType(EItemType::None);
    list.pop_back();
  }
  while (list.size() < iCount) list.push_back(std::make_shared<StackItem>(static_cast<int32_t>(list.size())));
}

// Count and endurance, then the type (which looks up the definition), then the worn flag.
void CopySlots(const StackItem::List& live, StackItem::List& saved, std::size_t iCount) {
  // The live list must hold at least iCount entries, since live[i] is read without a check; both
  // callers compare the sizes first. The saved list may be shorter, and the copy then stops at its
  // end.
  for (std::size_t i = 0; i < iCount && i < saved.size(); ++i) {
    std::shared_ptr<StackItem>& pSaved = saved[i];
    if (!pSaved) pSaved = std::make_shared<StackItem>(static_cast<int32_t>(i));
    const StackItem* pLive = live[i].get();
    if (!pLive) {
      pSaved->ItemType(EItemType::None);
      continue;
    }
    pSaved->m_iCount = pLive->m_iCount;
    pSaved->m_iEndure = pLive->m_iEndure;
    pSaved->ItemType(pLive->m_eItemType);
    pSaved->m_bEquip = pLive->m_bEquip;
  }
}

// The space of the first worn slot whose item is a bag.
int32_t WornBagSpace(const StackItem::List& backPack) {
  // Only the first worn bag counts: with bags of 6 and 4 both worn, the result is 6. Slots whose
  // definition was not found are passed over.
  for (const std::shared_ptr<StackItem>& pSlot : backPack) {
    if (pSlot && pSlot->m_bEquip && pSlot->m_pItemInitial && pSlot->m_pItemInitial->m_iSpace != 0)
      return pSlot->m_pItemInitial->m_iSpace;
  }
  return 0;
}

// The slot count a live role's record takes.
std::size_t LiveSlotCount(Role& role) {
  // A base of 10 with a worn bag of 6 gives 16 slots. A role without initial data starts from 0,
  // and a negative sum is raised to 0 before the cast, which would otherwise make it a huge
  // unsigned count.
  const int32_t iBase = role.m_pInitialData ? role.m_pInitialData->m_iBackPackCount : 0;
  return static_cast<std::size_t>(std::max(iBase + WornBagSpace(role.m_pBackPackDataList), 0));
}

// Yaw in whole degrees, 0 to 359.
int32_t SavedYaw(float fYaw) {
  if (!std::isfinite(fYaw)) return 0;
  // The remainder keeps the sign of the yaw, so -90 becomes 270 only through the added 360, while
  // 725.5 gives 5.
  float fDegrees = std::fmod(fYaw, 360.0f);
  if (fDegrees < 0.0f) fDegrees += 360.0f;
  const int32_t iDegrees = static_cast<int32_t>(fDegrees);
  // A tiny negative yaw such as -0.000001 rounds to exactly 360 when 360 is added to it as a
  // float; it is the same direction as 0 and is saved as such.
  return iDegrees >= 360 ? 0 : iDegrees;
}

void PopMessage(const std::string& sText) {
  if (UIManager* pManager = UIManager::Instance()) pManager->ShowPopMessage(sText);
}

}  // namespace

// ---- PersistDataList ------------------------------------------------------------

std::string PersistDataList::ToSaveText() const { return ToJson(*this); }

bool PersistDataList::FromSaveText(std::string_view sText, PersistDataList& out, std::string& sError) {
  // The writer always writes every member, so a text without one is not a save.
  return FromJson(sText, out, &sError, JsonReadOptions{.bEveryMember = true});
}

// ---- PersistManager: loading and storing -------------------------------------------

PersistManager::PersistManager() = default;
PersistManager::~PersistManager() = default;

// Builds the name from the same prefix that KeepDamagedSave hands to the store for its copies, so
// the two must change together.
std::string PersistManager::DamagedSaveKey(int32_t n) { return SaveKey() + "Damaged" + std::to_string(n); }

// A ground material that does not load is skipped and does not hold up the save. Afterwards there
// is a usable document in either case, because a failed load falls through to a new game;
// m_eLoadState tells which of the reasons it was.
void PersistManager::Init() {
  if (const std::shared_ptr<PhysicMaterial> pMaterial = PhysicMaterial::Load(kGroundFrictionPath)) {
    pMaterial->staticFriction = kGroundFriction;
    pMaterial->dynamicFriction = kGroundFriction;
  }
  m_pCharacterPersistList.clear();
  if (!LoadSaveData()) CreateSaveData();
}

bool PersistManager::LoadSaveData() {
  // The kind is asked for before the text is read, so a value of another kind is kept aside as
  // damaged and not taken for a missing save.
  const PlayerPrefs::Kind eKind = PlayerPrefs::KindOf(SaveKey());
  if (eKind == PlayerPrefs::Kind::Missing) {
    m_eLoadState = ESaveLoadState::NoSave;
    m_sLoadError.clear();
    return false;
  }
  if (eKind != PlayerPrefs::Kind::String) {
    KeepDamagedSave("it is stored as a value of another kind than text");
    return false;
  }
  const std::string sText = PlayerPrefs::GetString(SaveKey());
  // An empty text counts as no save at all, so no damaged copy is made of it and nothing is
  // reported.
  if (sText.empty()) {
    m_eLoadState = ESaveLoadState::NoSave;
    m_sLoadError.clear();
    return false;
  }
  // Checked before parsing, so an oversized text costs no parse. A text of exactly the limit is
  // still read.
  if (sText.size() > m_iMaxSaveTextBytes) {
    KeepDamagedSave("it is " + std::to_string(sText.size()) + " bytes long, more than the limit of " +
                    std::to_string(m_iMaxSaveTextBytes));
    return false;
  }
  // Parsed into a local document, so a text that fails halfway leaves the manager's own data
  // untouched.
  PersistDataList document;
  std::string sError;
  if (!PersistDataList::FromSaveText(sText, document, sError)) {
    KeepDamagedSave(sError);
    return false;
  }
  RebuildSlots(document.m_pDepositoryPersistList);
  for (std::shared_ptr<CharacterPersist>& pRecord : document.m_pCharacterPersistList)
    if (pRecord) RebuildSlots(pRecord->m_pBackPackDataList);
  // Assigning through the base type replaces the document only; members declared by PersistManager
  // itself are not part of it. It comes after the slots are rebuilt, so the manager never holds a
  // half-prepared list.
  static_cast<PersistDataList&>(*this) = std::move(document);
  m_eLoadState = ESaveLoadState::Loaded;
  m_sLoadError.clear();
  return true;
}

void PersistManager::KeepDamagedSave(const std::string& sError) {
  m_eLoadState = ESaveLoadState::Damaged;
  m_sLoadError = sError;
  // The same damaged value met again (the player has not saved since) keeps
  // its one copy; a different one gets the next free key.
  m_sDamagedSaveKey = PlayerPrefs::KeepCopy(SaveKey(), SaveKey() + "Damaged", kMaxDamagedCopies);
  if (m_sDamagedSaveKey.empty()) {
    // With no copy kept, the stored value is the only one left. This flag makes WriteToPlayerPrefs
    // turn down every save, so the new game cannot replace it.
    m_bWriteRefused = true;
    Report(Severity::Error, "PersistManager",
           "the save under \"" + SaveKey() + "\" cannot be read (" + sError +
               ") and no copy of it could be kept; a new game starts and the save will not be overwritten in this run");
    return;
  }
  Report(Severity::Warning, "PersistManager",
         "the save under \"" + SaveKey() + "\" cannot be read (" + sError + "); it is kept under \"" +
             m_sDamagedSaveKey + "\" and a new game starts");
}

void PersistManager::CreateSaveData() {
  // Starts from a blank document, so nothing of an earlier one survives into the new game.
  static_cast<PersistDataList&>(*this) = PersistDataList();
  m_pDepositoryPersistList = EmptySlots(NewGameDepositoryCount);
  // The player's record has id 0 and goes in first. Both matter: FindPlayerPersist looks for the
  // id, while GetSelectedHero and SetSelectedHero use the front of the list.
  m_pCharacterPersistList.push_back(
      std::make_shared<CharacterPersist>(0, NewGameCharacterType, EmptySlots(BackPackCountOf(NewGameCharacterType)),
                                         ETeam::None, std::vector<ECharacterType>{}, 1.0f, 0));
  m_pHeroPersistList = {NewGameCharacterType};
}

// Outside a match the document is written as it stands, since there are no live roles to copy
// from. In a match the order is fixed: the role list is refreshed first, because both copy steps
// read it by position, and the write comes last. The player is told of a save only when the write
// succeeded.
void PersistManager::SaveAll() {
  Match* pMatch = Match::Instance;
  if (!pMatch) {
    if (WriteToPlayerPrefs(false)) PopMessage(Translation::Saved());
    return;
  }
  // Without a player there is nobody whose progress a save would hold.
  if (!pMatch->m_pPlayer) return;
  RefreshSaveRoleList();
  CharacterWriteToPersist();
  BackPackWriteToPersist();
  if (GameManager* pGameManager = GameManager::Instance) {
    if (pGameManager->m_pPointSaveClock) pGameManager->m_pPointSaveClock->Restart();
    if (pGameManager->m_pAutoSaveClock) pGameManager->m_pAutoSaveClock->Restart();
  }
  if (WriteToPlayerPrefs(false)) PopMessage(Translation::GameProgressHasBeenSaved());
}

bool PersistManager::WriteToPlayerPrefs(bool /*bFlag*/) {
  if (m_bWriteRefused) {
    Report(Severity::Error, "PersistManager",
           "not saved: the unreadable save under \"" + SaveKey() + "\" could not be kept aside");
    return false;
  }
  // Told once: the store said at start that it saves nothing in this run.
  if (!PlayerPrefs::IsWritable()) {
    ReportOnce(Severity::Warning, "PersistManager", "not saved: " + PlayerPrefs::ReadOnlyReason());
    return false;
  }
  const std::string sText = ToSaveText();
  const GameManager* pGameManager = GameManager::Instance;
  // One batch: a kill or a full disk can never leave a new calendar beside
  // an old document.
  const bool bWritten = PlayerPrefs::Batch([&] {
    // The first value the store refuses ends the chain and makes the batch report failure. Without
    // a game manager there is no calendar to write, and the document goes in alone.
    if (pGameManager &&
        !(PlayerPrefs::SetInt("Year", pGameManager->m_iYear) && PlayerPrefs::SetInt("Month", pGameManager->m_iMonth) &&
          PlayerPrefs::SetFloat("DayTime", pGameManager->m_fDayTime)))
      return false;
    return PlayerPrefs::SetString(SaveKey(), sText);
  });
  if (!bWritten) Report(Severity::Error, "PersistManager", "the save was not written: " + PlayerPrefs::LastError());
  return bWritten;
}

// Fills the list that the copy steps read by position. Removing a record moves the later ones
// forward, so a list filled before a removal no longer lines up and must be refreshed before the
// next copy.
void PersistManager::RefreshSaveRoleList() {
  m_pCacheSaveRoleList.clear();
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  // A copy: the match's result list is refilled by the next query.
  const std::vector<Character*> pTeam = pMatch->RefreshUsableCharacterList(pMatch->m_ePlayerTeam, true, true);
  m_pCacheSaveRoleList.reserve(m_pCharacterPersistList.size());
  for (const std::shared_ptr<CharacterPersist>& pRecord : m_pCharacterPersistList) {
    // Every record gets an entry, an empty one for reserve records (never in
    // a match), so entry i always belongs to record i.
    Role* pRole = nullptr;
    if (pRecord && !GameUtility::IsReserveCharacterId(pRecord->m_iId)) {
      const auto found =
          std::find_if(pTeam.begin(), pTeam.end(), [&](const Character* p) { return p && p->m_iId == pRecord->m_iId; });
      // A character that is not a Role casts to null, and its record is then treated like that of
      // an absent one.
      if (found != pTeam.end()) pRole = dynamic_cast<Role*>(*found);
    }
    m_pCacheSaveRoleList.emplace_back(pRole);
  }
}

void PersistManager::CharacterWriteToPersist() {
  const std::size_t iCount = std::min(m_pCacheSaveRoleList.size(), m_pCharacterPersistList.size());
  for (std::size_t i = 0; i < iCount; ++i) {
    CharacterPersist* pRecord = m_pCharacterPersistList[i].get();
    if (!pRecord || GameUtility::IsReserveCharacterId(pRecord->m_iId)) continue;
    Role* pRole = m_pCacheSaveRoleList[i].Get();
    // Only the health is set for an absent character; position, yaw, stamina and mana keep what
    // was last saved.
    if (!pRole) {
      pRecord->Hl = kLeastSavedHealth;
      continue;
    }
    if (pRole->m_pCurrentData) {
      float fHealth = pRole->m_pCurrentData->m_fHealth;
      // The floor is for the local player only: 0 becomes 0.1 there, while another role's health
      // is stored as it is.
      if (pRole->IsLocalPlayer() && fHealth < kLeastSavedHealth) fHealth = kLeastSavedHealth;
      pRecord->Hl = fHealth;
      pRecord->Sm = pRole->m_pCurrentData->m_fStamina;
      pRecord->Ma = pRole->m_pCurrentData->m_fMana;
    }
    pRecord->Pos = GameUtility::ToVector3Int(pRole->LocalPosCache());
    pRecord->Rot = SavedYaw(pRole->LocalQuaternionCache().eulerAngles().y);
  }
  if (const GameManager* pGameManager = GameManager::Instance) {
    m_sSceneName = pGameManager->m_sSceneName;
    m_eTown = pGameManager->m_eTown;
  }
}

void PersistManager::BackPackWriteToPersist() {
  const std::size_t iCount = std::min(m_pCacheSaveRoleList.size(), m_pCharacterPersistList.size());
  for (std::size_t i = 0; i < iCount; ++i) {
    Role* pRole = m_pCacheSaveRoleList[i].Get();
    CharacterPersist* pRecord = m_pCharacterPersistList[i].get();
    if (!pRole || !pRecord) continue;
    // The record is resized even when the live backpack turns out too short to copy. With 16 slots
    // worked out and 12 live ones, the record gets 16 slots and keeps its old contents.
    const std::size_t iSlots = LiveSlotCount(*pRole);
    FitSlotCount(pRecord->m_pBackPackDataList, iSlots);
    // A live backpack shorter than the record's slots is not copied at all.
    if (pRole->m_pBackPackDataList.size() >= iSlots)
      CopySlots(pRole->m_pBackPackDataList, pRecord->m_pBackPackDataList, iSlots);
  }
}

// Differs from the overload without a parameter in two ways. A record whose role is absent has its
// backpack fitted to the character's base count and emptied, not left alone. With bKeepLiveLength
// the record takes the live length, so the copy always goes ahead: 12 live slots give 12 saved
// ones, where the worked-out count of 16 would have stopped it.
void PersistManager::BackPackWriteToPersist(bool bKeepLiveLength) {
  for (std::size_t i = 0; i < m_pCharacterPersistList.size(); ++i) {
    CharacterPersist* pRecord = m_pCharacterPersistList[i].get();
    if (!pRecord || GameUtility::IsReserveCharacterId(pRecord->m_iId)) continue;
    Role* pRole = i < m_pCacheSaveRoleList.size() ? m_pCacheSaveRoleList[i].Get() : nullptr;
    if (!pRole) {
      FitSlotCount(pRecord->m_pBackPackDataList, static_cast<std::size_t>(BackPackCountOf(pRecord->m_eCharacterType)));
      for (const std::shared_ptr<StackItem>& pSlot : pRecord->m_pBackPackDataList)
        if (pSlot) pSlot->ItemType(EItemType::None);
      continue;
    }
    const std::size_t iSlots = bKeepLiveLength ? pRole->m_pBackPackDataList.size() : LiveSlotCount(*pRole);
    FitSlotCount(pRecord->m_pBackPackDataList, iSlots);
    if (pRole->m_pBackPackDataList.size() >= iSlots)
      CopySlots(pRole->m_pBackPackDataList, pRecord->m_pBackPackDataList, iSlots);
  }
}

// ---- PersistManager: finders and counts ---------------------------------------------

std::shared_ptr<CharacterPersist> PersistManager::FindCharacterPersist(int32_t iId) const {
  for (const std::shared_ptr<CharacterPersist>& pRecord : m_pCharacterPersistList)
    if (pRecord && pRecord->m_iId == iId) return pRecord;
  return nullptr;
}

std::shared_ptr<CharacterPersist> PersistManager::FindPlayerPersist() const { return FindCharacterPersist(0); }

Role* PersistManager::FindRole(int32_t iId) const {
  Match* pMatch = Match::Instance;
  if (!pMatch) return nullptr;
  // This query refills the match's result list, so a caller of FindRole that still needs an
  // earlier result must have copied it. The first character with the id decides, and the answer is
  // null if it is not a Role.
  for (Character* pCharacter : pMatch->RefreshUsableCharacterList(pMatch->m_ePlayerTeam, true, false))
    if (pCharacter && pCharacter->m_iId == iId) return dynamic_cast<Role*>(pCharacter);
  return nullptr;
}

// The current town's enum value serves as the key of the town dictionary. The pointer leads into
// the manager's own data, so the caller must not delete it.
TownPersist* PersistManager::FindCurrentTownPersist() {
  const GameManager* pGameManager = GameManager::Instance;
  return pGameManager ? FindTownPersist(static_cast<int32_t>(pGameManager->m_eTown)) : nullptr;
}

TownPersist* PersistManager::FindTownPersist(int32_t iTownId) { return m_pTownPersistDict.Find(iTownId); }

void PersistManager::RemoveCharacterPersist(int32_t iId) {
  // Searches from the back, so of several records with the same id only the last is removed.
  for (auto it = m_pCharacterPersistList.rbegin(); it != m_pCharacterPersistList.rend(); ++it) {
    if (*it && (*it)->m_iId == iId) {
      // A reverse iterator's base lies one place behind the element it shows, so it is stepped
      // once before converting. For the last of three records base() is the end, and the stepped
      // one is the third record.
      m_pCharacterPersistList.erase(std::next(it).base());
      return;
    }
  }
}

void PersistManager::RemoveCharacterPersist(const CharacterPersist& pRecord) { RemoveCharacterPersist(pRecord.m_iId); }

// Ids are handed out downwards from the top of the range: with no mate yet the result is
// 2147483646, and once a record holds that id the next result is 2147483645. Nothing is reserved
// here, so a second call before the new record is in the list returns the same id.
int32_t PersistManager::GeneratorMateId() const {
  int32_t iSmallest = std::numeric_limits<int32_t>::max();
  for (const std::shared_ptr<CharacterPersist>& pRecord : m_pCharacterPersistList)
    if (pRecord && pRecord->m_iId >= StaticInfo::PlayerHeroStartID && pRecord->m_iId < iSmallest)
      iSmallest = pRecord->m_iId;
  return iSmallest - 1;
}

int32_t PersistManager::GetMateAIAndPlayerCount() const {
  return static_cast<int32_t>(
      std::count_if(m_pCharacterPersistList.begin(), m_pCharacterPersistList.end(),
                    [](const auto& p) { return p && GameUtility::IsPlayerOrMateId(p->m_iId); }));
}

int32_t PersistManager::MateCount() const {
  return static_cast<int32_t>(std::count_if(m_pCharacterPersistList.begin(), m_pCharacterPersistList.end(),
                                            [](const auto& p) { return p && GameUtility::IsMateId(p->m_iId); }));
}

// The count includes the player, so 1 means the player alone. An empty record list counts 0 and
// gives false.
bool PersistManager::PlayerNotHaveMate() const { return GetMateAIAndPlayerCount() == 1; }

ECharacterType PersistManager::GetSelectedHero() const {
  if (m_pCharacterPersistList.empty() || !m_pCharacterPersistList.front() ||
      m_pCharacterPersistList.front()->m_eCharacterType == ECharacterType::None)
    return NewGameCharacterType;
  // The grade reached is only returned; the record keeps the type it had.
  return FindMaxGradeCharacterType(m_pCharacterPersistList.front()->m_eCharacterType);
}

void PersistManager::SetSelectedHero(ECharacterType eType) {
  if (m_pCharacterPersistList.empty() || !m_pCharacterPersistList.front()) return;
  // None is replaced by the new-game type, so this method never stores a front record without a
  // character.
  m_pCharacterPersistList.front()->m_eCharacterType = eType == ECharacterType::None ? NewGameCharacterType : eType;
}

// One forward pass in which every match moves eType on, so the order of the hero list matters.
// Starting from A with the grades A, B, C, a list of B, C ends at C, while C, B ends at B. A type
// with no next grade in the list comes back unchanged.
ECharacterType PersistManager::FindMaxGradeCharacterType(ECharacterType eType) const {
  for (ECharacterType eHero : m_pHeroPersistList)
    if (eHero == GameUtility::NextGradeCharacterType(eType)) eType = eHero;
  return eType;
}

// The same single pass towards lower grades: it goes down several steps only where the higher of
// two grades stands earlier in the list.
ECharacterType PersistManager::FindMinGradeCharacterType(ECharacterType eType) const {
  for (ECharacterType eHero : m_pHeroPersistList)
    if (eHero == GameUtility::PreviousGradeCharacterType(eType)) eType = eHero;
  return eType;
}

std::shared_ptr<CharacterPersist> PersistManager::CreateOrGetReservePlayerCharacterPersist(ECharacterType eType) const {
  const int32_t iReserveId = StaticInfo::PlayerHeroStartID - static_cast<int32_t>(eType);
  // A found record is shared with the list, so changes to it reach the next save. One built below
  // is not added to the list, and the caller must add it if it is to be saved.
  if (std::shared_ptr<CharacterPersist> pFound = FindCharacterPersist(iReserveId)) return pFound;
  const ETeam eTeam = !m_pCharacterPersistList.empty() && m_pCharacterPersistList.front()
                          ? m_pCharacterPersistList.front()->Tm
                          : ETeam::None;
  return std::make_shared<CharacterPersist>(0, eType, EmptySlots(BackPackCountOf(NewGameCharacterType)), eTeam,
                                            std::vector<ECharacterType>{}, 1.0f, 0);
}

}  // namespace torvane
