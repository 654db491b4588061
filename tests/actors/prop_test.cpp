// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/MagnetUnit.h"
#include "actors/Prop.h"
#include "actors/PropGenerator.h"
#include "actors/PropKinds.h"
#include "actors/RoleActionWorld.h"
#include "content/ItemWeight.h"
#include "content/PropInitial.h"
#include "core/CameraManager.h"
#include "core/GameUtility.h"
#include "platform/Collider.h"
#include "platform/Diagnostics.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/WallClock.h"
#include "support/StoreFile.h"

namespace torvane {

// Ground loot the tests can find: every item that is initialised is listed.
class LootProbe : public Item {
  TORVANE_COMPONENT(LootProbe)
  void Init(int32_t iId, EItemType eItemType, Role* pRole, const std::shared_ptr<StackItem>& pStackItem) override {
    Item::Init(iId, eItemType, pRole, pStackItem);
    // The base Init has already run here, so a listed item has its kind and owner. Entries come in
    // the order of the drops, and s_pMade[0] is therefore the first loot made.
    s_pMade.push_back(this);
  }
  // Shared by the whole test program, so the fixture empties it before and after each test. The
  // entries are Refs, which read as null once their object is gone, so an old entry does not
  // dangle.
  static inline std::vector<Ref<LootProbe>> s_pMade;

 private:
  static const RegisterComponent<LootProbe, Item> s_Registration;
};
inline const RegisterComponent<LootProbe, Item> LootProbe::s_Registration{{}};

// A role that counts the experience it is given.
class ExpRole : public Role {
  TORVANE_COMPONENT(ExpRole)
  void LevelUp(int32_t iExperience) override { m_pExp.push_back(iExperience); }
  // One entry per award rather than a sum, so that a single award of 40 can be told from two
  // awards of 20. The override does not call Role::LevelUp.
  std::vector<int32_t> m_pExp;

 private:
  static const RegisterComponent<ExpRole, Role> s_Registration;
};
inline const RegisterComponent<ExpRole, Role> ExpRole::s_Registration{{}};

namespace {

// The value 7 has to agree with the text "7" that Place gives the tag by default and with the
// template name Prop/7. Changing it here alone would leave the placed props without a matching
// record.
const EPropType kCrate = static_cast<EPropType>(7);
constexpr EItemType kLoot = EItemType::Knife;
constexpr EItemType kBlade = EItemType::Sword;
constexpr EItemType kAxe = EItemType::Axe;

// Fixture for the prop tests. It adds a findable loot kind, two melee weapons and a camera to the
// role world, and keeps changes to the shared prop definitions within one test.
class PropTest : public test::RoleActionWorld {
 protected:
  void SetUp() override {
    RoleActionWorld::SetUp();
    LootProbe::s_pMade.clear();
    Write("Loot", R"({ "name": "Loot", "components": [ { "type": "LootProbe" } ] })");
    ItemInitial& loot = DefineProbe(kLoot);
    // The pop-up texts quote this name, so the expected strings in the pop-up test depend on it.
    loot.m_sName = "小刀";
    // Loot of this kind is taken from a pool built on the "Loot" template, which makes every drop
    // a LootProbe and so puts it on the list.
    m_pMatch->m_pItemTypePoolDict[kLoot] = std::make_shared<UnitPool<Item>>("Loot");
    // Both weapons carry the melee root type, but only kAxe also has the axe trunk type. Comparing
    // the two separates what any melee weapon does to a prop from what an axe adds.
    DefineProbe(kBlade, GameUtility::MakeRootItemTypeMask({ERootItemType::Melee}));
    DefineProbe(kAxe, GameUtility::MakeRootItemTypeMask({ERootItemType::Melee})).m_iTrunkItemType =
        GameUtility::MakeTrunkItemTypeMask({ETrunkItemType::Axe});
    m_pCamera = GameObject::Create("MainCamera")->AddComponent<CameraManager>();
    Frames(1);
  }
  void TearDown() override {
    RoleActionWorld::TearDown();
    // The definition table is shared through StaticInfo, so it is put back after the world has
    // been torn down. Without this a record for kind 7 would reach later tests.
    m_props.Restore();
    LootProbe::s_pMade.clear();
  }

