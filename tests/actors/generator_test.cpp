// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/CharacterGenerator.h"
#include "actors/CharacterPersist.h"
#include "actors/RoleTestWorld.h"
#include "content/ItemWeight.h"
#include "content/TreasureBox.h"
#include "core/GameManager.h"
#include "core/PersistManager.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// Stocks a match with what a generator draws on: two character kinds, a pool for each, a box pool
// and a player whose distance the range test can set.
class GeneratorTest : public test::RoleTestWorld {
 protected:
  void SetUp() override {
    RoleTestWorld::SetUp();
    // Only these two kinds get a definition and a pool here, so the weight rows in the tests below
    // keep to Soldier and Naoko.
    for (ECharacterType eKind : {ECharacterType::Soldier, ECharacterType::Naoko}) {
      CharacterInitial& kind = DefineCharacter(eKind);
      kind.m_fHealth = 100.0f;
      kind.m_iBackPackCount = 4;
      m_pMatch->m_pCharacterPoolDict[eKind] = std::make_shared<UnitPool<Character>>("Fighter");
    }
    // Stands ready so that a count of boxes made can be read: a count of zero then means that none
    // was taken from it.
    m_pMatch->m_pTreasureBoxPool = std::make_shared<UnitPool<TreasureBox>>("Box");
    StaticInfo::PlayerId = 0;
    m_pPlayer = MakeRole("Player");
    m_pPlayer->m_iId = 0;
    m_pMatch->m_pPlayer = m_pPlayer;
  }

  // A character generator woken with the rows, at the origin, with a child
  // spawn place 10 m along x when asked.
  CharacterGenerator* MakeGenerator(std::vector<CharacterWeight> pRows, bool bChild, float fActiveDistance = -1.0f,
                                    EGenerateCondition eCondition = EGenerateCondition::None) {
    return test::MakeAuthored<CharacterGenerator>("Generator", [&](CharacterGenerator& generator) {
      generator.m_pCharacterWeightList = pRows;
      generator.m_eTeam = ETeam::TeamB;
      generator.m_bWaitBeforeCollected = false;
      // With the upper bound of the interval at zero a generator hardly waits between characters;
      // the weights test counts on at least 150 of them from 200 frames.
      generator.m_fMaxGenerateTime = 0.0f;
      generator.m_fActiveDistance = fActiveDistance;
      generator.m_eCondition = eCondition;
      if (bChild) {
        GameObject* pChild = GameObject::Create("Child");
        // Parented without keeping the world pose and placed afterwards, so the 10 m are measured
        // from the generator and not from the world's origin.
        pChild->transform()->SetParent(generator.transform(), false);
        pChild->transform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
      }
    });
  }

  // Copies the pointers out of the set, leaving out units that are not characters. The copy does
  // not shrink when the generator lets a character go, so a test can still ask the set about one
  // that has left.
  std::vector<Character*> Made(CharacterGenerator& generator) const {
    std::vector<Character*> pMade;
    for (Unit* pUnit : generator.m_pGeneratedHashSet.ToList())
      if (auto* pCharacter = dynamic_cast<Character*>(pUnit)) pMade.push_back(pCharacter);
    return pMade;
  }

  Role* m_pPlayer = nullptr;
};

