// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterPersist.h"
#include "actors/Role.h"
#include "content/CharacterInitial.h"
#include "content/ItemInitial.h"
#include "content/StackItem.h"
#include "core/Clock.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/PersistManager.h"
#include "core/Startup.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "platform/Diagnostics.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "story/TownPersist.h"
#include "support/EngineFixture.h"
#include "support/StoreFile.h"
#include "ui/UIManager.h"

namespace torvane {
namespace {

// Store key of the save document. The SQL statements in the damaged-value cases spell the same key
// out; if the two differ, those updates match no row and damage nothing.
const std::string kSaveKey(StaticInfo::SaveDataGameName);

// Base of the save tests: a scene with the game, UI and persist managers. Init is left to the
// test, so that it can fill the store first.
class PersistManagerTest : public test::EngineTest {
 protected:
  // Run once per test suite, because the definition tables sit in the process-wide StaticInfo and
  // do not change from test to test.
  static void SetUpTestSuite() { ASSERT_TRUE(FillDefinitionTables().Succeeded()); }

  void SetUp() override {
    test::EngineTest::SetUp();
    m_pGameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    m_pUIManager = GameObject::Create("UIManager")->AddComponent<UIManager>();
    m_pPersist = MakePersist();
  }

  static PersistManager* MakePersist() { return GameObject::Create("PersistManager")->AddComponent<PersistManager>(); }
  // A second manager as the next run of the game would have it.
  PersistManager* Restart() {
    // Destroyed at once, not at the end of the frame, so that the old and the new manager never
    // exist together. The contents of PlayerPrefs stay, as they would between two runs.
    DestroyImmediate(m_pPersist->gameObject());
    m_pPersist = MakePersist();
    return m_pPersist;
  }

  static const CharacterInitial& Definition(ECharacterType eType) {
    const CharacterInitial* pInitial = GameUtility::TryGetCharacterInitial(eType);
    EXPECT_NE(pInitial, nullptr);
    return *pInitial;
  }
  // The first item type of the table whose definition matches.
  template <class Pred>
  static EItemType FindItemType(Pred pred) {
    // Searching by property keeps the tests free of fixed item types. Entries without a definition
    // are skipped before the predicate sees them.
    for (const auto& [eType, pInitial] : StaticInfo::Instance().m_pItemInitialData)
      if (pInitial && pred(*pInitial)) return eType;
    // ADD_FAILURE marks the test as failed but does not stop it, so a value still has to be
    // returned.
    ADD_FAILURE() << "no such item in the table";
    return EItemType::None;
  }
  // Finds a type that a save can name but the item table cannot explain. None is left out, since
  // it stands for an empty slot.
  static EItemType TypeWithoutDefinition() {
    for (EItemType eType : EnumNames<EItemType>::Values())
      if (eType != EItemType::None && !GameUtility::TryGetItemInitial(eType)) return eType;
    ADD_FAILURE() << "every item type has a definition";
    return EItemType::None;
  }

