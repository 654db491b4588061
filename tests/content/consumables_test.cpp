// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterPersist.h"
#include "actors/Role.h"
#include "combat/LevelUp.h"
#include "content/CharacterInitial.h"
#include "content/ItemInitial.h"
#include "content/ItemTestWorld.h"
#include "content/Medicine.h"
#include "content/StackItem.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "core/PersistManager.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"
#include "ui/InGamePanel.h"
#include "ui/UIManager.h"

namespace torvane {
namespace {

// Gives each test a match with a UI and a HUD, in which roles can hold and use consumables. The
// usual course is Define for the item data, MakeRole for the user, Hold to put a unit in its hand,
// and Use to start it and deliver the animation event that applies the effect.
class ConsumableTest : public test::ItemTestWorld {
 protected:
  void SetUp() override {
    // The base comes first: it saves the player's id, which is overwritten just below.
    test::ItemTestWorld::SetUp();
    m_fOldHpAdjustment = StaticInfo::PlayerHPAdjustment;
    StaticInfo::PlayerId = 0;
    // Held at 1 so that a value left by another test cannot enter the results.
    StaticInfo::PlayerHPAdjustment = 1.0f;
    m_pUi = GameObject::Create("UIManager")->AddComponent<UIManager>();
    m_pHud = GameObject::Create("HUD")->AddComponent<InGamePanel>();
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    // The frame runs before the pool is set, so nothing that the new components do in it can
    // replace the pool.
    Frames(1);
    m_pMatch->m_pLevelUpPool = std::make_shared<UnitPool<LevelUp>>("equip/LevelUp");
    // Every role from MakeRole points to this one record, so these are the maxima behind all
    // expected numbers: health 200, stamina 10, mana 50.
    m_initial.m_fHealth = 200.0f;
    m_initial.m_fStamina = 10.0f;
    m_initial.m_fMana = 50.0f;
  }

  void TearDown() override {
    // The base destroys the objects while m_initial and the pools are still alive; they are
    // members and go only after TearDown.
    test::ItemTestWorld::TearDown();
    StaticInfo::PlayerHPAdjustment = m_fOldHpAdjustment;
  }

  ItemInitial* Define(EItemType eType) {
    // The qualified call is needed because this method hides the base's overloads. Each call gives
    // a fresh definition, so fields set in an earlier loop pass do not carry over.
    ItemInitial* pItem = ItemTestWorld::Define(eType, ERootItemType::Medicine);
    pItem->m_iStackLimit = 10;
    return pItem;
  }

  // A living role with health 100 of 200; the reloads it is asked for are noted.
  Role* MakeRole(int32_t iId, bool bVisible = true) {
    // Id 0 makes the local player, since SetUp sets PlayerId to 0; other roles take theirs from
    // NextInstanceId.
    GameObject* pObject = GameObject::Create("Role");
    Role* pRole = pObject->AddComponent<Role>();
    pRole->m_iId = iId;
    pRole->m_eTeam = ETeam::TeamA;
    pRole->m_pInitialData = &m_initial;
    pRole->m_pCurrentData->m_fHealth = 100.0f;
    pRole->m_bIsVisable = bVisible;
    GameObject* pHidden = GameObject::Create("HiddenSlot");
    pHidden->transform()->SetParent(pObject->transform(), false);
    pRole->m_pHiddenSlot = pHidden->transform();
    // The clock's action only records the role and the slot, so a refill shows up in m_pReloads
    // and brings no new item into the hand. The raw captures hold because the fixture outlives its
    // roles.
    pRole->m_pReloadSlotActionClock = std::make_unique<ActionClock1<int32_t>>(
        ActionClock1<int32_t>::Action([this, pRole](int32_t iSlot) { m_pReloads.push_back({pRole, iSlot}); }));
    return pRole;
  }

