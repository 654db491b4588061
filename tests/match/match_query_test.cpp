/*
 * Checks the match's queries: which units they gather by team and kind, which one they pick by
 * distance, aim, might or health, and when a cached answer is reused. The fixture builds a
 * GameManager and a Match, and its spawn helper writes characters straight into the match's
 * registry, so a test controls the contents and order a query walks. Member queries read those
 * registries and may leave answers in lists of the match or slots of the asking role, while the
 * static ones work on lists, slots and stamps passed in. Cached answers age by the static game
 * time or by frames run, so tests drive both by hand. The angle and box tests are pure arithmetic
 * and need no scene.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "actors/Role.h"
#include "content/CharacterInitial.h"
#include "content/Item.h"
#include "core/GameManager.h"
#include "core/PersistManager.h"
#include "match/Match.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "story/TownPersist.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// Registries of kinds that the queries only gather (vehicles, mounts, mounted
// weapons, towns, props) hold addresses the queries never read through; the
// tests stand them in with distinct addresses.
template <class T, std::size_t N>
class Stand {
 public:
  // Index i maps to byte i * 16, so i must stay below N. No T is ever constructed there: the
  // pointer may be stored and compared, but reading a member through it would be undefined
  // behaviour.
  T* operator[](std::size_t i) { return reinterpret_cast<T*>(&m_pBytes[i * 16]); }

 private:
  // Aligned to 16 to match the step between slots, so each address handed out is a multiple of 16.
  alignas(16) std::array<std::byte, N * 16> m_pBytes{};
};

// Shared scene for the match tests. The order in its set-up matters: the match has to run its
// start before a test fills the registries, and the clock is saved before a test can change it.
class MatchQueryTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    m_pGameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    // One frame lets the match's start run now. Without it the start's loot boxes would arrive
    // after the clearing below and add to the counts a test expects.
    Frames(1);
    // The loot boxes the start prewarmed lie ownerless for a moment; these
    // tests fill the set themselves.
    m_pMatch->m_pAllNoOwnerItemHashSet.Clear();
    // The game time is static and outlives a test's objects, so a test that sets it would
    // otherwise pass its clock on to the next one.
    m_fOldTime = GameManager::m_fTime;
  }
  void TearDown() override {
    GameManager::m_fTime = m_fOldTime;
    test::EngineTest::TearDown();
  }

  // A living character (a role when bRole) of the team at the position.
  template <class C = Character>
  C* Spawn(const std::string& sName, ETeam eTeam, Vector3 vPosition = {}, int32_t iId = 0) {
    // Registration is done by hand at the end of this method, so characters of a team stand in its
    // list in the order they were spawned. Tests on ties rely on that order.
    GameObject* pObject = GameObject::Create(sName);
    pObject->transform()->SetLocalPosition(vPosition);
    C* pCharacter = pObject->template AddComponent<C>();
    pCharacter->m_eTeam = eTeam;
    // An id of 0 asks for the next free number; another value is taken as it is, which lets a test
    // give two characters the same id.
    pCharacter->m_iId = iId != 0 ? iId : ++m_iNextId;
    // Characters share this one definition unless a test points them at its own, so changing a
    // value in it would change every character that still uses it.
    pCharacter->m_pInitialData = &m_pDefinition;
    pCharacter->m_pCurrentData->m_fHealth = 100.0f;
    m_pMatch->m_pAllCharacterDict[eTeam].push_back(pCharacter);
    return pCharacter;
  }

  // Only the health changes. The dead character stays in its team's list and its object lives on,
  // so a query has to notice the death itself.
  static void Kill(Character* pCharacter) { pCharacter->m_pCurrentData->m_fHealth = 0.0f; }

  // Moves a unit and lets its position be read again at once.
  static void Move(Unit* pUnit, Vector3 vPosition) {
    pUnit->transform()->SetLocalPosition(vPosition);
    pUnit->m_iLocalPosFrameCount = -9999;
  }

  // Turns an answer into names, so a failed comparison prints which characters were found and in
  // what order. A null entry shows as "null" instead of crashing the test.
  static std::vector<std::string> Names(const std::vector<Character*>& pList) {
    std::vector<std::string> names;
    for (Character* p : pList) names.push_back(p ? p->name() : "null");
    return names;
  }

  // Gives "none" for a null unit, which lets a table of cases spell "nothing found" as an ordinary
  // expected name.
  static std::string NameOf(const Unit* pUnit) { return pUnit ? pUnit->name() : "none"; }

  // Runs frames until the next one that empties the roles' sensing caches.
  void FramesToCacheClean() {
    // The frame runs before the flag is read, so at least one frame passes even when the flag is
    // already set on entry.
    do Frames(1);
    while (!GameManager::m_bTimeframeCountRemainder6);
  }

  GameManager* m_pGameManager = nullptr;
  Match* m_pMatch = nullptr;
  CharacterInitial m_pDefinition;
  // Automatic ids start at 101 because the counter is raised before use. Small ids given by hand,
  // such as 7 and 8, therefore do not collide with them.
  int32_t m_iNextId = 100;
  float m_fOldTime = 0.0f;
};

// ---- Keys and registries ------------------------------------------------

TEST_F(MatchQueryTest, InitDataMakesTheTeamKeysAndThePlacedSkillKinds) {
  // The unit registries have a key for None as well as for both teams, since free vehicles, mounts
  // and towns are kept under it. The registry of placed skills has keys for the two teams only.
  for (ETeam eTeam : {ETeam::None, ETeam::TeamA, ETeam::TeamB}) {
    EXPECT_EQ(m_pMatch->m_pAllAnimalDrivableDict.count(eTeam), 1u);
    EXPECT_EQ(m_pMatch->m_pAllMountedWeaponDict.count(eTeam), 1u);
    EXPECT_EQ(m_pMatch->m_pAllVehicleDict.count(eTeam), 1u);
    EXPECT_EQ(m_pMatch->m_pAllTownDict.count(eTeam), 1u);
    EXPECT_EQ(m_pMatch->m_pAllTeamPointDict.count(eTeam), 1u);
  }
  EXPECT_EQ(m_pMatch->m_pAllMagicDict.count(ETeam::None), 0u);
  for (ETeam eTeam : {ETeam::TeamA, ETeam::TeamB}) {
    const auto& pKinds = m_pMatch->m_pAllMagicDict.at(eTeam);
    EXPECT_EQ(pKinds.size(), 53u);
    // The first and last key are checked along with the count, so a range of kinds shifted by one
    // fails even though its size stays 53.
    EXPECT_EQ(pKinds.begin()->first, EMagic::HealCircle);
    EXPECT_EQ(pKinds.rbegin()->first, EMagic::AbsorbShield);
  }
}

// With the mates flag set, a query reads the asking team's own list; without it, the other team's
// list of the same kind.
TEST_F(MatchQueryTest, SkillUnitsAreGatheredByTeamAndKind) {
  Character* pOwn = Spawn("OwnCircle", ETeam::TeamA);
  Character* pRival = Spawn("RivalCircle", ETeam::TeamB);
  Character* pOtherKind = Spawn("RivalAura", ETeam::TeamB);
  m_pMatch->m_pAllMagicDict[ETeam::TeamA][EMagic::HealCircle].push_back(pOwn);
  m_pMatch->m_pAllMagicDict[ETeam::TeamB][EMagic::HealCircle].push_back(pRival);
  m_pMatch->m_pAllMagicDict[ETeam::TeamB][EMagic::AbsorbShield].push_back(pOtherKind);

  const auto names = [](const std::vector<Unit*>& pList) {
    std::vector<std::string> out;
    for (Unit* p : pList) out.push_back(p->name());
    return out;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(m_pMatch->RefreshMagicList(ETeam::TeamA, EMagic::HealCircle, true)), Names{"OwnCircle"});
  EXPECT_EQ(names(m_pMatch->RefreshMagicList(ETeam::TeamA, EMagic::HealCircle, false)), Names{"RivalCircle"});
  // The only AbsorbShield unit belongs to TeamB itself. Its rivals, TeamA, have none, so the
  // answer is empty.
  EXPECT_EQ(names(m_pMatch->RefreshMagicList(ETeam::TeamB, EMagic::AbsorbShield, false)), Names{});
  // Keys the registry does not keep answer with an empty list.
  EXPECT_TRUE(m_pMatch->RefreshMagicList(ETeam::None, EMagic::HealCircle, false).empty());
  EXPECT_TRUE(m_pMatch->RefreshMagicList(ETeam::TeamA, EMagic::MagicStart, false).empty());
}

// Pushing a role into its pool has to undo both registrations: its entry in the set of the team it
// was hidden from, and its place in its own team's list.
TEST_F(MatchQueryTest, ARoleBackInItsPoolIsHiddenFromNoOne) {
  Role* pRole = Spawn<Role>("Sneak", ETeam::TeamA);
  m_pMatch->InvisibleAddToOtherTeam(pRole);
  pRole->OnPush();
  EXPECT_TRUE(m_pMatch->m_pInvisibleCharacterDict[ETeam::TeamB].Empty());
  EXPECT_TRUE(m_pMatch->m_pAllCharacterDict[ETeam::TeamA].empty());
}

// One character's team and the teams it should be hidden from. A character of no team counts as
// foreign to both TeamA and TeamB, so it is hidden from both.
struct InvisibleCase {
  const char* sName;
  ETeam eTeam;
  bool bHiddenFromA;
  bool bHiddenFromB;
};

class InvisibleTest : public MatchQueryTest, public testing::WithParamInterface<InvisibleCase> {};

TEST_P(InvisibleTest, ACharacterIsHiddenFromExactlyTheOtherTeams) {
  const InvisibleCase& c = GetParam();
  Character* pCharacter = Spawn("Sneak", c.eTeam);
  m_pMatch->InvisibleAddToOtherTeam(pCharacter);
  m_pMatch->InvisibleAddToOtherTeam(pCharacter);  // a second time changes nothing
  auto& pSets = m_pMatch->m_pInvisibleCharacterDict;
  // The set kept for None stays empty whatever the character's team is.
  EXPECT_TRUE(pSets[ETeam::None].Empty());
  EXPECT_EQ(pSets[ETeam::TeamA].Count(), c.bHiddenFromA ? 1u : 0u);
  EXPECT_EQ(pSets[ETeam::TeamB].Count(), c.bHiddenFromB ? 1u : 0u);

  // One removal is enough after two additions, since the sets hold the character once and do not
  // count how often it was added.
  m_pMatch->InvisibleRemoveFromOtherTeam(pCharacter);
  for (ETeam eTeam : {ETeam::None, ETeam::TeamA, ETeam::TeamB}) EXPECT_TRUE(pSets[eTeam].Empty());
}

INSTANTIATE_TEST_SUITE_P(Teams, InvisibleTest,
                         testing::Values(InvisibleCase{"OfTeamA", ETeam::TeamA, false, true},
                                         InvisibleCase{"OfTeamB", ETeam::TeamB, true, false},
                                         InvisibleCase{"OfNoTeam", ETeam::None, true, true}),
                         [](const testing::TestParamInfo<InvisibleCase>& info) {
                           // GoogleTest builds the test's name from this string, so it must be
                           // unique within the suite and hold only letters, digits and
                           // underscores.
                           return std::string(info.param.sName);
                         });

TEST_F(MatchQueryTest, TheTwinFillsTheSameListAsTheUsableQuery) {
  Spawn("Ally", ETeam::TeamA);
  Spawn("Rival", ETeam::TeamB);
  std::vector<Character*>& pTwin = m_pMatch->RefreshUsableCharacterListTwin(ETeam::TeamA, false, false);
  // Comparing addresses shows that the answer is the match's own list and not a copy, so a caller
  // who wants to keep it has to copy it before that list is filled again.
  EXPECT_EQ(&pTwin, &m_pMatch->m_pResultCharacterList);
  EXPECT_EQ(Names(pTwin), (std::vector<std::string>{"Rival"}));
}

// Stand-in indices: 0, 1 free (None); 2 of TeamA; 3 of TeamB. -1: no driven vehicle.
struct DrivableCase {
  const char* sName;
  ETeam eTeam;
  bool bMates;
  int iDriving;
  std::vector<int> pVehicles;
  std::vector<int> pOthers;  // animals and mounted weapons, which have no driven one
};

class DrivableListTest : public MatchQueryTest, public testing::WithParamInterface<DrivableCase> {};

TEST_P(DrivableListTest, GathersByTheNoneAndMatesRules) {
  const DrivableCase& c = GetParam();
  Stand<Vehicle, 4> vehicles;
  Stand<AnimalDrivable, 4> animals;
  Stand<MountedWeapon, 4> weapons;
  const ETeam owners[] = {ETeam::None, ETeam::None, ETeam::TeamA, ETeam::TeamB};
  for (int i = 0; i < 4; ++i) {
    m_pMatch->m_pAllVehicleDict[owners[i]].push_back(vehicles[i]);
    m_pMatch->m_pAllAnimalDrivableDict[owners[i]].push_back(animals[i]);
    m_pMatch->m_pAllMountedWeaponDict[owners[i]].push_back(weapons[i]);
  }
  std::vector<Vehicle*> pExpectedVehicles;
  for (int i : c.pVehicles) pExpectedVehicles.push_back(vehicles[i]);
  std::vector<AnimalDrivable*> pExpectedAnimals;
  std::vector<MountedWeapon*> pExpectedWeapons;
  for (int i : c.pOthers) {
    pExpectedAnimals.push_back(animals[i]);
    pExpectedWeapons.push_back(weapons[i]);
  }
  // A null driven vehicle leaves nothing out. With a real one the query drops that vehicle: TeamA
  // asking for rivals while driving 3 gets 0 and 1, where the animals and weapons still give 0, 1
  // and 3.
  const Vehicle* pDriving = c.iDriving >= 0 ? vehicles[c.iDriving] : nullptr;
  EXPECT_EQ(m_pMatch->RefreshUsableVehicleList(c.eTeam, c.bMates, pDriving), pExpectedVehicles);
  EXPECT_EQ(m_pMatch->RefreshUsableAnimalDrivableList(c.eTeam, c.bMates), pExpectedAnimals);
  EXPECT_EQ(m_pMatch->RefreshUsableMountedWeaponList(c.eTeam, c.bMates), pExpectedWeapons);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, DrivableListTest,
    testing::Values(DrivableCase{"NoneMatesWithoutTheDrivenOne", ETeam::None, true, 1, {0}, {0, 1}},
                    DrivableCase{"NoneRivalsWithoutTheDrivenOne", ETeam::None, false, 0, {1}, {0, 1}},
                    DrivableCase{"NoneWithNothingDriven", ETeam::None, false, -1, {0, 1}, {0, 1}},
                    DrivableCase{"MatesOfTeamA", ETeam::TeamA, true, -1, {2}, {2}},
                    DrivableCase{"RivalsOfTeamA", ETeam::TeamA, false, 3, {0, 1}, {0, 1, 3}},
                    DrivableCase{"RivalsOfTeamB", ETeam::TeamB, false, 2, {0, 1}, {0, 1, 2}}),
    [](const testing::TestParamInfo<DrivableCase>& info) { return std::string(info.param.sName); });

// Rival towns depend on the war bits of the asking team's saved country, while the team's own
// towns do not.
TEST_F(MatchQueryTest, RivalTownsFollowTheSavedCountrysWars) {
  Stand<Town, 3> towns;
  m_pMatch->m_pAllTownDict[ETeam::None].push_back(towns[0]);
  m_pMatch->m_pAllTownDict[ETeam::TeamA].push_back(towns[1]);
  m_pMatch->m_pAllTownDict[ETeam::TeamB].push_back(towns[2]);

  // No save yet: no country, so no war.
  EXPECT_TRUE(m_pMatch->RefreshUsableTownList(ETeam::TeamA, false).empty());
  PersistManager* pPersist = GameObject::Create("PersistManager")->AddComponent<PersistManager>();
  ASSERT_NE(pPersist, nullptr);
  // A bit's position is the number of the team at war: the value 5 has bits 0 and 2 set, which
  // gives the towns of None and TeamB.
  pPersist->m_pCountryPersistDict[ETeam::TeamA].m_iAtWarTeam = (1 << 0) | (1 << 2);

  EXPECT_EQ(m_pMatch->RefreshUsableTownList(ETeam::TeamA, false), (std::vector<Town*>{towns[0], towns[2]}));
  // The bit for TeamA itself is clear, yet its own town is returned, so the war bits are not
  // applied to mates.
  EXPECT_EQ(m_pMatch->RefreshUsableTownList(ETeam::TeamA, true), (std::vector<Town*>{towns[1]}));
  // TeamB has no saved country.
  EXPECT_TRUE(m_pMatch->RefreshUsableTownList(ETeam::TeamB, false).empty());
  EXPECT_EQ(m_pMatch->GetAllTownList(), (std::vector<Town*>{towns[0], towns[1], towns[2]}));
}

// A query for None returns the registry list by reference, so a caller that edits the answer edits
// the registry. Other kinds are gathered into a separate result list.
TEST_F(MatchQueryTest, PropListOfNoneIsTheRegistryItselfAndAnyKindGivesAll) {
  Stand<Prop, 3> props;
  m_pMatch->m_pAllPropList = {props[0], props[1], props[2]};
  m_pMatch->m_pAllPropDict[EPropType::None] = {props[1]};
  m_pMatch->m_pAllPropDict[static_cast<EPropType>(7)] = {props[2], props[0]};

  EXPECT_EQ(&m_pMatch->RefreshPropList(EPropType::None), &m_pMatch->m_pAllPropList);
  std::vector<Prop*>& pAll = m_pMatch->RefreshPropList(static_cast<EPropType>(7));
  EXPECT_EQ(&pAll, &m_pMatch->m_pResultPropList);
  // The order 1, 2, 0 follows the dictionary, the None entry before kind 7. It differs from the
  // registry's 0, 1, 2, which shows that the list was gathered anew.
  EXPECT_EQ(pAll, (std::vector<Prop*>{props[1], props[2], props[0]}));
}

// Destroying an item has to take it out of the set, or the set would keep a pointer to a dead
// object. The count is asserted first because reading the first element of an empty set would be
// invalid.
TEST_F(MatchQueryTest, ADestroyedItemLeavesTheOwnerlessSet) {
  Item* pGone = GameObject::Create("Gone")->AddComponent<Item>();
  Item* pStays = GameObject::Create("Stays")->AddComponent<Item>();
  m_pMatch->m_pAllNoOwnerItemHashSet.Add(pGone);
  m_pMatch->m_pAllNoOwnerItemHashSet.Add(pStays);
  DestroyImmediate(pGone->gameObject());
  ASSERT_EQ(m_pMatch->m_pAllNoOwnerItemHashSet.Count(), 1u);
  EXPECT_EQ(*m_pMatch->m_pAllNoOwnerItemHashSet.begin(), pStays);
}

// ---- Look-ups and selections ----------------------------------------------

TEST_F(MatchQueryTest, LookUpsSearchNoneThenTeamAThenTeamB) {
  CharacterInitial horseAsset;
  horseAsset.m_eAssetCharacterType = ECharacterType::KnightTeamA;
  Character* pTeamB = Spawn("TeamBKnight", ETeam::TeamB, {}, 7);
  pTeamB->m_eCharacterType = ECharacterType::KnightTeamA;
  pTeamB->m_pInitialData = &horseAsset;
  Role* pTeamA = Spawn<Role>("TeamAKnight", ETeam::TeamA, {}, 8);
  pTeamA->m_eCharacterType = ECharacterType::KnightTeamA;
  pTeamA->m_pInitialData = &horseAsset;

  EXPECT_EQ(m_pMatch->FindCharacter(ECharacterType::KnightTeamA), pTeamA);
  EXPECT_EQ(m_pMatch->FindCharacter(7), pTeamB);
  EXPECT_EQ(m_pMatch->FindCharacter(9), nullptr);
  EXPECT_EQ(m_pMatch->FindCharacterByAssetType(ECharacterType::KnightTeamA), pTeamA);
  EXPECT_EQ(m_pMatch->FindRole(ECharacterType::KnightTeamA), pTeamA);

  // A first match that is not a role ends the search.
  Character* pNeutral = Spawn("NeutralKnight", ETeam::None);
  pNeutral->m_eCharacterType = ECharacterType::KnightTeamA;
  // The TeamA knight is still registered and is a role, so null here shows that the search does
  // not go on past the neutral character.
  EXPECT_EQ(m_pMatch->FindRole(ECharacterType::KnightTeamA), nullptr);
  EXPECT_EQ(m_pMatch->FindCharacter(ECharacterType::KnightTeamA), pNeutral);
}

// One list of characters, given as parallel vectors of might and health, with the names the three
// selections should return. Both vectors need the same length.
struct SelectionCase {
  const char* sName;
  std::vector<float> pMights;
  std::vector<float> pHealths;  // of a maximum of 100
  const char* sMight;
  const char* sMightMin;
  const char* sHealthRateMin;
};

class SelectionTest : public MatchQueryTest, public testing::WithParamInterface<SelectionCase> {};

// Character "C0" is the one to skip; the others are "C1", "C2", ...
TEST_P(SelectionTest, PicksTheExtremeAndFindsNoneWithoutACandidate) {
  const SelectionCase& c = GetParam();
  // Sized once before the loop because the characters keep pointers to its elements; growing it
  // inside the loop could move them and leave those pointers dangling.
  std::vector<CharacterInitial> definitions(c.pMights.size());
  std::vector<Character*> pList;
  for (std::size_t i = 0; i < c.pMights.size(); ++i) {
    definitions[i].m_fMight = c.pMights[i];
    definitions[i].m_fHealth = 100.0f;
    Character* p = Spawn("C" + std::to_string(i), ETeam::TeamA);
    p->m_pInitialData = &definitions[i];
    p->m_pCurrentData->m_fHealth = c.pHealths[i];
    pList.push_back(p);
  }
  Character* pSkip = pList.empty() ? nullptr : pList[0];
  // The list comes first and the skipped character second here, while the two minimum queries
  // below take them the other way round.
  EXPECT_EQ(NameOf(MatchBase::GetMightCharacter(pList, pSkip)), c.sMight);
  EXPECT_EQ(NameOf(MatchBase::GetMightMinCharacter(pSkip, pList)), c.sMightMin);
  EXPECT_EQ(NameOf(MatchBase::GetHealthRateMinCharacter(pSkip, pList)), c.sHealthRateMin);
}

// The minimum queries may find nothing in a filled list: mights of 1 and 3 give no minimum and
// full health gives no hurt character. In "NegativeAndHurt" the mights -1, -3 and 5 give C2 as the
// minimum, and C2 and C3 tie at a rate of 0.4, so the earlier one wins.
INSTANTIATE_TEST_SUITE_P(
    Lists, SelectionTest,
    testing::Values(SelectionCase{"Empty", {}, {}, "none", "none", "none"},
                    SelectionCase{"AllPositiveAndFull", {9, 1, 3}, {10, 100, 100}, "C2", "none", "none"},
                    SelectionCase{"NegativeAndHurt", {-9, -1, -3, 5}, {10, 60, 40, 40}, "C3", "C2", "C2"},
                    SelectionCase{"TiesKeepTheFirst", {0, 4, 4}, {100, 50, 50}, "C1", "none", "C1"},
                    SelectionCase{"OnlyTheSkipped", {-5}, {10}, "none", "none", "none"}),
    [](const testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.sName); });

// ---- Per-role queries -----------------------------------------------------

TEST_F(MatchQueryTest, NearestCharacterIsCachedUntilItDiesOrTheCacheIsCleaned) {
  Role* pRole = Spawn<Role>("Self", ETeam::TeamA, {0, 0, 0});
  Character* pFirst = Spawn("First", ETeam::TeamB, {5, 0, 0});
  Spawn("Far", ETeam::TeamB, {9, 0, 0});

  EXPECT_EQ(m_pMatch->GetNearestCharacter(pRole, false), pFirst);
  EXPECT_EQ(pRole->m_pNearestRivalCharacter.Get(), pFirst);
  // A nearer rival joins: the cached answer stands until the next scan.
  Character* pCloser = Spawn("Closer", ETeam::TeamB, {3, 0, 0});
  EXPECT_EQ(m_pMatch->GetNearestCharacter(pRole, false), pFirst);
  // A dead cached character is replaced at once.
  Kill(pFirst);
  // Death alone triggers the new scan, with no frame run in between. Closer at distance 3 then
  // beats Far at 9.
  EXPECT_EQ(m_pMatch->GetNearestCharacter(pRole, false), pCloser);

  // After the cleaning frame a living cached character is scanned again too.
  Character* pCloserStill = Spawn("CloserStill", ETeam::TeamB, {1, 0, 0});
  FramesToCacheClean();
  // The slot is read before the next query, which would fill it again and hide whether the frame
  // had emptied it.
  EXPECT_EQ(pRole->m_pNearestRivalCharacter.Get(), nullptr);
  EXPECT_EQ(m_pMatch->GetNearestCharacter(pRole, false), pCloserStill);
}

TEST_F(MatchQueryTest, PerRoleQueriesSkipTheRoleAndKeepMatesAndRivalsApart) {
  Role* pRole = Spawn<Role>("Self", ETeam::TeamA, {0, 0, 0});
  Spawn("MateNear", ETeam::TeamA, {1, 0, 0});
  Spawn("MateFar", ETeam::TeamA, {0, 0, 8});
  Spawn("RivalTieFirst", ETeam::TeamB, {4, 0, 0});
  Spawn("RivalTieSecond", ETeam::TeamB, {-4, 0, 0});
  // A stale copy of the role under another object would still be skipped by id.
  Spawn("SelfById", ETeam::TeamA, {0, 0, 0.5f}, pRole->m_iId);

  EXPECT_EQ(NameOf(m_pMatch->GetNearestCharacter(pRole, true)), "MateNear");
  EXPECT_EQ(NameOf(m_pMatch->GetFarthestCharacter(pRole, true)), "MateFar");
  EXPECT_EQ(NameOf(m_pMatch->GetNearestCharacter(pRole, false)), "RivalTieFirst");
  // Both rivals stand at distance 4, so the farthest query returns the same character as the
  // nearest one: each keeps the first it meets.
  EXPECT_EQ(NameOf(m_pMatch->GetFarthestCharacter(pRole, false)), "RivalTieFirst");
  // The slots are read after the four queries have run, so a query that wrote its answer into
  // another one's slot would show up here.
  EXPECT_EQ(NameOf(pRole->m_pNearestMateCharacter.Get()), "MateNear");
  EXPECT_EQ(NameOf(pRole->m_pFarthestRivalCharacter.Get()), "RivalTieFirst");
}

// An empty answer is a plain null for each of these queries, and the destination query falls
// through to null when there is no rival either.
TEST_F(MatchQueryTest, ARoleWithoutCandidatesFindsNoneAndKeepsItsSlot) {
  Role* pRole = Spawn<Role>("Self", ETeam::TeamA);
  EXPECT_EQ(m_pMatch->GetNearestCharacter(pRole, false), nullptr);
  EXPECT_EQ(m_pMatch->GetLookAtCharacter(pRole, false), nullptr);
  EXPECT_EQ(m_pMatch->GetDestUnit(pRole), nullptr);
}

TEST_F(MatchQueryTest, LookAtPicksTheSmallestAimAngle) {
  // The role at the origin looks along +x at head height.
  Role* pRole = Spawn<Role>("Self", ETeam::TeamA, {0, 0, 0});
  pRole->m_fFocusOffset = 1.5f;
  pRole->m_vLookAtPos = {10, 1.5f, 0};
  Character* pAhead = Spawn("Ahead", ETeam::TeamB, {20, 0, 1});  // off the line by about 3 degrees
  pAhead->m_fFocusOffset = 1.5f;
  Character* pNearButAside = Spawn("Aside", ETeam::TeamB, {2, 0, 2});  // 45 degrees
  pNearButAside->m_fFocusOffset = 1.5f;

  // Ahead wins although it stands 20 away and Aside less than 3, since only the angle counts.
  // Neither has a look-at position yet, so this form does not ask for one.
  EXPECT_EQ(m_pMatch->GetLookAtCharacter(pRole, false), pAhead);
  EXPECT_EQ(pRole->m_pLookAtRivalCharacter.Get(), pAhead);
  // The list form skips characters that look at nothing and caches nothing.
  pRole->m_pLookAtRivalCharacter.Reset();
  // Only Aside now looks at something, so the list form passes over Ahead despite its smaller
  // angle. The role is in the list too and is skipped.
  pNearButAside->m_vLookAtPos = {0, 1.5f, 0};
  EXPECT_EQ(MatchBase::GetLookAtCharacter(pRole, {pAhead, pNearButAside, pRole}), pNearButAside);
  EXPECT_EQ(pRole->m_pLookAtRivalCharacter.Get(), nullptr);
  EXPECT_EQ(MatchBase::GetLookAtCharacter(pRole, std::vector<Character*>{}), nullptr);
}

TEST_F(MatchQueryTest, OtherLookAtPicksWhoAimsClosestAtTheRole) {
  Role* pRole = Spawn<Role>("Self", ETeam::TeamA, {0, 0, 0});
  Spawn("LooksAtNothing", ETeam::TeamB, {5, 0, 0});
  Character* pAimsAway = Spawn("AimsAway", ETeam::TeamB, {0, 0, 5});
  pAimsAway->m_vLookAtPos = {0, 0, 20};
  Character* pAimsAtRole = Spawn("AimsAtRole", ETeam::TeamB, {-5, 0, 0});
  // From (-5, 0, 0) the aim runs along (4, 0, 0.5) and the role lies along (5, 0, 0), about 7
  // degrees apart on the ground. AimsAway looks in the opposite direction, 180 degrees off.
  pAimsAtRole->m_vLookAtPos = {-1, 0, 0.5f};

  EXPECT_EQ(m_pMatch->GetOtherLookAtCharacter(pRole, false), pAimsAtRole);
  EXPECT_EQ(pRole->m_pOtherRivalLookAtCharacter.Get(), pAimsAtRole);
  EXPECT_EQ(m_pMatch->GetOtherLookAtCharacter(pRole, true), nullptr);
}

TEST_F(MatchQueryTest, DestUnitIsTheAiDestinationElseTheNearestRival) {
  Role* pRole = Spawn<Role>("Self", ETeam::TeamA, {0, 0, 0});
  Character* pRival = Spawn("Rival", ETeam::TeamB, {3, 0, 0});
  Character* pMate = Spawn("Mate", ETeam::TeamA, {9, 0, 0});
  EXPECT_EQ(m_pMatch->GetDestUnit(pRole), pRival);
  pRole->m_pAiDestUnit = pMate;
  // The destination set by the AI wins even though it is a mate and stands farther away than the
  // rival.
  EXPECT_EQ(m_pMatch->GetDestUnit(pRole), pMate);
}

struct AngleCase {
  Vector3 vA;
  Vector3 vB;
  float fDegrees;
};

// Lengths do not matter, only directions. Vectors of length 1e-8 count as having no direction and
// give 0, although they stand at right angles.
TEST(MatchAngleTest, AnglesInDegreesAndZeroForNoDirection) {
  const AngleCase cases[] = {
      {{1, 0, 0}, {1, 0, 0}, 0.0f},  {{1, 0, 0}, {0, 3, 0}, 90.0f}, {{1, 0, 0}, {-2, 0, 0}, 180.0f},
      {{1, 0, 0}, {1, 1, 0}, 45.0f}, {{0, 0, 0}, {1, 0, 0}, 0.0f},  {{1e-8f, 0, 0}, {0, 1e-8f, 0}, 0.0f},
  };
  for (const AngleCase& c : cases) EXPECT_NEAR(MatchBase::AngleBetween(c.vA, c.vB), c.fDegrees, 1e-3f);
}

// ---- Generic unit queries -------------------------------------------------

TEST_F(MatchQueryTest, FarthestAndNearestKeepTheFirstOfATie) {
  Character* pSelf = Spawn("Self", ETeam::TeamA, {0, 0, 0});
  Character* pA = Spawn("A", ETeam::TeamB, {6, 0, 0});
  Character* pB = Spawn("B", ETeam::TeamB, {0, 6, 0});
  Character* pNear = Spawn("Near", ETeam::TeamB, {1, 0, 0});
  const std::vector<Character*> pList{pNear, pA, pB, pSelf};
  EXPECT_EQ(MatchBase::GetFarthestUnit(pSelf, pList), pA);
  // The same two units in swapped order give the other answer, so the position in the list settles
  // a tie.
  EXPECT_EQ(MatchBase::GetFarthestUnit(pSelf, std::vector<Character*>{pB, pA}), pB);
  EXPECT_EQ(MatchBase::GetFarthestUnit(pSelf, std::vector<Character*>{pSelf}), nullptr);
}

// Quiet queries measure from the stored positions and do not refresh them, so the caller must have
// them up to date. They also do not leave out the asking unit.
TEST_F(MatchQueryTest, QuietQueriesReadTheStoredPositionAndMayReturnTheAsker) {
  Character* pSelf = Spawn("Self", ETeam::TeamA, {0, 0, 0});
  Character* pOther = Spawn("Other", ETeam::TeamB, {1, 0, 0});
  pSelf->LocalPosCache();
  // The stored field says where the quiet queries think the units are.
  pOther->m_vLocalPosCache = {50, 0, 0};
  const std::vector<Character*> pList{pOther, pSelf};
  // The asker is in the list at distance 0 from itself, so it is its own nearest unit. A caller
  // that wants another unit has to keep the asker out of the list.
  EXPECT_EQ(MatchBase::GetNearestQuietUnit(pSelf, pList), pSelf);
  EXPECT_EQ(MatchBase::GetFarthestQuietUnit(pSelf, pList), pOther);
  OrderedSet<Character*> pSet;
  pSet.Add(pSelf);
  pSet.Add(pOther);
  EXPECT_EQ(MatchBase::GetNearestQuietUnit(pSelf, pSet), pSelf);
  std::vector<Character*> pOut;
  // Other's transform is only 1 away, but its stored position is 50 away, which puts it outside
  // the radius of 10.
  EXPECT_EQ(Names(MatchBase::GetRangeQuietUnit(pSelf, pList, 10.0f, pOut)), (std::vector<std::string>{"Self"}));
}

TEST_F(MatchQueryTest, RangeKeepsUnitsStrictlyInsideTheRadiusInListOrder) {
  Character* pSelf = Spawn("Self", ETeam::TeamA, {0, 0, 0});
  Spawn("Inside", ETeam::TeamB, {0, 0, 4.99f});
  // The distance is exactly 5, from 3, 4, 5, so a radius of 5 leaves this unit out.
  Spawn("OnTheEdge", ETeam::TeamB, {3, 4, 0});
  Spawn("Outside", ETeam::TeamB, {6, 0, 0});
  Spawn("AlsoInside", ETeam::TeamB, {-1, 0, 0});
  // Copied on purpose into a local list: the test appends to it and later uses it as output, which
  // must not touch the match's own list.
  std::vector<Character*> pAll = m_pMatch->RefreshUsableCharacterList(ETeam::None, false, true);
  pAll.push_back(pSelf);

  std::vector<Character*>& pOut = m_pMatch->m_pCacheCharacterList;
  pOut.push_back(pSelf);  // left from an earlier caller: emptied first
  EXPECT_EQ(Names(MatchBase::GetRangeUnit(pSelf, pAll, 5.0f, pOut)),
            (std::vector<std::string>{"Inside", "AlsoInside"}));
  EXPECT_EQ(Names(MatchBase::GetRangeUnit(Vector3{6, 0, 0}, pAll, 1.0f, pOut)), (std::vector<std::string>{"Outside"}));
  // Into a list of units, and into the very list that is read.
  std::vector<Unit*>& pUnits = m_pMatch->m_pCacheList;
  MatchBase::GetRangeUnit(pSelf, pAll, 5.0f, pUnits);
  EXPECT_EQ(pUnits.size(), 2u);
  // Input and output are the same vector here. A query that emptied the output before reading the
  // input would find nothing.
  MatchBase::GetRangeUnit(pSelf, pAll, 5.0f, pAll);
  EXPECT_EQ(Names(pAll), (std::vector<std::string>{"Inside", "AlsoInside"}));
}

// Without a stamp the slot is reused for as long as it holds a unit. A null answer is not
// remembered, so an empty slot is searched again on the next call.
TEST_F(MatchQueryTest, UntimedCacheKeepsItsFirstAnswer) {
  Character* pSelf = Spawn("Self", ETeam::TeamA, {0, 0, 0});
  Character* pFar = Spawn("Far", ETeam::TeamB, {9, 0, 0});
  Character* pNear = Spawn("Near", ETeam::TeamB, {2, 0, 0});
  // A raw pointer slot does not learn that its unit was destroyed; the destroyed case further down
  // needs a Ref slot for that.
  Character* pSlot = nullptr;
  EXPECT_EQ(MatchBase::GetNearestUnitCache(pSelf, std::vector<Character*>{pSelf}, pSlot), nullptr);
  EXPECT_EQ(MatchBase::GetNearestUnitCache(pSelf, std::vector<Character*>{pFar}, pSlot), pFar);
  EXPECT_EQ(MatchBase::GetNearestUnitCache(pSelf, std::vector<Character*>{pNear, pFar}, pSlot), pFar);
  // A Ref slot forgets a destroyed unit and the query fills it again.
  Ref<Character> pRefSlot = pFar;
  DestroyImmediate(pFar->gameObject());
  EXPECT_EQ(MatchBase::GetFarthestUnitCache(pSelf, std::vector<Character*>{pNear}, pRefSlot), pNear);
  EXPECT_EQ(pRefSlot.Get(), pNear);
}

TEST_F(MatchQueryTest, TimedCacheIsReusedForItsIntervalThenRecomputed) {
  Character* pSelf = Spawn("Self", ETeam::TeamA, {0, 0, 0});
  Character* pFirst = Spawn("First", ETeam::TeamB, {5, 0, 0});
  Character* pSecond = Spawn("Second", ETeam::TeamB, {2, 0, 0});
  Ref<Character> pSlot;
  float fStamp = 0.0f;
  // The slot and the stamp are captured by reference and carry over between calls, while each call
  // brings its own list.
  const auto query = [&](std::vector<Character*> pList) {
    return MatchBase::GetNearestUnitCache(pSelf, pList, pSlot, fStamp, 2.0f);
  };

  GameManager::m_fTime = 10.0f;
  EXPECT_EQ(query({pFirst}), pFirst);
  EXPECT_EQ(fStamp, 10.0f);
  GameManager::m_fTime = 11.9f;
  // Only 1.9 of the 2 seconds have passed, so the nearer Second in the new list is not looked at.
  EXPECT_EQ(query({pFirst, pSecond}), pFirst);  // reused
  GameManager::m_fTime = 12.1f;
  EXPECT_EQ(query({pFirst, pSecond}), pSecond);  // recomputed
  EXPECT_EQ(fStamp, 12.1f);
  GameManager::m_fTime = 14.5f;
  // With the slot empty the next call searches again whatever the stamp says, so a failed search
  // does not have to wait out the interval.
  EXPECT_EQ(query({}), nullptr);  // nothing found: slot emptied, stamp kept
  EXPECT_EQ(pSlot.Get(), nullptr);
  EXPECT_EQ(fStamp, 12.1f);

  // The quiet timed forms work the same on the stored positions.
  pFirst->m_vLocalPosCache = {1, 0, 0};
  Character* pQuietSlot = nullptr;
  float fQuietStamp = 0.0f;
  OrderedSet<Character*> pSet;
  pSet.Add(pSecond);
  pSet.Add(pFirst);
  EXPECT_EQ(MatchBase::GetNearestQuietUnitCache(pSelf, pSet, pQuietSlot, fQuietStamp, 2.0f), pFirst);
  // The farthest query returns First, the nearest one, because it shares the slot and stamp filled
  // just before. A slot does not record which query filled it, so different queries need their own
  // slot and stamp.
  EXPECT_EQ(MatchBase::GetFarthestQuietUnitCache(pSelf, pSet, pQuietSlot, fQuietStamp, 2.0f), pFirst);
  GameManager::m_fTime = 17.0f;
  // After 2.5 seconds the slot is due and the farthest query runs at last: Second at 2 lies beyond
  // First's stored 1.
  EXPECT_EQ(MatchBase::GetFarthestQuietUnitCache(pSelf, pSet, pQuietSlot, fQuietStamp, 2.0f), pSecond);
}

// A true answer tells the caller to search again and has already stamped the current time and
// emptied the slot, so the caller must fill the slot itself.
TEST_F(MatchQueryTest, OvertimeTellsWhenATimedCacheIsDue) {
  Character* pHeld = Spawn("Held", ETeam::TeamB);
  Character* pSlot = nullptr;
  float fStamp = 3.0f;
  GameManager::m_fTime = 4.0f;
  // Only 1 second has passed since the stamp, but an empty slot is due at once.
  EXPECT_TRUE(MatchBase::NearestQuietUnitCacheOvertime(pSlot, fStamp, 2.0f));  // empty slot
  EXPECT_EQ(fStamp, 4.0f);
  pSlot = pHeld;
  GameManager::m_fTime = 5.5f;
  EXPECT_FALSE(MatchBase::NearestQuietUnitCacheOvertime(pSlot, fStamp, 2.0f));
  EXPECT_EQ(pSlot, pHeld);
  GameManager::m_fTime = 6.0f;
  // The elapsed time is exactly 2, equal to the interval, and that already counts as due.
  EXPECT_TRUE(MatchBase::NearestQuietUnitCacheOvertime(pSlot, fStamp, 2.0f));
  EXPECT_EQ(pSlot, nullptr);
  EXPECT_EQ(fStamp, 6.0f);
}

// ---- Geometry ---------------------------------------------------------------

struct BoxCase {
  const char* sName;
  Vector3 vPoint;
  Vector3 vSize;
  float fYaw;
  bool bInside;
};

class InsideBoxTest : public testing::TestWithParam<BoxCase> {};

// The box stands at (10, 0, 0); size is its half extent on each axis.
TEST_P(InsideBoxTest, ComparesInTheBoxesOwnFrame) {
  const BoxCase& c = GetParam();
  const Vector3 vCenter{10, 0, 0};
  // The centre is away from the origin, so a version that forgot to subtract it would fail for the
  // points expected inside.
  EXPECT_EQ(MatchBase::InsideBox(vCenter + c.vPoint, vCenter, c.vSize, Quaternion::Euler(0, c.fYaw, 0)), c.bInside);
}

// On each axis the accepted range excludes the lower face and includes the upper one, as the
// points at -1 and 1 show. In the turned rows, (2.8, 0, 2.8) at 45 degrees lies about 3.96 along
// one box axis and is outside 3, while (2, 0, 2) lies about 2.83 along it and is inside.
INSTANTIATE_TEST_SUITE_P(Boxes, InsideBoxTest,
                         testing::Values(BoxCase{"HalfInside", {0.4f, 0.4f, -0.4f}, {0.5f, 0.5f, 0.5f}, 0, true},
                                         BoxCase{"HalfOutside", {0.6f, 0, 0}, {0.5f, 0.5f, 0.5f}, 0, false},
                                         BoxCase{"OneInsideBeyondHalf", {0.9f, -0.9f, 0.9f}, {1, 1, 1}, 0, true},
                                         BoxCase{"OneOutside", {1.1f, 0, 0}, {1, 1, 1}, 0, false},
                                         BoxCase{"OneUpperFaceClosed", {1, 0, 0}, {1, 1, 1}, 0, true},
                                         BoxCase{"OneLowerFaceOpen", {-1, 0, 0}, {1, 1, 1}, 0, false},
                                         BoxCase{"ThreeInside", {2.5f, 2.9f, -2.9f}, {3, 3, 3}, 0, true},
                                         BoxCase{"ThreeOutside", {0, 3.2f, 0}, {3, 3, 3}, 0, false},
                                         BoxCase{"LongBoxAlongX", {2.5f, 0, 0}, {3, 0.5f, 0.5f}, 0, true},
                                         BoxCase{"LongBoxTurnedAway", {2.5f, 0, 0}, {3, 0.5f, 0.5f}, 90, false},
                                         BoxCase{"LongBoxTurnedOntoZ", {0, 0, 2.5f}, {3, 0.5f, 0.5f}, 90, true},
                                         BoxCase{"TurnedCornerOutside", {2.8f, 0, 2.8f}, {3, 3, 3}, 45, false},
                                         BoxCase{"TurnedAlongDiagonal", {2.0f, 0, 2.0f}, {3, 3, 3}, 45, true}),
                         [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace torvane