  GameManager* m_pGameManager = nullptr;
  UIManager* m_pUIManager = nullptr;
  // Replaced by Restart. Pointers into the old manager's lists must not be used after that.
  PersistManager* m_pPersist = nullptr;
};

// ---- A new game ---------------------------------------------------------------------

TEST_F(PersistManagerTest, FreshStoreGivesTheNewGameAndWritesNothingUntilSaved) {
  // Nothing is stored yet, so Init has to build the starting state by itself.
  m_pPersist->Init();
  EXPECT_EQ(m_pPersist->GetLoadState(), ESaveLoadState::NoSave);

  ASSERT_EQ(m_pPersist->m_pCharacterPersistList.size(), 1u);
  const CharacterPersist& player = *m_pPersist->m_pCharacterPersistList[0];
  const CharacterInitial& definition = Definition(ECharacterType::EriSchooluniform);
  // Id 0 marks the player's record; the ids of mates are negative.
  EXPECT_EQ(player.m_iId, 0);
  EXPECT_EQ(player.m_eCharacterType, ECharacterType::EriSchooluniform);
  EXPECT_EQ(player.Tm, ETeam::None);
  EXPECT_TRUE(player.FlLi.empty());
  EXPECT_EQ(player.HlRa, 1.0f);
  EXPECT_EQ(player.Ci, 0);
  EXPECT_EQ(player.Lv, 0);
  EXPECT_EQ(player.Pos, Vector3Int::zero());
  EXPECT_EQ(player.Hl, definition.m_fHealth);
  EXPECT_EQ(player.Sm, definition.m_fStamina);
  EXPECT_EQ(player.Ma, definition.m_fMana);
  // Without this check an empty backpack would let the loop below pass without comparing anything.
  ASSERT_GT(definition.m_iBackPackCount, 0);
  ASSERT_EQ(player.m_pBackPackDataList.size(), static_cast<std::size_t>(definition.m_iBackPackCount));
  for (std::size_t i = 0; i < player.m_pBackPackDataList.size(); ++i) {
    EXPECT_EQ(player.m_pBackPackDataList[i]->m_iIndex, static_cast<int32_t>(i));
    EXPECT_EQ(player.m_pBackPackDataList[i]->m_eItemType, EItemType::None);
  }

  ASSERT_EQ(m_pPersist->m_pDepositoryPersistList.size(), 30u);
  for (std::size_t i = 0; i < 30; ++i) {
    EXPECT_EQ(m_pPersist->m_pDepositoryPersistList[i]->m_iIndex, static_cast<int32_t>(i));
    EXPECT_EQ(m_pPersist->m_pDepositoryPersistList[i]->m_eItemType, EItemType::None);
  }
  EXPECT_EQ(m_pPersist->m_pHeroPersistList, std::vector<ECharacterType>{ECharacterType::EriSchooluniform});
  EXPECT_TRUE(m_pPersist->m_pBlackSmithPersistDict.Empty());
  EXPECT_TRUE(m_pPersist->m_pFormulaPersistList.empty());
  EXPECT_TRUE(m_pPersist->m_pCompleteQuestPersistList.empty());
  EXPECT_TRUE(m_pPersist->m_pRunningQuestPersistList.empty());
  EXPECT_TRUE(m_pPersist->m_pTransmitScenePersistList.empty());
  EXPECT_TRUE(m_pPersist->m_pTownPersistDict.Empty());
  EXPECT_TRUE(m_pPersist->m_pCountryPersistDict.Empty());
  EXPECT_EQ(m_pPersist->m_sSceneName, "");
  EXPECT_EQ(m_pPersist->m_eTown, ETown::None);
  // Init alone leaves the store untouched. The key appears with the first explicit save.
  EXPECT_FALSE(PlayerPrefs::HasKey(kSaveKey));

  // Saved in the lobby: all twelve members, in order, and the calendar.
  m_pGameManager->m_iYear = 543;
  m_pGameManager->m_iMonth = 4;
  m_pGameManager->m_fDayTime = 7.25f;
  // There is no Match in the scene, so no live roles are copied and the short confirmation text is
  // shown.
  m_pPersist->SaveAll();
  EXPECT_EQ(m_pUIManager->PopMessageText(), "已保存");
  const std::string sText = PlayerPrefs::GetString(kSaveKey);
  const char* kMembers[] = {"m_pCharacterPersistList",   "m_pDepositoryPersistList",    "m_pBlackSmithPersistDict",
                            "m_pHeroPersistList",        "m_pFormulaPersistList",       "m_sSceneName",
                            "m_eTown",                   "m_pCompleteQuestPersistList", "m_pRunningQuestPersistList",
                            "m_pTransmitScenePersistList", "m_pTownPersistDict",        "m_pCountryPersistDict"};
  // Starting from 0 works for the first member too: its opening quote stands at index 1, right
  // after the brace.
  std::size_t iLast = 0;
  for (const char* sMember : kMembers) {
    // Quotes and colon belong to the search text, so a member name that occurs inside a longer one
    // or as a value is not taken for the member.
    const std::size_t iAt = sText.find(std::string("\"") + sMember + "\":");
    ASSERT_NE(iAt, std::string::npos) << sMember;
    EXPECT_GT(iAt, iLast) << sMember << " out of order";
    iLast = iAt;
  }
  // Enum values are saved as numbers; EriSchooluniform is 6. Renumbering the enum would change the
  // meaning of existing saves.
  EXPECT_NE(sText.find("\"m_pHeroPersistList\":[6]"), std::string::npos);
  EXPECT_EQ(sText.find('\n'), std::string::npos);
  // The calendar is stored under keys of its own beside the document, but is written by the same
  // save.
  EXPECT_EQ(PlayerPrefs::GetInt("Year"), 543);
  EXPECT_EQ(PlayerPrefs::GetInt("Month"), 4);
  EXPECT_EQ(PlayerPrefs::GetFloat("DayTime"), 7.25f);
}

TEST_F(PersistManagerTest, NewRecordTakesTheDefinitionsValues) {
  const CharacterInitial& soldier = Definition(ECharacterType::Soldier);
  // Health, stamina and mana are not passed in. The constructor takes them from the definition of
  // the given type.
  const CharacterPersist record(-1, ECharacterType::Soldier, {}, ETeam::TeamA, {}, 1.0f, 0);
  EXPECT_EQ(record.Hl, soldier.m_fHealth);
  EXPECT_EQ(record.Sm, soldier.m_fStamina);
  EXPECT_EQ(record.Ma, soldier.m_fMana);
  EXPECT_EQ(record.HlRa, 1.0f);
  EXPECT_EQ(record.Tm, ETeam::TeamA);
  // A default record has the type None and therefore nothing to look up: its health stays 0 while
  // the ratio is still 1.
  const CharacterPersist blank;
  EXPECT_EQ(blank.HlRa, 1.0f);
  EXPECT_EQ(blank.Hl, 0.0f);
  EXPECT_EQ(blank.m_eCharacterType, ECharacterType::None);
}

// ---- The document form ----------------------------------------------------------------

PersistDataList SmallDocument() {
  // Fills all twelve members, so that each one leaves something in the text. The expected text
  // below mirrors these values one to one.
  PersistDataList document;
  auto pRecord = std::make_shared<CharacterPersist>();
  pRecord->m_iId = -1;
  // 12.5, 8 and 0.25 are exact in binary, so the text does not depend on how a float is rounded.
  pRecord->Hl = 12.5f;
  pRecord->Sm = 8.0f;
  pRecord->Ma = 0.25f;
  pRecord->Pos = {3, -4, 0};
  pRecord->Lv = 2;
  pRecord->Ex = 40;
  pRecord->HlSP = 1;
  // The highest value the reader accepts for this field; a damaged case below raises it to 256.
  pRecord->TaSP = 255;
  pRecord->Rot = 359;
  pRecord->m_pBackPackDataList.push_back(std::make_shared<StackItem>());
  // Item types are given by number because the number is what appears in the text.
  pRecord->m_pBackPackDataList[0]->m_eItemType = static_cast<EItemType>(12);
  pRecord->m_pBackPackDataList[0]->m_iCount = 1;
  pRecord->m_pBackPackDataList[0]->m_iEndure = 90;
  pRecord->m_pBackPackDataList[0]->m_bEquip = true;
  pRecord->m_eCharacterType = ECharacterType::Naoko;
  pRecord->Tm = ETeam::TeamA;
  // The same type twice: this is a list and not a set, so both entries must survive.
  pRecord->FlLi = {ECharacterType::Soldier, ECharacterType::Soldier};
  pRecord->HlRa = 0.5f;
  pRecord->Ci = 0;
  document.m_pCharacterPersistList.push_back(pRecord);
  document.m_pDepositoryPersistList.push_back(std::make_shared<StackItem>());
  // Dictionaries are saved as two parallel arrays, here m_Keys [12] and m_Values [14].
  document.m_pBlackSmithPersistDict.Add(static_cast<EItemType>(12), static_cast<EItemType>(14));
  document.m_pHeroPersistList = {ECharacterType::EriSchooluniform, ECharacterType::Naoko};
  document.m_pFormulaPersistList = {static_cast<EItemType>(13)};
  document.m_sSceneName = "Road_16";
  document.m_eTown = static_cast<ETown>(5);
  document.m_pCompleteQuestPersistList = {EQuestType::RunToGatherA};
  document.m_pRunningQuestPersistList = {EQuestType::Win};
  document.m_pTransmitScenePersistList = {ESceneName::Road_16};
  TownPersist town;
  town.Tm = ETeam::TeamB;
  town.FlLi = {ECharacterType::KnightTeamA};
  town.Pop = 250;
  town.HlRa = 0.75f;
  town.m_fMight = 99.0f;  // worked out at run time, never saved
  document.m_pTownPersistDict.Add(7, town);
  CountryPersist country;
  // Works as a set of bits by team number: TeamB is 2 and 1 << 2 is 4, so this country is at war
  // with TeamB. TeamA would be 1 << 1, which is not set.
  country.m_iAtWarTeam = 4;
  document.m_pCountryPersistDict.Add(ETeam::TeamA, country);
  return document;
}

// The exact text of SmallDocument, joined by the compiler into one line without breaks. It fixes
// member names, their order and the number format: 8.0 is written as 8, and unset fields are
// written out as 0. The slot index and m_fMight do not appear, since they are not saved. A change
// here means that saves already on players' disks read differently.
constexpr const char* kSmallDocumentText =
    R"({"m_pCharacterPersistList":[{"m_iId":-1,"Hl":12.5,"Sm":8,"Ma":0.25,"Pos":{"x":3,"y":-4,"z":0},)"
    R"("Lv":2,"Ex":40,"HlSP":1,"SmSP":0,"MaSP":0,"SgSP":0,"AgSP":0,"ItSP":0,"GgSP":0,"FtSP":0,"TaSP":255,)"
    R"("Rot":359,"m_pBackPackDataList":[{"m_eItemType":12,"m_iCount":1,"m_iEndure":90,"m_bEquip":true}],)"
    R"("m_eCharacterType":8,"Tm":1,"FlLi":[4,4],"HlRa":0.5,"Ci":0}],)"
    R"("m_pDepositoryPersistList":[{"m_eItemType":0,"m_iCount":0,"m_iEndure":0,"m_bEquip":false}],)"
    R"("m_pBlackSmithPersistDict":{"m_Keys":[12],"m_Values":[14]},"m_pHeroPersistList":[6,8],)"
    R"("m_pFormulaPersistList":[13],"m_sSceneName":"Road_16","m_eTown":5,"m_pCompleteQuestPersistList":[1],)"
    R"("m_pRunningQuestPersistList":[13],"m_pTransmitScenePersistList":[5],)"
    R"("m_pTownPersistDict":{"m_Keys":[7],"m_Values":[{"Tm":2,"FlLi":[1],"Pop":250,"HlRa":0.75}]},)"
    R"("m_pCountryPersistDict":{"m_Keys":[1],"m_Values":[{"m_iAtWarTeam":4}]}})";

TEST_F(PersistManagerTest, DocumentTextIsByteExactAndReadsBackToItself) {
  const std::string sText = SmallDocument().ToSaveText();
  EXPECT_EQ(sText, kSmallDocumentText);

  // Comparing text with text after the way back covers every saved field without listing them.
  PersistDataList back;
  std::string sError;
  ASSERT_TRUE(PersistDataList::FromSaveText(sText, back, sError)) << sError;
  EXPECT_EQ(back.ToSaveText(), sText);
  ASSERT_EQ(back.m_pTownPersistDict.Count(), 1u);
  // 99 was set before writing. It is not in the text, so reading leaves the default.
  EXPECT_EQ(back.m_pTownPersistDict.Find(7)->m_fMight, 0.0f);
  EXPECT_TRUE(back.m_pCountryPersistDict.Find(ETeam::TeamA)->IsAtWarWith(ETeam::TeamB));
  EXPECT_FALSE(back.m_pCountryPersistDict.Find(ETeam::TeamA)->IsAtWarWith(ETeam::TeamA));
}

TEST_F(PersistManagerTest, SaveAndLoadGiveBackEveryMemberWithSlotsLookedUp) {
  m_pPersist->Init();
  // Needs a type with a definition, so that the lookup of the slot's definition after loading can
  // be checked.
  const EItemType eSword = FindItemType([](const ItemInitial& item) { return item.m_iEndure > 0; });
  const EItemType eLoose = TypeWithoutDefinition();
  PersistDataList document = SmallDocument();
  // Copies shared pointers, so the manager and the document now hold the same record. The changes
  // made to it below show in both.
  m_pPersist->m_pCharacterPersistList = document.m_pCharacterPersistList;
  m_pPersist->m_pCharacterPersistList[0]->m_pBackPackDataList[0]->m_eItemType = eSword;
  auto pLoose = std::make_shared<StackItem>();
  pLoose->m_eItemType = eLoose;
  pLoose->m_iCount = 7;
  m_pPersist->m_pCharacterPersistList[0]->m_pBackPackDataList.push_back(pLoose);
  // The last of the 30 slots: a loader that stopped early or moved the slots up would lose it.
  m_pPersist->m_pDepositoryPersistList[29]->m_eItemType = eSword;
  m_pPersist->m_pDepositoryPersistList[29]->m_iCount = 2;
  m_pPersist->m_pDepositoryPersistList[29]->m_iEndure = 5;
  m_pPersist->m_pBlackSmithPersistDict = document.m_pBlackSmithPersistDict;
  m_pPersist->m_pHeroPersistList = document.m_pHeroPersistList;
  m_pPersist->m_pFormulaPersistList = document.m_pFormulaPersistList;
  m_pPersist->m_sSceneName = document.m_sSceneName;
  m_pPersist->m_eTown = document.m_eTown;
  m_pPersist->m_pCompleteQuestPersistList = document.m_pCompleteQuestPersistList;
  m_pPersist->m_pRunningQuestPersistList = document.m_pRunningQuestPersistList;
  m_pPersist->m_pTransmitScenePersistList = document.m_pTransmitScenePersistList;
  m_pPersist->m_pTownPersistDict = document.m_pTownPersistDict;
  m_pPersist->m_pCountryPersistDict = document.m_pCountryPersistDict;
  // Taken before the write, to show that writing does not rebuild the dictionary that others point
  // into.
  TownPersist* pTown = m_pPersist->FindTownPersist(7);
  ASSERT_TRUE(m_pPersist->WriteToPlayerPrefs(true));
  // The write hands the lists back as they were: what others hold stays valid.
  EXPECT_EQ(m_pPersist->FindTownPersist(7), pTown);
  const std::string sWritten = PlayerPrefs::GetString(kSaveKey);

  PersistManager* pNext = Restart();
  pNext->Init();
  EXPECT_EQ(pNext->GetLoadState(), ESaveLoadState::Loaded);
  ASSERT_EQ(pNext->m_pCharacterPersistList.size(), 1u);
  const CharacterPersist& record = *pNext->m_pCharacterPersistList[0];
  EXPECT_EQ(record.m_iId, -1);
  EXPECT_EQ(record.Hl, 12.5f);
  EXPECT_EQ(record.Pos, Vector3Int(3, -4, 0));
  EXPECT_EQ(record.TaSP, 255);
  EXPECT_EQ(record.FlLi, (std::vector<ECharacterType>{ECharacterType::Soldier, ECharacterType::Soldier}));
  ASSERT_EQ(record.m_pBackPackDataList.size(), 2u);
  const StackItem& worn = *record.m_pBackPackDataList[0];
  // The text holds no index, so the loader has to give it back from the position in the list.
  EXPECT_EQ(worn.m_iIndex, 0);
  EXPECT_EQ(worn.m_eItemType, eSword);
  // The definition pointer is not saved either. It is looked up by item type after reading.
  EXPECT_EQ(worn.m_pItemInitial, GameUtility::TryGetItemInitial(eSword));
  EXPECT_EQ(worn.m_iCount, 1);
  EXPECT_EQ(worn.m_iEndure, 90);
  EXPECT_TRUE(worn.m_bEquip);
  // A type the table has no definition for is kept, not dropped.
  const StackItem& loose = *record.m_pBackPackDataList[1];
  EXPECT_EQ(loose.m_iIndex, 1);
  EXPECT_EQ(loose.m_eItemType, eLoose);
  EXPECT_EQ(loose.m_iCount, 7);

  ASSERT_EQ(pNext->m_pDepositoryPersistList.size(), 30u);
  for (std::size_t i = 0; i < 30; ++i)
    EXPECT_EQ(pNext->m_pDepositoryPersistList[i]->m_iIndex, static_cast<int32_t>(i));
  const StackItem& stored = *pNext->m_pDepositoryPersistList[29];
  EXPECT_EQ(stored.m_eItemType, eSword);
  EXPECT_NE(stored.m_pItemInitial, nullptr);
  EXPECT_EQ(stored.m_iCount, 2);
  EXPECT_EQ(stored.m_iEndure, 5);
  EXPECT_FALSE(stored.m_bEquip);

  EXPECT_EQ(pNext->m_pBlackSmithPersistDict, document.m_pBlackSmithPersistDict);
  EXPECT_EQ(pNext->m_pHeroPersistList, document.m_pHeroPersistList);
  EXPECT_EQ(pNext->m_pFormulaPersistList, document.m_pFormulaPersistList);
  EXPECT_EQ(pNext->m_sSceneName, "Road_16");
  EXPECT_EQ(pNext->m_eTown, static_cast<ETown>(5));
  EXPECT_EQ(pNext->m_pCompleteQuestPersistList, document.m_pCompleteQuestPersistList);
  EXPECT_EQ(pNext->m_pRunningQuestPersistList, document.m_pRunningQuestPersistList);
  EXPECT_EQ(pNext->m_pTransmitScenePersistList, document.m_pTransmitScenePersistList);
  ASSERT_NE(pNext->FindTownPersist(7), nullptr);
  EXPECT_EQ(pNext->FindTownPersist(7)->Pop, 250);
  // An id without an entry gives null and must not create one.
  EXPECT_EQ(pNext->FindTownPersist(8), nullptr);
  EXPECT_EQ(pNext->m_pCountryPersistDict.Find(ETeam::TeamA)->m_iAtWarTeam, 4);
  // Written again unchanged, the text is the same.
  ASSERT_TRUE(pNext->WriteToPlayerPrefs(false));
  // A load followed by a save changes no byte, so nothing was added, dropped or rounded on the
  // way.
  EXPECT_EQ(PlayerPrefs::GetString(kSaveKey), sWritten);
}

// ---- Damaged saves ----------------------------------------------------------------------

struct DamagedCase {
  // Becomes the last part of the test's name, where gtest accepts only letters, digits and
  // underscores.
  const char* sName;
  std::string sText;
};

// Runs the one damaged-save test below for each text of the list that follows it.
class DamagedSaveTest : public PersistManagerTest, public testing::WithParamInterface<DamagedCase> {};

std::string Without(std::string sText, const std::string& sPart) {
  // When the part is not found the text comes back unchanged and still valid. The probe at the
  // start of the test then fails, so a case that has gone stale cannot pass unnoticed.
  const std::size_t iAt = sText.find(sPart);
  return iAt == std::string::npos ? sText : sText.erase(iAt, sPart.size());
}
std::string Replaced(std::string sText, const std::string& sFrom, const std::string& sTo) {
  // Changes the first occurrence only, so the search text has to be long enough to hit the
  // intended member.
  const std::size_t iAt = sText.find(sFrom);
  return iAt == std::string::npos ? sText : sText.replace(iAt, sFrom.size(), sTo);
}

TEST_P(DamagedSaveTest, IsKeptAsideReportedAndANewGameStarts) {
  const std::string& sDamaged = GetParam().sText;
  ASSERT_FALSE(sDamaged.empty());
  // Asks the reader directly first. If it accepted the text, the rest of the test would say
  // nothing about damage.
  PersistDataList probe;
  std::string sProbeError;
  ASSERT_FALSE(PersistDataList::FromSaveText(sDamaged, probe, sProbeError)) << "the case must be damaged";
  PlayerPrefs::SetString(kSaveKey, sDamaged);

  m_pPersist->Init();
  EXPECT_EQ(m_pPersist->GetLoadState(), ESaveLoadState::Damaged);
  EXPECT_FALSE(m_pPersist->GetLoadError().empty());
  // No copy key was in use, so the first one is taken.
  EXPECT_EQ(m_pPersist->GetDamagedSaveKey(), PersistManager::DamagedSaveKey(1));
  EXPECT_EQ(PlayerPrefs::GetString(PersistManager::DamagedSaveKey(1)), sDamaged);
  EXPECT_EQ(PlayerPrefs::GetString(kSaveKey), sDamaged) << "loading never writes the save";
  // The fallback is the new game.
  ASSERT_EQ(m_pPersist->m_pCharacterPersistList.size(), 1u);
  EXPECT_EQ(m_pPersist->m_pCharacterPersistList[0]->m_iId, 0);
  EXPECT_EQ(m_pPersist->m_pDepositoryPersistList.size(), 30u);

  // The same damaged text on the next start keeps its one copy.
  PersistManager* pNext = Restart();
  // The main key still holds the damaged text. The manager has to recognise that key 1 already
  // keeps the same text; otherwise every start would use up another key.
  pNext->Init();
  EXPECT_EQ(pNext->GetDamagedSaveKey(), PersistManager::DamagedSaveKey(1));
  EXPECT_FALSE(PlayerPrefs::HasKey(PersistManager::DamagedSaveKey(2)));

  // Saving the new game replaces the main text; the copy stays.
  pNext->SaveAll();
  EXPECT_EQ(m_pUIManager->PopMessageText(), "已保存");
  PersistDataList saved;
  std::string sError;
  EXPECT_TRUE(PersistDataList::FromSaveText(PlayerPrefs::GetString(kSaveKey), saved, sError)) << sError;
  EXPECT_EQ(PlayerPrefs::GetString(PersistManager::DamagedSaveKey(1)), sDamaged);
}

// The text as a std::string, from which the cases below cut or replace a piece.
const std::string kValid = kSmallDocumentText;

// The cases go from broken text to valid JSON of the wrong shape. LastByteLost drops just the
// closing brace. EmptyObject and MemberMissing show that every member has to be present, and
// missing ones are not filled with defaults. ByteOutOfRange has 256 where 255 is the top, and must
// be refused instead of wrapping to 0. DictionaryHalves leaves one key with no value, and
// DictionaryKeyTwice gives key 12 two values, so neither can be read without guessing.
INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedSaveTest,
    testing::Values(DamagedCase{"Truncated", kValid.substr(0, kValid.size() / 2)},
                    DamagedCase{"LastByteLost", kValid.substr(0, kValid.size() - 1)},
                    DamagedCase{"NotJson", "this is not a save"},
                    DamagedCase{"WhitespaceOnly", "   "},
                    DamagedCase{"AnArray", "[1,2,3]"},
                    DamagedCase{"ANumber", "42"},
                    DamagedCase{"Null", "null"},
                    DamagedCase{"AnotherKindOfDocument", R"({"m_bShowAD":true,"m_iVersion":3})"},
                    DamagedCase{"EmptyObject", "{}"},
                    DamagedCase{"MemberMissing", Without(kValid, R"("m_pTransmitScenePersistList":[5],)")},
                    DamagedCase{"ListOfWrongKind", Replaced(kValid, R"("m_pHeroPersistList":[6,8])",
                                                            R"("m_pHeroPersistList":"6,8")")},
                    DamagedCase{"RecordOfWrongKind", Replaced(kValid, R"("Pos":{"x":3,"y":-4,"z":0})", R"("Pos":[3,-4,0])")},
                    DamagedCase{"ByteOutOfRange", Replaced(kValid, R"("TaSP":255)", R"("TaSP":256)")},
                    DamagedCase{"DictionaryHalves", Replaced(kValid, R"("m_Values":[14])", R"("m_Values":[])")},
                    DamagedCase{"DictionaryKeyTwice", Replaced(kValid, R"("m_Keys":[12],"m_Values":[14])",
                                                               R"("m_Keys":[12,12],"m_Values":[14,15])")}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.sName); });

