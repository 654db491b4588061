// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterPersist.h"
#include "actors/RoleTestWorld.h"
#include "content/StackItem.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "platform/Random.h"

namespace torvane {
namespace {

// Checks what Role::Init makes of a character definition, an optional item list and an optional
// save record, and what the role does afterwards when it is collected, reused or told to aim. The
// fixture registers one definition with known numbers, Spawn runs Init on a new or given role, and
// the tests read the role's fields directly. A test changes the definition through m_pKind before
// it spawns, since the values and lists have to be in place when Init runs. The match, the random
// state and the StaticInfo values are shared by the roles of a test, so the order of spawns and
// assignments matters in several of them.
constexpr ECharacterType kKind = ECharacterType::Soldier;

class RoleInitTest : public test::RoleTestWorld {
 protected:
  // Expected values further down are built on these numbers: 200 health becomes 300 or 1200 in the
  // difficulty test, and an attack of 3 becomes 9 with six talent points. Change one here and
  // those sums have to follow.
  void SetUp() override {
    RoleTestWorld::SetUp();
    m_pKind = &DefineCharacter(kKind);
    m_pKind->m_fHealth = 200.0f;
    m_pKind->m_fStamina = 9.0f;
    m_pKind->m_fMana = 40.0f;
    m_pKind->m_fAttack = 3.0f;
    m_pKind->m_fAgility = 1.0f;
    m_pKind->m_iIntellect = 2;
    m_pKind->m_iGlamour = 1;
    m_pKind->m_iFortune = 4;
    m_pKind->m_fJumpForce = 500.0f;
    // The loadout tests pad their expected slot lists to this count, so a spawn without saved
    // items is expected to have 15 slots even when few are filled.
    m_pKind->m_iBackPackCount = 15;
  }

  // Id 0 makes the player and the other ids used here make AI roles. pItems and pRecord are two
  // separate ways to hand in a saved backpack. Passing pRole runs Init on an existing object,
  // which the tests for pool reuse, the overriding subclass and the seeded draws depend on. Team
  // and position are fixed, so a role for team B has to call Init itself.
  Role* Spawn(int32_t iId, const Role::BackPackList* pItems = nullptr,
              const std::shared_ptr<CharacterPersist>& pRecord = nullptr, Role* pRole = nullptr) {
    if (!pRole) pRole = MakeRole();
    pRole->Init(iId, kKind, ETeam::TeamA, {1.0f, 0.0f, 2.0f}, Quaternion::identity(), false, false, pItems, pRecord,
                false, false);
    return pRole;
  }

