/*
 * Checks when a spawner makes a unit, how it tracks the units it made, and when it removes itself.
 * ProbeGenerator records the calls to its hooks and makes or releases plain units, while the
 * schedule under test stays that of UnitGenerator. The fixture creates GameManager and Match
 * before any generator, and MakeGenerator applies a test's settings before the generator wakes,
 * since waking already reads them. Tests then step the engine by frames and compare the counters
 * with the expected schedule. Later tests turn to the real subclasses for draw lists,
 * single-instance sets and stored records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "actors/CharacterGenerator.h"
#include "actors/PropGenerator.h"
#include "actors/Role.h"
#include "actors/UnitGenerator.h"
#include "actors/VehicleGenerator.h"
#include "content/ItemGenerator.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "match/Match.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// A generator that makes plain units and records when its hooks run.
class ProbeGenerator : public UnitGenerator {
 public:
  using UnitGenerator::PickSpawnIndex;
  using UnitGenerator::PickType;
  using UnitGenerator::TakeSingleton;

  int m_iGenerateCalls = 0;
  // When false, Generate is still counted but makes no unit, which separates the number of
  // generations from the number of units.
  bool m_bMakeUnit = true;
  // A plain pointer to the newest unit only. It does not notice when that unit is destroyed.
  Unit* m_pLastUnit = nullptr;
  std::vector<int32_t> m_pDistanceCollectFrames;
  std::vector<int32_t> m_pVisableFrames;
  int m_iDestoryCollectCalls = 0;

 protected:
  void Generate() override {
    // Counted before the early return, so a generation that makes nothing is seen too.
    ++m_iGenerateCalls;
    if (!m_bMakeUnit) return;
    m_pLastUnit = GameObject::Create("Made")->AddComponent<Unit>();
    // Registers the unit on both sides: it joins m_pGeneratedHashSet, and its m_pUnitGenerator
    // points back here. RemoveFromGenerator undoes both.
    AddToGenerator(m_pLastUnit);
  }
  // Only notes the frame and takes nothing back, so a player out of range does not change the set
  // of units in these tests.
  void DistanceCollectUnit() override { m_pDistanceCollectFrames.push_back(GameManager::m_iTimeframeCount); }
  void IsVisableCheck() override { m_pVisableFrames.push_back(GameManager::m_iTimeframeCount); }
  // Takes back one unit per call, as the character generator does.
  void DestoryCollectUnit() override {
    ++m_iDestoryCollectCalls;
    // First gives null for an empty set, so further calls are harmless. RemoveFromGenerator takes
    // the unit out of the set, and the next call therefore meets a different one.
    if (Unit* pUnit = m_pGeneratedHashSet.First()) pUnit->RemoveFromGenerator();
  }
};

class UnitGeneratorTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // Comes before any generator, because the generators' schedule is compared with GameManager's
    // static time and frame count.
    m_pGameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    Frames(1);
  }

  // A generator woken at the position after the settings were applied.
  template <class G = ProbeGenerator>
  G* MakeGenerator(Vector3 vPosition, const std::type_identity_t<std::function<void(G&)>>& setup = {}) {
    // MakeAuthored runs the callback before the generator wakes, so position and settings are in
    // place when they are read. The type_identity_t in the signature keeps G from being deduced
    // from the setup, which lets a plain lambda convert to the std::function. An empty setup is
    // skipped because calling an empty std::function throws.
    return test::MakeAuthored<G>("Generator", [&](G& generator) {
      generator.transform()->SetPosition(vPosition);
      if (setup) setup(generator);
    });
  }

  Role* MakePlayer(Vector3 vPosition) {
    GameObject* pObject = GameObject::Create("Player");
    pObject->transform()->SetPosition(vPosition);
    Role* pRole = pObject->AddComponent<Role>();
    // The distance rule measures to the match's player, so a role that is not stored here would
    // have no effect on a generator.
    m_pMatch->m_pPlayer = pRole;
    return pRole;
  }

  // Runs frames until the game time has moved by the seconds.
  void Seconds(float fSeconds) { Frames(static_cast<int>(std::ceil(fSeconds * 30.0f)) + 1); }

  GameManager* m_pGameManager = nullptr;
  Match* m_pMatch = nullptr;
};

// ---- Timing and counting ----------------------------------------------------------

TEST_F(UnitGeneratorTest, DefaultsMakeOneUnitAtOnceAndTheNextOnlyAfterItLeft) {
  ProbeGenerator* pGenerator = MakeGenerator({0, 0, 0});
  Frames(2);
  ASSERT_EQ(pGenerator->m_iGenerateCalls, 1);
  Unit* pUnit = pGenerator->m_pLastUnit;
  EXPECT_TRUE(pGenerator->m_pGeneratedHashSet.Contains(pUnit));
  EXPECT_EQ(pUnit->m_pUnitGenerator.Get(), pGenerator);

  Seconds(10.0f);
  EXPECT_EQ(pGenerator->m_iGenerateCalls, 1) << "waits while its unit is still there";

  // Taken just before the unit leaves, as the lower bound for the new schedule. Leaving draws the
  // next time at random, at most 8 seconds ahead, so the test can check a range but no exact
  // value.
  const float fLeft = GameManager::m_fTime;
  pUnit->RemoveFromGenerator();
  EXPECT_FALSE(pGenerator->m_pGeneratedHashSet.Contains(pUnit));
  EXPECT_EQ(pUnit->m_pUnitGenerator.Get(), nullptr);
  EXPECT_GE(pGenerator->m_fGenerateTime, fLeft);
  EXPECT_LE(pGenerator->m_fGenerateTime, fLeft + 8.0f);

  // Longer than the greatest possible wait of 8 seconds, so the second unit is due whatever was
  // drawn.
  Seconds(8.2f);
  EXPECT_EQ(pGenerator->m_iGenerateCalls, 2);
  EXPECT_EQ(pGenerator->m_iGenerateCount, 2);
}

TEST_F(UnitGeneratorTest, NotWaitingMakesUnitsAtIntervalsUpToTheMaxCount) {
  ProbeGenerator* pGenerator = MakeGenerator({0, 0, 0}, [](ProbeGenerator& g) {
    g.m_bWaitBeforeCollected = false;
    g.m_iMaxGenerateCount = 3;
    // Equal bounds take the chance out of the interval. Seconds(0.5f) then runs 16 frames and
    // Seconds(0.6f) another 19: the first stays below the 30 frames of one second, and both
    // together pass it.
    g.m_fMimGenerateTime = 1.0f;
    g.m_fMaxGenerateTime = 1.0f;
  });
  Frames(2);
  EXPECT_EQ(pGenerator->m_iGenerateCalls, 1);
  Seconds(0.5f);
  EXPECT_EQ(pGenerator->m_iGenerateCalls, 1) << "the interval has not passed";
  Seconds(0.6f);
  EXPECT_EQ(pGenerator->m_iGenerateCalls, 2);
  Seconds(5.0f);
  EXPECT_EQ(pGenerator->m_iGenerateCalls, 3);
  // Walks a copy made by ToList, because RemoveFromGenerator changes the set that would otherwise
  // be iterated.
  for (Unit* pUnit : pGenerator->m_pGeneratedHashSet.ToList()) pUnit->RemoveFromGenerator();
  Seconds(5.0f);
  EXPECT_EQ(pGenerator->m_iGenerateCalls, 3) << "the count is spent even with the units gone";
}

TEST_F(UnitGeneratorTest, AGenerationThatMakesNothingStillCounts) {
  ProbeGenerator* pGenerator = MakeGenerator({0, 0, 0}, [](ProbeGenerator& g) {
    g.m_bMakeUnit = false;
    g.m_iMaxGenerateCount = 2;
  });
  Frames(10);
  // Both generations fit into ten frames, as there is no unit whose leaving must be awaited, and
  // then the maximum of 2 ends them.
  EXPECT_EQ(pGenerator->m_iGenerateCalls, 2);
}

TEST_F(UnitGeneratorTest, FirstDelayHoldsTheFirstGeneration) {
  // The two steps below run 46 and 31 frames. The first ends before the 60 frames of the
  // two-second delay, and the second carries the total to 77.
  ProbeGenerator* pGenerator = MakeGenerator({0, 0, 0}, [](ProbeGenerator& g) { g.m_fFirstGenerateTime = 2.0f; });
  Seconds(1.5f);
  EXPECT_EQ(pGenerator->m_iGenerateCalls, 0);
  Seconds(1.0f);
  EXPECT_EQ(pGenerator->m_iGenerateCalls, 1);
}

TEST_F(UnitGeneratorTest, AUnitDestroyedWithoutLeavingCountsAsGone) {
  ProbeGenerator* pGenerator = MakeGenerator({0, 0, 0}, [](ProbeGenerator& g) {
    g.m_fMimGenerateTime = 0.5f;
    g.m_fMaxGenerateTime = 0.5f;
  });
  Frames(2);
  ASSERT_EQ(pGenerator->m_iGenerateCalls, 1);
  // The unit goes without RemoveFromGenerator, so the generator has to find out by itself that its
  // entry is dead. Only then does the half-second interval begin, which is why the count is still
  // 1 two frames later.
  Destroy(pGenerator->m_pLastUnit->gameObject());
  Frames(2);
  EXPECT_TRUE(pGenerator->m_pGeneratedHashSet.Empty());
  EXPECT_EQ(pGenerator->m_iGenerateCalls, 1) << "the next interval starts when the unit is gone";
  Seconds(0.6f);
  EXPECT_EQ(pGenerator->m_iGenerateCalls, 2);
}

TEST_F(UnitGeneratorTest, LeavingANonWaitingGeneratorKeepsItsSchedule) {
  ProbeGenerator* pGenerator = MakeGenerator({0, 0, 0}, [](ProbeGenerator& g) {
    g.m_bWaitBeforeCollected = false;
    g.m_iMaxGenerateCount = 1;
  });
  Frames(2);
  // A generator that does not wait has fixed its next time already, so a leaving unit must not
  // move it. In the waiting mode the same call draws a new time.
  const float fScheduled = pGenerator->m_fGenerateTime;
  pGenerator->m_pLastUnit->RemoveFromGenerator();
  EXPECT_EQ(pGenerator->m_fGenerateTime, fScheduled);
  // A unit that no generator made leaves nothing.
  Unit* pLoose = GameObject::Create("Loose")->AddComponent<Unit>();
  pLoose->RemoveFromGenerator();
  EXPECT_EQ(pLoose->m_pUnitGenerator.Get(), nullptr);
}

// ---- Distance, visibility and lifetime ----------------------------------------------

TEST_F(UnitGeneratorTest, ActiveDistanceIsTestedOnTheGeneratorsFrameSlot) {
  struct Case {
    float fPlayerDistance;
    bool bGenerates;
  };
  for (const Case& c : {Case{49.0f, true}, Case{51.0f, false}}) {
    SCOPED_TRACE(c.fPlayerDistance);
    Role* pPlayer = MakePlayer({c.fPlayerDistance, 0, 0});
    ProbeGenerator* pGenerator = MakeGenerator({0, 0, 0}, [](ProbeGenerator& g) { g.m_fActiveDistance = 50.0f; });
    // Waking replaces the authored distance by its square, so it is compared with squared
    // distances: 49 gives 2401, inside 2500, and 51 gives 2601, outside. Code that reads the field
    // after waking must not take it for a plain distance.
    EXPECT_EQ(pGenerator->m_fActiveDistance, 2500.0f);
    EXPECT_GE(pGenerator->m_iFrameSlot, 0);
    EXPECT_LT(pGenerator->m_iFrameSlot, 31);
    // Each generator tests the distance on one frame in 31, so 70 frames contain at least two of
    // its slots wherever the count starts.
    Frames(70);
    EXPECT_EQ(pGenerator->m_iGenerateCalls > 0, c.bGenerates);
    EXPECT_EQ(pGenerator->m_bInRange, c.bGenerates);
    if (c.bGenerates) {
      EXPECT_TRUE(pGenerator->m_pDistanceCollectFrames.empty());
    } else {
      ASSERT_GE(pGenerator->m_pDistanceCollectFrames.size(), 2u);
      for (int32_t iFrame : pGenerator->m_pDistanceCollectFrames) EXPECT_EQ(iFrame % 31, pGenerator->m_iFrameSlot);
    }
    EXPECT_TRUE(pGenerator->m_pVisableFrames.empty()) << "generators with a distance rule skip the visibility test";
    // Both go before the next case, so that neither the old player nor the old generator takes
    // part in it. The frame below completes the deferred destruction.
    Destroy(pGenerator->gameObject());
    Destroy(pPlayer->gameObject());
    Frames(1);
  }
}

TEST_F(UnitGeneratorTest, APlayerComingIntoRangeIsNoticedAtTheNextSlot) {
  Role* pPlayer = MakePlayer({80, 0, 0});
  ProbeGenerator* pGenerator = MakeGenerator({0, 0, 0}, [](ProbeGenerator& g) { g.m_fActiveDistance = 50.0f; });
  // More than one full round of 31 frames, so the player at 80 has been tested and found out of
  // range before it moves.
  Frames(40);
  ASSERT_FALSE(pGenerator->m_bInRange);
  pPlayer->transform()->SetPosition({10, 0, 0});
  // Step until the frame before the generator's slot: still out of range.
  while ((GameManager::m_iTimeframeCount + 2) % 31 != pGenerator->m_iFrameSlot) Frames(1);
  EXPECT_EQ(pGenerator->m_iGenerateCalls, 0);
  Frames(3);
  EXPECT_TRUE(pGenerator->m_bInRange);
  EXPECT_EQ(pGenerator->m_iGenerateCalls, 1);
}

TEST_F(UnitGeneratorTest, WithoutADistanceRuleTheVisibilityTestRunsEveryEleventhFrame) {
  ProbeGenerator* pGenerator = MakeGenerator({0, 0, 0});
  Frames(50);
  // Any 50 frames in a row hold at least four multiples of 11.
  ASSERT_GE(pGenerator->m_pVisableFrames.size(), 4u);
  for (int32_t iFrame : pGenerator->m_pVisableFrames) EXPECT_EQ(iFrame % 11, 0);
}

TEST_F(UnitGeneratorTest, AtTheEndOfItsLifetimeItTakesItsUnitsBackThenRemovesItself) {
  ProbeGenerator* pGenerator = MakeGenerator({0, 0, 0}, [](ProbeGenerator& g) {
    g.m_bWaitBeforeCollected = false;
    g.m_fMimGenerateTime = 0.2f;
    g.m_fMaxGenerateTime = 0.2f;
    g.m_fMaxDestoryTime = 1.0f;
  });
  // The generator destroys itself in this test, so its end is checked through a Ref, which turns
  // null, and not through pGenerator.
  Ref<GameObject> pObject = pGenerator->gameObject();
  Seconds(0.9f);
  // Copied while the generator still exists, because the number sets how many frames the release
  // needs. One unit every 0.2 seconds gives about five by 0.9 seconds, and the check asks for four
  // to allow for frame steps.
  const int iMade = pGenerator->m_iGenerateCalls;
  EXPECT_GE(iMade, 4);
  EXPECT_EQ(pGenerator->m_iDestoryCollectCalls, 0);
  Seconds(0.2f);
  // One unit per frame goes back, then the generator goes.
  Frames(iMade + 2);
  EXPECT_EQ(pObject.Get(), nullptr);
}

TEST_F(UnitGeneratorTest, AutoRotationTurnsUnitsOnlyWhileAllowed) {
  ProbeGenerator* pGenerator = MakeGenerator({0, 0, 0}, [](ProbeGenerator& g) { g.m_bAutoRotate = true; });
  Frames(2);
  Unit* pUnit = pGenerator->m_pLastUnit;
  const float fBefore = pUnit->transform()->eulerAngles().y;
  Frames(3);
  const float fTurned = pUnit->transform()->eulerAngles().y - fBefore;
  // Turning runs at 100 degrees a second, so three frames at 30 a second make 10 degrees.
  EXPECT_NEAR(fTurned, 3 * 100.0f / 30.0f, 0.05f);
  pGenerator->m_bRotateEnabled = false;
  const float fHeld = pUnit->transform()->eulerAngles().y;
  Frames(3);
  EXPECT_FLOAT_EQ(pUnit->transform()->eulerAngles().y, fHeld);
}

// ---- Wake-up --------------------------------------------------------------------------

TEST_F(UnitGeneratorTest, SpawnPlacesAreItselfAndItsActiveDescendantsInOrder) {
  ProbeGenerator* pAlone = MakeGenerator({3, 0, 4});
  ASSERT_EQ(pAlone->m_pSpawnPosArray.size(), 1u);
  EXPECT_EQ(pAlone->m_pSpawnPosArray[0], Vector3(3, 0, 4));

  GameObject* pRoot = GameObject::Create("Generator");
  pRoot->transform()->SetPosition({10, 0, 0});
  // Kept inactive while the children are added, because the generator collects its spawn places
  // when it wakes. Switched on earlier, it would find only the places that existed by then.
  pRoot->SetActive(false);
  auto AddChild = [](Transform* pParent, const char* sName, Vector3 vLocal, float fYaw) {
    GameObject* pChild = GameObject::Create(sName);
    pChild->transform()->SetParent(pParent, false);
    pChild->transform()->SetLocalPosition(vLocal);
    pChild->transform()->SetLocalEulerAngles({0, fYaw, 0});
    return pChild;
  };
  GameObject* pA = AddChild(pRoot->transform(), "A", {1, 0, 0}, 90.0f);
  AddChild(pA->transform(), "A1", {0, 0, 2}, 0.0f);
  AddChild(pRoot->transform(), "Off", {5, 0, 0}, 0.0f)->SetActive(false);
  AddChild(pRoot->transform(), "B", {0, 0, -1}, 45.0f);
  ProbeGenerator* pGenerator = pRoot->AddComponent<ProbeGenerator>();
  pRoot->SetActive(true);

  // A turns its own child: its forward is world +X.
  const std::vector<Vector3> expected = {{10, 0, 0}, {11, 0, 0}, {13, 0, 0}, {10, 0, -1}};
  // The order is depth first: the root, A, A's child A1, then B. A1 lies 2 ahead of A, and A's yaw
  // of 90 degrees turns that into +X, so 11 becomes 13. The inactive child is left out.
  ASSERT_EQ(pGenerator->m_pSpawnPosArray.size(), expected.size());
  ASSERT_EQ(pGenerator->m_pSpawnRotArray.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(pGenerator->m_pSpawnPosArray[i].x, expected[i].x, 1e-4f) << i;
    EXPECT_NEAR(pGenerator->m_pSpawnPosArray[i].z, expected[i].z, 1e-4f) << i;
  }
  EXPECT_NEAR(pGenerator->m_pSpawnRotArray[1].eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_NEAR(pGenerator->m_pSpawnRotArray[3].eulerAngles().y, 45.0f, 1e-3f);

  std::vector<int> hits(expected.size(), 0);
  for (int i = 0; i < 4000; ++i) ++hits[static_cast<std::size_t>(pGenerator->PickSpawnIndex())];
  // Four places share 4000 draws, so each expects 1000 with a standard deviation of about 27. The
  // tolerance of 120 is more than four times that, so an even choice hardly ever fails.
  for (int iHits : hits) EXPECT_NEAR(iHits, 1000, 120);
}

TEST_F(UnitGeneratorTest, WakeRecordsPositionAndAnIdFromIt) {
  ProbeGenerator* pGenerator = MakeGenerator({10.7f, 2.9f, -3.2f});
  EXPECT_EQ(pGenerator->m_vPosition, Vector3(10.7f, 2.9f, -3.2f));
  // The id is the sum of the coordinates, each cut towards zero: 10 + 2 - 3 = 9. Rounding down
  // would turn -3.2 into -4 and give 8. Different positions can share an id.
  EXPECT_EQ(pGenerator->m_iId, 9);
}

TEST_F(UnitGeneratorTest, RandomRemovalTakesAboutItsShareOfGenerators) {
  // A share below zero never removes the generator, and one above 1, as at the end of this test,
  // always does. The draw happens on waking, so IsRemoved can be asked at once, while the object
  // itself goes a little later.
  ProbeGenerator* pNever = MakeGenerator({0, 0, 0}, [](ProbeGenerator& g) { g.m_fRandomDestory = -1.0f; });
  EXPECT_FALSE(pNever->IsRemoved());

  int iRemoved = 0;
  for (int i = 0; i < 200; ++i) {
    ProbeGenerator* pGenerator = MakeGenerator({0, 0, 0}, [](ProbeGenerator& g) { g.m_fRandomDestory = 0.3f; });
    if (pGenerator->IsRemoved()) ++iRemoved;
  }
  // 200 draws at 0.3 expect 60 with a standard deviation of about 6.5, so 20 either way is roughly
  // three of them.
  EXPECT_NEAR(iRemoved, 60, 20);

  ProbeGenerator* pGone = MakeGenerator({0, 0, 0}, [](ProbeGenerator& g) { g.m_fRandomDestory = 2.0f; });
  Ref<GameObject> pObject = pGone->gameObject();
  EXPECT_TRUE(pGone->IsRemoved());
  Frames(2);
  EXPECT_EQ(pObject.Get(), nullptr);
}

// ---- Type choice and single-instance kinds ----------------------------------------------

TEST_F(UnitGeneratorTest, OrderedArrangementWalksTheListAndWraps) {
  ProbeGenerator* pGenerator = MakeGenerator({0, 0, 0}, [](ProbeGenerator& g) { g.m_bOrderedArrange = true; });
  const std::vector<EVehicleType> list = {EVehicleType::Tank, EVehicleType::Tank, EVehicleType::Helicopter};
  std::vector<EVehicleType> drawn;
  for (int i = 0; i < 6; ++i) {
    // Reset for each draw, so that a call which reports success without writing a type shows up as
    // None in the list.
    EVehicleType e = EVehicleType::None;
    ASSERT_TRUE(pGenerator->PickType(list, e));
    drawn.push_back(e);
  }
  // The generator keeps its place in the list between calls, and a repeated entry counts as a step
  // of its own. The fourth draw starts again at the front.
  EXPECT_EQ(drawn, (std::vector<EVehicleType>{EVehicleType::Tank, EVehicleType::Tank, EVehicleType::Helicopter,
                                              EVehicleType::Tank, EVehicleType::Tank, EVehicleType::Helicopter}));
  EVehicleType e = EVehicleType::Tank;
  EXPECT_FALSE(pGenerator->PickType(std::vector<EVehicleType>{}, e)) << "an empty list gives nothing";
}

TEST_F(UnitGeneratorTest, SingleInstanceKindsAreSharedByTheFamilyAndClearedByTheNextMatch) {
  auto Singleton = [](ProbeGenerator& g) { g.m_bSingleton = true; };
  ProbeGenerator* pFirst = MakeGenerator({0, 0, 0}, Singleton);
  ProbeGenerator* pSecond = MakeGenerator({5, 0, 0}, Singleton);
  ProbeGenerator* pFree = MakeGenerator({9, 0, 0});
  // The set is static and belongs to the family, so the generators share it by passing the same
  // reference. A successful take records the type, and a second single-instance generator is then
  // refused that type but not another one.
  auto& set = VehicleGenerator::m_pSingletonVehicleHashSet;
  EXPECT_TRUE(pFirst->TakeSingleton(set, EVehicleType::Tank));
  EXPECT_FALSE(pSecond->TakeSingleton(set, EVehicleType::Tank));
  EXPECT_TRUE(pSecond->TakeSingleton(set, EVehicleType::Helicopter));
  EXPECT_TRUE(pFree->TakeSingleton(set, EVehicleType::Tank)) << "a generator that is not single-instance always may";

  CharacterGenerator::m_pSingletonCharacterHashSet.insert(ECharacterType::Zombie);
  ItemGenerator::m_pSingletonItemHashSet.insert(EItemType::AK47);
  PropGenerator::m_pSingletonPropHashSet.insert(EPropType::End);
  // Destroyed at once and not at the end of a frame, so the old match is gone before the next one
  // is made on the line below.
  DestroyImmediate(m_pMatch->gameObject());
  m_pMatch = GameObject::Create("Next battle's match")->AddComponent<Match>();
  EXPECT_TRUE(CharacterGenerator::m_pSingletonCharacterHashSet.empty());
  EXPECT_TRUE(ItemGenerator::m_pSingletonItemHashSet.empty());
  EXPECT_TRUE(PropGenerator::m_pSingletonPropHashSet.empty());
  EXPECT_TRUE(VehicleGenerator::m_pSingletonVehicleHashSet.empty());
  // The generator outlived the match, and the type it took earlier is free again because the set
  // was emptied.
  EXPECT_TRUE(pFirst->TakeSingleton(set, EVehicleType::Tank));
}

// ---- Subclasses: draw lists and the record key -------------------------------------------

TEST_F(UnitGeneratorTest, GeneratorsRebuildTheirDrawListsWhenTheyWake) {
  CharacterGenerator* pCharacters = MakeGenerator<CharacterGenerator>({0, 0, 0}, [](CharacterGenerator& g) {
    g.m_pCharacterTypeList = {ECharacterType::Horse};
    g.m_pCharacterWeightList.resize(2);
    g.m_pCharacterWeightList[0].m_sCharacterType = "Zombie";
    g.m_pCharacterWeightList[0].m_iWeight = 2;
    g.m_pCharacterWeightList[1].m_sCharacterType = "Soldier";
    g.m_pCharacterWeightList[1].m_iWeight = 1;
  });
  // Waking drops the authored Horse and repeats each named type as often as its weight says.
  // Weights 2 and 1 give three entries, so a random pick finds Zombie twice as often as Soldier.
  EXPECT_EQ(pCharacters->m_pCharacterTypeList,
            (std::vector<ECharacterType>{ECharacterType::Zombie, ECharacterType::Zombie, ECharacterType::Soldier}));

  VehicleGenerator* pVehicles = MakeGenerator<VehicleGenerator>({0, 0, 0}, [](VehicleGenerator& g) {
    g.m_pVehicleTypeList = {EVehicleType::Tank};
    g.m_pVehicleWeightList.resize(1);
    g.m_pVehicleWeightList[0].m_sVehicleType = "Helicopter";
    g.m_pVehicleWeightList[0].m_iWeight = 2;
  });
  EXPECT_EQ(pVehicles->m_pVehicleTypeList,
            (std::vector<EVehicleType>{EVehicleType::Helicopter, EVehicleType::Helicopter}));

  PropGenerator* pProps = MakeGenerator<PropGenerator>({0, 0, 0}, [](PropGenerator& g) {
    g.m_pPropTypeList = {EPropType::End, EPropType::End};
    g.m_pPropWeightList.resize(1);
    g.m_pPropWeightList[0].m_sPropType = "None";
    g.m_pPropWeightList[0].m_iWeight = 1;
  });
  // The name None is a valid entry here and is not skipped as an empty one.
  EXPECT_EQ(pProps->m_pPropTypeList, (std::vector<EPropType>{EPropType::None}));
}

TEST_F(UnitGeneratorTest, ACharacterGeneratorWithAConditionLeavesWhenItsRecordHoldsOne) {
  m_pGameManager->m_eTown = static_cast<ETown>(3);
  m_pGameManager->m_iSceneNumberName = 5;
  // Id 7 from the position (10.7, 0, -3.2).
  const Vector3 vPosition{10.7f, 0.0f, -3.2f};
  // The key is built from the town 3, the scene number 5 and the generator's id, 10 + 0 - 3 = 7. A
  // generator moved to a position with another id would look under another key.
  const std::string sKey = "C3_5_7";
  struct Case {
    EGenerateCondition eCondition;
    int iStored;  // -1: nothing stored
    bool bRemoved;
  };
  const Case cases[] = {
      {EGenerateCondition::InTeam, 1, true},   {EGenerateCondition::Killed, 1, true},
      {EGenerateCondition::InTeam, 0, false},  {EGenerateCondition::InTeam, 2, false},
      {EGenerateCondition::InTeam, -1, false}, {EGenerateCondition::None, 1, false},
  };
  // With InTeam, a stored 1 removes the generator, while 0, 2 or no record leaves it. With None,
  // the record has no effect even when it holds 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.eCondition) << " stored " << c.iStored);
    // Clears what the previous case stored; otherwise the case with -1 would read the 2 from the
    // one before it.
    PlayerPrefs::DeleteKey(sKey);
    if (c.iStored >= 0) PlayerPrefs::SetInt(sKey, c.iStored);
    CharacterGenerator* pGenerator =
        MakeGenerator<CharacterGenerator>(vPosition, [&](CharacterGenerator& g) { g.m_eCondition = c.eCondition; });
    EXPECT_EQ(pGenerator->m_iId, 7);
    EXPECT_EQ(pGenerator->IsRemoved(), c.bRemoved);
  }
}

}  // namespace
}  // namespace torvane