TEST_F(PersistManagerTest, DamagedSaveThatCannotBeKeptAsideIsNeverOverwritten) {
  // Every copy key is taken by other texts, so no copy can be made.
  for (int32_t n = 1; n <= 1000; ++n) PlayerPrefs::SetString(PersistManager::DamagedSaveKey(n), "older");
  // Breaks off inside the list, so it does not read. It also differs from "older", so no existing
  // copy can stand in for it.
  PlayerPrefs::SetString(kSaveKey, "{\"m_pCharacterPersistList\":[");
  // A year unlike the one set below, so that a calendar written without its document would show.
  PlayerPrefs::SetInt("Year", 600);
  m_pPersist->Init();
  EXPECT_EQ(m_pPersist->GetLoadState(), ESaveLoadState::Damaged);
  // With no copy made, the main key holds the last trace of the player's save, so writing stays
  // refused for this manager.
  EXPECT_TRUE(m_pPersist->IsWriteRefused());
  EXPECT_EQ(m_pPersist->GetDamagedSaveKey(), "");

  m_pGameManager->m_iYear = 542;
  EXPECT_FALSE(m_pPersist->WriteToPlayerPrefs(false));
  m_pPersist->SaveAll();
  EXPECT_FALSE(m_pUIManager->m_bPopMessageShowing) << "no confirmation for a save that did not happen";
  EXPECT_EQ(PlayerPrefs::GetString(kSaveKey), "{\"m_pCharacterPersistList\":[");
  // The refusal covers the calendar as well. A new year beside the old document would mix two
  // saves.
  EXPECT_EQ(PlayerPrefs::GetInt("Year"), 600);
}