TEST_F(GeneratorTest, KindsFollowTheWeightsAndPlacesAreItselfOrAChildAlike) {
  CharacterGenerator* pGenerator =
      MakeGenerator({CharacterWeight(ECharacterType::Soldier, 3), CharacterWeight(ECharacterType::Naoko, 1)}, true);
  Frames(200);
  const std::vector<Character*> pMade = Made(*pGenerator);
  // The shares below mean little on a small sample. At 150 draws one standard deviation is about
  // 0.035 for the kinds and 0.041 for the places, so the tolerances allow nearly three of them.
  ASSERT_GE(pMade.size(), 150u);
  size_t iSoldiers = 0;
  size_t iAtChild = 0;
  for (Character* pCharacter : pMade) {
    EXPECT_EQ(pCharacter->m_eTeam, ETeam::TeamB);
    if (pCharacter->m_eCharacterType == ECharacterType::Soldier) ++iSoldiers;
    const Vector3 vAt = pCharacter->transform()->position();
    // Halfway between the two places, x = 0 and x = 10, so a character that has moved a little is
    // still counted where it was made.
    if (vAt.x > 5.0f) ++iAtChild;
  }
  const double fSoldiers = static_cast<double>(iSoldiers) / static_cast<double>(pMade.size());
  const double fAtChild = static_cast<double>(iAtChild) / static_cast<double>(pMade.size());
  // Three parts in four: 3 / (3 + 1) = 0.75. The spawn places carry no weights, hence one half for
  // the child.
  EXPECT_NEAR(fSoldiers, 0.75, 0.1);
  EXPECT_NEAR(fAtChild, 0.5, 0.12);
}

TEST_F(GeneratorTest, OutOfRangeItTakesBackOneFarHiddenCharacterPerTestWithoutALootBox) {
  struct Case { float fPlayerX; bool bGenerates; };
  // One metre to either side of the active distance of 50.
  const Case cases[] = {{49.0f, true}, {51.0f, false}};
  for (const Case& c : cases) {
    m_pPlayer->transform()->SetPosition({c.fPlayerX, 0.0f, 0.0f});
    CharacterGenerator* pGenerator = MakeGenerator({CharacterWeight(ECharacterType::Soldier, 1)}, false, 50.0f);
    Frames(40);
    EXPECT_EQ(pGenerator->m_pGeneratedHashSet.Empty(), !c.bGenerates) << c.fPlayerX;
    // Removed before the next case, so that one generator at a time is at work.
    Destroy(pGenerator->gameObject());
    Frames(1);
  }
  // In range it made some; the player walks away and each test takes one back.
  m_pPlayer->transform()->SetPosition({49.0f, 0.0f, 0.0f});
  CharacterGenerator* pGenerator = MakeGenerator({CharacterWeight(ECharacterType::Soldier, 1)}, false, 50.0f);
  Frames(3);
  const size_t iMade = pGenerator->m_pGeneratedHashSet.Count();
  ASSERT_GE(iMade, 2u);
  std::vector<Character*> pMade = Made(*pGenerator);
  // The first is seen, the second near the camera, the rest far and hidden
  // (set before every frame: the characters' own steps measure them again).
  const auto seen = [&] {
    for (size_t i = 0; i < pMade.size(); ++i) {
      // Index 0 gets the far distance as well, so being seen is the one thing that keeps it. Index
      // 1 is hidden and stays for its distance alone: the values are squared, 900 being 30 m and
      // 1001 a little over 31.6 m.
      pMade[i]->m_bIsVisable = i == 0;
      pMade[i]->m_fCameraSqrDistance = i == 1 ? 900.0f : 1001.0f;
    }
  };
  // No more generations while the range test comes round.
  pGenerator->m_fGenerateTime = 1.0e9f;
  m_pPlayer->transform()->SetPosition({51.0f, 0.0f, 0.0f});
  // Long enough for one range test and too short for a second, which is why the count must drop by
  // exactly one.
  for (int i = 0; i < 31; ++i) {
    seen();
    Frames(1);
  }
  EXPECT_EQ(pGenerator->m_pGeneratedHashSet.Count(), iMade - 1);
  EXPECT_TRUE(pGenerator->m_pGeneratedHashSet.Contains(pMade[0]));
  EXPECT_TRUE(pGenerator->m_pGeneratedHashSet.Contains(pMade[1]));
  EXPECT_FALSE(pGenerator->m_pGeneratedHashSet.Contains(pMade[2]));
  EXPECT_EQ(m_pMatch->m_pTreasureBoxPool->MadeCount(), 0u);
}

