/*
 * Exercises how a Match prepares a battle: the pool sizes and pathfinding budget it derives from
 * the battle size, its place in the start order, and the pools it fills. Two small components note
 * at their own Start whether the match had already reached its Start state, and a scene built from
 * a template puts them beside it. The fixture changes shared state (the resource root, the
 * StaticInfo tables, the pathfinding budget), so TearDown resets the root and the budget and drops
 * the records the tests added. Definitions must be in place before the Match component is added,
 * because its character pools exist as soon as AddComponent returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "combat/Arrow.h"
#include "combat/Blood.h"
#include "combat/Bullet.h"
#include "combat/Casing.h"
#include "combat/Explosion.h"
#include "combat/HeadBlood.h"
#include "combat/ImpactEffect.h"
#include "combat/Rocket.h"
#include "content/CharacterInitial.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "content/TreasureBox.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/LevelPoints.h"
#include "match/Match.h"
#include "platform/Diagnostics.h"
#include "platform/ExecutionOrder.h"
#include "platform/GameObject.h"
#include "platform/NavMesh.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace torvane {

// Stand-ins for a level object whose start must come before the match's
// (door tags) and one whose start must come after it (per-team registries).
class SetupEarlyStarter : public Component {
  TORVANE_COMPONENT(SetupEarlyStarter)
  bool m_bSawMatchStarted = true;

 protected:
  // The flag begins as true, the opposite of what the test expects, so a Start that did not run at
  // all would fail the check as well.
  void Start() override {
    m_bSawMatchStarted = Match::Instance && Match::Instance->m_eMatchState == EMatchState::Start;
  }

 private:
  static const RegisterComponent<SetupEarlyStarter> s_Registration;
  static const ExecutionOrder<SetupEarlyStarter> s_Order;
};
const RegisterComponent<SetupEarlyStarter> SetupEarlyStarter::s_Registration{{}};
// The negative order puts this Start ahead of the match's, whatever the order of the objects in
// the scene.
const ExecutionOrder<SetupEarlyStarter> SetupEarlyStarter::s_Order{-200};

class SetupLateStarter : public Component {
  TORVANE_COMPONENT(SetupLateStarter)
  bool m_bSawMatchStarted = false;

 protected:
  // Here the flag begins as false and must turn true. The class declares no execution order, so it
  // starts at the default place, after the match.
  void Start() override {
    m_bSawMatchStarted = Match::Instance && Match::Instance->m_eMatchState == EMatchState::Start;
  }

 private:
  static const RegisterComponent<SetupLateStarter> s_Registration;
};
const RegisterComponent<SetupLateStarter> SetupLateStarter::s_Registration{{}};

namespace {

TEST(MatchPrewarmTest, CountsAndPathfindingBudgetFollowTheBattleSize) {
  struct Row {
    int32_t iN;
    int32_t iBlood, iHeadBlood, iExplosion, iCasing, iRocket, iImpact, iBullet, iArrow, iBox, iIterations;
  };
  // The row for 0 pins the lower limits and the larger rows the growth. At 40 only bullets (44)
  // and arrows (8) have left their minimum. Bullets stay at 100 from 100 characters on and impacts
  // at 200 from 300 on, while blood still doubles from 60 to 120 between 300 and 600.
  const Row rows[] = {
      {0, 20, 10, 10, 20, 10, 40, 20, 5, 20, 100},         {40, 20, 10, 10, 20, 10, 40, 44, 8, 20, 100},
      {100, 20, 20, 20, 20, 20, 100, 100, 20, 20, 250},    {300, 60, 60, 50, 30, 50, 200, 100, 50, 30, 550},
      {600, 120, 120, 50, 50, 50, 200, 100, 50, 50, 1000},
  };
  for (const Row& r : rows) {
    const Match::PrewarmCounts c = Match::GetPrewarmCounts(r.iN);
    // The battle size is streamed into each message, since a failure inside the loop would not
    // otherwise tell which row it came from.
    EXPECT_EQ(c.m_iBlood, r.iBlood) << r.iN;
    EXPECT_EQ(c.m_iHeadBlood, r.iHeadBlood) << r.iN;
    EXPECT_EQ(c.m_iExplosion, r.iExplosion) << r.iN;
    EXPECT_EQ(c.m_iBigCasing, r.iCasing) << r.iN;
    EXPECT_EQ(c.m_iRocket, r.iRocket) << r.iN;
    EXPECT_EQ(c.m_iImpactConcrete, r.iImpact) << r.iN;
    EXPECT_EQ(c.m_iBullet, r.iBullet) << r.iN;
    EXPECT_EQ(c.m_iArrow, r.iArrow) << r.iN;
    EXPECT_EQ(c.m_iTreasureBox, r.iBox) << r.iN;
    EXPECT_EQ(Match::GetPathfindingIterations(r.iN), r.iIterations) << r.iN;
  }
}

class MatchSetupTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetReportedOnce();
    m_sOldRoot = Resources::Root();
    // The macro must expand to a string literal, because the path is joined by adjacent-literal
    // concatenation.
    Resources::SetRoot(TORVANE_TEST_DATA_DIR "/templates");
  }
  void TearDown() override {
    // The base teardown runs while the records still exist, since a Character points at its
    // definition through m_pInitialData.
    EngineTest::TearDown();
    auto& data = StaticInfo::Instance().m_pCharacterInitialData;
    for (ECharacterType eType : m_pDefined) data.Remove(eType);
    for (EItemType eType : m_pDefinedItems) StaticInfo::Instance().m_pItemInitialData.Remove(eType);
    Resources::SetRoot(m_sOldRoot);
    // Starting a match sets this engine-wide budget. 100 is the value for an empty battle, so the
    // next test begins from the minimum.
    NavMesh::SetPathfindingIterationsPerFrame(100);
  }

  // Defines eType with its assets taken from eAsset. The two differ when a test wants several
  // types to share one pool: Soldier with the Zombie asset draws from Zombie's pool.
  void Define(ECharacterType eType, ECharacterType eAsset) {
    auto pRecord = std::make_unique<CharacterInitial>();
    pRecord->m_eCharacterType = eType;
    pRecord->m_eAssetCharacterType = eAsset;
    auto& data = StaticInfo::Instance().m_pCharacterInitialData;
    // A record already under this key gives way to the test's own, so a test controls every field
    // that it sets here.
    data.Remove(eType);
    data.Add(eType, std::move(pRecord));
    m_pDefined.push_back(eType);
  }

  void DefineItem(EItemType eType, uint8_t byPreCreateCount) {
    auto pRecord = std::make_unique<ItemInitial>();
    pRecord->m_eItemType = eType;
    // The item is its own asset type, so each defined item gets a separate pool whose count can be
    // checked alone.
    pRecord->m_eAssetItemType = eType;
    pRecord->m_byPreCreateCount = byPreCreateCount;
    auto& data = StaticInfo::Instance().m_pItemInitialData;
    data.Remove(eType);
    data.Add(eType, std::move(pRecord));
    m_pDefinedItems.push_back(eType);
  }

  // Looks only at how many units the pool has made; that they lie at InvalidPos is checked
  // separately on one of them. The ASSERT leaves just this helper, so a missing pool is reported
  // and the test goes on to the next one.
  template <class T>
  static void ExpectParkedAtLeast(const std::shared_ptr<UnitPool<T>>& pPool, size_t iCount) {
    ASSERT_TRUE(pPool);
    EXPECT_GE(pPool->MadeCount(), iCount) << pPool->path();
  }

  std::string m_sOldRoot;
  std::vector<ECharacterType> m_pDefined;
  std::vector<EItemType> m_pDefinedItems;
};

TEST_F(MatchSetupTest, ABattleSceneListedBackwardsStillWakesTheMatchFirstAndStartsInOrder) {
  engine().sceneManager().AddScene("Setup", [](Scene& scene) {
    TemplateHandle pScene = Resources::Load("Scenes/MatchSetup");
    ASSERT_TRUE(pScene) << Resources::LastError();
    // The match wakes while the scene is being built, so Match::Instance is set by the next
    // statement. Its bullet pool can still be swapped there, because the pools are filled only at
    // Start.
    BuildScene(*pScene, scene);
    // "Projectile/Bullet" of the shared test data is the resource loader's
    // weapon fixture; the battle's bullets come from a bullet template.
    if (Match::Instance) Match::Instance->m_pBulletPool = std::make_shared<UnitPool<Bullet>>("match/Bullet");
  });
  DiagnosticCollector reports;
  ASSERT_TRUE(engine().sceneManager().LoadScene("Setup"));
  Frames(2);
  Match* pMatch = Match::Instance;
  ASSERT_NE(pMatch, nullptr);
  // The team point found the match's lists at its own wake-up.
  ASSERT_EQ(pMatch->m_pAllTeamPointDict[ETeam::TeamA].size(), 1u);
  EXPECT_EQ(pMatch->m_eMatchState, EMatchState::Start);
  EXPECT_FALSE(GameObject::Find("Door")->GetComponent<SetupEarlyStarter>()->m_bSawMatchStarted);
  EXPECT_TRUE(GameObject::Find("Late")->GetComponent<SetupLateStarter>()->m_bSawMatchStarted);

  // No characters: the minimum counts, each parked out of sight.
  const Match::PrewarmCounts c = Match::GetPrewarmCounts(0);
  // Lower bounds rather than exact counts, so a pool that has made more units than the prewarm
  // asked for still passes.
  ExpectParkedAtLeast(pMatch->m_pBloodPool, static_cast<size_t>(c.m_iBlood));
  ExpectParkedAtLeast(pMatch->m_pHeadBloodPool, static_cast<size_t>(c.m_iHeadBlood));
  ExpectParkedAtLeast(pMatch->m_pExplosionPool, static_cast<size_t>(c.m_iExplosion));
  ExpectParkedAtLeast(pMatch->m_pBigCasingPool, static_cast<size_t>(c.m_iBigCasing));
  ExpectParkedAtLeast(pMatch->m_pRocketPool, static_cast<size_t>(c.m_iRocket));
  ExpectParkedAtLeast(pMatch->m_pImpactConcretePool, static_cast<size_t>(c.m_iImpactConcrete));
  ExpectParkedAtLeast(pMatch->m_pArrowPool, static_cast<size_t>(c.m_iArrow));
  ExpectParkedAtLeast(pMatch->m_pTreasureBoxPool, static_cast<size_t>(c.m_iTreasureBox));
  const GameObject* pBlood = GameObject::Find("Blood");
  ASSERT_NE(pBlood, nullptr);
  EXPECT_EQ(pBlood->transform()->position(), StaticInfo::InvalidPos);
  EXPECT_EQ(NavMesh::pathfindingIterationsPerFrame(), 100);
  ExpectParkedAtLeast(pMatch->m_pBulletPool, static_cast<size_t>(c.m_iBullet));
}

TEST_F(MatchSetupTest, AMissingPoolTemplateGivesNoneAndOneErrorNamingItsPath) {
  Match* pMatch = GameObject::Create("Match")->AddComponent<Match>();
  // Swapped after the match woke but before the frame that runs Start, so the prewarm meets the
  // missing template.
  pMatch->m_pExplosionPool = std::make_shared<UnitPool<Explosion>>("Explosion/NoSuchExplosion");
  DiagnosticCollector reports;
  Frames(1);
  EXPECT_EQ(pMatch->m_eMatchState, EMatchState::Start);
  EXPECT_EQ(pMatch->m_pExplosionPool->MadeCount(), 0u);
  // One from the pool; the resource loader names the missing file as well.
  size_t uFromPool = 0;
  for (const Diagnostic& d : reports.reports())
    if (d.sSource == "ObjectPool" && d.sMessage.find("Explosion/NoSuchExplosion") != std::string::npos) ++uFromPool;
  // An empty battle asks for 10 explosions, yet the pool reports once and not once per unit.
  EXPECT_EQ(uFromPool, 1u);
  EXPECT_EQ(reports.Count("Explosion/NoSuchExplosion"), 2u);
  // 20 is the blood minimum for an empty battle: one failing pool keeps neither the other pools
  // from filling nor the match from starting.
  EXPECT_GE(pMatch->m_pBloodPool->MadeCount(), 20u);
}

TEST_F(MatchSetupTest, TypesSharingAnAssetTypeDrawFromOnePool) {
  Define(ECharacterType::Zombie, ECharacterType::Zombie);
  Define(ECharacterType::Soldier, ECharacterType::Zombie);
  Match* pMatch = GameObject::Create("Match")->AddComponent<Match>();
  // No frame has run yet, so the pools must come from the wake-up. count() is used because
  // operator[] would insert the key it is asked about.
  ASSERT_EQ(pMatch->m_pCharacterPoolDict.count(ECharacterType::Zombie), 1u);
  EXPECT_EQ(pMatch->m_pCharacterPoolDict[ECharacterType::Zombie],
            pMatch->m_pCharacterPoolDict[ECharacterType::Soldier]);
  EXPECT_EQ(pMatch->m_pCharacterPoolDict.count(ECharacterType::Riko), 0u);

  Character* pA = pMatch->CreateCharacter(1, ECharacterType::Zombie, ETeam::TeamA, {1, 0, 0}, {}, false, false, nullptr,
                                          nullptr, false, false);
  Character* pB = pMatch->CreateCharacter(2, ECharacterType::Soldier, ETeam::TeamB, {2, 0, 0}, {}, false, false,
                                          nullptr, nullptr, false, false);
  ASSERT_NE(pA, nullptr);
  ASSERT_NE(pB, nullptr);
  EXPECT_EQ(pA->m_eCharacterType, ECharacterType::Zombie);
  // The type comes from the request and not from the shared asset, so a unit out of Zombie's pool
  // still reports Soldier.
  EXPECT_EQ(pB->m_eCharacterType, ECharacterType::Soldier);
  EXPECT_EQ(pB->m_iId, 2);
  // Both characters count against the one pool, and nothing was made there beyond the two
  // requests.
  EXPECT_EQ(pMatch->m_pCharacterPoolDict[ECharacterType::Zombie]->MadeCount(), 2u);

  // A kind without a definition: none, one error, and the caller goes on.
  DiagnosticCollector reports;
  EXPECT_EQ(pMatch->CreateCharacter(3, ECharacterType::Riko, ETeam::TeamA, {}, {}, false, false, nullptr, nullptr,
                                    false, false),
            nullptr);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(MatchSetupTest, OnlyBaseItemsArePreCreatedAndTheyGoBackToTheirPool) {
  DefineItem(EItemType::Bow, 3);
  DefineItem(EItemType::Bow_Red, 2);
  Match* pMatch = GameObject::Create("Match")->AddComponent<Match>();
  Frames(1);
  // operator[] yields an empty pointer for an absent key, so this assertion also catches an item
  // that got no pool.
  ASSERT_TRUE(pMatch->m_pItemTypePoolDict[EItemType::Bow]);
  ASSERT_TRUE(pMatch->m_pItemTypePoolDict[EItemType::Bow_Red]);
  // Exactly the pre-create count of 3, unlike the battle pools, which are checked as minimums.
  EXPECT_EQ(pMatch->m_pItemTypePoolDict[EItemType::Bow]->MadeCount(), 3u);
  // Graded variants never, whatever their pre-create count.
  EXPECT_EQ(pMatch->m_pItemTypePoolDict[EItemType::Bow_Red]->MadeCount(), 0u);
  const GameObject* pBow = GameObject::Find("Bow");
  ASSERT_NE(pBow, nullptr);
  EXPECT_EQ(pBow->transform()->position(), StaticInfo::InvalidPos);
}

TEST_F(MatchSetupTest, ASecondMatchDestroysItselfAndTheFirstStays) {
  Match* pFirst = GameObject::Create("Match")->AddComponent<Match>();
  GameObject* pSecond = GameObject::Create("Second");
  // The whole object goes, not just the component, and at once: AddComponent returns null and Find
  // no longer sees "Second", with no frame in between.
  EXPECT_EQ(pSecond->AddComponent<Match>(), nullptr);
  EXPECT_EQ(Match::Instance, pFirst);
  EXPECT_EQ(GameObject::Find("Second"), nullptr);
}

}  // namespace
}  // namespace torvane