TEST_F(PersistManagerTest, ADifferentDamagedTextGetsTheNextCopyKey) {
  PlayerPrefs::SetString(PersistManager::DamagedSaveKey(1), "first damage");
  PlayerPrefs::SetString(kSaveKey, "second damage");
  m_pPersist->Init();
  // Key 1 holds another text, which must not be lost, so the search goes on to key 2.
  EXPECT_EQ(m_pPersist->GetDamagedSaveKey(), PersistManager::DamagedSaveKey(2));
  EXPECT_EQ(PlayerPrefs::GetString(PersistManager::DamagedSaveKey(1)), "first damage");
  EXPECT_EQ(PlayerPrefs::GetString(PersistManager::DamagedSaveKey(2)), "second damage");
  // The text could be kept, so the new game may be saved.
  EXPECT_FALSE(m_pPersist->IsWriteRefused());
}

// A save of a kind other than text, or one the reader must not take on, is
// kept as it is stored and reported; the game starts anew.
struct DamagedValueCase {
  const char* sName;
  std::function<void(test::StoreFile&)> prepare;  // with the store closed
  const char* sReason;                            // part of the report
  // Limit on the size of the text to be read. The default applies unless a case sets its own.
  std::size_t iMaxBytes = PersistManager::DefaultMaxSaveTextBytes;
};

// Same flow as the damaged texts, but over a store file, so that the stored kind of the value can
// be wrong as well.
class DamagedSaveValueTest : public PersistManagerTest, public testing::WithParamInterface<DamagedValueCase> {};

void StoreText(test::StoreFile& file, const std::string& sText) {
  // Opens and closes around the one write, so the SQL that may follow works on a file no one else
  // has open.
  PlayerPrefs::Open(file.Path());
  PlayerPrefs::SetString(kSaveKey, sText);
  PlayerPrefs::Close();
}

TEST_P(DamagedSaveValueTest, IsKeptAsStoredReportedAndANewGameStarts) {
  const DamagedValueCase& c = GetParam();
  test::StoreFile file;
  c.prepare(file);
  ASSERT_TRUE(PlayerPrefs::Open(file.Path()));
  ASSERT_TRUE(PlayerPrefs::HasKey(kSaveKey));
  // A second copy made before Init. It keeps the value in its stored kind, which reading it as a
  // string would not, and serves as the measure for the manager's own copy.
  ASSERT_TRUE(PlayerPrefs::CopyKey(kSaveKey, "Original"));

  DiagnosticCollector reports;
  // Has to come before Init, which does the reading.
  m_pPersist->SetMaxSaveTextBytes(c.iMaxBytes);
  m_pPersist->Init();
  EXPECT_EQ(m_pPersist->GetLoadState(), ESaveLoadState::Damaged);
  EXPECT_NE(m_pPersist->GetLoadError().find(c.sReason), std::string::npos) << m_pPersist->GetLoadError();
  EXPECT_TRUE(reports.Contains(c.sReason));
  // The report also names the key of the copy, so the kept save can be found again.
  EXPECT_TRUE(reports.Contains(PersistManager::DamagedSaveKey(1)));
  // Compares the stored values themselves, so it works for blobs and integers as well as for text.
  EXPECT_TRUE(PlayerPrefs::SameValue(PersistManager::DamagedSaveKey(1), "Original"));
  ASSERT_EQ(m_pPersist->m_pCharacterPersistList.size(), 1u);
  EXPECT_EQ(m_pPersist->m_pDepositoryPersistList.size(), 30u);

  // The next save replaces the main value; the kept one stays.
  m_pPersist->SaveAll();
  EXPECT_EQ(m_pUIManager->PopMessageText(), "已保存");
  // Whatever kind was there before, a save puts a string under the main key.
  EXPECT_EQ(PlayerPrefs::KindOf(kSaveKey), PlayerPrefs::Kind::String);
  EXPECT_TRUE(PlayerPrefs::SameValue(PersistManager::DamagedSaveKey(1), "Original"));
}