  // Puts iCount units of the consumable in the role's hand from backpack slot iSlot.
  Medicine* Hold(Role* pRole, const char* sTemplate, EItemType eType, int32_t iCount = 3, int32_t iSlot = 4) {
    // Fills up with new slots so that a slot's number equals its position: for iSlot 4 an empty
    // backpack gets slots 0 to 4.
    while (pRole->m_pBackPackDataList.size() <= static_cast<size_t>(iSlot))
      pRole->m_pBackPackDataList.push_back(
          std::make_shared<StackItem>(static_cast<int32_t>(pRole->m_pBackPackDataList.size())));
    const std::shared_ptr<StackItem>& pSlot = pRole->m_pBackPackDataList[static_cast<size_t>(iSlot)];
    pSlot->m_iCount = iCount;
    pSlot->ItemType(eType);
    // There is one pool per template, made on first use. The fixture owns it, so units in use stay
    // valid for the whole test.
    auto& pPool = m_pPools[sTemplate];
    if (!pPool) pPool = std::make_unique<UnitPool<Item>>(std::string("equip/") + sTemplate);
    auto* pMedicine = dynamic_cast<Medicine*>(pPool->Take(1e9f));
    // EXPECT and an explicit return are used because an ASSERT cannot stand in a function that
    // returns a value.
    EXPECT_NE(pMedicine, nullptr) << sTemplate;
    if (!pMedicine) return nullptr;
    // Ties the unit to its owner and to the slot whose count the use will lower.
    pMedicine->Init(GameUtility::NextInstanceId(), eType, pRole, pSlot);
    pRole->m_pAcitveItem = pMedicine;
    return pMedicine;
  }

  // The whole use: start, then the medicine event of the animation.
  static void Use(Role* pUser, Medicine* pMedicine, Character* pTarget = nullptr) {
    // Has to be set before the start, which reads it to tell treating oneself from treating a
    // mate; null means oneself.
    pUser->m_pDesireInteractiveCharacter = pTarget;
    pMedicine->OnChargeStart();
    // The effect comes with this event and not with the start, so the test need not wait for the
    // animation.
    pUser->ReceiverAnimEvent(StaticInfo::MedicineEvent);
  }

  float Health(const Character* pCharacter) const { return pCharacter->m_pCurrentData->m_fHealth; }

  void RunSeconds(float fSeconds) {
    engine().SetFrameDelta(0.25f);
    // A quarter second is exact in binary, and adding 0.5 rounds to the nearest frame: 5.25 s
    // gives 21 frames.
    Frames(static_cast<int>(fSeconds / 0.25f + 0.5f));
  }

