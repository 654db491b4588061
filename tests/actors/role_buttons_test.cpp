// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/RoleActionWorld.h"
#include "combat/GunWeapon.h"
#include "combat/IDeployable.h"
#include "content/StackItem.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "platform/Random.h"

namespace torvane {
namespace {

using test::ProbeItem;

constexpr EItemType kHelmet = EItemType::MilitaryHelmet;

// A gun that is set up on the ground before it fires.
class DeployedGun : public GunWeapon, public IDeployable {
  // Both a gun and deployable, so the reload test can show that being deployable takes precedence
  // over being a gun. Deploying itself does nothing here.
  TORVANE_COMPONENT(DeployedGun)
  void DoDeploy() override {}
  static const RegisterComponent<DeployedGun, GunWeapon> s_Registration;
};
// Registered so that the template text in the reload test can name DeployedGun as a component
// type.
const RegisterComponent<DeployedGun, GunWeapon> DeployedGun::s_Registration{{}};

class RoleButtonsTest : public test::RoleActionWorld {
 protected:
  // Runs frames until the game clock has moved on by fSeconds.
  void Seconds(float fSeconds) {
    // The end is fixed before the first frame, so rounding does not add up. The clock can pass it
    // by less than one frame, and the time spans in the tests leave room for that.
    const float fEnd = GameManager::m_fTime + fSeconds;
    while (GameManager::m_fTime < fEnd) Frames(1);
  }
};

// ---- A -----------------------------------------------------------------------------

struct PressACase {
  const char* sName;
  int32_t iId;            // 0: the player
  bool bHold;             // an item in hand
  float fStamina;
  // A switch apart from the amount: with plenty of stamina the press is still refused while this
  // is false.
  bool bStaminaUsable;
  float fItemMana;        // the item's mana cost
  float fMana;
  bool bRiding;
  const char* sMessage;   // what the player reads; "" for nothing
  bool bPrepared;         // the item's charge was prepared
  bool bStealthReset;
};

class RoleButtonsPressATest : public RoleButtonsTest, public testing::WithParamInterface<PressACase> {};

// Each row starts in stealth, presses A once and checks three results together: the message,
// whether the item was prepared, and whether stealth ended. A refused press must leave both the
// item and the stealth alone.
TEST_P(RoleButtonsPressATest, RefusesInOrderAndResetsStealthOnlyWhenNotRefused) {
  const PressACase& c = GetParam();
  // The cost is written to the weapon's definition before the item is made, so the item in hand is
  // created with it.
  m_pWeapon->SetMana(c.fItemMana);
  Role* pRole = Spawn(c.iId);
  ProbeItem* pItem = c.bHold ? Hold(pRole, kWeapon) : nullptr;
  pRole->m_pCurrentData->m_fStamina = c.fStamina;
  pRole->m_bStaminaUsable = c.bStaminaUsable;
  pRole->m_pCurrentData->m_fMana = c.fMana;
  // The horse exists in every case and only the riding rows link it to the role, so the scene is
  // otherwise the same.
  auto* pHorse = GameObject::Create("Horse")->AddComponent<test::TestDrivable>();
  if (c.bRiding) pRole->m_pDrivable = pHorse;
  pRole->m_eStealthState = EStealthState::Translucent;

  pRole->OnTouchDownA();

  EXPECT_EQ(Message(), c.sMessage);
  if (*c.sMessage) {
    EXPECT_FLOAT_EQ(m_pUi->m_pShowingPopMessage.m_fSeconds, 0.5f);
  }
  // An empty hand leaves pItem null, and there is then no preparation to count.
  if (pItem) {
    EXPECT_EQ(pItem->m_iPrepared, c.bPrepared ? 1 : 0);
  }
  EXPECT_EQ(pRole->m_eStealthState, c.bStealthReset ? EStealthState::None : EStealthState::Translucent);
}

// Stamina 0.5 is too little, and 9 is enough unless it is marked unusable. Mana 4 does not cover a
// cost of 5. A cost above zero is what makes the weapon a staff, so the gun with cost 0 may be
// used on horseback. An empty hand skips the stamina check and still ends stealth. An AI is
// refused like the player but gets no message.
INSTANTIATE_TEST_SUITE_P(Cases, RoleButtonsPressATest, testing::Values(
  //          name                        id  hold  stam  usable  cost  mana  ride   message                   prep   stealth
  PressACase{"TooLittleStamina",           0, true,  0.5f, true,   0.0f, 0.0f, false, "耐力不足",               false, false},
  PressACase{"StaminaNotUsable",           0, true,  9.0f, false,  0.0f, 0.0f, false, "耐力不足",               false, false},
  PressACase{"TooLittleMana",              0, true,  9.0f, true,   5.0f, 4.0f, false, "魔法不足",               false, false},
  PressACase{"AStaffWhileRiding",          0, true,  9.0f, true,   5.0f, 9.0f, true,  "骑马时无法使用法杖",     false, false},
  PressACase{"AGunWhileRiding",            0, true,  9.0f, true,   0.0f, 0.0f, true,  "",                       true,  true},
  PressACase{"AStaffOnFoot",               0, true,  9.0f, true,   5.0f, 9.0f, false, "",                       true,  true},
  PressACase{"AnEmptyHand",                0, false, 0.0f, false,  0.0f, 0.0f, false, "",                       false, true},
  PressACase{"AnAIIsRefusedSilently",      7, true,  0.5f, true,   0.0f, 0.0f, false, "",                       false, false}),
  [](const auto& info) { return std::string(info.param.sName); });

TEST_F(RoleButtonsTest, HoldingADuringAReloadOnlySetsTheHeldFlag) {
  Role* pRole = Spawn(0);
  ProbeItem* pItem = Hold(pRole, kWeapon);
  pItem->m_pCurrentData.m_fReloadTime = 1.0f;
  pRole->OnPressedA();
  // The flag is set even though the charge is refused, so a button held through the reload is
  // already known as held when the reload ends.
  EXPECT_TRUE(pRole->m_bPressA);
  EXPECT_EQ(pItem->m_iCharging, 0);

  // A reload time of exactly 0 counts as finished, so the same call now charges the item once.
  pItem->m_pCurrentData.m_fReloadTime = 0.0f;
  pRole->OnPressedA();
  EXPECT_EQ(pItem->m_iCharging, 1);
  pRole->OnTouchUpA();
  EXPECT_FALSE(pRole->m_bPressA);
}

TEST_F(RoleButtonsTest, AHeldThroughTheStrikeChargesUntilReleased) {
  Role* pRole = Spawn(0);
  ProbeItem* pItem = Hold(pRole, kWeapon);
  pRole->OnTouchDownA();
  EXPECT_EQ(pItem->m_iPrepared, 1);
  Frames(1);
  // The attack state started the charge.
  EXPECT_EQ(State(pRole, StaticInfo::RightArmLayer), EActionState::SkillA);
  EXPECT_EQ(pRole->m_eChargeState, EChargeState::Start);
  // OnPressedA is called before each frame, as a button held down would do. Twelve frames carry
  // the animation to its strike event, where the held button turns the strike into charging.
  for (int i = 0; i < 12; ++i) {
    pRole->OnPressedA();
    Frames(1);
  }
  // The strike waits: the animation is held while A stays down.
  EXPECT_EQ(pRole->m_eChargeState, EChargeState::Charging);
  // While charging, PressAAnimator gives 0, which holds the animation at the strike until A is let
  // go.
  EXPECT_EQ(pRole->PressAAnimator(), 0);
  EXPECT_EQ(pItem->m_iDamage, 0);
  pRole->OnTouchUpA();
  // The strike happens inside the release call itself. No frame has run in between, and the damage
  // is already counted.
  EXPECT_EQ(pRole->m_eChargeState, EChargeState::Damage);
  EXPECT_EQ(pItem->m_iDamage, 1);
  Seconds(0.5f);
  EXPECT_EQ(pRole->m_eChargeState, EChargeState::End);
  EXPECT_TRUE(pRole->m_pRunForbidClock.IsRunning());
}

TEST_F(RoleButtonsTest, AQuickPressStrikesAtTheStrikeEvent) {
  Role* pRole = Spawn(0);
  ProbeItem* pItem = Hold(pRole, kWeapon);
  pRole->OnTouchDownA();
  // Released before a single frame has run. The strike must not be lost and must not come early:
  // it waits for the animation event, which falls within the next 0.3 seconds.
  pRole->OnTouchUpA();
  Seconds(0.3f);
  EXPECT_EQ(pItem->m_iDamage, 1);
  EXPECT_EQ(pRole->m_eChargeState, EChargeState::Damage);
}

// ---- B, D, E -------------------------------------------------------------------------

TEST_F(RoleButtonsTest, TheShieldRisesOnlyWithAShield) {
  Role* pRole = Spawn(0);
  pRole->OnTouchDownB();
  Frames(1);
  EXPECT_EQ(State(pRole, StaticInfo::LeftArmLayer), EActionState::Idle);
  // The item is an ordinary weapon from slot 1. What lets the shield rise is that m_pAcitveShield
  // is set, not the kind of item.
  pRole->m_pAcitveShield = Hold(pRole, kWeapon, 1);
  pRole->OnTouchDownB();
  Frames(1);
  EXPECT_EQ(State(pRole, StaticInfo::LeftArmLayer), EActionState::SkillB);
  // The animator value runs opposite to the button: 0 while B is down and 1 once it is released.
  EXPECT_FLOAT_EQ(pRole->m_pAnimator->GetFloat(StaticInfo::PressB), 0.0f);
  pRole->OnPressedB();
  EXPECT_TRUE(pRole->m_bPressB);
  pRole->OnTouchUpB();
  EXPECT_FALSE(pRole->m_bPressB);
  EXPECT_FLOAT_EQ(pRole->m_pAnimator->GetFloat(StaticInfo::PressB), 1.0f);
}

// Both roles are off the ground. The player's jump is refused, while the AI's goes through and
// also forbids running for a time. Once grounded, the player jumps with the same call.
TEST_F(RoleButtonsTest, JumpNeedsTheGroundOnlyForThePlayer) {
  Role* pPlayer = Spawn(0);
  Role* pAI = Spawn(5);
  pPlayer->m_bIsGrounded = false;
  pAI->m_bIsGrounded = false;
  pPlayer->OnTouchDownD();
  pAI->OnTouchDownD();
  EXPECT_FALSE(pPlayer->m_bIsJump);
  EXPECT_TRUE(pAI->m_bIsJump);
  EXPECT_TRUE(pAI->m_pRunForbidClock.IsRunning());
  pPlayer->m_bIsGrounded = true;
  pPlayer->OnTouchDownD();
  EXPECT_TRUE(pPlayer->m_bIsJump);
  pPlayer->OnPressedD();
  EXPECT_TRUE(pPlayer->m_bPressD);
  pPlayer->OnTouchUpD();
  EXPECT_FALSE(pPlayer->m_bPressD);
}

TEST_F(RoleButtonsTest, JumpWhileCrouchedStandsUpInstead) {
  Role* pRole = Spawn(0);
  pRole->OnTouchDownE();
  EXPECT_TRUE(pRole->m_bIsCrouch);
  EXPECT_TRUE(pRole->m_pAnimator->GetBool(StaticInfo::CrouchHash));
  // Crouching takes control away for a moment. The jump button would do nothing if pressed right
  // now, so the test lets time pass first.
  EXPECT_TRUE(pRole->LoseControl());
  Seconds(0.6f);  // past the crouch clock and the 0.15 s without control
  pRole->m_bIsGrounded = true;  // no ground under it in this world
  pRole->OnTouchDownD();
  // One press does one thing: it ends the crouch and is then used up. A second press would be
  // needed to jump.
  EXPECT_FALSE(pRole->m_bIsCrouch);
  EXPECT_FALSE(pRole->m_bIsJump);
}

TEST_F(RoleButtonsTest, CrouchIsRefusedWhileItCannotChange) {
  Role* pRole = Spawn(0);
  pRole->m_bIsGrounded = false;
  pRole->OnTouchDownE();
  EXPECT_FALSE(pRole->m_bIsCrouch);
  pRole->m_bIsGrounded = true;
  pRole->m_pDrivable = GameObject::Create("Horse")->AddComponent<test::TestDrivable>();
  pRole->OnTouchDownE();
  EXPECT_FALSE(pRole->m_bIsCrouch);
  // The horse is taken away while the role stays grounded, so riding is shown to be what stopped
  // the crouch.
  pRole->m_pDrivable.Reset();
  pRole->OnTouchDownE();
  EXPECT_TRUE(pRole->m_bIsCrouch);
  // The crouch clock holds the next toggle back.
  pRole->m_pLoseControlClock.ExpireNow();
  // The control clock has just been ended by hand, so only the crouch clock is left to refuse this
  // press.
  pRole->OnTouchDownE();
  EXPECT_TRUE(pRole->m_bIsCrouch);
}

// ---- J, K ------------------------------------------------------------------------------

TEST_F(RoleButtonsTest, LeavingWaitsForTheExitClock) {
  Role* pRole = Spawn(0);
  auto* pHorse = GameObject::Create("Horse")->AddComponent<test::TestDrivable>();
  pHorse->DriverEnter(pRole, false);
  pRole->OnTouchDownJ();
  EXPECT_EQ(pHorse->m_iExits, 1);
  pHorse->DriverEnter(pRole, false);
  pRole->OnTouchDownJ();
  EXPECT_EQ(pHorse->m_iExits, 1);
  Seconds(2.1f);
  pRole->OnTouchDownJ();
  EXPECT_EQ(pHorse->m_iExits, 2);
}

// ---- Slots and V -----------------------------------------------------------------------

TEST_F(RoleButtonsTest, SlotButtonsDrawTheirSlotOrToggleEquipment) {
  Role* pRole = Spawn(0);
  ItemInitial& helmet = DefineProbe(kHelmet);
  helmet.m_eEquipType = EEquipType::Head;
  // The slots are filled directly instead of through a pick-up, so nothing is equipped or drawn
  // yet.
  pRole->m_pBackPackDataList[1]->ItemType(kWeapon);
  pRole->m_pBackPackDataList[1]->m_iCount = 1;
  pRole->m_pBackPackDataList[2]->ItemType(kHelmet);
  pRole->m_pBackPackDataList[2]->m_iCount = 1;

  // An empty slot does nothing.
  pRole->OnTouchDownW();
  Frames(1);
  EXPECT_EQ(State(pRole, StaticInfo::RightArmLayer), EActionState::Idle);
  // Equipment goes on and comes off.
  pRole->OnTouchDownX();
  // Equipment is toggled within the call and leaves the right arm idle. Only weapons go through
  // the switch animation.
  EXPECT_TRUE(pRole->m_pBackPackDataList[2]->m_bEquip);
  pRole->OnTouchDownX();
  EXPECT_FALSE(pRole->m_pBackPackDataList[2]->m_bEquip);
  Frames(1);
  EXPECT_EQ(State(pRole, StaticInfo::RightArmLayer), EActionState::Idle);
  // A weapon is drawn through the switch state, which records the wish.
  pRole->OnTouchDownY();
  // The wished slot is stored as soon as the button is pressed, while the layer needs a frame to
  // enter the switch state.
  EXPECT_EQ(pRole->m_iDesireSlotIndex, 1);
  Frames(1);
  EXPECT_EQ(State(pRole, StaticInfo::RightArmLayer), EActionState::Switch);
}

TEST_F(RoleButtonsTest, ButtonVAsksAboutSlotFourAndDrawsSlotFive) {
  Role* pRole = Spawn(0);
  pRole->OnTouchDownV();
  // Index 4 is empty at first, so the press is ignored and no wish is stored.
  EXPECT_EQ(pRole->m_iDesireSlotIndex, StaticInfo::InvalidId);
  pRole->m_pBackPackDataList[4]->ItemType(kWeapon);
  pRole->m_pBackPackDataList[4]->m_iCount = 1;
  pRole->OnTouchDownV();
  // The check reads index 4, but the wish that is recorded is index 5. The two differ by one, and
  // this test fixes that behaviour.
  EXPECT_EQ(pRole->m_iDesireSlotIndex, 5);
}

// ---- M ----------------------------------------------------------------------------------

TEST_F(RoleButtonsTest, EmotionTwoComesAboutTwiceAsOftenAsOne) {
  Role* pRole = Spawn(0);
  // A fixed seed makes the draws the same in every run, so the ratio below cannot fail by chance.
  Random::InitState(1234);
  int iOnes = 0;
  int iTwos = 0;
  for (int i = 0; i < 3000; ++i) {
    pRole->OnTouchDownM();
    (pRole->m_iEmotionIndex == 1 ? iOnes : iTwos) += 1;
  }
  // With one and two drawn in the ratio 1 to 2, about 1000 ones and 2000 twos are expected from
  // 3000 presses. The margin of 0.2 covers the spread.
  EXPECT_NEAR(static_cast<double>(iTwos) / iOnes, 2.0, 0.2);
  Frames(1);
  EXPECT_EQ(State(pRole, StaticInfo::BaseLayer), EActionState::Emotion);
  // The animator must show the last of the 3000 draws, since each press writes the index anew.
  EXPECT_FLOAT_EQ(pRole->m_pAnimator->GetFloat(StaticInfo::EmotionIndex), static_cast<float>(pRole->m_iEmotionIndex));
}

TEST_F(RoleButtonsTest, NoEmotionInTheAirOrUnseen) {
  Role* pRole = Spawn(0);
  pRole->m_bIsGrounded = false;
  pRole->OnTouchDownM();
  // Grounded again before visibility is taken away, so each of the two conditions has to refuse a
  // press on its own.
  pRole->m_bIsGrounded = true;
  pRole->m_bIsVisable = false;
  pRole->OnTouchDownM();
  Frames(1);
  EXPECT_EQ(State(pRole, StaticInfo::BaseLayer), EActionState::Idle);
}

// ---- Skill buttons ------------------------------------------------------------------------

TEST_F(RoleButtonsTest, ASkillButtonCastsTheFirstSkillOfItsIndex) {
  DefineMagic(EMagic::HealCircle, 10.0f, 0);
  DefineMagic(EMagic::Jet, 5.0f, 0);
  Role* pRole = Spawn(0);
  m_pMatch->m_pPlayer = pRole;
  // The dictionary stores the addresses of these cache entries, not copies. The current magic is
  // later compared by address, so the entries have to stay where they are.
  torvane::Magic& heal = pRole->m_pMagicCacheArray[0];
  heal = torvane::Magic(EMagic::HealCircle, 1);
  torvane::Magic& jet = pRole->m_pMagicCacheArray[1];
  jet = torvane::Magic(EMagic::Jet, 1);
  pRole->m_pCurrentMagicDict.Add(EMagic::HealCircle, &heal);
  pRole->m_pCurrentMagicDict.Add(EMagic::Jet, &jet);
  pRole->m_bHaveMagic = true;
  pRole->m_eStealthState = EStealthState::Translucent;

  pRole->OnTouchDownAA();  // no skill of index 0
  EXPECT_EQ(pRole->m_eStealthState, EStealthState::Translucent);
  pRole->OnTouchDownAB();
  Frames(1);
  EXPECT_EQ(State(pRole, StaticInfo::FullBodyLayer), EActionState::SkillV);
  EXPECT_EQ(pRole->m_pCurrentMagic, &heal);
  EXPECT_EQ(pRole->m_eStealthState, EStealthState::None);
  // The cooldown is stored as the moment on the game clock when the skill is ready again. After
  // the cast it lies ahead for this skill, while the one not cast stays in the past.
  EXPECT_GT(heal.m_fCD, GameManager::m_fTime);
  EXPECT_LT(jet.m_fCD, GameManager::m_fTime);
}

// ---- C --------------------------------------------------------------------------------------

struct ReloadCase {
  const char* sName;
  const char* sTemplate;  // the item kind's class
  float fReloadTime;      // of the item in hand
  bool bAmmo;             // its ammunition is carried
  bool bVisible;
  float fStamina;
  EActionState eLayerState;  // of the item's layer before the press
  EActionState eFired;       // what the press started (None: nothing)
  int32_t iFiredLayer;
  float fReloadAfter;        // the item's reload time after a frame
  const char* sMessage;
};

// The lowest float value, used in the table for an item that is not reloading. As an expected
// result it selects the check for no pending reload instead of a comparison by value.
constexpr float kIdle = -3.4028235e38f;
constexpr float kFull = 2.5f;  // the gun's reload length

class RoleButtonsReloadTest : public RoleButtonsTest, public testing::WithParamInterface<ReloadCase> {};

// All rows use the same item type and differ in the class behind it, so it is the class of the
// item in hand that decides between reloading, rolling and doing nothing.
TEST_P(RoleButtonsReloadTest, CReloadsAGunOrRollsWithAMeleeWeapon) {
  const ReloadCase& c = GetParam();
  Write("Gun", R"({ "name": "Gun", "components": [ { "type": "GunWeapon" } ] })");
  Write("Blade", R"({ "name": "Blade", "components": [ { "type": "MeleeWeapon" } ] })");
  Write("Deployed", R"({ "name": "Deployed", "components": [ { "type": "DeployedGun" } ] })");
  ItemInitial& weapon = DefineItem(EItemType::Pistol0);
  // The pool is built on the row's template, so taking a Pistol0 from it gives a gun, a blade or a
  // deployable gun.
  m_pMatch->m_pItemTypePoolDict[EItemType::Pistol0] = std::make_shared<UnitPool<Item>>(c.sTemplate);
  weapon.m_fReloadTime = kFull;
  weapon.m_eConsumeItemType = EItemType::Ammo762;
  DefineItem(EItemType::Ammo762).m_iStackLimit = 99;
  Role* pRole = Spawn(0);
  const std::shared_ptr<StackItem>& pSlot = pRole->m_pBackPackDataList[0];
  pSlot->ItemType(EItemType::Pistol0);
  pSlot->m_iCount = 1;
  Item* pItem = m_pMatch->m_pItemTypePoolDict[EItemType::Pistol0]->Take(1e9f);
  // The item is tied to backpack slot 0, which was filled just before. The reload time is set
  // after Init, so the value from the row is the one that stands.
  pItem->Init(GameUtility::NextInstanceId(), EItemType::Pistol0, pRole, pSlot);
  pRole->m_pAcitveItem = pItem;
  pItem->m_pCurrentData.m_fReloadTime = c.fReloadTime;
  if (c.bAmmo) {
    pRole->m_pBackPackDataList[3]->ItemType(EItemType::Ammo762);
    pRole->m_pBackPackDataList[3]->m_iCount = 30;
  }
  pRole->m_bIsVisable = c.bVisible;
  pRole->m_pCurrentData->m_fStamina = c.fStamina;
  // The layer is made busy by a real throw and one frame, so that it is in that state when C is
  // pressed.
  if (c.eLayerState == EActionState::Throw) {
    pRole->OnTouchDownG();
    Frames(1);
  }

  pRole->OnTouchDownC();
  // The new layer state shows only after a frame. The same frame also takes its time off the
  // reload, which is why the reload time below is compared with a tolerance of 0.05.
  Frames(1);

  if (c.eFired != EActionState::None) {
    EXPECT_EQ(State(pRole, c.iFiredLayer), c.eFired);
  } else {
    // With nothing expected to start, both possible outcomes of C are ruled out: the roll on the
    // base layer and the reload on the right arm.
    EXPECT_NE(State(pRole, StaticInfo::BaseLayer), EActionState::Roll);
    EXPECT_NE(State(pRole, StaticInfo::RightArmLayer), EActionState::SkillC);
  }
  if (c.fReloadAfter < StaticInfo::InvalidFloat) {
    EXPECT_LT(pItem->m_pCurrentData.m_fReloadTime, StaticInfo::InvalidFloat);  // no reload pending
  } else {
    EXPECT_NEAR(pItem->m_pCurrentData.m_fReloadTime, c.fReloadAfter, 0.05f);
  }
  EXPECT_EQ(Message(), c.sMessage);
}

// A gun that is not seen starts its reload without the animation, so its time is set but no layer
// changes. One that is already reloading keeps its 1.0 instead of starting again at 2.5. At -1 the
// reload has just run out: the press is refused and the next frame clears the value. A blade needs
// no ammunition, but it needs a free layer and enough stamina: 9 will do, 1 brings the message.
INSTANTIATE_TEST_SUITE_P(Cases, RoleButtonsReloadTest, testing::Values(
  //          name                    class          reload ammo  seen   stam  layer before         fired               layer                        after   message
  ReloadCase{"AVisibleGunReloads",    "Gun",   kIdle, true,  true,  9.0f, EActionState::Idle,  EActionState::SkillC, StaticInfo::RightArmLayer, kFull,  ""},
  ReloadCase{"AnUnseenGunAtOnce",     "Gun",   kIdle, true,  false, 9.0f, EActionState::Idle,  EActionState::None,   0,                         kFull,  ""},
  ReloadCase{"AlreadyReloading",      "Gun",   1.0f,  true,  true,  9.0f, EActionState::Idle,  EActionState::None,   0,                         1.0f,   ""},
  ReloadCase{"JustReloaded",          "Gun",   -1.0f, true,  true,  9.0f, EActionState::Idle,  EActionState::None,   0,                         kIdle,  ""},
  ReloadCase{"NoAmmunition",          "Gun",   kIdle, false, true,  9.0f, EActionState::Idle,  EActionState::None,   0,                         kIdle,  ""},
  ReloadCase{"ADeployableGunIsLeftAlone", "Deployed", kIdle, true, true, 9.0f, EActionState::Idle, EActionState::None, 0,                      kIdle,  ""},
  ReloadCase{"ABladeRolls",           "Blade", kIdle, false, true,  9.0f, EActionState::Idle,  EActionState::Roll,   StaticInfo::BaseLayer,     kIdle,  ""},
  ReloadCase{"ABladeBusyDoesNothing", "Blade", kIdle, false, true,  9.0f, EActionState::Throw, EActionState::None,   0,                         kIdle,  ""},
  ReloadCase{"ABladeOutOfBreath",     "Blade", kIdle, false, true,  1.0f, EActionState::Idle,  EActionState::None,   0,                         kIdle,  "耐力不足"}),
  [](const auto& info) { return std::string(info.param.sName); });

// ---- Switching through the animation --------------------------------------------------------

TEST_F(RoleButtonsTest, ASwitchHolstersAtTheFirstEventAndDrawsAtTheSecond) {
  Role* pRole = Spawn(0);
  ProbeItem* pFirst = Hold(pRole, kWeapon, 0);
  ProbeItem* pSecond = Hold(pRole, kWeapon, 1);
  // Set by hand after both items exist, so the switch starts from slot 0 with the item of slot 1
  // waiting.
  pRole->m_pAcitveItem = pFirst;
  pRole->OnTouchDownY();
  EXPECT_FLOAT_EQ(pRole->m_pAnimator->GetFloat(StaticInfo::LoadSlot), 0.0f);  // a primary goes on the back
  Seconds(0.15f);
  // At 0.15 seconds the first event has put the old weapon away and the hand is empty. The wish
  // must survive until the second event, which uses it to find the new item.
  EXPECT_FALSE(pRole->m_pAcitveItem);
  EXPECT_EQ(pRole->m_iDesireSlotIndex, 1);
  Seconds(0.2f);
  EXPECT_EQ(pRole->m_pAcitveItem.Get(), pSecond);
  // Cleared once the item is drawn, so that a later event does not draw the same slot again.
  EXPECT_EQ(pRole->m_iDesireSlotIndex, StaticInfo::InvalidId);
}

}  // namespace
}  // namespace torvane