INSTANTIATE_TEST_SUITE_P(
    Values, DamagedSaveValueTest,
    testing::Values(
        DamagedValueCase{"Blob",
                         [](test::StoreFile& f) {
                           StoreText(f, "");
                           // An UPDATE changes existing rows only, which is why the key is stored
                           // first. The literal makes the value a blob in place of text.
                           f.Sql("UPDATE prefs SET value = x'7b00ff7d' WHERE key = 'SaveDataTorvane'");
                         },
                         "another kind"},
        DamagedValueCase{"AnInteger",
                         [](test::StoreFile& f) {
                           PlayerPrefs::Open(f.Path());
                           // A well-formed entry of the store, but an integer where the document
                           // should be.
                           PlayerPrefs::SetInt(kSaveKey, 7);
                           PlayerPrefs::Close();
                         },
                         "another kind"},
        DamagedValueCase{"TextUnderAnotherKind",
                         [](test::StoreFile& f) {
                           StoreText(f, kSmallDocumentText);
                           // The text itself would read without complaint. Only the kind recorded
                           // beside it is changed, and that alone must be enough to refuse it.
                           f.Sql("UPDATE prefs SET kind = 1 WHERE key = 'SaveDataTorvane'");
                         },
                         "another kind"},
        DamagedValueCase{"OverTheSizeLimit", [](test::StoreFile& f) { StoreText(f, kSmallDocumentText); },
                         "more than the limit of 200", 200},
        DamagedValueCase{"DeepNesting",
                         [](test::StoreFile& f) {
                           // 100,000 opening brackets in place of the hero list. A reader that
                           // recursed once per level could run out of stack, so it has to stop at
                           // its limit of 256 and report where.
                           StoreText(f, Replaced(kSmallDocumentText, "[6,8]",
                                                 std::string(100000, '[') + std::string(100000, ']')));
                         },
                         "nested deeper than 256 levels at line 1, column"}),
    [](const testing::TestParamInfo<DamagedValueCase>& info) { return std::string(info.param.sName); });

// ---- A save written before ------------------------------------------------------------------