  float m_fOldHpAdjustment = 1.0f;
  UIManager* m_pUi = nullptr;
  InGamePanel* m_pHud = nullptr;
  Match* m_pMatch = nullptr;
  CharacterInitial m_initial;
  std::map<std::string, std::unique_ptr<UnitPool<Item>>> m_pPools;
  std::vector<std::pair<Role*, int32_t>> m_pReloads;
};

// ---- The start of a use --------------------------------------------------------------

TEST_F(ConsumableTest, TheStartHoldsUserAndTargetAndPicksTheUseAnimation) {
  // iOnSelf and iOnMate are the expected animation numbers; bFaster marks the kinds played at
  // speed 4 instead of 1 when used on oneself.
  struct Case {
    const char* sTemplate;
    EItemType eType;
    int32_t iOnSelf;
    int32_t iOnMate;
    bool bFaster;
  };
  const Case cases[] = {
      {"Medkit", EItemType::Medkit, 2, 4, false},        {"Bandage", EItemType::Bandage, 4, 4, false},
      {"PainKiller", EItemType::PainKiller, 3, 4, false}, {"Syringe", EItemType::Syringe, 2, 4, false},
      {"Food", EItemType::Apple, 3, 3, true},            {"TalentPointResetBook", EItemType::Epipremnum, 3, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sTemplate);
    Define(c.eType);
    Role* pUser = MakeRole(0);
    Medicine* pSelf = Hold(pUser, c.sTemplate, c.eType);
    ASSERT_NE(pSelf, nullptr);
    // Only the start runs here, without the event, so the clocks can be read at their full length.
    pSelf->OnChargeStart();
    EXPECT_EQ(pUser->AttackDirectionAnimator(), c.iOnSelf);
    // Use on oneself takes 2.5 s, while treating a mate takes 4 s and holds both roles for that
    // time.
    EXPECT_NEAR(pUser->m_pLoseControlClock.GetRemaining(), 2.5f, 1e-4f);
    EXPECT_NEAR(pUser->m_pInUseSlotUClock.GetRemaining(), 2.5f, 1e-4f);
    EXPECT_EQ(pUser->m_pTemporaryAnimationSpeedClock.GetValue(), c.bFaster ? 4.0f : 1.0f);

    Role* pHealer = MakeRole(GameUtility::NextInstanceId());
    Role* pMate = MakeRole(GameUtility::NextInstanceId());
    Medicine* pOther = Hold(pHealer, c.sTemplate, c.eType);
    pHealer->m_pDesireInteractiveCharacter = pMate;
    pOther->OnChargeStart();
    EXPECT_EQ(pHealer->AttackDirectionAnimator(), c.iOnMate);
    EXPECT_NEAR(pHealer->m_pLoseControlClock.GetRemaining(), 4.0f, 1e-4f);
    EXPECT_NEAR(pMate->m_pLoseControlClock.GetRemaining(), 4.0f, 1e-4f);
    // This clock marks the role being treated: the user itself above, but only the mate here.
    EXPECT_NEAR(pMate->m_pInUseSlotUClock.GetRemaining(), 4.0f, 1e-4f);
    EXPECT_TRUE(pHealer->m_pInUseSlotUClock.IsElapsed()) << "the healer stays free for others";
  }
}

// ---- Health ------------------------------------------------------------------------------

TEST_F(ConsumableTest, AMedkitRaisesHealthToItsLevelAndNeverLowersIt) {
  ItemInitial* pData = Define(EItemType::Medkit);
  // For a medkit this is a share of maximum health; for the bandage below the same field holds
  // plain points.
  pData->m_fHealth = 0.6f;
  struct Case {
    float fHealth;
    float fExpected;
  };
  // Level: 200 x 0.6 + a heal bonus of 5 = 125.
  for (const Case& c : {Case{50.0f, 125.0f}, Case{125.0f, 125.0f}, Case{180.0f, 180.0f}}) {
    Role* pUser = MakeRole(0);
    pUser->m_fAdditionalHeal = 5.0f;
    pUser->m_pCurrentData->m_fHealth = c.fHealth;
    Medicine* pKit = Hold(pUser, "Medkit", EItemType::Medkit, 2);
    Use(pUser, pKit);
    EXPECT_FLOAT_EQ(Health(pUser), c.fExpected) << c.fHealth;
    EXPECT_EQ(pUser->m_pBackPackDataList[4]->m_iCount, 1) << "a unit is used up either way";
    EXPECT_EQ(pUser->m_pAcitveItem.Get(), nullptr);
  }
}

TEST_F(ConsumableTest, ABandageAddsItsWholeAmountOnlyBelowItsCeiling) {
  ItemInitial* pData = Define(EItemType::Bandage);
  pData->m_fHealth = 140.0f;
  // The ceiling is 0.55 x 200 = 110 and is tested before healing. At 100 the whole 140 + 10 is
  // added, which gives 250 with no clamp; at 120 nothing is added.
  pData->m_fSecondOrMaxHealRate = 0.55f;
  Role* pUser = MakeRole(0);
  pUser->m_fAdditionalHeal = 10.0f;
  pUser->m_pCurrentData->m_fHealth = 100.0f;  // 50 %
  Use(pUser, Hold(pUser, "Bandage", EItemType::Bandage));
  EXPECT_FLOAT_EQ(Health(pUser), 250.0f) << "past the ceiling and the maximum";

  pUser->m_pCurrentData->m_fHealth = 120.0f;  // 60 %
  Use(pUser, Hold(pUser, "Bandage", EItemType::Bandage));
  EXPECT_FLOAT_EQ(Health(pUser), 120.0f);
}

TEST_F(ConsumableTest, AHealOnAMateCarriesTheHealersBonusAndRefreshesThePlayersBar) {
  ItemInitial* pData = Define(EItemType::Bandage);
  pData->m_fHealth = 20.0f;
  pData->m_fSecondOrMaxHealRate = 0.85f;
  Role* pHealer = MakeRole(GameUtility::NextInstanceId());
  pHealer->m_fAdditionalHeal = 7.0f;
  Role* pPlayer = MakeRole(0);
  // The patient's large bonus must not count: 100 + 20 + 7 = 127, whereas the patient's own would
  // give 220.
  pPlayer->m_fAdditionalHeal = 100.0f;
  m_pMatch->m_pPlayer = pPlayer;
  // Zeroed so that the value checked below can only come from the heal.
  m_pHud->m_fHealthBarFillAmount = 0.0f;

  Use(pHealer, Hold(pHealer, "Bandage", EItemType::Bandage), pPlayer);
  EXPECT_FLOAT_EQ(Health(pPlayer), 127.0f);
  EXPECT_FLOAT_EQ(Health(pHealer), 100.0f);
  EXPECT_FLOAT_EQ(m_pHud->m_fHealthBarFillAmount, 127.0f / 200.0f);
  EXPECT_EQ(pHealer->m_pDesireInteractiveCharacter.Get(), nullptr) << "the event ends the treatment";
}

TEST_F(ConsumableTest, ASyringeHealsAtOnceThenTakesHealthEveryTick) {
  ItemInitial* pData = Define(EItemType::Syringe);
  // For a syringe this is the change per tick, and the next field is the seconds between ticks,
  // not a ceiling as for the bandage. The count below is the number of ticks.
  pData->m_fHealth = -5.0f;
  pData->m_fSecondOrMaxHealRate = 5.0f;
  pData->m_iHealOrInjuryCout = 60;
  pData->m_fHealOrLossRate = 250.0f;
  Role* pPlayer = MakeRole(0);
  pPlayer->m_fAdditionalHeal = 3.0f;
  Use(pPlayer, Hold(pPlayer, "Syringe", EItemType::Syringe));
  EXPECT_FLOAT_EQ(Health(pPlayer), 200.0f) << "clamped to the maximum";
  EXPECT_EQ(pPlayer->m_iHealOrInjuryCout, 60);
  EXPECT_FLOAT_EQ(pPlayer->m_fHealOrInjury, -5.0f) << "the loss carries no bonus";
  EXPECT_EQ(m_pUi->PopMessageText(), "肾上腺素副作用，生命值开始减少");

  // Ends one frame after the 5 s tick, so exactly one loss of 5 has happened. The next run ends at
  // 10.75 s in all, after the second tick and well before the third.
  RunSeconds(5.25f);
  EXPECT_FLOAT_EQ(Health(pPlayer), 195.0f);
  EXPECT_EQ(pPlayer->m_iHealOrInjuryCout, 59);
  RunSeconds(5.5f);
  EXPECT_FLOAT_EQ(Health(pPlayer), 190.0f);
  EXPECT_EQ(pPlayer->m_iHealOrInjuryCout, 58);

  // A painkiller now replaces the course with 60 ticks of its own.
  ItemInitial* pPain = Define(EItemType::PainKiller);
  pPain->m_fHealth = 2.5f;
  pPain->m_fSecondOrMaxHealRate = 5.0f;
  pPain->m_iHealOrInjuryCout = 60;
  Use(pPlayer, Hold(pPlayer, "PainKiller", EItemType::PainKiller));
  EXPECT_EQ(pPlayer->m_iHealOrInjuryCout, 60);
  // A gain per tick does carry the user's bonus, 2.5 + 3, unlike the loss above.
  EXPECT_FLOAT_EQ(pPlayer->m_fHealOrInjury, 5.5f);
  RunSeconds(5.25f);
  // 190 + 5.5 shows that the old course is gone; with both running, health would be 190.5.
  EXPECT_FLOAT_EQ(Health(pPlayer), 195.5f);
}

// ---- Food --------------------------------------------------------------------------------

TEST_F(ConsumableTest, FoodEffectsByBuffType) {
  struct Case {
    EBuffType eBuff;
    float fAmount;
    float fHealth;          // before
    float fExpectedHealth;  // after
  };
  // The bonus is 4. Health food stops at the maximum: 190 + 34 gives 200. HealthOver may pass it,
  // and the results fit a cap of the maximum plus the amount: 200 + 50 = 250 and not 254, while
  // 100 + 54 = 154 stays below.
  const Case cases[] = {
      {EBuffType::Health, 30.0f, 100.0f, 134.0f},
      {EBuffType::Health, 30.0f, 190.0f, 200.0f},
      {EBuffType::HealthOver, 50.0f, 200.0f, 250.0f},
      {EBuffType::HealthOver, 50.0f, 100.0f, 154.0f},
      {EBuffType::None, 50.0f, 100.0f, 100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << EnumNames<EBuffType>::Name(c.eBuff) << " at " << c.fHealth);
    ItemInitial* pData = Define(EItemType::Apple);
    pData->m_eBuffType = c.eBuff;
    pData->m_fHealth = c.fAmount;
    Role* pUser = MakeRole(0);
    pUser->m_fAdditionalHeal = 4.0f;
    pUser->m_pCurrentData->m_fHealth = c.fHealth;
    Use(pUser, Hold(pUser, "Food", EItemType::Apple));
    EXPECT_FLOAT_EQ(Health(pUser), c.fExpectedHealth);
  }
}

TEST_F(ConsumableTest, StaminaFoodsAddUpAndRestartTheirTime) {
  ItemInitial* pData = Define(EItemType::Apple);
  pData->m_eBuffType = EBuffType::Stamina;
  // For this buff the field holds stamina points and not health.
  pData->m_fHealth = 3.0f;
  Role* pUser = MakeRole(0);
  Use(pUser, Hold(pUser, "Food", EItemType::Apple));
  EXPECT_FLOAT_EQ(pUser->m_pTemporaryStaminaClock.GetValue(), 3.0f);
  // Lets part of the first food's time pass, so that the full 360 s read below prove a restart.
  RunSeconds(100.0f);
  Use(pUser, Hold(pUser, "Food", EItemType::Apple));
  EXPECT_FLOAT_EQ(pUser->m_pTemporaryStaminaClock.GetValue(), 6.0f);
  EXPECT_NEAR(pUser->m_pTemporaryStaminaClock.GetRemaining(), 360.0f, 1e-3f);
  // The base of 10 plus the summed 6 gives 16.
  EXPECT_FLOAT_EQ(pUser->m_pCurrentData->m_fStamina, 16.0f) << "stamina fills to the raised maximum";
}

TEST_F(ConsumableTest, TimedFoodsAndManaFood) {
  ItemInitial* pData = Define(EItemType::Apple);
  Role* pPlayer = MakeRole(0);

  // The one Apple definition is rewritten before each Hold, and the buff type decides what
  // m_fHealth means: a factor, a speed bonus or a share of mana.
  pData->m_eBuffType = EBuffType::Armor;
  pData->m_fHealth = 0.7f;
  Use(pPlayer, Hold(pPlayer, "Food", EItemType::Apple));
  EXPECT_FLOAT_EQ(pPlayer->m_pTemporaryArmorClock.GetValue(), 0.7f);
  EXPECT_NEAR(pPlayer->m_pTemporaryArmorClock.GetRemaining(), 120.0f, 1e-3f);

  pData->m_eBuffType = EBuffType::Attack;
  pData->m_fHealth = 1.5f;
  Use(pPlayer, Hold(pPlayer, "Food", EItemType::Apple));
  EXPECT_FLOAT_EQ(pPlayer->m_pTemporaryAttackClock.GetValue(), 1.5f);

  pData->m_eBuffType = EBuffType::Speed;
  pData->m_fHealth = 0.5f;
  Use(pPlayer, Hold(pPlayer, "Food", EItemType::Apple));
  // The second food adds to the first, so the bonus is 0.5 + 0.5.
  Use(pPlayer, Hold(pPlayer, "Food", EItemType::Apple));
  EXPECT_FLOAT_EQ(pPlayer->m_fTemporarySpeed, 1.0f);
  // Half a second more than 120 s, so the clock has run out by a clear margin.
  RunSeconds(120.5f);
  EXPECT_FLOAT_EQ(pPlayer->m_fTemporarySpeed, 0.0f) << "the speed bonus ends with its clock";

  pData->m_eBuffType = EBuffType::Mana;
  pData->m_fHealth = 0.5f;
  // Mana food restores a share of the maximum, 0.5 x 50 = 25. So 10 becomes 35, and the next one
  // stops at 50 instead of 60.
  pPlayer->m_pCurrentData->m_fMana = 10.0f;
  m_pHud->m_fManaBarFillAmount = 0.0f;
  Use(pPlayer, Hold(pPlayer, "Food", EItemType::Apple));
  EXPECT_FLOAT_EQ(pPlayer->m_pCurrentData->m_fMana, 35.0f);
  Use(pPlayer, Hold(pPlayer, "Food", EItemType::Apple));
  EXPECT_FLOAT_EQ(pPlayer->m_pCurrentData->m_fMana, 50.0f);
  EXPECT_FLOAT_EQ(m_pHud->m_fManaBarFillAmount, 1.0f);
}

TEST_F(ConsumableTest, FoodExperienceByIngredientAndWhoEatsIt) {
  struct Case {
    EItemType eSubType;
    bool bFormula;
    bool bOnSelf;
    int32_t iExpected;
  };
  // The price is 31. A flower, or a mushroom given to a mate, yields twice that, 62. A mushroom
  // eaten by the user yields nothing by itself. A formula yields half, 31 / 2 = 15 in integers,
  // where the doubling does not apply.
  const Case cases[] = {
      {EItemType::FlowerSubType, false, true, 62},   {EItemType::MushroomSubType, false, true, 0},
      {EItemType::MushroomSubType, true, true, 15},  {EItemType::MushroomSubType, false, false, 62},
      {EItemType::FlowerSubType, false, false, 62},  {EItemType::None, true, false, 15},
      {EItemType::None, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << EnumNames<EItemType>::Name(c.eSubType) << (c.bOnSelf ? " self" : " mate"));
    ItemInitial* pData = Define(EItemType::Apple);
    pData->m_iPrice = 31;
    pData->m_eSubType = c.eSubType;
    if (c.bFormula) pData->m_pFormulaItemTypeList = std::vector<EItemType>{EItemType::Flour};
    Role* pUser = MakeRole(0);
    Role* pMate = MakeRole(GameUtility::NextInstanceId());
    Role* pEater = c.bOnSelf ? pUser : pMate;
    // Only the eater gets a record, so experience has to reach the one who eats and not the one
    // who gives.
    pEater->m_pCharacterPersist = std::make_shared<CharacterPersist>();
    Use(pUser, Hold(pUser, "Food", EItemType::Apple), c.bOnSelf ? nullptr : pMate);
    EXPECT_EQ(pEater->m_pCharacterPersist->Ex, c.iExpected);
  }
}

TEST_F(ConsumableTest, EnoughExperienceRaisesTheLevelAndShowsTheEffect) {
  ItemInitial* pData = Define(EItemType::Apple);
  pData->m_eSubType = EItemType::FlowerSubType;
  pData->m_iPrice = 150;  // 300 experience
  Role* pPlayer = MakeRole(0);
  pPlayer->m_pCharacterPersist = std::make_shared<CharacterPersist>();
  // Level 0 needs more than 200.
  auto& thresholds = StaticInfo::Instance().m_pLevelUpExpDict;
  // The thresholds belong to the StaticInfo singleton, and this fixture does not restore them, so
  // the test copies them and puts them back at its end. The checks in between are EXPECTs, since
  // an ASSERT would return early and leave the short table behind.
  const auto saved = thresholds;
  thresholds.Clear();
  thresholds.Add(0, 200);
  Use(pPlayer, Hold(pPlayer, "Food", EItemType::Apple));
  // 300 is more than 200, so the level rises by one, with one talent point to spend.
  EXPECT_EQ(pPlayer->m_pCharacterPersist->Lv, 1);
  EXPECT_EQ(pPlayer->m_pCharacterPersist->Ex, 0) << "the surplus is dropped";
  EXPECT_EQ(pPlayer->m_pCharacterPersist->TaSP, 1);
  EXPECT_EQ(m_pUi->PopMessageText(), "已升级到LV1");
  EXPECT_EQ(m_pMatch->m_pLevelUpPool->MadeCount(), 1u);

  // At the top level experience no longer counts.
  pPlayer->m_pCharacterPersist->Lv = StaticInfo::MaxLevel;
  // The same 300 experience again, now at the level cap.
  Use(pPlayer, Hold(pPlayer, "Food", EItemType::Apple));
  EXPECT_EQ(pPlayer->m_pCharacterPersist->Lv, StaticInfo::MaxLevel);
  EXPECT_EQ(pPlayer->m_pCharacterPersist->Ex, 0);

  // Just at the threshold is not past it.
  pPlayer->m_pCharacterPersist->Lv = 0;
  // Twice 100 is exactly the threshold of 200. The comparison is strict, so the points stay and
  // the level does not rise.
  pData->m_iPrice = 100;
  Use(pPlayer, Hold(pPlayer, "Food", EItemType::Apple));
  EXPECT_EQ(pPlayer->m_pCharacterPersist->Lv, 0);
  EXPECT_EQ(pPlayer->m_pCharacterPersist->Ex, 200);
  thresholds = saved;
}

// ---- The talent-reset book ---------------------------------------------------------------

TEST_F(ConsumableTest, TheBookGivesBackEverySpentPointSavesAndShowsTheEffect) {
  Define(EItemType::Epipremnum);
  PersistManager* pPersist = GameObject::Create("PersistManager")->AddComponent<PersistManager>();
  ASSERT_NE(pPersist, nullptr);
  Role* pPlayer = MakeRole(0);
  m_pMatch->m_pPlayer = pPlayer;
  // The test keeps its own pointer to the record that the role shares, so it can read the counters
  // after the use.
  auto pRecord = std::make_shared<CharacterPersist>();
  pRecord->HlSP = 3;
  pRecord->AgSP = 2;
  pRecord->TaSP = 4;
  pPlayer->m_pCharacterPersist = pRecord;
  // The key must be absent beforehand, or finding it later would not prove that this use saved the
  // game.
  ASSERT_FALSE(PlayerPrefs::HasKey(std::string(StaticInfo::SaveDataGameName)));

  Use(pPlayer, Hold(pPlayer, "TalentPointResetBook", EItemType::Epipremnum));
  // The 3 + 2 spent points join the 4 unspent ones.
  EXPECT_EQ(pRecord->TaSP, 9);
  for (uint8_t iSpent : {pRecord->HlSP, pRecord->SmSP, pRecord->MaSP, pRecord->SgSP, pRecord->AgSP, pRecord->ItSP,
                         pRecord->GgSP, pRecord->FtSP})
    EXPECT_EQ(iSpent, 0);
  EXPECT_TRUE(PlayerPrefs::HasKey(std::string(StaticInfo::SaveDataGameName))) << "the game is saved";
  ASSERT_EQ(m_pMatch->m_pLevelUpPool->MadeCount(), 1u);

  // Nothing for a reader without a record, and no refill in any case.
  Role* pStranger = MakeRole(GameUtility::NextInstanceId());
  // This role has no record, so the pool must not make a second effect.
  Use(pStranger, Hold(pStranger, "TalentPointResetBook", EItemType::Epipremnum));
  EXPECT_EQ(m_pMatch->m_pLevelUpPool->MadeCount(), 1u);
  // Longer than the slowest refill of the other kinds, 1.8 s, so an empty list means that none is
  // coming.
  RunSeconds(3.0f);
  EXPECT_TRUE(m_pReloads.empty());
  EXPECT_EQ(pPlayer->m_pAcitveItem.Get(), nullptr);
}

TEST_F(ConsumableTest, TheLevelUpEffectFollowsItsCharacterUntilItDies) {
  Role* pRole = MakeRole(0);
  pRole->transform()->SetPosition({3.0f, 0.0f, 4.0f});
  LevelUp* pEffect = m_pMatch->m_pLevelUpPool->Take(4.0f);
  ASSERT_NE(pEffect, nullptr);
  // Binds the effect to the role that it follows from here on.
  pEffect->CastDamage(pRole);
  Frames(2);
  EXPECT_TRUE(pEffect->Shown());
  EXPECT_EQ(pEffect->transform()->position(), (Vector3{3.0f, 0.0f, 4.0f}));

  pRole->m_bIsVisable = false;
  Frames(1);
  // Hiding only parks the effect at the invalid position; it is still in use, unlike after the
  // death below.
  EXPECT_FALSE(pEffect->Shown());
  EXPECT_EQ(pEffect->transform()->position(), StaticInfo::InvalidPos);

  pRole->m_pCurrentData->m_fHealth = 0.0f;
  Frames(1);
  EXPECT_FALSE(pEffect->m_bActiveGo);
  // Death ends the effect early and gives the unit back to its pool.
  EXPECT_EQ(m_pMatch->m_pLevelUpPool->IdleCount(), 1u);
}

// ---- Refill ---------------------------------------------------------------------------------

TEST_F(ConsumableTest, TheNextUnitComesIntoTheHandAfterTheKindsDelay) {
  struct Case {
    const char* sTemplate;
    EItemType eType;
    float fDelay;  // < 0: never
    bool bUnseenToo;
  };
  // Only the bandage refills for a role that is not visible.
  const Case cases[] = {
      {"Medkit", EItemType::Medkit, 0.6f, false},  {"Bandage", EItemType::Bandage, 0.5f, true},
      {"PainKiller", EItemType::PainKiller, 1.8f, false}, {"Syringe", EItemType::Syringe, 0.7f, false},
      {"Food", EItemType::Apple, 1.8f, false},
  };
  // The steps are finer than in RunSeconds because some delays differ by only 0.1 s.
  engine().SetFrameDelta(0.05f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sTemplate);
    Define(c.eType);
    for (bool bVisible : {true, false}) {
      // The list collects reloads from every role of the test, so each pass has to start from an
      // empty one.
      m_pReloads.clear();
      Role* pUser = MakeRole(GameUtility::NextInstanceId(), bVisible);
      // Slot 5 instead of the default 4 shows that the reload names the slot that the unit came
      // from.
      Use(pUser, Hold(pUser, c.sTemplate, c.eType, 3, 5));
      // For 0.6 s this is 12 - 2 = 10 frames, and four more pass the delay. Should the division
      // truncate to 11, 9 + 4 = 13 frames still reach it.
      Frames(static_cast<int>(c.fDelay / 0.05f) - 2);
      EXPECT_TRUE(m_pReloads.empty()) << "not before the delay";
      Frames(4);
      if (bVisible || c.bUnseenToo) {
        ASSERT_EQ(m_pReloads.size(), 1u);
        EXPECT_EQ(m_pReloads[0].first, pUser);
        EXPECT_EQ(m_pReloads[0].second, 5);
      } else {
        EXPECT_TRUE(m_pReloads.empty()) << "an unseen AI role takes no next unit";
      }
    }
  }
}

}  // namespace
}  // namespace torvane