  // Points at the registered definition, not at a copy, so a change made in the middle of a test
  // counts for the next Spawn.
  CharacterInitial* m_pKind = nullptr;
};

// ---- Identity and registration ------------------------------------------------

TEST_F(RoleInitTest, OnlyTheProfilesCharacterIsPlayedByThePlayer) {
  // Both roles are of the same kind and team; the id is what differs, so m_bIsAi cannot follow
  // from the kind alone.
  Role* pPlayer = Spawn(0);
  Role* pMate = Spawn(-3);
  EXPECT_FALSE(pPlayer->m_bIsAi);
  EXPECT_TRUE(pMate->m_bIsAi);
  EXPECT_EQ(PlayerProfile::Instance().m_ePlayerCharacterType, kKind);
  EXPECT_EQ(pMate->m_eTeam, ETeam::TeamA);
  EXPECT_EQ(pMate->LocalPosCache(), Vector3(1.0f, 0.0f, 2.0f));
  // Compares addresses: the role refers to the shared definition itself.
  EXPECT_EQ(pMate->m_pInitialData, m_pKind);
  // Held by reference so that the count after the third spawn sees the list as it is then.
  const auto& pTeam = m_pMatch->m_pAllCharacterDict[ETeam::TeamA];
  // Exactly one entry: a role registered twice would fail here as well as one left out.
  EXPECT_EQ(std::count(pTeam.begin(), pTeam.end(), pMate), 1);

  // A kind that carries nothing is no fighter of the match.
  m_pKind->m_iBackPackCount = 0;
  Role* pMount = Spawn(7);
  EXPECT_EQ(std::count(pTeam.begin(), pTeam.end(), pMount), 0);
  EXPECT_TRUE(pMount->m_pBackPackDataList.empty());
}

// ---- A saved record --------------------------------------------------------------

TEST_F(RoleInitTest, ASavedBackpackReplacesTheLiveOneSlotBySlot) {
  // The rifle and its ammunition are both defined through Weapon. The Primary mask is given to the
  // rifle alone, and the check on the drawn item below needs that difference.
  Weapon(EItemType::AK47, 30).m_iRootItemType = GameUtility::MakeRootItemTypeMask({ERootItemType::Primary});
  Wearable(EItemType::MilitaryHelmet, EEquipType::Head);
  // The limit lies above the 45 rounds saved in slot 4, so the stack is legal as it stands.
  Weapon(EItemType::Ammo762).m_iStackLimit = 60;
  auto pRecord = std::make_shared<CharacterPersist>();
  // Nine slots against the definition's 15: the size of the live backpack shows which of the two
  // was used.
  pRecord->m_pBackPackDataList = Backpack(9);
  pRecord->m_pBackPackDataList[0] = std::make_shared<StackItem>(0, EItemType::AK47, 1, 0);
  pRecord->m_pBackPackDataList[4] = std::make_shared<StackItem>(4, EItemType::Ammo762, 45, 0);
  pRecord->m_pBackPackDataList[8] = std::make_shared<StackItem>(8, EItemType::MilitaryHelmet, 1, 70);
  // Has to be set before Spawn, because worn items are put on while Init loads the backpack.
  pRecord->m_pBackPackDataList[8]->m_bEquip = true;
  pRecord->Hl = 120.0f;

  Role* pRole = Spawn(-1, nullptr, pRecord);
  std::vector<EItemType> expected(9, EItemType::None);
  expected[0] = EItemType::AK47;
  expected[4] = EItemType::Ammo762;
  expected[8] = EItemType::MilitaryHelmet;
  EXPECT_EQ(SlotTypes(*pRole), expected);
  for (size_t i = 0; i < pRole->m_pBackPackDataList.size(); ++i)
    EXPECT_EQ(pRole->m_pBackPackDataList[i]->m_iIndex, static_cast<int32_t>(i));
  // The live backpack has slots of its own, not the record's.
  EXPECT_NE(pRole->m_pBackPackDataList[4], pRecord->m_pBackPackDataList[4]);
  // Together with the pointer check above, this shows a copied slot: a different object with the
  // same content.
  EXPECT_EQ(pRole->m_pBackPackDataList[4]->m_iCount, 45);
  const auto& pHelmet = pRole->m_pBackPackDataList[8];
  EXPECT_TRUE(pHelmet->m_bEquip);
  EXPECT_EQ(pHelmet->m_iEndure, 70);
  // Hand slots get their items, worn items are put on beyond them too.
  EXPECT_TRUE(pHelmet->m_pItem);
  // Slots 0 and 4 are hand slots with something in them and get item objects. Slot 1 is a hand
  // slot too, but empty, so it gets none.
  EXPECT_TRUE(pRole->m_pBackPackDataList[0]->m_pItem);
  EXPECT_TRUE(pRole->m_pBackPackDataList[4]->m_pItem);
  EXPECT_FALSE(pRole->m_pBackPackDataList[1]->m_pItem);
  EXPECT_EQ(pRole->m_pAcitveItem.Get(), pRole->m_pBackPackDataList[0]->m_pItem.Get())
      << "the weapon is drawn, not the ammunition";
  EXPECT_FALSE(pRole->m_bCreateByPersist);
  // The slots are copied but the record itself is shared: the role keeps hold of the same object
  // until it is collected.
  EXPECT_EQ(pRole->m_pCharacterPersist, pRecord);
}

// No item here has the Primary mask. The pistol in slot 0 is Secondary and is passed over, slot 7
// lies beyond the hand slots, and so the bandage in slot 3 is the last filled hand slot and gets
// drawn.
TEST_F(RoleInitTest, ASavedBackpackWithoutAWeaponDrawsItsLastHandSlot) {
  Weapon(EItemType::Pistol0).m_iRootItemType = GameUtility::MakeRootItemTypeMask({ERootItemType::Secondary});
  Weapon(EItemType::Bandage);
  // Handed in as an item list without a save record, so this path into the backpack is covered as
  // well.
  Role::BackPackList items = Backpack(8);
  items[0] = std::make_shared<StackItem>(0, EItemType::Pistol0, 1, 0);
  items[3] = std::make_shared<StackItem>(3, EItemType::Bandage, 2, 0);
  items[7] = std::make_shared<StackItem>(7, EItemType::Bandage, 2, 0);
  Role* pRole = Spawn(-1, &items);
  EXPECT_EQ(pRole->m_pAcitveItem.Get(), pRole->m_pBackPackDataList[3]->m_pItem.Get());
}

// Puts every worn item on and notes whether it happened during the load.
class WatchingRole : public Role {
 public:
  // The flag is noted before the base method runs, so the entry shows the state at the moment of
  // the call. The call is then passed on, and the helmet is really put on.
  bool EquipItem(const std::shared_ptr<StackItem>& pStackItem, bool bKeepOthers) override {
    m_pDuringLoad.push_back(m_bCreateByPersist);
    return Role::EquipItem(pStackItem, bKeepOthers);
  }
  // One entry per call, so the length of the list also tells how often an item was put on.
  std::vector<bool> m_pDuringLoad;
};

TEST_F(RoleInitTest, WornItemsArePutOnWhileTheSavedBackpackLoads) {
  Wearable(EItemType::MilitaryHelmet, EEquipType::Head);
  Role::BackPackList items = Backpack(3);
  items[2] = std::make_shared<StackItem>(2, EItemType::MilitaryHelmet, 1, 0);
  items[2]->m_bEquip = true;
  // Spawn would make a plain Role by itself; the subclass has to be made here and passed in for
  // its override to be reached.
  auto* pRole = MakeRole<WatchingRole>();
  Spawn(-2, &items, nullptr, pRole);
  // A list with the single value true means one call, made while the loading flag was set. The
  // next check shows that Init clears the flag again.
  EXPECT_EQ(pRole->m_pDuringLoad, std::vector<bool>{true});
  EXPECT_FALSE(pRole->m_bCreateByPersist);
}

// One saved health value and the health expected after loading it. sName becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct TalentCase {
  const char* sName;
  float fSavedHealth;
  float fExpectedHealth;
};

class SavedTalentTest : public RoleInitTest, public testing::WithParamInterface<TalentCase> {};

// Talent points act in two ways. Attack, agility, intellect, glamour and fortune are added to the
// current values, for example 3 + 6 = 9 attack. Health, stamina, mana and speed go to separate
// m_fAdditional fields, so current stamina and mana stay at 9 and 40.
TEST_P(SavedTalentTest, TalentPointsRaiseTheValuesAndHealthComesFromTheRecord) {
  auto pRecord = std::make_shared<CharacterPersist>();
  pRecord->m_pBackPackDataList = Backpack(2);
  pRecord->Hl = GetParam().fSavedHealth;
  pRecord->HlSP = 2;
  pRecord->SmSP = 3;
  pRecord->MaSP = 2;
  pRecord->SgSP = 6;
  pRecord->AgSP = 4;
  pRecord->ItSP = 3;
  pRecord->GgSP = 4;
  pRecord->FtSP = 5;
  Role* pRole = Spawn(-1, nullptr, pRecord);
  const CharacterData& current = *pRole->m_pCurrentData;
  // Current health is the saved number, neither the definition's 200 nor the saved number plus the
  // 10 from talents: 57 stays 57, and 0 is lifted to 1.
  EXPECT_FLOAT_EQ(current.m_fHealth, GetParam().fExpectedHealth);
  EXPECT_FLOAT_EQ(pRole->m_fAdditionalHealth, 10.0f);
  EXPECT_FLOAT_EQ(pRole->m_fAdditionalStamina, 3.0f);
  EXPECT_FLOAT_EQ(pRole->m_fAdditionalMana, 10.0f);
  EXPECT_FLOAT_EQ(current.m_fAttack, 3.0f + 6.0f);
  EXPECT_FLOAT_EQ(current.m_fAgility, 1.0f + 0.14f);
  EXPECT_FLOAT_EQ(pRole->m_fAdditionalSpeed, 0.1f);
  EXPECT_EQ(current.m_iIntellect, 2 + 3);
  EXPECT_EQ(current.m_iGlamour, 1 + 4);
  EXPECT_EQ(current.m_iFortune, 4 + 5);
  EXPECT_FLOAT_EQ(current.m_fJumpForce, 500.0f);
  EXPECT_FLOAT_EQ(current.m_fStamina, 9.0f);
  EXPECT_FLOAT_EQ(current.m_fMana, 40.0f);
  // The fixture sets no speed, and the bonus of 0.1 is kept in m_fAdditionalSpeed, so the current
  // value remains 0.
  EXPECT_FLOAT_EQ(current.m_fSpeed, 0.0f);
  EXPECT_EQ(current.m_iBackPackCount, 15);
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedTalentTest,
                         testing::Values(TalentCase{"SavedHealth", 57.0f, 57.0f},
                                         // Saved at the moment of death: back with 1, not dead.
                                         TalentCase{"ZeroCountsAsOne", 0.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.sName); });

TEST_F(RoleInitTest, WithoutARecordHealthIsFullAndAlliesGetMoreOnEasyDifficulties) {
  // Makes the spawned roles allies of the player, which the bonus for team mates depends on.
  m_pMatch->m_ePlayerTeam = ETeam::TeamA;
  Role* pMate = Spawn(-1);
  EXPECT_FLOAT_EQ(pMate->m_pCurrentData->m_fHealth, 200.0f);
  // Set after the first mate has spawned, so that one shows the plain 200. With a factor of 6 the
  // next mate gets 200 + 100 = 300, and the player gets 200 * 6 = 1200.
  StaticInfo::PlayerHPAdjustment = 6.0f;
  Role* pEasyMate = Spawn(-2);
  Role* pPlayer = Spawn(0);
  EXPECT_FLOAT_EQ(pEasyMate->m_pCurrentData->m_fHealth, 300.0f);
  EXPECT_FLOAT_EQ(pPlayer->m_pCurrentData->m_fHealth, 1200.0f) << "the player gets the factor, never the 100";
}

// ---- Reuse from the pool ------------------------------------------------------------

TEST_F(RoleInitTest, AReusedRoleStartsFromItsDefinitionAgain) {
  Weapon(EItemType::AK47);
  // Registered under the role's kind, so that Collect puts the role back into this pool and
  // TakeInactive can hand it out again.
  m_pMatch->m_pCharacterPoolDict[kKind] = std::make_shared<UnitPool<Character>>("Fighter");
  UnitPool<Character>& pool = *m_pMatch->m_pCharacterPoolDict[kKind];
  auto pRecord = std::make_shared<CharacterPersist>();
  // Larger than the definition's 15 slots, so leftovers of the first life would show in the slot
  // count after reuse.
  pRecord->m_pBackPackDataList = Backpack(20);
  pRecord->m_pBackPackDataList[0] = std::make_shared<StackItem>(0, EItemType::AK47, 1, 0);
  pRecord->SgSP = 5;
  pRecord->HlSP = 4;
  pRecord->Hl = 50.0f;

  // The pool deals in Character, hence the cast. The test stops on null because every later step
  // uses the role.
  auto* pRole = dynamic_cast<Role*>(pool.TakeInactive(0.0f));
  ASSERT_NE(pRole, nullptr);
  Spawn(-1, nullptr, pRecord, pRole);
  // Set by hand to show that Collect leaves this field alone while it clears the talent values
  // around it.
  pRole->m_fAdditionalHeal = 7.0f;
  pRole->Collect();
  EXPECT_EQ(pRole->m_pCharacterPersist, nullptr) << "a pooled role lets go of the save record";
  EXPECT_FLOAT_EQ(pRole->m_fAdditionalHealth, 0.0f);
  // The attack was 3 + 5 = 8 during the first life. Collect takes it to 0, so the next Init can
  // build it up from the definition again.
  EXPECT_FLOAT_EQ(pRole->m_pCurrentData->m_fAttack, 0.0f);
  EXPECT_FLOAT_EQ(pRole->m_pCurrentData->m_fJumpForce, 0.0f);
  EXPECT_EQ(pRole->m_pCurrentData->m_iFortune, 0);
  EXPECT_FLOAT_EQ(pRole->m_fAdditionalHeal, 7.0f);
  const auto& pTeam = m_pMatch->m_pAllCharacterDict[ETeam::TeamA];
  // Collect also takes the role off its team's list, so the match no longer counts a pooled role
  // as a fighter.
  EXPECT_EQ(std::count(pTeam.begin(), pTeam.end(), pRole), 0);

  // The same object must come back, otherwise the checks below would look at a fresh role and
  // prove nothing about reuse.
  ASSERT_EQ(pool.TakeInactive(0.0f), pRole);
  Spawn(20005, nullptr, nullptr, pRole);
  EXPECT_TRUE(pRole->gameObject()->activeSelf());
  // Adding the definition's 3 to an uncleared 8 would give 11 here.
  EXPECT_FLOAT_EQ(pRole->m_pCurrentData->m_fAttack, 3.0f) << "talents and attack are not counted twice";
  // Without a record health is full again; the 50 saved for the first life has no effect.
  EXPECT_FLOAT_EQ(pRole->m_pCurrentData->m_fHealth, 200.0f);
  EXPECT_EQ(pRole->m_pBackPackDataList.size(), 15u);
  for (const auto& pSlot : pRole->m_pBackPackDataList) EXPECT_EQ(pSlot->m_eItemType, EItemType::None);
}

// ---- The spawn loadout ----------------------------------------------------------------

TEST_F(RoleInitTest, EachCandidateListFillsTheNextSlotInDrawOrder) {
  // One entry per list, so the slots show the order of the lists.
  const EItemType kPerList[] = {EItemType::AK47,        EItemType::Pistol0,    EItemType::Katana,
                                EItemType::Bandage,     EItemType::SquareShield, EItemType::Axe,
                                EItemType::Sword,       EItemType::Bow,        EItemType::M4A1,
                                EItemType::Pistol1,     EItemType::TinyMushroom, EItemType::RedMushroom,
                                EItemType::IronMineral};
  // Runs in parallel with kPerList: entry i of one belongs to entry i of the other. The order is
  // the order in which the lists are drawn, so the two arrays have to be changed together.
  ItemTypeList* pLists[] = {&m_pKind->m_pItemZList, &m_pKind->m_pItemYList, &m_pKind->m_pItemXList,
                            &m_pKind->m_pItemWList, &m_pKind->m_pItemVList, &m_pKind->m_pItemUList,
                            &m_pKind->m_pItemTList, &m_pKind->m_pItemSList, &m_pKind->m_pItemRList,
                            &m_pKind->m_pItemQList, &m_pKind->m_pItemPList, &m_pKind->m_pItemOList,
                            &m_pKind->m_pItemKList};
  // Every item gets a pick-up count of 2, so a count other than 2 in a slot must come from a
  // special rule of its list.
  for (size_t i = 0; i < 13; ++i) {
    Weapon(kPerList[i], 2);
    *pLists[i] = std::vector<EItemType>{kPerList[i]};
  }
  Role* pRole = Spawn(5);
  std::vector<EItemType> expected(kPerList, kPerList + 13);
  expected.resize(15, EItemType::None);
  EXPECT_EQ(SlotTypes(*pRole), expected);
  // The bandage in slot 3 comes from the W list and gets 4 in place of its pick-up count of 2.
  EXPECT_EQ(pRole->m_pBackPackDataList[3]->m_iCount, 4) << "throwables come four at a time";
  EXPECT_EQ(pRole->m_pBackPackDataList[2]->m_iCount, 2) << "the rest come with their pick-up count";
  // Slots 0 to 5 hold item objects. Slots 6 to 12 are filled with a type but have no object, and
  // 13 and 14 are empty.
  for (size_t i = 0; i < 15; ++i)
    EXPECT_EQ(static_cast<bool>(pRole->m_pBackPackDataList[i]->m_pItem), i <= 5 && i < 13) << "slot " << i;
  EXPECT_EQ(pRole->m_pAcitveItem.Get(), pRole->m_pBackPackDataList[0]->m_pItem.Get());
}

TEST_F(RoleInitTest, DrawsFollowTheListOrderWithAFixedSeed) {
  // None is a valid draw that yields nothing. It uses up a random number but no slot: if this list
  // gives None, the pistol drawn next lands in slot 0.
  const std::vector<EItemType> zList = {EItemType::AK47, EItemType::M4A1, EItemType::None, EItemType::Bow};
  const std::vector<EItemType> yList = {EItemType::Pistol0, EItemType::Pistol1};
  const std::vector<EItemType> xList = {EItemType::Katana, EItemType::Axe, EItemType::Sword};
  const std::vector<EItemType> uList = {EItemType::Bandage, EItemType::TinyMushroom};
  for (const auto* pList : {&zList, &yList, &xList, &uList})
    for (EItemType eType : *pList)
      if (eType != EItemType::None) Weapon(eType);
  m_pKind->m_pItemZList = zList;
  m_pKind->m_pItemYList = yList;
  m_pKind->m_pItemXList = xList;
  m_pKind->m_pItemWList = std::vector<EItemType>{};  // empty: no draw at all
  m_pKind->m_pItemUList = uList;

  for (int iSeed : {1, 7, 12345}) {
    Random::InitState(iSeed);
    // Kept so that the role can be given the very numbers which the expected list is worked out
    // from.
    const Random::State start = Random::state();
    std::vector<EItemType> expected;
    // Repeats the loadout's draws: one number for each list that has entries, in list order. The
    // empty W list is left out because a draw for it would shift every later result.
    for (const auto* pList : {&zList, &yList, &xList, &uList}) {
      // The upper bound has to be exclusive, as the result is used directly as an index.
      const EItemType eDrawn = (*pList)[static_cast<size_t>(Random::Range(0, static_cast<int>(pList->size())))];
      if (eDrawn != EItemType::None) expected.push_back(eDrawn);
    }
    expected.resize(15, EItemType::None);
    // Making the role draws for its AI; the loadout's draws start afresh.
    Role* pRole = MakeRole();
    // Must come after MakeRole and before Spawn, or the role's own draws would move the sequence
    // on and the loadout would no longer match.
    Random::SetState(start);
    EXPECT_EQ(SlotTypes(*Spawn(5, nullptr, nullptr, pRole)), expected) << "seed " << iSeed;
  }
}

struct PrimaryCountCase {
  const char* sName;
  EItemType eType;
  int32_t iExpected;
};

class PrimaryCountTest : public RoleInitTest, public testing::WithParamInterface<PrimaryCountCase> {};

// Each case has a pick-up count of 3. A plain grenade in the Z list comes as 18, a throwing axe or
// javelin as 36, while the graded grenade and the rifle keep their 3.
TEST_P(PrimaryCountTest, ThrowingWeaponsAsPrimaryComeAsABundle) {
  Weapon(GetParam().eType, 3);
  m_pKind->m_pItemZList = std::vector<EItemType>{GetParam().eType};
  Role* pRole = Spawn(5);
  EXPECT_EQ(pRole->m_pBackPackDataList[0]->m_iCount, GetParam().iExpected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrimaryCountTest,
                         testing::Values(PrimaryCountCase{"Grenade", EItemType::Grenade, 18},
                                         PrimaryCountCase{"ThrowingAxe", EItemType::ThrowingAxe, 36},
                                         PrimaryCountCase{"Javelin", EItemType::Javelin, 36},
                                         PrimaryCountCase{"GradedGrenade", EItemType::Grenade_Blue, 3},
                                         PrimaryCountCase{"Rifle", EItemType::AK47, 3}),
                         [](const auto& info) { return std::string(info.param.sName); });

// The shield is skipped without leaving a gap: with the two-handed sword in slot 0 the bandage
// moves up to slot 1. With a katana the shield takes slot 1 and the bandage slot 2.
TEST_F(RoleInitTest, ATwoHandedMeleeWeaponLeavesNoRoomForAShield) {
  GameUtility::AddTrunkItemType(Weapon(EItemType::TwoHandedSword), ETrunkItemType::TwoHanded);
  Weapon(EItemType::Katana);
  Wearable(EItemType::SquareShield, EEquipType::Shield);
  Weapon(EItemType::Bandage);
  m_pKind->m_pItemXList = std::vector<EItemType>{EItemType::TwoHandedSword};
  m_pKind->m_pItemVList = std::vector<EItemType>{EItemType::SquareShield};
  m_pKind->m_pItemUList = std::vector<EItemType>{EItemType::Bandage};
  std::vector<EItemType> expected(15, EItemType::None);
  expected[0] = EItemType::TwoHandedSword;
  expected[1] = EItemType::Bandage;
  EXPECT_EQ(SlotTypes(*Spawn(5)), expected);

  // Just the melee list changes; the shield and bandage lists stay as they were, so the different
  // result comes from the weapon.
  m_pKind->m_pItemXList = std::vector<EItemType>{EItemType::Katana};
  expected[0] = EItemType::Katana;
  expected[1] = EItemType::SquareShield;
  expected[2] = EItemType::Bandage;
  Role* pRole = Spawn(6);
  EXPECT_EQ(SlotTypes(*pRole), expected);
  EXPECT_TRUE(pRole->m_pBackPackDataList[1]->m_bEquip) << "a shield is worn at once";
}

TEST_F(RoleInitTest, TheLevelSelectionAndTheNewItemRewardChooseThePrimary) {
  Weapon(EItemType::AK47);
  Weapon(EItemType::M4A1);
  Weapon(EItemType::Bow);
  m_pKind->m_pItemZList = std::vector<EItemType>{EItemType::AK47};
  // The reward weapons are taken from the Z list of this separate kind, not from the player's own
  // definition.
  DefineCharacter(ECharacterType::TrialItem).m_pItemZList = std::vector<EItemType>{EItemType::Bow};
  // Stands in for the reward check. Role gets a pointer to it, so changing bGranted takes effect
  // at the next spawn without setting it again.
  struct Reward final : NewItemRewardSeam {
    bool NewItemRewardGranted() const override { return bGranted; }
    bool bGranted = true;
  } reward;
  Role::SetNewItemRewardSeam(&reward);

  EXPECT_EQ(Spawn(0)->m_pBackPackDataList[0]->m_eItemType, EItemType::Bow) << "the reward weapons";
  EXPECT_EQ(Spawn(5)->m_pBackPackDataList[0]->m_eItemType, EItemType::AK47) << "only the player is rewarded";
  reward.bGranted = false;
  // Once the reward is withdrawn, the same player id falls back to the kind's own Z list.
  EXPECT_EQ(Spawn(0)->m_pBackPackDataList[0]->m_eItemType, EItemType::AK47);

  m_pGameManager->m_eLevelSelectPrimaryItemTypeTeamA = EItemType::M4A1;
  // The level's choice replaces the drawn AK47, and for an AI mate as well, unlike the reward.
  EXPECT_EQ(Spawn(5)->m_pBackPackDataList[0]->m_eItemType, EItemType::M4A1);
  Role* pRival = MakeRole();
  // Spawn is fixed to team A, so the rival calls Init directly.
  pRival->Init(8, kKind, ETeam::TeamB, {}, Quaternion::identity(), false, false, nullptr, nullptr, false, false);
  EXPECT_EQ(pRival->m_pBackPackDataList[0]->m_eItemType, EItemType::AK47) << "team A's choice is not team B's";
}

TEST_F(RoleInitTest, AmmunitionComesInFullStacksAndTheRest) {
  ItemInitial& rifle = Weapon(EItemType::AK47);
  rifle.m_eConsumeItemType = EItemType::Ammo762;
  // With a stack limit of 30, 95 rounds fill four slots: 30, 30, 30 and the remaining 5.
  rifle.m_iTotalAmmo = 95;
  ItemInitial& pistol = Weapon(EItemType::Pistol0);
  pistol.m_eConsumeItemType = EItemType::Ammo45;
  pistol.m_iTotalAmmo = 12;
  Weapon(EItemType::Ammo762).m_iStackLimit = 30;
  // Without a limit the 12 rounds are not split and go into one slot; the limit must not be used
  // as a divisor or a step here.
  Weapon(EItemType::Ammo45).m_iStackLimit = 0;  // a damaged record: no stack limit
  Weapon(EItemType::Katana);
  m_pKind->m_pItemZList = std::vector<EItemType>{EItemType::AK47};
  m_pKind->m_pItemYList = std::vector<EItemType>{EItemType::Pistol0};
  m_pKind->m_pItemXList = std::vector<EItemType>{EItemType::Katana};

  Role* pRole = Spawn(5);
  // Ammunition follows after the weapons, in the order of the weapons it belongs to: the rifle's
  // four stacks in slots 3 to 6, then the pistol's one in slot 7.
  std::vector<EItemType> expected = {EItemType::AK47,    EItemType::Pistol0, EItemType::Katana, EItemType::Ammo762,
                                     EItemType::Ammo762, EItemType::Ammo762, EItemType::Ammo762, EItemType::Ammo45};
  expected.resize(15, EItemType::None);
  EXPECT_EQ(SlotTypes(*pRole), expected);
  std::vector<int32_t> counts;
  for (size_t i = 3; i < 8; ++i) counts.push_back(pRole->m_pBackPackDataList[i]->m_iCount);
  EXPECT_EQ(counts, (std::vector<int32_t>{30, 30, 30, 5, 12}));
  // Lists the weapons that ammunition was handed out for, in slot order. The katana uses none and
  // does not appear.
  EXPECT_EQ(pRole->m_pDefaultAmmoOwnerList, (std::vector<EItemType>{EItemType::AK47, EItemType::Pistol0}));
  // Item objects only while the slot counter is at a hand slot.
  for (size_t i = 0; i < 8; ++i)
    EXPECT_EQ(static_cast<bool>(pRole->m_pBackPackDataList[i]->m_pItem), i <= 5) << "slot " << i;
}

TEST_F(RoleInitTest, AKindWithoutBackpackSlotsGetsNothing) {
  Weapon(EItemType::AK47);
  m_pKind->m_pItemZList = std::vector<EItemType>{EItemType::AK47};
  m_pKind->m_iBackPackCount = 0;
  Role* pRole = Spawn(5);
  // Called once more by hand, so the case of no slots is tested on the method itself and not just
  // by way of Init.
  pRole->LoadAllDefaultItem();
  EXPECT_TRUE(pRole->m_pBackPackDataList.empty());
  EXPECT_EQ(pRole->m_iDesireSlotIndex, StaticInfo::InvalidId);
}

// ---- Clocks and aiming ------------------------------------------------------------------

TEST_F(RoleInitTest, RolesInAMatchGetTheirReviveAndReloadClocks) {
  // Made without Spawn: the clocks have to exist before Init has run.
  Role* pRole = MakeRole();
  EXPECT_NE(pRole->m_pReviveActionClock, nullptr);
  EXPECT_NE(pRole->m_pReloadSlotActionClock, nullptr);
  // Without an animator the switch has nothing to play; the firing is harmless.
  pRole->m_pReloadSlotActionClock->Begin(0.1f, 1, 3);
  // Enough frames for the clock to run out and fire; the check below relies on that.
  Frames(10);
  EXPECT_TRUE(pRole->m_pReloadSlotActionClock->IsElapsed());
}

TEST_F(RoleInitTest, AimingLiftsTheFarDetailDistanceForThePlayerOnly) {
  Weapon(EItemType::AK47);
  m_pKind->m_pItemZList = std::vector<EItemType>{EItemType::AK47};
  Role* pPlayer = Spawn(0);
  // Aiming is tried with a weapon in hand, so the item from slot 0 is set directly and checked
  // before the first switch.
  pPlayer->m_pAcitveItem = pPlayer->m_pBackPackDataList[0]->m_pItem;
  ASSERT_TRUE(pPlayer->m_pAcitveItem);
  // With false the call toggles: the first one starts aiming, the second one ends it.
  pPlayer->SwitchCMV(false);
  EXPECT_TRUE(pPlayer->m_bAim);
  // The largest float as the limit means that no finite distance counts as far while the player
  // aims.
  EXPECT_EQ(StaticInfo::FarLODSqrDistance, std::numeric_limits<float>::max());
  pPlayer->SwitchCMV(false);
  EXPECT_FALSE(pPlayer->m_bAim);
  EXPECT_EQ(StaticInfo::FarLODSqrDistance, 7000.0f);
  pPlayer->SwitchCMV(false);
  // With true the call ends the aim that the line above has just started, and the distance must
  // return to 7000 in this way too.
  pPlayer->SwitchCMV(true);
  EXPECT_FALSE(pPlayer->m_bAim);
  EXPECT_EQ(StaticInfo::FarLODSqrDistance, 7000.0f);

  Role* pMate = Spawn(-1);
  pMate->m_pAcitveItem = pMate->m_pBackPackDataList[0]->m_pItem;
  // The distance is back at 7000 before the mate tries, so any change to the shared value would
  // show below.
  pMate->SwitchCMV(false);
  EXPECT_FALSE(pMate->m_bAim);
  EXPECT_EQ(StaticInfo::FarLODSqrDistance, 7000.0f);
}

}  // namespace
}  // namespace torvane