std::string ReadData(const std::string& sName) {
  // Binary mode keeps line ends as they are, which the byte comparison needs. A file that cannot
  // be opened gives an empty string, and the caller checks for that.
  std::ifstream in(std::string(TORVANE_TEST_DATA_DIR) + "/" + sName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(PersistManagerTest, ASaveOfAnEarlierBuildLoadsAndIsWrittenBackByteForByte) {
  const std::string sOld = ReadData("saves/lobby_save_545_7.json");
  ASSERT_FALSE(sOld.empty());
  PlayerPrefs::SetString(kSaveKey, sOld);
  m_pPersist->Init();
  ASSERT_EQ(m_pPersist->GetLoadState(), ESaveLoadState::Loaded) << m_pPersist->GetLoadError();
  ASSERT_EQ(m_pPersist->m_pCharacterPersistList.size(), 2u);
  EXPECT_EQ(m_pPersist->m_pCharacterPersistList[0]->Pos, Vector3Int(-12, 3, 40));
  // 33.3 has no exact float. Reading it and writing it back must still give the same digits, or
  // the final comparison fails.
  EXPECT_EQ(m_pPersist->m_pCharacterPersistList[1]->Hl, 33.3f);
  EXPECT_EQ(m_pPersist->m_pDepositoryPersistList[3]->m_iCount, 250);
  EXPECT_EQ(m_pPersist->m_pDepositoryPersistList[3]->m_iIndex, 3);
  EXPECT_EQ(m_pPersist->m_sSceneName, "Road_16");
  EXPECT_EQ(m_pPersist->FindTownPersist(7)->HlRa, 0.6f);
  // Goes to its own key, so setting it does not alter the document compared below.
  m_pGameManager->m_iYear = 545;
  ASSERT_TRUE(m_pPersist->WriteToPlayerPrefs(false));
  EXPECT_EQ(PlayerPrefs::GetString(kSaveKey), sOld);
}

// ---- Kills and full disks -------------------------------------------------------------------

// The save a child writes as its n-th: calendar and document name the same n.
void SetUpSave(GameManager& gameManager, PersistManager& persist, int32_t n) {
  // All four values follow from n, so any mixture can be recognised. For n = 14: year 14, month 1
  // + 14 % 12 = 3, day time 3.5, scene "Save14". Quarters are exact in a float, so the check may
  // compare with ==.
  gameManager.m_iYear = n;
  gameManager.m_iMonth = 1 + n % 12;
  gameManager.m_fDayTime = static_cast<float>(n) * 0.25f;
  persist.m_sSceneName = "Save" + std::to_string(n);
}

// The number of the save found in the store, or -1 when its keys disagree.
int32_t SaveInStore(std::string& sWhy) {
  // The year gives n and the other values are checked against it. Without a year n is -1, which no
  // saved document matches.
  const int32_t iYear = PlayerPrefs::GetInt("Year", -1);
  PersistDataList document;
  std::string sError;
  // A document cut off in the middle of a write would show up here.
  if (!PersistDataList::FromSaveText(PlayerPrefs::GetString(kSaveKey), document, sError)) {
    sWhy = "the document does not read: " + sError;
    return -1;
  }
  // If, say, the calendar came from save 8 and the document from save 7, the scene name would be
  // "Save7" where "Save8" is expected.
  if (document.m_sSceneName != "Save" + std::to_string(iYear) || PlayerPrefs::GetInt("Month") != 1 + iYear % 12 ||
      PlayerPrefs::GetFloat("DayTime") != static_cast<float>(iYear) * 0.25f) {
    sWhy = "calendar of save " + std::to_string(iYear) + " beside the document of " + document.m_sSceneName;
    return -1;
  }
  return iYear;
}

TEST_F(PersistManagerTest, AKillDuringASaveLeavesTheKeysOfOneSave) {
  constexpr int kKills = 200;
  // A kill is not a power cut: what reached the kernel stays, so a memory
  // file system shows the same and lets many saves run in a few seconds.
  test::StoreFile file(test::StoreFile::FastBase());
  m_pPersist->Init();
  // A document of some size, so that a kill often lands inside a write.
  for (auto& pSlot : m_pPersist->m_pDepositoryPersistList) pSlot->m_iCount = 99999;
  ASSERT_TRUE(PlayerPrefs::Open(file.Path()));
  // Save 0 is complete before the first kill, so even a child that never finishes a save leaves
  // something to find.
  SetUpSave(*m_pGameManager, *m_pPersist, 0);
  ASSERT_TRUE(m_pPersist->WriteToPlayerPrefs(false));
  // Closed before the fork. An open database handle must not be carried into a child process, so
  // each side opens the file for itself.
  PlayerPrefs::Close();

  // A fixed seed gives the same delays in every run, though where a kill lands still depends on
  // scheduling.
  Random::InitState(2024);
  int32_t iLast = 0;
  for (int iKill = 0; iKill < kKills; ++iKill) {
    // The pipe carries one byte from the child, sent when its store is open.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      // The child leaves through _exit, so it does not run the rest of the test or the parent's
      // clean-up. The codes 2 to 4 tell which step failed.
      if (!PlayerPrefs::Open(file.Path())) _exit(2);
      // Sent after opening, so that the delay is measured over the saving loop and not over the
      // start of the child.
      if (write(ready[1], "r", 1) != 1) _exit(3);
      // Counts on from the last save found, so that numbers rise over all children and an older
      // save is recognised by a smaller number. The loop ends by the kill.
      for (int32_t n = iLast + 1;; ++n) {
        SetUpSave(*m_pGameManager, *m_pPersist, n);
        if (!m_pPersist->WriteToPlayerPrefs(false)) _exit(4);
      }
    }
    // The parent must give up its own write end. Otherwise a child that died early would leave the
    // read below waiting forever.
    close(ready[1]);
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    close(ready[0]);
    // A random wait of up to about 6 ms spreads the kills over different points of a save.
    usleep(static_cast<useconds_t>(Random::Range(0, 6000)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A normal exit would mean that opening or saving failed, not that the kill arrived.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << status;

    DiagnosticCollector reports;
    // Opening the store after the kill has to bring it back to a whole state, and without a
    // report.
    ASSERT_TRUE(PlayerPrefs::Open(file.Path()));
    ASSERT_TRUE(reports.empty()) << reports.reports()[0].sMessage;
    std::string sWhy;
    const int32_t iFound = SaveInStore(sWhy);
    // Fails on -1, a mixture, and also on a number below the last one found, which would mean that
    // a finished save was lost.
    ASSERT_GE(iFound, iLast) << "after kill " << iKill << ": " << sWhy;
    iLast = iFound;
    PlayerPrefs::Close();
  }
  // The kills fell among many saves, not all before the first one.
  EXPECT_GT(iLast, kKills);
}

TEST_F(PersistManagerTest, ASaveThatFindsTheDiskFullChangesNoKey) {
  test::StoreFile file;
  m_pPersist->Init();
  ASSERT_TRUE(PlayerPrefs::Open(file.Path()));
  SetUpSave(*m_pGameManager, *m_pPersist, 1);
  // Save 1 is the state that must still be there at the end.
  ASSERT_TRUE(m_pPersist->WriteToPlayerPrefs(false));
  const std::string sBefore = PlayerPrefs::GetString(kSaveKey);
  PlayerPrefs::Close();

  // The file size limit applies to a whole process, and a lowered hard limit cannot normally be
  // raised again, so it is set in a child.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default a write past the limit kills the process with this signal. Ignored, it lets the
    // write fail with an error, much as a full disk would.
    signal(SIGXFSZ, SIG_IGN);
    if (!PlayerPrefs::Open(file.Path())) _exit(10);
    std::error_code ec;
    // The limit counts for each file separately, so it starts from the larger of the store and its
    // write-ahead log.
    const auto iSize = std::max(std::filesystem::file_size(file.Path(), ec),
                                std::filesystem::file_size(file.Path() + "-wal", ec));
    // 8 KiB of room is left, which the document of about 1 MiB built below cannot fit into.
    const rlimit limit{static_cast<rlim_t>(iSize + 8192), static_cast<rlim_t>(iSize + 8192)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(11);
    DiagnosticCollector reports;
    SetUpSave(*m_pGameManager, *m_pPersist, 2);
    // 1 << 20 is 1,048,576 characters, far past the room left.
    m_pPersist->m_sSceneName += std::string(1 << 20, 'x');
    // Cleared so that a message seen afterwards can only come from this save.
    m_pUIManager->m_bPopMessageShowing = false;
    m_pPersist->SaveAll();
    // A failed gtest expectation inside the child would not reach the parent's result, so each
    // check has an exit code of its own.
    if (m_pUIManager->m_bPopMessageShowing) _exit(12);
    if (!reports.Contains("the save was not written")) _exit(13);
    std::string sWhy;
    // Checked first in the process that failed to write, which must see save 1 again and no
    // leftover of save 2.
    if (SaveInStore(sWhy) != 1 || PlayerPrefs::GetString(kSaveKey) != sBefore) _exit(14);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // 0 means that every step held; 10 to 14 name the one that did not.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Opened again by the parent, to check what is really in the file and not just what the child
  // saw.
  ASSERT_TRUE(PlayerPrefs::Open(file.Path()));
  std::string sWhy;
  EXPECT_EQ(SaveInStore(sWhy), 1) << sWhy;
  EXPECT_EQ(PlayerPrefs::GetString(kSaveKey), sBefore);
}

// A second running copy of the game reads the save of the first and never
// writes over it; it says so once, not at every save.
TEST_F(PersistManagerTest, ASecondRunningCopyLoadsTheSaveAndSavesNothing) {
  // The report is made once per process, so an earlier test could already have used it up.
  ResetReportedOnce();
  test::StoreFile file;
  // Two pipes, one for each direction: ready tells that the first copy has saved and holds the
  // store, done tells it to finish.
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    close(ready[0]);
    // The child closes its copy of the write end. If it kept it, the read below would not end when
    // the parent goes away.
    close(done[1]);
    m_pPersist->Init();
    SetUpSave(*m_pGameManager, *m_pPersist, 7);
    // The result is sent as a letter, so the parent can tell a failed save from a child that died
    // without a word.
    const char ok = PlayerPrefs::Open(file.Path()) && m_pPersist->WriteToPlayerPrefs(false) ? 'y' : 'n';
    if (write(ready[1], &ok, 1) != 1) _exit(2);
    char end;
    // Waits here with the store still open. That is what makes the parent the second copy.
    if (read(done[0], &end, 1) < 0) _exit(3);
    _exit(0);
  }
  close(ready[1]);
  close(done[0]);
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');

  DiagnosticCollector reports;
  // Opening succeeds although another process holds the store; reading is allowed, and just the
  // saving is held back.
  ASSERT_TRUE(PlayerPrefs::Open(file.Path()));
  m_pPersist->Init();
  EXPECT_EQ(m_pPersist->GetLoadState(), ESaveLoadState::Loaded);
  EXPECT_EQ(m_pPersist->m_sSceneName, "Save7");
  SetUpSave(*m_pGameManager, *m_pPersist, 8);
  m_pPersist->SaveAll();
  // Saved twice on purpose: the count below must still be 1.
  m_pPersist->SaveAll();
  EXPECT_FALSE(m_pUIManager->m_bPopMessageShowing) << "no confirmation for a save that did not happen";
  EXPECT_EQ(reports.Count("not saved"), 1u);
  EXPECT_TRUE(reports.Contains("in use by another running copy of the game"));
  std::string sWhy;
  // The store still shows save 7 in calendar and document, with nothing of save 8.
  EXPECT_EQ(SaveInStore(sWhy), 7) << sWhy;

  // Lets the first copy end, now that the checks against a held store are done.
  const char end = 'x';
  ASSERT_EQ(write(done[1], &end, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(holder, &status, 0), holder);
  // Codes 2 and 3 would mean that the child's end of a pipe failed.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// ---- Saving in a match --------------------------------------------------------------------

class PersistMatchTest : public PersistManagerTest {
 protected:
  void SetUp() override {
    PersistManagerTest::SetUp();
    // PlayerId is static and outlives the test, so the old value is kept for TearDown.
    m_iOldPlayerId = StaticInfo::PlayerId;
    StaticInfo::PlayerId = 0;
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    m_pMatch->m_ePlayerTeam = ETeam::TeamA;
    m_pPersist->Init();
    // A definition of the fixture's own, so that the lengths expected below do not depend on the
    // game's tables: 6 slots without a bag.
    m_Definition.m_iBackPackCount = 6;
    m_Definition.m_fHealth = 100.0f;
  }
  void TearDown() override {
    // Put back before the base takes the scene down.
    StaticInfo::PlayerId = m_iOldPlayerId;
    PersistManagerTest::TearDown();
  }

  Role* MakeRole(int32_t iId, ETeam eTeam, float fHealth) {
    Role* pRole = GameObject::Create("Role")->AddComponent<Role>();
    pRole->m_iId = iId;
    pRole->m_eTeam = eTeam;
    // Roles keep a pointer to the fixture's member. That is sound because the scene is torn down
    // in TearDown, before the fixture itself is destroyed.
    pRole->m_pInitialData = &m_Definition;
    pRole->m_pCurrentData->m_fHealth = fHealth;
    pRole->m_pCurrentData->m_fStamina = 3.0f;
    pRole->m_pCurrentData->m_fMana = 20.0f;
    pRole->m_pBackPackDataList = StackItem::List();
    // Ten slots, four more than the definition's six, as much as a bag with space 4 adds.
    for (int32_t i = 0; i < 10; ++i) pRole->m_pBackPackDataList.push_back(std::make_shared<StackItem>(i));
    // Being listed under its team is what makes a role part of the match for the save.
    m_pMatch->m_pAllCharacterDict[eTeam].push_back(pRole);
    return pRole;
  }
  std::shared_ptr<CharacterPersist> AddRecord(int32_t iId, float fHealth) {
    auto pRecord = std::make_shared<CharacterPersist>(iId, ECharacterType::Naoko, StackItem::List(), ETeam::None,
                                                      std::vector<ECharacterType>{}, 1.0f, 0);
    // Set after construction, because the constructor fills in the health of the definition.
    pRecord->Hl = fHealth;
    m_pPersist->m_pCharacterPersistList.push_back(pRecord);
    return pRecord;
  }

  CharacterInitial m_Definition;
  Match* m_pMatch = nullptr;
  int32_t m_iOldPlayerId = 0;
};

TEST_F(PersistMatchTest, SaveCopiesLiveRolesIntoTheirRecords) {
  // Records: player, a mate in the match, a reserve record, a mate who is away.
  auto pReserve = AddRecord(-20008, 77.0f);
  // With the player's record from Init the list now holds the ids 0, -20008, -1 and -2, and the
  // indexes checked below follow this order.
  auto pMate = AddRecord(-1, 1.0f);
  auto pAway = AddRecord(-2, 50.0f);
  Role* pPlayer = MakeRole(0, ETeam::TeamA, 0.0f);
  pPlayer->transform()->SetLocalPosition(Vector3(-0.7f, 2.9f, -3.2f));
  pPlayer->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 359.9f, 0.0f));
  Role* pMateRole = MakeRole(-1, ETeam::TeamA, 55.0f);
  pMateRole->transform()->SetLocalRotation(Quaternion::Euler(0.0f, -89.5f, 0.0f));
  // An enemy with the away mate's id is not of the player's team.
  MakeRole(-2, ETeam::TeamB, 30.0f);
  m_pMatch->m_pPlayer = pPlayer;
  m_pGameManager->m_sSceneName = "Road_16";
  m_pGameManager->m_eTown = static_cast<ETown>(3);
  // Both clocks are stopped so that finding them running afterwards proves that the save started
  // them again.
  m_pGameManager->m_pPointSaveClock->Stop();
  m_pGameManager->m_pAutoSaveClock->Stop();

  m_pPersist->SaveAll();

  EXPECT_EQ(m_pUIManager->PopMessageText(), "游戏进度已保存");
  // One entry per record, in the same order. A record without a live role keeps a null entry, so
  // the two lists can be walked by one index.
  ASSERT_EQ(m_pPersist->m_pCacheSaveRoleList.size(), 4u);
  EXPECT_EQ(m_pPersist->m_pCacheSaveRoleList[0].Get(), pPlayer);
  EXPECT_EQ(m_pPersist->m_pCacheSaveRoleList[1].Get(), nullptr);
  EXPECT_EQ(m_pPersist->m_pCacheSaveRoleList[2].Get(), pMateRole);
  EXPECT_EQ(m_pPersist->m_pCacheSaveRoleList[3].Get(), nullptr);

  const CharacterPersist& player = *m_pPersist->m_pCharacterPersistList[0];
  // The role's health is 0. Saved as it is, it would load a player who is already dead.
  EXPECT_FLOAT_EQ(player.Hl, 0.1f) << "the player is never saved dead";
  EXPECT_EQ(player.Sm, 3.0f);
  EXPECT_EQ(player.Ma, 20.0f);
  // Cut toward zero, not rounded down: -0.7 gives 0, 2.9 gives 2 and -3.2 gives -3. Rounding down
  // would give -1, 2 and -4.
  EXPECT_EQ(player.Pos, Vector3Int(0, 2, -3));
  // 359.9 is cut to 359. Rounding it would give 360, one past the range of a turn.
  EXPECT_EQ(player.Rot, 359);
  EXPECT_EQ(pMate->Hl, 55.0f);
  // -89.5 degrees is the same as 270.5, which is cut to 270.
  EXPECT_EQ(pMate->Rot, 270);
  // A mate with a record but no role in the match drops from 50 to 0.1. The enemy's 30 would show
  // here if roles were matched by id alone.
  EXPECT_FLOAT_EQ(pAway->Hl, 0.1f);
  EXPECT_EQ(pReserve->Hl, 77.0f) << "a reserve record is never paired with a role";
  EXPECT_EQ(m_pPersist->m_sSceneName, "Road_16");
  EXPECT_EQ(m_pPersist->m_eTown, static_cast<ETown>(3));
  // A save by hand restarts both waits, so an automatic save does not follow right after it.
  EXPECT_TRUE(m_pGameManager->m_pPointSaveClock->IsRunning());
  EXPECT_TRUE(m_pGameManager->m_pAutoSaveClock->IsRunning());

  PersistDataList saved;
  std::string sError;
  ASSERT_TRUE(PersistDataList::FromSaveText(PlayerPrefs::GetString(kSaveKey), saved, sError)) << sError;
  // The raised health has to be in the written text too, not just in the record in memory.
  EXPECT_FLOAT_EQ(saved.m_pCharacterPersistList[0]->Hl, 0.1f);
  EXPECT_EQ(saved.m_sSceneName, "Road_16");
}

TEST_F(PersistMatchTest, BackpackFollowsTheWornBag) {
  // Space 4 on top of the definition's 6 gives the 10 slots expected below.
  const EItemType eBag = FindItemType([](const ItemInitial& item) { return item.m_iSpace == 4; });
  const EItemType eItem = FindItemType([](const ItemInitial& item) { return item.m_iSpace == 0; });
  Role* pPlayer = MakeRole(0, ETeam::TeamA, 80.0f);
  m_pMatch->m_pPlayer = pPlayer;
  StackItem::List& live = pPlayer->m_pBackPackDataList;
  live[0]->m_iCount = 1;
  live[0]->ItemType(eBag);
  // Being in the backpack is not enough; the extra space counts while the bag is worn.
  live[0]->m_bEquip = true;
  // Slot 8 lies beyond the six of the definition, so it is kept only thanks to the bag.
  live[8]->m_iCount = 3;
  live[8]->m_iEndure = 12;
  live[8]->ItemType(eItem);

  m_pPersist->SaveAll();
  // A reference to the record's own list. It stays valid over the second save, which changes the
  // list in place.
  StackItem::List& saved = m_pPersist->m_pCharacterPersistList[0]->m_pBackPackDataList;
  ASSERT_EQ(saved.size(), 10u);
  for (std::size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(saved[i]->m_iIndex, static_cast<int32_t>(i));
  EXPECT_EQ(saved[0]->m_eItemType, eBag);
  EXPECT_TRUE(saved[0]->m_bEquip);
  EXPECT_EQ(saved[8]->m_eItemType, eItem);
  EXPECT_EQ(saved[8]->m_iCount, 3);
  EXPECT_EQ(saved[8]->m_iEndure, 12);
  EXPECT_NE(saved[8]->m_pItemInitial, nullptr);
  EXPECT_NE(saved[8].get(), live[8].get()) << "records keep slots of their own";

  // Bag taken off: back to the definition's six, the cut slots emptied first.
  const std::shared_ptr<StackItem> pCut = saved[8];
  // pCut shares ownership of slot 8, so the slot can still be looked at after the list has let go
  // of it.
  live[0]->m_bEquip = false;
  m_pPersist->SaveAll();
  // The live backpack still has ten slots with an item in slot 8. The record follows the
  // definition and the bag, not the live length.
  ASSERT_EQ(saved.size(), 6u);
  EXPECT_EQ(pCut->m_eItemType, EItemType::None);
  EXPECT_EQ(pCut->m_iCount, 0);
  EXPECT_FALSE(saved[0]->m_bEquip);
}

TEST_F(PersistMatchTest, ShortLiveBackpackIsNotCopied) {
  const EItemType eItem = FindItemType([](const ItemInitial& item) { return item.m_iSpace == 0; });
  Role* pPlayer = MakeRole(0, ETeam::TeamA, 80.0f);
  m_pMatch->m_pPlayer = pPlayer;
  StackItem::List& saved = m_pPersist->m_pCharacterPersistList[0]->m_pBackPackDataList;
  saved.clear();
  saved.push_back(std::make_shared<StackItem>(0, eItem, 2, 0));
  // Three live slots are fewer than the six the record needs, so the live list is not taken as a
  // source at all.
  pPlayer->m_pBackPackDataList.resize(3);
  m_pPersist->SaveAll();
  // The record itself is still brought to full length: its one slot is kept and five empty ones
  // are added.
  ASSERT_EQ(saved.size(), 6u);
  EXPECT_EQ(saved[0]->m_eItemType, eItem);
  EXPECT_EQ(saved[0]->m_iCount, 2);
  EXPECT_EQ(saved[5]->m_iIndex, 5);
}

TEST_F(PersistMatchTest, MatchWithoutAPlayerSavesNothing) {
  // A role with the player's id exists, but m_pPlayer of the match is not set, and that is what
  // decides.
  MakeRole(0, ETeam::TeamA, 80.0f);
  m_pPersist->SaveAll();
  EXPECT_FALSE(PlayerPrefs::HasKey(kSaveKey));
  EXPECT_FALSE(PlayerPrefs::HasKey("Year"));
  EXPECT_FALSE(m_pUIManager->m_bPopMessageShowing);
  // The save stops before it pairs roles with records.
  EXPECT_TRUE(m_pPersist->m_pCacheSaveRoleList.empty());
}

TEST_F(PersistMatchTest, FindRoleLooksAmongTheVisiblePlayerTeam) {
  Role* pMate = MakeRole(-1, ETeam::TeamA, 80.0f);
  Role* pHidden = MakeRole(-2, ETeam::TeamA, 80.0f);
  MakeRole(-3, ETeam::TeamB, 80.0f);
  // The match's lists hold characters of any kind. This one has the right team but is not a Role.
  Character* pPlain = GameObject::Create("Character")->AddComponent<Character>();
  pPlain->m_iId = -4;
  m_pMatch->m_pAllCharacterDict[ETeam::TeamA].push_back(pPlain);
  // The hidden mate is in the team's list as well, so the search has to look it up among the
  // invisible ones to pass over it.
  m_pMatch->m_pInvisibleCharacterDict[ETeam::TeamA].Add(pHidden);
  EXPECT_EQ(m_pPersist->FindRole(-1), pMate);
  EXPECT_EQ(m_pPersist->FindRole(-2), nullptr);
  EXPECT_EQ(m_pPersist->FindRole(-3), nullptr);
  EXPECT_EQ(m_pPersist->FindRole(-4), nullptr);
}

TEST_F(PersistMatchTest, KeepingTheLiveLengthAndResettingAbsentRecords) {
  const EItemType eItem = FindItemType([](const ItemInitial& item) { return item.m_iSpace == 0; });
  Role* pPlayer = MakeRole(0, ETeam::TeamA, 80.0f);
  auto pAway = AddRecord(-1, 5.0f);
  pAway->m_pBackPackDataList.push_back(std::make_shared<StackItem>(0, eItem, 1, 0));
  auto pReserve = AddRecord(-20008, 5.0f);
  pReserve->m_pBackPackDataList.push_back(std::make_shared<StackItem>(0, eItem, 1, 0));
  pPlayer->m_pBackPackDataList[9]->ItemType(eItem);
  m_pMatch->m_pPlayer = pPlayer;
  // Pairs the records with the live roles. The backpack step works on this pairing, so it has to
  // come first.
  m_pPersist->RefreshSaveRoleList();
  // With true the record takes the live length. No bag is worn here, so the usual rule would cut
  // the ten slots to six and lose slot 9.
  m_pPersist->BackPackWriteToPersist(true);
  EXPECT_EQ(m_pPersist->m_pCharacterPersistList[0]->m_pBackPackDataList.size(), 10u);
  EXPECT_EQ(m_pPersist->m_pCharacterPersistList[0]->m_pBackPackDataList[9]->m_eItemType, eItem);
  // This mate has no role in the match, so the length comes from the table's definition of its
  // type and the slots are emptied.
  ASSERT_EQ(pAway->m_pBackPackDataList.size(), static_cast<std::size_t>(Definition(ECharacterType::Naoko).m_iBackPackCount));
  EXPECT_EQ(pAway->m_pBackPackDataList[0]->m_eItemType, EItemType::None);
  // Reserve records take no part in this and keep what they hold.
  EXPECT_EQ(pReserve->m_pBackPackDataList[0]->m_eItemType, eItem);
}

// ---- Ids, counts and heroes ------------------------------------------------------------------

struct IdCase {
  const char* sName;
  // The records' ids in list order: 0 for the player, small negative numbers for mates, -20000
  // minus the type for reserve records.
  std::vector<int32_t> pIds;
  int32_t iNextMateId;
  // The player plus the mates; exactly 1 means a player without company.
  int32_t iPlayerAndMates;
  int32_t iMates;
};

class PersistIdTest : public PersistManagerTest, public testing::WithParamInterface<IdCase> {};

TEST_P(PersistIdTest, MateIdsAndCounts) {
  // Init is not called, so the list holds the ids of the case and nothing else.
  const IdCase& c = GetParam();
  for (int32_t iId : c.pIds)
    m_pPersist->m_pCharacterPersistList.push_back(std::make_shared<CharacterPersist>(
        iId, ECharacterType::Soldier, StackItem::List(), ETeam::None, std::vector<ECharacterType>{}, 1.0f, 0));
  EXPECT_EQ(m_pPersist->GeneratorMateId(), c.iNextMateId);
  EXPECT_EQ(m_pPersist->GetMateAIAndPlayerCount(), c.iPlayerAndMates);
  EXPECT_EQ(m_pPersist->MateCount(), c.iMates);
  EXPECT_EQ(m_pPersist->PlayerNotHaveMate(), c.iPlayerAndMates == 1);
}

// The next id is the lowest mate id minus one: 0, -1 and -3 give -4 and leave -2 unused. Reserve
// records are passed over, so -20006 does not pull the result down and -2 follows -1. With no
// records the search keeps its starting value, the largest int32, and one less comes out.
INSTANTIATE_TEST_SUITE_P(
    Records, PersistIdTest,
    testing::Values(IdCase{"OnlyThePlayer", {0}, -1, 1, 0}, IdCase{"GapsAreNotFilled", {0, -1, -3}, -4, 3, 2},
                    IdCase{"ReserveRecordsDoNotCount", {0, -20006, -1}, -2, 2, 1},
                    IdCase{"LowestMateId", {0, -19999}, -20000, 2, 1},
                    IdCase{"NoRecords", {}, std::numeric_limits<int32_t>::max() - 1, 0, 0}),
    [](const testing::TestParamInfo<IdCase>& info) { return std::string(info.param.sName); });

TEST_F(PersistManagerTest, FindersAndRemovalWorkFromTheirEnds) {
  auto Make = [](int32_t iId, ECharacterType eType) {
    return std::make_shared<CharacterPersist>(iId, eType, StackItem::List(), ETeam::TeamB,
                                              std::vector<ECharacterType>{}, 1.0f, 0);
  };
  auto pFirst = Make(-1, ECharacterType::Soldier);
  // Two records share the id -1, so that the direction of each search can be told apart.
  auto pSecond = Make(-1, ECharacterType::Naoko);
  m_pPersist->m_pCharacterPersistList = {Make(0, ECharacterType::Riko), pFirst, pSecond};
  EXPECT_EQ(m_pPersist->FindCharacterPersist(-1), pFirst);
  EXPECT_EQ(m_pPersist->FindCharacterPersist(-5), nullptr);
  EXPECT_EQ(m_pPersist->FindPlayerPersist()->m_eCharacterType, ECharacterType::Riko);
  // Finding goes from the front and gives pFirst, while removal goes from the back and takes
  // pSecond.
  m_pPersist->RemoveCharacterPersist(-1);
  ASSERT_EQ(m_pPersist->m_pCharacterPersistList.size(), 2u);
  EXPECT_EQ(m_pPersist->m_pCharacterPersistList[1], pFirst);
  // This form removes the given record itself, not one with the same id. pFirst still shares
  // ownership, so the reference stays valid during the removal.
  m_pPersist->RemoveCharacterPersist(*pFirst);
  EXPECT_EQ(m_pPersist->m_pCharacterPersistList.size(), 1u);
  // No record has this id, and the list must stay as it is.
  m_pPersist->RemoveCharacterPersist(-7);
  EXPECT_EQ(m_pPersist->m_pCharacterPersistList.size(), 1u);

  // Reserve records: the saved one when there is one, else a new one left out of the list.
  auto pReserve = Make(-20000 - static_cast<int32_t>(ECharacterType::Naoko), ECharacterType::Naoko);
  // Its id is -20000 minus the number of its type, so Naoko, who is 8, has -20008.
  m_pPersist->m_pCharacterPersistList.push_back(pReserve);
  EXPECT_EQ(m_pPersist->CreateOrGetReservePlayerCharacterPersist(ECharacterType::Naoko), pReserve);
  auto pNew = m_pPersist->CreateOrGetReservePlayerCharacterPersist(ECharacterType::Soldier);
  // A new one gets the player's id, as it is meant to take the player's place.
  EXPECT_EQ(pNew->m_iId, 0);
  EXPECT_EQ(pNew->m_eCharacterType, ECharacterType::Soldier);
  // The same team as the player's record made above, not the None of a new game.
  EXPECT_EQ(pNew->Tm, ETeam::TeamB);
  EXPECT_EQ(pNew->HlRa, 1.0f);
  // The backpack is as long as EriSchooluniform's definition says, although the record is for a
  // Soldier.
  EXPECT_EQ(pNew->m_pBackPackDataList.size(),
            static_cast<std::size_t>(Definition(ECharacterType::EriSchooluniform).m_iBackPackCount));
  EXPECT_EQ(m_pPersist->m_pCharacterPersistList.size(), 2u);
}

TEST_F(PersistManagerTest, SelectedHero) {
  // Asked before Init, with an empty list. The answer is the default hero and not a failure.
  EXPECT_EQ(m_pPersist->GetSelectedHero(), ECharacterType::EriSchooluniform) << "no records";
  m_pPersist->SetSelectedHero(ECharacterType::Naoko);  // nothing to write to
  m_pPersist->Init();
  m_pPersist->m_pCharacterPersistList[0]->m_eCharacterType = ECharacterType::None;
  // A stored None counts as no choice and reads as the default hero.
  EXPECT_EQ(m_pPersist->GetSelectedHero(), ECharacterType::EriSchooluniform);
  m_pPersist->SetSelectedHero(ECharacterType::Naoko);
  EXPECT_EQ(m_pPersist->GetSelectedHero(), ECharacterType::Naoko);
  m_pPersist->SetSelectedHero(ECharacterType::None);
  // None is not stored as it is: the setter writes the default hero into the record.
  EXPECT_EQ(m_pPersist->m_pCharacterPersistList[0]->m_eCharacterType, ECharacterType::EriSchooluniform);
  // Every kind is its own next grade, so owning it changes nothing.
  m_pPersist->m_pHeroPersistList = {ECharacterType::Riko, ECharacterType::Naoko};
  EXPECT_EQ(m_pPersist->FindMaxGradeCharacterType(ECharacterType::Naoko), ECharacterType::Naoko);
  EXPECT_EQ(m_pPersist->FindMinGradeCharacterType(ECharacterType::Riko), ECharacterType::Riko);
}

}  // namespace
}  // namespace torvane