TEST_F(GeneratorTest, InTeamChickenAndTheRandomCache) {
  // A saved soldier ends an InTeam generator at its first generation.
  PersistManager* pPersist = GameObject::Create("Persist")->AddComponent<PersistManager>();
  auto pSaved = std::make_shared<CharacterPersist>();
  pSaved->m_eCharacterType = ECharacterType::Soldier;
  pPersist->m_pCharacterPersistList.push_back(pSaved);
  // Held through a Ref because the generator is expected to be destroyed within two frames: Get()
  // then gives null, where a raw pointer would dangle.
  const Ref<CharacterGenerator> pInTeam =
      MakeGenerator({CharacterWeight(ECharacterType::Soldier, 1)}, false, -1.0f, EGenerateCondition::InTeam);
  Frames(2);
  EXPECT_EQ(pInTeam.Get(), nullptr);
  // Its Naoko is not saved: it goes on making them.
  CharacterGenerator* pOther =
      MakeGenerator({CharacterWeight(ECharacterType::Naoko, 1)}, false, -1.0f, EGenerateCondition::InTeam);
  Frames(2);
  EXPECT_FALSE(pOther->m_pGeneratedHashSet.Empty());
  Destroy(pOther->gameObject());

  // In the Chicken mode a generator switches itself off as it wakes.
  m_pGameManager->m_eMatchConditionFinish = EMatchCondition::Chicken;
  CharacterGenerator* pChicken = MakeGenerator({CharacterWeight(ECharacterType::Naoko, 1)}, false);
  EXPECT_FALSE(pChicken->gameObject()->activeSelf());
  m_pGameManager->m_eMatchConditionFinish = EMatchCondition::None;

  // The cache holds one draw per spawn place and is never refilled.
  CharacterGenerator* pCached = test::MakeAuthored<CharacterGenerator>("Cached", [](CharacterGenerator& generator) {
    generator.m_pCharacterWeightList = {CharacterWeight(ECharacterType::Soldier, 1),
                                        CharacterWeight(ECharacterType::Naoko, 1)};
    generator.m_bRandomCache = true;
    generator.m_bWaitBeforeCollected = false;
    generator.m_fMaxGenerateTime = 0.0f;
  });
  Frames(30);
  // No child was added, so the generator itself is the one spawn place and the cache has one
  // entry. With equal weights fresh draws would soon mix the kinds; a kept draw gives the same
  // kind throughout.
  ASSERT_EQ(pCached->m_pRandomCacheList.size(), 1u);
  const ECharacterType eKept = pCached->m_pRandomCacheList[0];
  for (Character* pCharacter : Made(*pCached)) EXPECT_EQ(pCharacter->m_eCharacterType, eKept);
  EXPECT_EQ(pCached->m_pRandomCacheList.size(), 1u);
}

TEST_F(GeneratorTest, AUnitThatLeavesOnDestructionStartsTheNextInterval) {
  auto* pGenerator = test::MakeAuthored<UnitGenerator>("Plain", [](UnitGenerator& generator) {
    // Equal bounds leave nothing to chance: the next interval is exactly 5 s.
    generator.m_fMimGenerateTime = 5.0f;
    generator.m_fMaxGenerateTime = 5.0f;
  });
  auto* pUnit = GameObject::Create("Made")->AddComponent<DestroyRemoveFromGeneratorUnit>();
  pGenerator->AddToGenerator(pUnit);
  // Far in the future, so a wait of about 5 s afterwards can only come from the unit's leaving.
  // The tolerance of 0.1 covers the frame in between.
  pGenerator->m_fGenerateTime = 1.0e9f;
  Destroy(pUnit->gameObject());
  Frames(1);
  EXPECT_TRUE(pGenerator->m_pGeneratedHashSet.Empty());
  EXPECT_NEAR(pGenerator->m_fGenerateTime - GameManager::m_fTime, 5.0f, 0.1f);
}

}  // namespace
}  // namespace torvane