  // The test kind: yields one knife a roll (count rolls).
  PropInitial& DefineProp(EPropYield eMode, float fHealth, uint16_t ustCount = 1) {
    // A gather prop goes through a different Define overload, which is not handed fHealth. That is
    // why the health is written again below for both cases.
    PropInitial& prop = eMode == EPropYield::SpendTimeGather ? m_props.Define(kCrate, 3.0f)
                                                             : m_props.Define(kCrate, eMode, fHealth);
    prop.m_fHealth = fHealth;
    prop.InitItems(ustCount);
    // The list holds a single type, so a roll cannot yield anything but the knife and the number
    // of items equals the number of rolls.
    prop.m_pItemTypeList->push_back(kLoot);
    return prop;
  }

  // A prop with its tag (and an authoring collider on the tag) at the place,
  // started.
  Prop* Place(Vector3 vAt, float fRadius = 0.0f, const char* sKind = "7") {
    GameObject* pGo = GameObject::Create("Crate");
    // The position must be set before the frame at the end, because the prop works out its id from
    // its place when it starts.
    pGo->transform()->SetPosition(vAt);
    GameObject* pTagGo = GameObject::Create("CrateTag");
    pTagGo->transform()->SetParent(pGo->transform(), false);
    pTagGo->AddComponent<BoxCollider>();
    auto* pTag = pTagGo->AddComponent<PropTag>();
    pTag->m_sPropType = sKind;
    pTag->m_fSqrRadius = fRadius;
    auto* pProp = pGo->AddComponent<Prop>();
    // The prop reads its kind and radius from the tag as it starts, so the link is made before the
    // first frame runs.
    pProp->m_pPropTag = pTag;
    // Kept before the frame runs. If the prop removes itself during its start, this Ref turns null
    // while the returned raw pointer is good only for comparing.
    m_pPlaced = pProp;
    Frames(1);
    return pProp;
  }

  // Compares addresses and does not look inside the prop, so it may be asked about one that has
  // already been removed.
  bool Listed(const Prop* pProp) const {
    const auto& all = m_pMatch->m_pAllPropList;
    return std::find(all.begin(), all.end(), pProp) != all.end();
  }

  // Adds up the counts of all slots with this type, so loot split over two slots is still counted
  // in full.
  int32_t Carried(const Role& role, EItemType eType) const {
    int32_t iCount = 0;
    for (const auto& pSlot : role.m_pBackPackDataList)
      if (pSlot->m_eItemType == eType) iCount += pSlot->m_iCount;
    return iCount;
  }

  // Returns the message on screen first and then the waiting ones in order. The text of the shown
  // message counts only while the showing flag is set, since the flag and the text are separate
  // fields.
  std::vector<std::string> Pops() const {
    std::vector<std::string> pTexts;
    if (!m_pUi->m_pShowingPopMessage.m_sText.empty() && m_pUi->m_bPopMessageShowing)
      pTexts.push_back(m_pUi->m_pShowingPopMessage.m_sText);
    for (const UIManager::PopMessage& p : m_pUi->m_pPopMessageQueue) pTexts.push_back(p.m_sText);
    return pTexts;
  }

