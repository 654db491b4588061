/*
 * Exercises how weight rows become draw lists, how random picks are taken from such lists, and how
 * an item generator lays, hides and returns items in a running match. The first tests call the
 * static fill and pick functions directly, with no scene. The generator tests share a fixture that
 * builds a match with item pools, creates a generator whose fields are set before it wakes, then
 * advances frames and reads the generator's public state. Match, pools and item definitions must
 * therefore exist before a generator is made. The set of single-instance kinds is static, so it is
 * shared by generators and has to start afresh with a new match.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "actors/Role.h"
#include "content/Item.h"
#include "content/ItemGenerator.h"
#include "content/ItemInitial.h"
#include "content/ItemTestWorld.h"
#include "content/ItemWeight.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Diagnostics.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// Leaves m_eItemType as the default constructor set it, so the kind in a row made here has to come
// from parsing the name during the fill.
ItemWeight Row(const char* sName, int32_t iWeight) {
  ItemWeight row;
  row.m_sItemType = sName;
  row.m_iWeight = iWeight;
  return row;
}

// ---- Draw lists -----------------------------------------------------------------------

TEST(WeightedDrawList, OneEntryPerUnitOfWeightInRowOrder) {
  using E = EItemType;
  struct Case {
    const char* sLabel;
    std::vector<ItemWeight> rows;
    std::vector<EItemType> expected;
  };
  // A weight is a repeat count: AK47 with 3 and Medkit with 1 give four entries, so a uniform draw
  // picks the rifle three times in four. A name that matches no kind still adds its weight, as
  // None entries, which keeps the odds of the other rows unchanged.
  const std::vector<Case> cases = {
      {"weights", {Row("AK47", 3), Row("Medkit", 1)}, {E::AK47, E::AK47, E::AK47, E::Medkit}},
      {"zero and negative weights add nothing", {Row("AK47", 0), Row("Grenade", -2), Row("Medkit", 1)}, {E::Medkit}},
      {"None is a kind of its own", {Row("None", 1), Row("Grenade", 1)}, {E::None, E::Grenade}},
      {"names are case-sensitive", {Row("ak47", 2)}, {E::None, E::None}},
      {"no rows", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sLabel);
    // Filling writes the parsed kind back into the rows, so it needs a mutable copy of the const
    // case.
    std::vector<ItemWeight> rows = c.rows;
    std::vector<EItemType> list;
    DiagnosticCollector reports;
    ItemWeight::FillWeightedList(rows, list);
    EXPECT_EQ(list, c.expected);
  }
}

// AK74 is not a kind, so its weight of 2 becomes two None entries after the one Medkit. The row
// number in the report counts from zero: row 1 is the second row.
TEST(WeightedDrawList, AnUnknownNameDrawsNothingAndNamesTheRow) {
  std::vector<ItemWeight> rows = {Row("Medkit", 1), Row("AK74", 2)};
  // A kind already in the row must not survive a failed parse; otherwise the misspelt row would
  // quietly draw grenades.
  rows[1].m_eItemType = EItemType::Grenade;
  std::vector<EItemType> list;
  DiagnosticCollector reports;
  ItemWeight::FillWeightedList(rows, list);
  EXPECT_EQ(list, (std::vector<EItemType>{EItemType::Medkit, EItemType::None, EItemType::None}));
  EXPECT_EQ(rows[1].m_eItemType, EItemType::None);
  ASSERT_EQ(reports.size(), 1u) << "only the bad row is reported";
  const std::string& sError = reports.reports()[0].sMessage;
  EXPECT_NE(sError.find("row 1"), std::string::npos) << sError;
  EXPECT_NE(sError.find("AK74"), std::string::npos) << sError;
}

// The fill does not clear its output: one Medkit already there plus a Grenade weight of 2 gives
// three entries. A caller that wants a fresh list has to empty it first.
TEST(WeightedDrawList, ParsesIntoTheRowAndAppendsToWhatIsThere) {
  std::vector<ItemWeight> rows = {Row("Grenade", 2)};
  std::vector<EItemType> list = {EItemType::Medkit};
  ItemWeight::FillWeightedList(rows, list);
  EXPECT_EQ(rows[0].m_eItemType, EItemType::Grenade);
  EXPECT_EQ(list, (std::vector<EItemType>{EItemType::Medkit, EItemType::Grenade, EItemType::Grenade}));
}

// These rows get their kind from the constructor and are given no name here, so the fill must take
// the kind as it stands instead of parsing over it.
TEST(WeightedDrawList, RowsMadeInCodeKeepTheirKind) {
  std::vector<ItemWeight> items = {ItemWeight(EItemType::Medkit, 2)};
  std::vector<EItemType> itemList;
  ItemWeight::FillWeightedList(items, itemList);
  EXPECT_EQ(itemList, (std::vector<EItemType>{EItemType::Medkit, EItemType::Medkit}));

  std::vector<CharacterWeight> characters = {CharacterWeight(ECharacterType::Zombie, 1)};
  std::vector<ECharacterType> characterList;
  CharacterWeight::FillWeightedList(characters, characterList);
  EXPECT_EQ(characterList, (std::vector<ECharacterType>{ECharacterType::Zombie}));
}

// The same word can be valid for one row type and unknown to another: Tank becomes None among
// characters but adds two entries among vehicles.
TEST(WeightedDrawList, EveryRowTypeParsesItsOwnEnumeration) {
  std::vector<CharacterWeight> characters(2);
  characters[0].m_sCharacterType = "Soldier";
  characters[0].m_iWeight = 1;
  characters[1].m_sCharacterType = "Tank";  // a vehicle, not a character
  characters[1].m_iWeight = 1;
  std::vector<ECharacterType> characterList;
  DiagnosticCollector reports;
  CharacterWeight::FillWeightedList(characters, characterList);
  EXPECT_EQ(characterList, (std::vector<ECharacterType>{ECharacterType::Soldier, ECharacterType::None}));
  EXPECT_TRUE(reports.Contains("Tank"));

  std::vector<VehicleWeight> vehicles(2);
  vehicles[0].m_sVehicleType = "Tank";
  vehicles[0].m_iWeight = 2;
  vehicles[1].m_sVehicleType = "Helicopter";
  vehicles[1].m_iWeight = 1;
  std::vector<EVehicleType> vehicleList;
  VehicleWeight::FillWeightedList(vehicles, vehicleList);
  EXPECT_EQ(vehicleList, (std::vector<EVehicleType>{EVehicleType::Tank, EVehicleType::Tank, EVehicleType::Helicopter}));

  std::vector<PropWeight> props(1);
  // End is accepted as a prop name like any other and yields an entry for its weight.
  props[0].m_sPropType = "End";
  props[0].m_iWeight = 1;
  std::vector<EPropType> propList;
  PropWeight::FillWeightedList(props, propList);
  EXPECT_EQ(propList, (std::vector<EPropType>{EPropType::End}));
}

// ---- Random picks -------------------------------------------------------------------------

TEST(PickRandomTypes, NoneDrawsAreLeftOutAndEmptyListsGiveNothing) {
  Random::InitState(7);
  // The count is the number of draws, not of results: five draws that all land on None return an
  // empty vector. Callers must cope with fewer picks than they asked for.
  EXPECT_TRUE(CharacterWeight::PickRandomTypes({ECharacterType::None}, 5).empty());
  EXPECT_TRUE(CharacterWeight::PickRandomTypes({}, 5).empty());
  EXPECT_TRUE(CharacterWeight::PickRandomTypes({ECharacterType::Zombie}, 0).empty());
  EXPECT_EQ(CharacterWeight::PickRandomTypes({ECharacterType::Zombie}, 3),
            (std::vector<ECharacterType>{ECharacterType::Zombie, ECharacterType::Zombie, ECharacterType::Zombie}));
}

// Of the four entries two are zombies and one is a soldier, so 4000 draws should give about 2000
// and 1000; the remaining thousand or so land on None and are dropped. The tolerances are between
// three and four standard deviations, which are about 32 and 27.
TEST(PickRandomTypes, DrawsAreUniformOverTheEntriesAndRepeatWithTheSeed) {
  const std::vector<ECharacterType> list = {ECharacterType::Zombie, ECharacterType::Zombie, ECharacterType::Soldier,
                                            ECharacterType::None};
  Random::InitState(12345);
  const std::vector<ECharacterType> picks = CharacterWeight::PickRandomTypes(list, 4000);
  int iZombies = 0;
  int iSoldiers = 0;
  for (ECharacterType e : picks) {
    ASSERT_NE(e, ECharacterType::None);
    if (e == ECharacterType::Zombie) ++iZombies;
    if (e == ECharacterType::Soldier) ++iSoldiers;
  }
  EXPECT_NEAR(iZombies, 2000, 120);
  EXPECT_NEAR(iSoldiers, 1000, 100);
  // Nothing but the two listed kinds may come back, so the two tallies must account for the whole
  // result.
  EXPECT_EQ(iZombies + iSoldiers, static_cast<int>(picks.size()));

  // Seeding again restarts the random sequence, so the same call must give the same picks in the
  // same order.
  Random::InitState(12345);
  EXPECT_EQ(CharacterWeight::PickRandomTypes(list, 4000), picks);
}

// ---- The item generator ------------------------------------------------------------------------

class ItemGeneratorTest : public test::ItemTestWorld {
 protected:
  // The base world has to be ready before the match is built. AK47 and Grenade get both a
  // definition and a pool here, while Medkit gets no pool, which a later test depends on.
  void SetUp() override {
    test::ItemTestWorld::SetUp();
    StartMatch();
    Define(EItemType::AK47)->m_iMagAmmo = 30;
    Define(EItemType::Grenade);
  }

  // A battle's match with pools for rifles and grenades.
  void StartMatch() {
    // On a second call the old match is destroyed at once, so two matches never run side by side.
    // The pointer is null on the first call, hence the check.
    if (m_pMatch) DestroyImmediate(m_pMatch->gameObject());
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    m_pMatch->m_pItemTypePoolDict[EItemType::AK47] = std::make_shared<UnitPool<Item>>("item/Rifle");
    m_pMatch->m_pItemTypePoolDict[EItemType::Grenade] = std::make_shared<UnitPool<Item>>("item/Grenade");
    Frames(1);
  }

  // The type_identity_t wrapper keeps G from being deduced from the setup argument. Without it,
  // passing a lambda would fail to compile, since a lambda is not itself a std::function; G comes
  // from the default or is named by the caller.
  template <class G = ItemGenerator>
  G* MakeGenerator(Vector3 vPosition, const std::type_identity_t<std::function<void(G&)>>& setup = {}) {
    // The position and the setup fields must be in place before the generator wakes, because that
    // is when it builds its draw list and checks its record. The position is set first, so setup
    // can still change the transform.
    return test::MakeAuthored<G>("ItemGenerator", [&](G& generator) {
      generator.transform()->SetPosition(vPosition);
      if (setup) setup(generator);
    });
  }

  // Registers the role as the current match's player, whose distance decides range and visibility
  // in the later tests. It must run after StartMatch, as a new match knows nothing of an earlier
  // player.
  Role* MakePlayer(Vector3 vPosition) {
    GameObject* pObject = GameObject::Create("Player");
    pObject->transform()->SetPosition(vPosition);
    Role* pRole = pObject->AddComponent<Role>();
    m_pMatch->m_pPlayer = pRole;
    return pRole;
  }

  // Keeps the order of the generator's set, which the ordered arrangement test relies on. A unit
  // that is not an Item would show up as a null entry, not be skipped.
  static std::vector<Item*> Items(const ItemGenerator& generator) {
    std::vector<Item*> pItems;
    for (Unit* pUnit : generator.m_pGeneratedHashSet.ToList()) pItems.push_back(dynamic_cast<Item*>(pUnit));
    return pItems;
  }

  // Not owned by the fixture: the component lives and dies with its game object, and StartMatch
  // replaces the pointer.
  Match* m_pMatch = nullptr;
};

TEST_F(ItemGeneratorTest, BuildsItsDrawListWhenItWakes) {
  ItemGenerator* pGenerator = MakeGenerator({0, 0, 0}, [](ItemGenerator& g) {
    // This entry must vanish on waking. As the fill itself appends, keeping it would give five
    // entries instead of four.
    g.m_pItemTypeList = {EItemType::Grenade};
    g.m_pItemWeightList = {Row("AK47", 3), Row("Medkit", 1)};
  });
  EXPECT_EQ(pGenerator->m_pItemTypeList,
            (std::vector<EItemType>{EItemType::AK47, EItemType::AK47, EItemType::AK47, EItemType::Medkit}));
  // Later changes to the rows wait for a new generator.
  pGenerator->m_pItemWeightList.clear();
  Frames(2);
  EXPECT_EQ(pGenerator->m_pItemTypeList.size(), 4u);
}

TEST_F(ItemGeneratorTest, TheLadderVariantBehavesTheSame) {
  ItemLadderGenerator* pGenerator = test::MakeAuthored<ItemLadderGenerator>(
      "Ladder", [](ItemLadderGenerator& g) { g.m_pItemWeightList = {Row("Grenade", 2)}; });
  EXPECT_EQ(pGenerator->m_pItemTypeList, (std::vector<EItemType>{EItemType::Grenade, EItemType::Grenade}));
}

TEST_F(ItemGeneratorTest, AConditionedGeneratorLeavesWhenItsRecordHoldsOne) {
  // Town, scene number and id make up the record key: town 2, scene 14 and id 4 read I2_14_4. Town
  // and scene must be set before the generator wakes.
  m_pGameManager->m_eTown = static_cast<ETown>(2);
  m_pGameManager->m_iSceneNumberName = 14;
  // Id 4 from the position (1.5, 0, 3.9).
  PlayerPrefs::SetInt("I2_14_4", 1);
  ItemGenerator* pKept = MakeGenerator({1.5f, 0.0f, 3.9f});
  EXPECT_FALSE(pKept->IsRemoved()) << "without a condition the record is not read";
  ItemGenerator* pGone =
      MakeGenerator({1.5f, 0.0f, 3.9f}, [](ItemGenerator& g) { g.m_eCondition = EGenerateCondition::BePickUp; });
  EXPECT_EQ(pGone->m_iId, 4);
  EXPECT_TRUE(pGone->IsRemoved());
  // With the record at 0 the same position and condition keep the generator, so it is the stored
  // value that decides, not whether a record exists.
  PlayerPrefs::SetInt("I2_14_4", 0);
  ItemGenerator* pStays =
      MakeGenerator({1.5f, 0.0f, 3.9f}, [](ItemGenerator& g) { g.m_eCondition = EGenerateCondition::BePickUp; });
  EXPECT_FALSE(pStays->IsRemoved());
}

// An attempt counts even when it lays nothing, so a generator with nothing to draw still reaches
// its limit of 2 and stops there instead of trying for ever.
TEST_F(ItemGeneratorTest, AnEmptyDrawListLaysNothingButCounts) {
  ItemGenerator* pGenerator = MakeGenerator({0, 0, 0}, [](ItemGenerator& g) { g.m_iMaxGenerateCount = 2; });
  Frames(5);
  EXPECT_EQ(pGenerator->m_iGenerateCount, 2);
  EXPECT_TRUE(pGenerator->m_pGeneratedHashSet.Empty());
}

// None is entered in the static set like a real kind, although no item is laid for it.
TEST_F(ItemGeneratorTest, NoneDrawsTakeTheSingleInstanceSlotToo) {
  ItemGenerator* pGenerator = MakeGenerator({0, 0, 0}, [](ItemGenerator& g) {
    g.m_bSingleton = true;
    g.m_pItemWeightList = {Row("None", 1)};
  });
  Frames(3);
  EXPECT_EQ(ItemGenerator::m_pSingletonItemHashSet.count(EItemType::None), 1u);
  EXPECT_TRUE(pGenerator->m_pGeneratedHashSet.Empty());
}

TEST_F(ItemGeneratorTest, LaysAPooledItemAtASpawnPlaceAndKeepsIt) {
  ItemGenerator* pGenerator = MakeGenerator({4, 0, 6}, [](ItemGenerator& g) {
    g.m_pItemWeightList = {Row("AK47", 1)};
    g.transform()->SetLocalEulerAngles({0, 30, 0});
  });
  Frames(2);
  const std::vector<Item*> pItems = Items(*pGenerator);
  ASSERT_EQ(pItems.size(), 1u);
  Item* pItem = pItems[0];
  ASSERT_NE(pItem, nullptr);
  EXPECT_EQ(pItem->m_eItemType, EItemType::AK47);
  EXPECT_GT(pItem->m_iId, 20000);
  EXPECT_EQ(pItem->m_pOwner.Get(), nullptr);
  EXPECT_TRUE(pItem->gameObject()->activeInHierarchy());
  EXPECT_TRUE(pItem->m_bActiveGo);
  EXPECT_EQ(pItem->m_pUnitGenerator.Get(), pGenerator);
  EXPECT_TRUE(m_pMatch->m_pAllNoOwnerItemHashSet.Contains(pItem));
  // With no other place set up, the item lies at the generator's own position plus the offset the
  // item carries, and it takes over the generator's 30 degree turn.
  EXPECT_EQ(pItem->transform()->position(), Vector3(4, 0, 6) + pItem->m_vGeneratorPosOffset);
  EXPECT_NEAR(pItem->transform()->eulerAngles().y, 30.0f, 1e-3f);

  // Lying there for minutes does not send it back to its pool.
  Frames(30 * 120);
  // At 30 frames a second the 3600 frames above are two minutes.
  EXPECT_TRUE(pItem->m_bActiveGo);
  EXPECT_EQ(Items(*pGenerator).size(), 1u);
}

// Zero delays and no waiting for collection let six items appear within ten frames. The list AK47,
// AK47, Grenade has three entries, so six items run through it exactly twice, with no random draw
// involved.
TEST_F(ItemGeneratorTest, OrderedArrangementRepeatsTheDrawList) {
  ItemGenerator* pGenerator = MakeGenerator({0, 0, 0}, [](ItemGenerator& g) {
    g.m_bOrderedArrange = true;
    g.m_bWaitBeforeCollected = false;
    g.m_fMimGenerateTime = 0.0f;
    g.m_fMaxGenerateTime = 0.0f;
    g.m_iMaxGenerateCount = 6;
    g.m_pItemWeightList = {Row("AK47", 2), Row("Grenade", 1)};
  });
  Frames(10);
  std::vector<EItemType> made;
  for (Item* pItem : Items(*pGenerator)) made.push_back(pItem->m_eItemType);
  using E = EItemType;
  EXPECT_EQ(made, (std::vector<EItemType>{E::AK47, E::AK47, E::Grenade, E::AK47, E::AK47, E::Grenade}));
}

TEST_F(ItemGeneratorTest, AHalfOfNoneRowsLaysAnItemAboutHalfTheTime) {
  ItemGenerator* pGenerator = MakeGenerator({0, 0, 0}, [](ItemGenerator& g) {
    g.m_pItemWeightList = {Row("None", 1), Row("Grenade", 1)};
    g.m_iMaxGenerateCount = 0;  // driven by hand below
  });
  // A limit of 0 stops the generator from laying on its own, while direct calls still work, so
  // exactly 400 draws are made. Half should be None; the tolerance of 40 is four standard
  // deviations of 10.
  for (int i = 0; i < 400; ++i) pGenerator->GenerateOne();
  EXPECT_NEAR(static_cast<int>(pGenerator->m_pGeneratedHashSet.Count()), 200, 40);
}

TEST_F(ItemGeneratorTest, ASingleInstanceKindIsLaidOncePerBattle) {
  auto Single = [](ItemGenerator& g) {
    g.m_bSingleton = true;
    g.m_pItemWeightList = {Row("Grenade", 1)};
  };
  ItemGenerator* pFirst = MakeGenerator({0, 0, 0}, Single);
  ItemGenerator* pSecond = MakeGenerator({10, 0, 0}, Single);
  Frames(3);
  // Which of the two generators wins the slot is left open; only the sum is fixed.
  EXPECT_EQ(pFirst->m_pGeneratedHashSet.Count() + pSecond->m_pGeneratedHashSet.Count(), 1u);
  // Both go before the new match starts, so neither can take the freed slot ahead of pNext.
  DestroyImmediate(pFirst->gameObject());
  DestroyImmediate(pSecond->gameObject());

  StartMatch();
  ItemGenerator* pNext = MakeGenerator({0, 0, 0}, Single);
  Frames(3);
  EXPECT_EQ(pNext->m_pGeneratedHashSet.Count(), 1u) << "the next battle may lay it again";
}

// StartMatch makes no Medkit pool, so the draw succeeds but there is nothing to take the item
// from. The collector is created before the frames run, since the report is raised during them.
TEST_F(ItemGeneratorTest, AKindWithoutAPoolLaysNothingAndSaysSo) {
  ItemGenerator* pGenerator = MakeGenerator({0, 0, 0}, [](ItemGenerator& g) {
    g.m_pItemWeightList = {Row("Medkit", 1)};
    g.m_iMaxGenerateCount = 1;
  });
  DiagnosticCollector reports;
  Frames(2);
  EXPECT_TRUE(pGenerator->m_pGeneratedHashSet.Empty());
  EXPECT_TRUE(reports.Contains("Medkit"));
}

TEST_F(ItemGeneratorTest, LeavingTheActiveDistanceSendsOneItemBackPerTest) {
  Role* pPlayer = MakePlayer({10, 0, 0});
  ItemGenerator* pGenerator = MakeGenerator({0, 0, 0}, [](ItemGenerator& g) {
    g.m_fActiveDistance = 50.0f;
    g.m_bWaitBeforeCollected = false;
    g.m_fMimGenerateTime = 0.0f;
    g.m_fMaxGenerateTime = 0.0f;
    g.m_iMaxGenerateCount = 2;
    g.m_pItemWeightList = {Row("Grenade", 1)};
  });
  Frames(5);
  // Remembered before the player leaves, because returned items drop out of the set. Pooled items
  // are deactivated, not destroyed, so the pointers can still be read.
  std::vector<Item*> pItems = Items(*pGenerator);
  ASSERT_EQ(pItems.size(), 2u);

  pPlayer->transform()->SetPosition({80, 0, 0});
  // This wait is meant to span one distance test and the 31 frames further down the next one. A
  // longer first wait would let both items go and hide that they leave one at a time, the first
  // laid going first.
  Frames(32);
  EXPECT_FALSE(pGenerator->m_bInRange);
  EXPECT_EQ(pGenerator->m_pGeneratedHashSet.Count(), 1u) << "one item per distance test";
  EXPECT_FALSE(pItems[0]->m_bActiveGo);
  EXPECT_FALSE(pItems[0]->gameObject()->activeSelf());
  EXPECT_EQ(pItems[0]->m_pUnitGenerator.Get(), nullptr);
  EXPECT_FALSE(m_pMatch->m_pAllNoOwnerItemHashSet.Contains(pItems[0]));
  Frames(31);
  EXPECT_TRUE(pGenerator->m_pGeneratedHashSet.Empty());
}

// At 60 the model is hidden but the item stays laid; at 20 it is shown and rotation resumes. A
// test that shows the models starts a rest period, while one that hides them does not, so a
// returning player sees the items soon.
TEST_F(ItemGeneratorTest, FarItemsHideTheirModelsAndNearOnesShowThem) {
  Role* pPlayer = MakePlayer({60, 0, 0});
  ItemGenerator* pGenerator =
      MakeGenerator({0, 0, 0}, [](ItemGenerator& g) { g.m_pItemWeightList = {Row("Grenade", 1)}; });
  Frames(23);
  const std::vector<Item*> pItems = Items(*pGenerator);
  ASSERT_EQ(pItems.size(), 1u);
  ASSERT_TRUE(pItems[0]->m_pModel);
  EXPECT_FALSE(pItems[0]->m_pModel->activeSelf());
  EXPECT_FALSE(pGenerator->m_bRotateEnabled);
  EXPECT_TRUE(pGenerator->m_pVisableClock.IsElapsed()) << "a hiding test does not rest";

  pPlayer->transform()->SetPosition({20, 0, 0});
  Frames(12);
  EXPECT_TRUE(pItems[0]->m_pModel->activeSelf());
  EXPECT_TRUE(pGenerator->m_bRotateEnabled);
  EXPECT_TRUE(pGenerator->m_pVisableClock.IsRunning());

  // While the clock rests, a player walking away changes nothing.
  pPlayer->transform()->SetPosition({90, 0, 0});
  Frames(12);
  EXPECT_TRUE(pItems[0]->m_pModel->activeSelf());
}

TEST_F(ItemGeneratorTest, AnExpiredGeneratorTakesItsItemsBackOnlyWhenThePlayerIsFar) {
  Role* pPlayer = MakePlayer({20, 0, 0});
  ItemGenerator* pGenerator = MakeGenerator({0, 0, 0}, [](ItemGenerator& g) {
    g.m_fMaxDestoryTime = 0.5f;
    g.m_pItemWeightList = {Row("Grenade", 1)};
  });
  // The weak reference turns null when the object is destroyed, whereas pGenerator would then
  // dangle and must not be used after the player moves away.
  Ref<GameObject> pObject = pGenerator->gameObject();
  // Thirty frames are one second, well past the 0.5 second lifetime, so it is the nearby player
  // alone who keeps the generator in place.
  Frames(30);
  ASSERT_EQ(pGenerator->m_pGeneratedHashSet.Count(), 1u);
  EXPECT_TRUE(pObject) << "within 30 m the item stays and so does the generator";

  pPlayer->transform()->SetPosition({40, 0, 0});
  Frames(4);
  EXPECT_EQ(pObject.Get(), nullptr);
}

}  // namespace
}  // namespace torvane