  // Wraps the shared definition table. Restore is also called in the middle of some tests to get a
  // prop kind without a record.
  test::DefinitionScope<EPropType, PropInitial> m_props{StaticInfo::Instance().m_pPropInitialData};
  CameraManager* m_pCamera = nullptr;
  // The last prop placed (it may remove itself as it starts).
  Ref<Prop> m_pPlaced;
};

// ---- Start ------------------------------------------------------------------------------

TEST_F(PropTest, StartTakesTheRecordIdRadiusAndListsAndDropsTheAuthoringColliders) {
  DefineProp(EPropYield::DestroyDrop, 30.0f);
  Prop* pProp = Place({3.7f, 1.2f, -2.5f}, 1.5f);
  EXPECT_EQ(pProp->m_ePropType, kCrate);
  EXPECT_FLOAT_EQ(pProp->m_fHealth, 30.0f);
  // The authored radius is a plain length and is squared at the start: 1.5 becomes 2.25.
  EXPECT_FLOAT_EQ(pProp->m_fSqrRadius, 2.25f);
  // Each coordinate is cut towards zero before the sum: 3.7, 1.2 and -2.5 give 3 + 1 - 2 = 2.
  // Rounding down would turn -2.5 into -3 and give 1.
  EXPECT_EQ(pProp->m_iId, 3 + 1 - 2);
  EXPECT_TRUE(Listed(pProp));
  EXPECT_EQ(m_pMatch->m_pAllPropDict[kCrate], std::vector<Prop*>{pProp});
  // The tag component is gone after the start, while its game object stays and is reached through
  // m_pPropTagGo. Code that needs the tag's values must read them from the prop.
  EXPECT_EQ(pProp->m_pPropTag.Get(), nullptr);
  GameObject* pTagGo = pProp->m_pPropTagGo.Get();
  ASSERT_NE(pTagGo, nullptr);
  EXPECT_EQ(pTagGo->GetComponent<BoxCollider>(), nullptr);
  EXPECT_EQ(pProp->transform()->parent(), nullptr);
}

// Covers a valid number without a record, text that is no number, and a negative number. Each must
// leave the prop unlisted and deaf to damage, yet still in the scene.
TEST_F(PropTest, APropWithoutRecordOrWithABadKindStaysInertAndSaysSo) {
  struct Case { const char* sKind; bool bDefined; const char* sReport; };
  const Case cases[] = {{"7", false, "has no definition"}, {"Crate", true, "unknown prop kind"},
                        {"-3", true, "unknown prop kind"}};
  for (const Case& c : cases) {
    if (c.bDefined) DefineProp(EPropYield::DestroyDrop, 5.0f);
    else m_props.Restore();
    // Two of the cases expect the same report. Without this reset the second could be held back as
    // already reported, and its check would fail.
    ResetReportedOnce();
    DiagnosticCollector diagnostics;
    Role* pRole = Spawn(0, false);
    Prop* pProp = Place({}, 0.0f, c.sKind);
    // Shows whether the object was destroyed. It is asserted before the health is read again, so a
    // removed prop ends the test instead of being read through a raw pointer.
    Ref<Prop> pKept(pProp);
    EXPECT_FALSE(Listed(pProp)) << c.sKind;
    EXPECT_TRUE(diagnostics.Contains(c.sReport)) << c.sKind;
    pProp->BeHit(pRole, 100.0f);
    pProp->PropDestroy(pRole);
    Frames(1);
    ASSERT_NE(pKept.Get(), nullptr) << c.sKind;
    // Health 1 is what a prop has before a record is applied. The value 5 from the defined cases
    // must not show up, and neither the hit of 100 nor PropDestroy may lower it.
    EXPECT_FLOAT_EQ(pProp->m_fHealth, 1.0f) << c.sKind;
  }
}

// ---- Loot -------------------------------------------------------------------------------

TEST_F(PropTest, DestroyAddBackPackOrDropGivesToTheBackpackOnlyWithinReach) {
  struct Case { Vector3 vRole; bool bBackpack; };
  // The reach is compared by squared distance in three dimensions. With a radius of 1, sqrt(2.9)
  // along x gives 2.9 and is within reach, while (1, 1, 1) gives 3 and is already outside, so the
  // loot falls to the ground.
  const Case cases[] = {{{std::sqrt(2.9f), 0.0f, 0.0f}, true}, {{1.0f, 1.0f, 1.0f}, false}};
  for (const Case& c : cases) {
    LootProbe::s_pMade.clear();
    DefineProp(EPropYield::DestroyAddBackPackOrDrop, 5.0f);
    Role* pRole = Spawn(0, false, c.vRole);
    Prop* pProp = Place({}, 1.0f);
    Ref<Prop> pKept(pProp);
    pProp->BeHit(pRole, 5.0f);
    // The prop leaves the match list within the hit itself, but its object is destroyed only by
    // the next frame. Code running in between can still hold a pointer to it.
    EXPECT_FALSE(Listed(pProp));
    EXPECT_EQ(Carried(*pRole, kLoot), c.bBackpack ? 1 : 0);
    EXPECT_EQ(LootProbe::s_pMade.size(), c.bBackpack ? 0u : 1u);
    Frames(1);
    EXPECT_EQ(pKept.Get(), nullptr);
  }
}

// Follows two hits of 10 on a prop with health 100. Without an axe 80 is left; with one each hit
// counts 20 and 60 is left. The loot stays at one knife a hit, so the axe doubles the damage and
// not the pay. From 2 metres away the prop is still hurt and the camera still shakes, but nothing
// is paid. A role that is not the player causes no shake.
TEST_F(PropTest, HitAddBackPackPaysEveryHitWithinReachAxeDoublesMeleeShakes) {
  struct Case { int32_t iRoleId; EItemType eHeld; Vector3 vRole; float fHealthLeft; int32_t iLoot; bool bShake; };
  const Case cases[] = {
      {0, EItemType::None, {1.0f, 0.0f, 0.0f}, 80.0f, 2, false},
      {0, kBlade, {1.0f, 0.0f, 0.0f}, 80.0f, 2, true},
      {0, kAxe, {1.0f, 0.0f, 0.0f}, 60.0f, 2, true},
      {5, kAxe, {1.0f, 0.0f, 0.0f}, 60.0f, 2, false},
      {0, kBlade, {2.0f, 0.0f, 0.0f}, 80.0f, 0, true},
  };
  for (const Case& c : cases) {
    DefineProp(EPropYield::HitAddBackPack, 100.0f);
    // Stops a shake left over from the case before. Otherwise the row with role 5, which follows a
    // shaking one, would find the clock still running.
    m_pCamera->m_pShakeClock.Begin(0.0f);
    Role* pRole = Spawn(c.iRoleId, false, c.vRole);
    if (c.eHeld != EItemType::None) Hold(pRole, c.eHeld, 5);
    Prop* pProp = Place({});
    pProp->BeHit(pRole, 10.0f);
    pProp->BeHit(pRole, 10.0f);
    EXPECT_FLOAT_EQ(pProp->m_fHealth, c.fHealthLeft) << EnumToString(c.eHeld);
    EXPECT_EQ(Carried(*pRole, kLoot), c.iLoot) << EnumToString(c.eHeld);
    EXPECT_EQ(m_pCamera->m_pShakeClock.IsRunning(), c.bShake) << EnumToString(c.eHeld);
    if (c.bShake) {
      // Only the strength is fixed. The absolute value lets the shake turn either way.
      EXPECT_FLOAT_EQ(std::abs(m_pCamera->m_fShakeRotForce), 1.25f);
    }
  }
}

TEST_F(PropTest, AGatherPropIgnoresHitsAndPaysTheGatherer) {
  DefineProp(EPropYield::SpendTimeGather, 5.0f);
  Role* pRole = Spawn(0, false, {1.0f, 0.0f, 0.0f});
  Prop* pProp = Place({});
  pProp->BeHit(pRole, 100.0f);
  EXPECT_FLOAT_EQ(pProp->m_fHealth, 5.0f);
  EXPECT_TRUE(Listed(pProp));
  EXPECT_EQ(Carried(*pRole, kLoot), 0);
  // Called directly in place of a finished gathering. It pays the gatherer and unlists the prop,
  // although the health is still at 5.
  pProp->PropDestroy(pRole);
  EXPECT_EQ(Carried(*pRole, kLoot), 1);
  EXPECT_FALSE(Listed(pProp));
}

TEST_F(PropTest, GroundLootLiesAtThePropThenWithinAMetreAndGoesAfterEightSeconds) {
  DefineProp(EPropYield::DestroyDrop, 5.0f, 3);
  Role* pRole = Spawn(0, false, {30.0f, 0.0f, 0.0f});
  Prop* pProp = Place({4.0f, 0.5f, 6.0f});
  pProp->BeHit(pRole, 5.0f);
  ASSERT_EQ(LootProbe::s_pMade.size(), 3u);
  const Vector3 vFirst = LootProbe::s_pMade[0]->transform()->position();
  // The generator offset is part of the item's position. It is read from the first item and taken
  // off the others, so that the distances below are measured from the prop itself.
  const Vector3 vOffset = LootProbe::s_pMade[0]->m_vGeneratorPosOffset;
  EXPECT_EQ(vFirst, Vector3(4.0f, 0.5f, 6.0f) + vOffset);
  for (size_t i = 1; i < 3; ++i) {
    const Vector3 vAt = LootProbe::s_pMade[i]->transform()->position() - vOffset;
    EXPECT_FLOAT_EQ(vAt.y, 0.5f);
    // Only the first item lies exactly at the prop. The later ones are scattered on the ground
    // plane at the same height, up to one metre away.
    EXPECT_LE(Vector3(vAt.x - 4.0f, 0.0f, vAt.z - 6.0f).magnitude(), 1.0f);
  }
  for (const Ref<LootProbe>& pItem : LootProbe::s_pMade) {
    EXPECT_EQ(pItem->m_eCollectState, ECollectState::Inactive);
    // The field holds a moment on the game clock, not a duration. No frame has run since the hit,
    // so the difference is the full 8 seconds.
    EXPECT_FLOAT_EQ(pItem->m_fDestoryTime - GameManager::m_fTime, 8.0f);
    EXPECT_FALSE(pItem->m_bStacked);
  }
  Frames(static_cast<int>(8.5f / Time::deltaTime()));
  // Loot whose time is up goes back to its pool instead of being destroyed, so the Refs can still
  // be followed here.
  for (const Ref<LootProbe>& pItem : LootProbe::s_pMade) EXPECT_TRUE(pItem->m_bStacked);
}

TEST_F(PropTest, PopTextsListEveryNameAndAFullBackpack) {
  struct Case { uint16_t ustPickUp; size_t iFreeSlots; std::vector<std::string> pPops; };
  // Two rolls give two names in one message even when they are the same. A pick-up count above one
  // is added as "x3", and a count of one is left out. With no free slot, a single message stands
  // for both rolls.
  const Case cases[] = {
      {1, 10, {"获得小刀、小刀、"}},
      {3, 10, {"获得小刀x3、小刀x3、"}},
      {1, 0, {"背包已满，拾取失败"}},
  };
  for (const Case& c : cases) {
    // Pops reads both the queue and the shown message, so both are cleared. Otherwise a case would
    // also see the texts of the one before.
    m_pUi->m_pPopMessageQueue.clear();
    m_pUi->m_bPopMessageShowing = false;
    // The lookup returns a const record, and this writes to the shared one in place. It has to
    // happen before the hit, when the count is used.
    const_cast<ItemInitial*>(GameUtility::TryGetItemInitial(kLoot))->m_ustPickUpCount = c.ustPickUp;
    DefineProp(EPropYield::DestroyAddBackPackOrDrop, 5.0f, 2);
    Role* pRole = Spawn(0, false);
    pRole->m_pBackPackDataList = Backpack(c.iFreeSlots);
    Prop* pProp = Place({});
    pProp->BeHit(pRole, 5.0f);
    EXPECT_EQ(Pops(), c.pPops);
  }
}

// ---- Once only --------------------------------------------------------------------------

TEST_F(PropTest, AVolleyOnAWeakPropPaysOnceGivesExperienceOnceAndRemovesOnce) {
  // Health 3 against hits of 2 goes to 1 and then below zero, so the second of the eight hits
  // destroys the prop.
  PropInitial& prop = DefineProp(EPropYield::DestroyAddBackPackOrDrop, 3.0f);
  prop.m_iExp = 40;
  // The role is initialised by hand with id 0 because Spawn does not take a role class. PlayerId
  // is set to the same id, which makes this role the player.
  StaticInfo::PlayerId = 0;
  auto* pRole = MakeRole<ExpRole>();
  pRole->Init(0, kKind, ETeam::TeamA, {}, Quaternion::identity(), false, false, nullptr, nullptr, false, false);
  Frames(1);
  Prop* pProp = Place({0.5f, 0.0f, 0.0f});
  // No frame runs between the hits, so the prop object still exists for the last six. It has to
  // remember by itself that it is already destroyed, or it would pay again.
  for (int i = 0; i < 8; ++i) pProp->BeHit(pRole, 2.0f);
  EXPECT_EQ(Carried(*pRole, kLoot), 1);
  EXPECT_EQ(pRole->m_pExp, std::vector<int32_t>{40});
  EXPECT_TRUE(m_pMatch->m_pAllPropList.empty());
  EXPECT_TRUE(m_pMatch->m_pAllPropDict[kCrate].empty());
}

// ---- Regrowth ---------------------------------------------------------------------------

TEST_F(PropTest, ARegrowingPropStaysAwayUntilItsTimeAndAZeroOneIsAlwaysBack) {
  int64_t lNow = *WallClock::TicksFromDate(2025, 3, 2, 10, 0, 0);
  // The clock reads lNow by reference, so changing the variable moves the time. The hook has to be
  // reset before this function returns, since lNow ends with it.
  WallClock::SetNowForTests([&lNow] { return lNow; });
  struct Case { int32_t iRegrow; float fLaterSeconds; bool bBack; };
  // One second before the hour the prop is still away and one second after it is back. A regrow
  // time of 0 brings it back with no time passed.
  const Case cases[] = {{3600, 3599.0f, false}, {3600, 3601.0f, true}, {0, 0.0f, true}};
  for (const Case& c : cases) {
    // Each case starts with empty preferences. A record from the case before would otherwise keep
    // the first prop from appearing.
    PlayerPrefs::OpenInMemory();
    DefineProp(EPropYield::DestroyDrop, 1.0f).m_iRespawnTime = c.iRegrow;
    Role* pRole = Spawn(0, false);
    // This place gives 2 + 0 + 3 = 5, and the second one below gives 4 + 0 + 1 = 5, so both use
    // the same regrow key.
    Place({2.2f, 0.0f, 3.9f})->BeHit(pRole, 1.0f);
    Frames(1);
    lNow += static_cast<int64_t>(c.fLaterSeconds) * WallClock::TicksPerSecond;
    // Another spot whose truncated coordinates sum alike shares the record.
    Prop* pAgain = Place({4.9f, 0.3f, 1.1f});
    const Ref<Prop> pKept = m_pPlaced;
    EXPECT_EQ(Listed(pAgain), c.bBack) << c.iRegrow << " " << c.fLaterSeconds;
    Frames(1);
    EXPECT_EQ(pKept.Get() != nullptr, c.bBack) << c.iRegrow << " " << c.fLaterSeconds;
    m_pMatch->m_pAllPropList.clear();
  }
  WallClock::ResetNow();
}

TEST_F(PropTest, ARegrowRecordOutlivesARestartOnTheSamePreferencesFile) {
  test::StoreFile store;
  ASSERT_TRUE(PlayerPrefs::Open(store.Path()));
  DefineProp(EPropYield::DestroyDrop, 1.0f).m_iRespawnTime = 3600;
  Role* pRole = Spawn(0, false);
  Prop* pFirst = Place({1.0f, 0.0f, 1.0f});
  // The key is fetched before the hit, while the prop is sure to exist. Its last part is the
  // truncated coordinate sum, here 1 + 0 + 1 = 2, after the town and the scene number.
  const std::string sKey = pFirst->RegrowKey();
  EXPECT_EQ(sKey, "O" + std::to_string(static_cast<int32_t>(m_pGameManager->m_eTown)) + "_" +
                      std::to_string(m_pGameManager->m_iSceneNumberName) + "_2");
  pFirst->BeHit(pRole, 1.0f);
  // Closing and opening the same path again forces the record to be read from the file, not from
  // what was held in memory.
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(store.Path()));
  EXPECT_FALSE(GameUtility::HasPrefTimePassed(sKey));
  EXPECT_FALSE(Listed(Place({1.0f, 0.0f, 1.0f})));
  PlayerPrefs::Close();
}

// ---- Defend objective and movers -------------------------------------------------------

TEST_F(PropTest, ADefendPropIsHurtOnlyOffThePlayersTeamAndLeavesEightSecondsAfterZero) {
  m_pMatch->m_ePlayerTeam = ETeam::TeamA;
  struct Case { bool bDefined; float fStart; };
  // Without a record the objective still works and starts at health 1, unlike an ordinary prop,
  // which stays unlisted.
  const Case cases[] = {{true, 10.0f}, {false, 1.0f}};
  for (const Case& c : cases) {
    if (c.bDefined) DefineProp(EPropYield::None, 10.0f);
    else m_props.Restore();
    m_pMatch->m_pAllDefendUnitList.clear();
    m_pMatch->m_pAllPropList.clear();
    Role* pMate = Spawn(3, false);
    Role* pFoe = Spawn(4, false);
    pFoe->m_eTeam = ETeam::TeamB;
    auto* pDefend = GameObject::Create("Core")->AddComponent<DefendProp>();
    pDefend->m_sPropType = "7";
    pDefend->m_eCollectState = ECollectState::Active;
    Frames(1);
    EXPECT_FLOAT_EQ(pDefend->m_fHealth, c.fStart);
    // A defend prop is entered among the defend units and in the list of all props, but not in the
    // dictionary by kind. Code that looks props up by kind will not find it.
    EXPECT_EQ(m_pMatch->m_pAllDefendUnitList, std::vector<Unit*>{pDefend});
    EXPECT_TRUE(Listed(pDefend));
    EXPECT_TRUE(m_pMatch->m_pAllPropDict[kCrate].empty());
    // The hit of 100 would be far more than enough to destroy it, so unchanged health shows that
    // hits from the player's team are dropped completely.
    pDefend->BeHit(pMate, 100.0f);
    EXPECT_FLOAT_EQ(pDefend->m_fHealth, c.fStart);
    pDefend->BeHit(pFoe, c.fStart);
    EXPECT_TRUE(pDefend->IsDie());
    Frames(1);
    EXPECT_EQ(pDefend->m_eCollectState, ECollectState::Inactive);
    // Together with the frame above, a little over 7.5 seconds have passed and the prop is still
    // listed. One more second takes it past 8, and it must be gone from both lists.
    Frames(static_cast<int>(7.5f / Time::deltaTime()));
    EXPECT_TRUE(Listed(pDefend));
    Frames(static_cast<int>(1.0f / Time::deltaTime()));
    EXPECT_FALSE(Listed(pDefend));
    EXPECT_TRUE(m_pMatch->m_pAllDefendUnitList.empty());
  }
}

TEST_F(PropTest, AMoveObjectTravelsItsLegsAndALegWithoutVelocityTakesNoTime) {
  // Without velocity the mover goes straight on to the leg back from B.
  struct Case { float fVelocity; float fLegTime; float fXAfterHalfASecond; bool bReport; };
  // A leg lasts its distance divided by the velocity of the node it starts from: 4 / 2 = 2
  // seconds, so after half a second the mover is at x = 1. With velocity 0 the first leg takes no
  // time, and half a second of the way back from 4 leaves it at 3.
  const Case cases[] = {{2.0f, 2.0f, 1.0f, false}, {0.0f, 0.0f, 3.0f, true}};
  for (const Case& c : cases) {
    ResetReportedOnce();
    DiagnosticCollector diagnostics;
    GameObject* pA = GameObject::Create("A");
    GameObject* pB = GameObject::Create("B");
    pB->transform()->SetLocalPosition({4.0f, 0.0f, 0.0f});
    auto* pMover = GameObject::Create("Mover")->AddComponent<MoveObject>();
    MoveObjectNode first;
    first.m_pTransform = pA->transform();
    first.m_fVelocity = c.fVelocity;
    MoveObjectNode second;
    second.m_pTransform = pB->transform();
    second.m_fVelocity = 2.0f;
    pMover->m_pMoveObjectNodeArray = {first, second};
    Frames(1);
    EXPECT_FLOAT_EQ(pMover->m_pMoveObjectNodeArray[0].m_fTime, c.fLegTime);
    Frames(static_cast<int>(0.5f / Time::deltaTime()));
    // The tolerance of 0.15 is 0.075 seconds of travel at speed 2, which leaves room for whole
    // frames not adding up to exactly half a second.
    EXPECT_NEAR(pMover->transform()->localPosition().x, c.fXAfterHalfASecond, 0.15f) << c.fVelocity;
    EXPECT_EQ(diagnostics.Contains("no velocity"), c.bReport);
  }
}

// ---- Made by a generator ----------------------------------------------------------------

TEST_F(PropTest, APropGeneratorMakesTheKindsTemplateWhichSetsItselfUpAndLeavesWhenDestroyed) {
  // The template is written into a subfolder, because the generator finds it by the kind's number
  // under Prop.
  std::filesystem::create_directories(m_sDir / "Prop");
  Write("Prop/7", R"({ "name": "Crate", "components": [
      { "type": "Prop", "m_pPropTag": { "ref": "Tag", "component": "PropTag" } } ],
    "children": [ { "name": "Tag", "components": [ { "type": "BoxCollider" },
      { "type": "PropTag", "m_sPropType": "7", "m_fSqrRadius": 2 } ] } ] })");
  DefineProp(EPropYield::DestroyDrop, 4.0f);
  PropGenerator* pGenerator = test::MakeAuthored<PropGenerator>("Grove", [](PropGenerator& generator) {
    generator.transform()->SetPosition({6.0f, 0.0f, 2.0f});
    generator.m_pPropWeightList = {PropWeight(kCrate, 1)};
    // Lower and upper limit are equal, so the waiting time cannot vary between runs.
    generator.m_fMimGenerateTime = 3.0f;
    generator.m_fMaxGenerateTime = 3.0f;
  });
  Frames(2);
  ASSERT_EQ(pGenerator->m_pGeneratedHashSet.Count(), 1u);
  auto* pProp = dynamic_cast<Prop*>(pGenerator->m_pGeneratedHashSet.First());
  ASSERT_NE(pProp, nullptr);
  EXPECT_TRUE(Listed(pProp));
  EXPECT_FLOAT_EQ(pProp->m_fHealth, 4.0f);
  // The template's radius of 2 arrives squared as 4, which shows that a generated prop goes
  // through the same start as a placed one.
  EXPECT_FLOAT_EQ(pProp->m_fSqrRadius, 4.0f);
  EXPECT_EQ(pProp->StoredPosition(), Vector3(6.0f, 0.0f, 2.0f));
  Role* pRole = Spawn(0, false, {30.0f, 0.0f, 0.0f});
  pProp->BeHit(pRole, 4.0f);
  Frames(1);
  // The generator has to forget a destroyed prop. An entry left behind would still count as
  // generated.
  EXPECT_TRUE(pGenerator->m_pGeneratedHashSet.Empty());
}

TEST_F(PropTest, AMagnetWithinAMetreIsTakenWhereItIsAndASwarmCentreTurnsAtItsSpeed) {
  Role* pPlayer = Spawn(0, false);
  m_pMatch->m_pPlayer = pPlayer;
  auto* pMagnet = GameObject::Create("Coin")->AddComponent<MagnetUnit>();
  pMagnet->m_bActiveGo = true;
  pMagnet->m_fCollectTime = 1e9f;
  // The coin starts 0.9 metres from the player at the origin, just inside the one-metre limit. It
  // is therefore collected in its first frame, without flying to the player first.
  pMagnet->Init(1, Vector3{0.9f, 0.0f, 0.0f});
  Frames(1);
  EXPECT_FALSE(pMagnet->m_bActiveGo);
  EXPECT_FLOAT_EQ(pMagnet->transform()->position().x, 0.9f) << "taken before it moves";

  auto* pSwarm = GameObject::Create("Swarm")->AddComponent<SwarmCenter>();
  pSwarm->speed = 90.0f;
  Frames(1);
  const Quaternion qStart = pSwarm->transform()->rotation();
  Frames(static_cast<int>(1.0f / Time::deltaTime()));
  // A speed of 90 for one second should turn it by 90 degrees. The angle has no sign, so the
  // direction is not checked, and 3 degrees are allowed for the frame steps.
  EXPECT_NEAR(Quaternion::Angle(qStart, pSwarm->transform()->rotation()), 90.0f, 3.0f);
}

}  // namespace
}  // namespace torvane
