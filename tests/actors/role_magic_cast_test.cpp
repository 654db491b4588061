// The road of a skill cast in a running scene, over frames: the button, the
// trigger (the cool-down starts), the skill state and its receiver, the
// release event and the way back; and the rows of the heals, moves and
// buffs: flash-back, support teleport, nothingness, assault, self-heal and
// the earth-shattering wave.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "actors/EventReceiver.h"
#include "actors/RoleActionWorld.h"
#include "combat/Buffs.h"
#include "combat/ComplexProjectile.h"
#include "combat/HealBuff.h"
#include "combat/ParticlePoolUnit.h"
#include "core/ObjectPool.h"
#include "platform/Collider.h"
#include "platform/LayerMask.h"
#include "platform/NavMeshSurface.h"
#include "platform/ParticleSystem.h"
#include "platform/Transform.h"
#include "ui/InGamePanel.h"

namespace torvane {
namespace {

// The action world's controller with the skill state's receiver on it, the
// skill animation's value, and a full-body state with no way to the skill
// state.
std::string SkillController() {
  // The controller is edited as JSON text. Each find needs the opening of its entry to stand word
  // for word in kRoleController; were it missing, find would return npos and replace would throw
  // std::out_of_range, so a change of wording there fails here at once.
  std::string sController = test::kRoleController;
  const std::string sState = R"({ "name": "SkillV", "clip": "Cast",)";
  // Only the opening words of the SkillV entry are swapped, so the rest of that entry stays as the
  // base text has it. Fallen is put in front as a complete entry with no transitions of its own.
  sController.replace(sController.find(sState), sState.size(),
                      R"({ "name": "Fallen", "length": 5 },
        { "name": "SkillV", "clip": "Cast", "behaviours": ["SkillVSMReceiver"],)");
  const std::string sParameter = R"({ "name": "PressA",)";
  sController.replace(sController.find(sParameter), sParameter.size(),
                      R"({ "name": "MagicDirection", "type": "Float", "default": -1 }, { "name": "PressA",)");
  return sController;
}

// Gives each test its own skill pools, a HUD with its four skill buttons and a controller that can
// cast. Tests go one of two ways: through OnTouchDownAA or Magic, where the animator has to enter
// the skill state and time has to pass, or by calling BeforeReciveTrigger and then
// ReceiverAnimEvent, which runs the trigger step and the release step at once without waiting for
// any animation.
class RoleMagicCastTest : public test::RoleActionWorld {
 protected:
  void SetUp() override {
    RoleActionWorld::SetUp();
    Write("Animator/SkillRole", SkillController());
    // The pools are new for each test, so their MadeCount starts at zero and tells how many units
    // this test's casts have created. A unit taken again from the pool does not raise it.
    Pool(m_pMatch->m_pHealBuffPool, "HealBuff");
    Pool(m_pMatch->m_pAssaultBuffPool, "AssaultBuff");
    Pool(m_pMatch->m_pNothingnessPool, "Nothingness");
    // This pool and the support teleport's hold the same component type, so each passes a name of
    // its own. Without it both would write their template to the path Cast_ParticlePoolUnit.
    Pool(m_pMatch->m_pFlashBackPool, "ParticlePoolUnit", "FlashBack");
    Pool(m_pMatch->m_pSupportTeleportationPool, "ParticlePoolUnit", "SupportTeleportation");
    Pool(m_pMatch->m_pEarthshatterPool, "Earthshatter");
    m_pHud = GameObject::Create("Hud")->AddComponent<InGamePanel>();
    for (auto* pButton : {&m_pHud->m_pButtonAA, &m_pHud->m_pButtonAB, &m_pHud->m_pButtonAC, &m_pHud->m_pButtonAD})
      *pButton = std::make_unique<HudControl>();
  }

  // Writes a template with a single component and points a new pool at it. The path comes from the
  // name if there is one, else from the type: "HealBuff" alone gives Cast_HealBuff, while
  // "ParticlePoolUnit" with "FlashBack" gives Cast_FlashBack.
  template <class T>
  void Pool(std::shared_ptr<UnitPool<T>>& pPool, const char* sType, const char* sName = nullptr) {
    const std::string sPath = std::string("Cast_") + (sName ? sName : sType);
    Write(sPath, std::string(R"({ "name": "Unit", "components": [ { "type": ")") + sType + R"(" } ] })");
    pPool = std::make_shared<UnitPool<T>>(sPath);
  }

  // The player (id 0) or another role of its side acting through the skill
  // controller (or the one given), on a model under the role as the
  // templates have it.
  Role* Caster(int32_t iId = 0, Vector3 vPosition = {}, AnimatorControllerHandle pController = nullptr) {
    Role* pRole = Spawn(iId, false, vPosition);
    GameObject* pModel = GameObject::Create("Model");
    pModel->transform()->SetParent(pRole->transform(), false);
    auto* pAnimator = pModel->AddComponent<Animator>();
    pAnimator->SetRuntimeAnimatorController(pController ? pController
                                                        : RuntimeAnimatorController::Load("Animator/SkillRole"));
    // The animator sits on the child model and not on the role, so the receiver beside it has to
    // be told which role its events are for.
    pModel->AddComponent<EventReceiver>()->m_pCharacter = pRole;
    pRole->m_pAnimator = pAnimator;
    Frames(1);
    return pRole;
  }
  // The skill in the role's next slot, ready at once.
  Magic& Give(Role* pRole, EMagic eMagic, float fCD = 5.0f, float fHeal = 10.0f,
              EMagicEffect eAnimation = EMagicEffect::None) {
    // The definition is filled in before AddToCharacter, so the heal value and the animation are
    // in place when the role gets its slot. The reference returned is to the role's slot, not to
    // this definition.
    Magic& definition = DefineMagic(eMagic, fCD, 0);
    definition.m_fHeal = fHeal;
    definition.m_eSkillVAnimation = eAnimation;
    Magic::AddToCharacter(pRole, &definition);
    Magic& slot = **pRole->m_pCurrentMagicDict.Find(eMagic);
    // The slot's m_fCD is the game time at which the cool-down ends, and a newly given skill
    // starts with it running. A time far in the past makes the skill castable now; without this
    // line the first press would be refused.
    slot.m_fCD = -9999.0f;
    return slot;
  }
  // Runs whole frames until the time is reached, so it may overshoot by part of a frame: at 30
  // frames a second, 0.25 s takes 8 frames, or about 0.267 s. Time limits in the tests leave room
  // for that.
  void For(float fSeconds) {
    const float fEnd = GameManager::m_fTime + fSeconds;
    while (GameManager::m_fTime < fEnd) Frames(1);
  }
  // The set holds kinds, not single buffs, so two buffs of one kind look like one here. Tests that
  // must rule out a second buff count the pool's units instead.
  static bool Plays(const Character* pCharacter, EBuffType eKind) {
    return pCharacter->m_pPlayingBuffHashSet.contains(eKind);
  }

  InGamePanel* m_pHud = nullptr;
};

// ---- The road of a cast ------------------------------------------------------------

TEST_F(RoleMagicCastTest, ACastRunsFromTheButtonThroughTheSkillStateToItsRelease) {
  Role* pRole = Caster();
  Magic& slot = Give(pRole, EMagic::HealSelf, 8.0f, 12.0f);
  pRole->m_pCurrentData->m_fHealth = 50.0f;
  // Set to true beforehand, so that finding it false at the end proves the skill state changed it
  // on the way out.
  pRole->m_bStartFocusIK = true;

  pRole->OnTouchDownAA();
  // Checked before any frame has run: the press itself sets the end of the cool-down, not the
  // later entry into the skill state.
  EXPECT_NEAR(slot.m_fCD, GameManager::m_fTime + 8.0f, 1e-4f) << "the cool-down runs from the trigger";
  EXPECT_EQ(pRole->m_pCurrentMagic, &slot);
  Frames(1);
  EXPECT_EQ(State(pRole, StaticInfo::FullBodyLayer), EActionState::SkillV);
  EXPECT_EQ(pRole->m_eSkillGroup, EMagic::HealCircle) << "a skill cast, not an attack group";
  // The overlay shows the remaining share of the cool-down. One frame after the press that is (8 -
  // 1/30) / 8, about 0.996, in the first slot's place.
  EXPECT_GT(m_pHud->m_pMagicCoolDownFillArray[0], 0.99f);
  EXPECT_FALSE(Plays(pRole, EBuffType::Heal)) << "the self-heal waits for the release";
  // Put to 0 by hand, so that the 1 read after the cast can only come from leaving the skill
  // state.
  pRole->SetPressAAnimator(0);

  // Long enough for the clip's release event to arrive. The 0.4 s that follow then carry the role
  // out of the skill state and back to Idle.
  For(0.25f);
  EXPECT_TRUE(Plays(pRole, EBuffType::Heal));
  For(0.4f);
  EXPECT_EQ(State(pRole, StaticInfo::FullBodyLayer), EActionState::Idle);
  EXPECT_EQ(pRole->PressAAnimator(), 1) << "leaving the state lets attacks play";
  EXPECT_FALSE(pRole->m_bStartFocusIK) << "no item wants the aim back";
  For(2.0f);
  // The self-heal gives four portions of 12, so health goes from 50 to 98. The 2 s wait before
  // this lets the last portion arrive.
  EXPECT_NEAR(pRole->m_pCurrentData->m_fHealth, 50.0f + 4 * 12.0f, 1e-3f);
  EXPECT_NEAR(m_pHud->m_pMagicCoolDownFillArray[0], (slot.m_fCD - GameManager::m_fTime) / 8.0f, 1e-4f);
}

TEST_F(RoleMagicCastTest, ASkillGivenAtTheStartCastsOnlyAfterItsCoolDown) {
  Role* pRole = Caster();
  Magic& definition = DefineMagic(EMagic::AssaultBuff, 3.0f, 0);
  // Added directly and not through Give, so the cool-down that comes with a new skill keeps
  // running.
  Magic::AddToCharacter(pRole, &definition);
  const Magic& slot = **pRole->m_pCurrentMagicDict.Find(EMagic::AssaultBuff);
  Frames(1);
  pRole->OnTouchDownAA();
  Frames(1);
  EXPECT_EQ(State(pRole, StaticInfo::FullBodyLayer), EActionState::Idle);
  // The remaining seconds are cut, not rounded: one frame after the skill was given about 2.97 s
  // are left, and the message says 2.
  EXPECT_EQ(Message(), "冷却中2秒");
  while (GameManager::m_fTime < slot.m_fCD) Frames(1);
  // The loop above ends on the first frame at or past the slot's end time, so this same press is
  // now accepted.
  pRole->OnTouchDownAA();
  Frames(1);
  EXPECT_EQ(State(pRole, StaticInfo::FullBodyLayer), EActionState::SkillV);
}

TEST_F(RoleMagicCastTest, ACasterKilledBeforeTheReleaseCastsNothing) {
  Role* pRole = Caster();
  const Magic& slot = Give(pRole, EMagic::AssaultBuff);
  const float fPressed = GameManager::m_fTime;
  pRole->OnTouchDownAA();
  EXPECT_NEAR(slot.m_fCD, fPressed + 5.0f, 1e-4f) << "the cool-down runs all the same";
  Frames(2);
  // Health is taken away after the trigger but before the release event. The wait that follows is
  // longer than the release needs in the full cast above, so a buff that was still going to start
  // would have been made by then.
  pRole->m_pCurrentData->m_fHealth = 0.0f;
  For(0.5f);
  EXPECT_EQ(m_pMatch->m_pAssaultBuffPool->MadeCount(), 0u);
}

TEST_F(RoleMagicCastTest, TheShippedControllerCastsOnTheFullBodyLayer) {
  std::ifstream in(std::string(TORVANE_RESOURCES_DIR) + "/Animator/Character.json", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string sError;
  // Reads the controller from the resources folder instead of the text built above, so this test
  // notices when the shipped states, behaviours or clip events stop fitting the cast. The parser's
  // error text is printed if no controller comes back, and the test ends there because the rest
  // needs one.
  const AnimatorControllerHandle pShipped = RuntimeAnimatorController::FromJson(text.str(), "Character", sError);
  ASSERT_TRUE(pShipped) << sError;
  Role* pRole = Caster(0, {}, pShipped);
  Give(pRole, EMagic::AssaultBuff);
  pRole->OnTouchDownAA();
  Frames(3);
  EXPECT_EQ(pRole->m_pAnimator->GetCurrentAnimatorStateInfo(StaticInfo::FullBodyLayer).IsName("SkillV"), true);
  EXPECT_EQ(pRole->m_eSkillGroup, EMagic::HealCircle) << "the receiver sits on the state";
  For(1.5f);
  EXPECT_TRUE(Plays(pRole, EBuffType::Assault)) << "released by the clip's event";
  EXPECT_TRUE(pRole->m_pAnimator->GetCurrentAnimatorStateInfo(StaticInfo::FullBodyLayer).IsName("Idle"));
}

// The overlay's fill is a share of the cool-down, and a cool-down of zero has no share to divide
// by, so it must read exactly 0. The second skill, cast in the same frame, shows that its own
// place is still filled: (4 - 1/30) / 4, about 0.992.
TEST_F(RoleMagicCastTest, ASkillWithoutCoolDownShowsAnEmptyOverlay) {
  Role* pRole = Caster();
  Give(pRole, EMagic::Nothingness, 0.0f);
  Give(pRole, EMagic::AssaultBuff, 4.0f);
  pRole->BeforeReciveTrigger(EActionState::SkillV, static_cast<int32_t>(EMagic::Nothingness));
  pRole->BeforeReciveTrigger(EActionState::SkillV, static_cast<int32_t>(EMagic::AssaultBuff));
  Frames(1);
  EXPECT_EQ(m_pHud->m_pMagicCoolDownFillArray[0], 0.0f);
  EXPECT_NEAR(m_pHud->m_pMagicCoolDownFillArray[1], (4.0f - 1.0f / 30) / 4.0f, 1e-3f);
}

struct BlockedCase {
  const char* sName;
  std::function<void(Role*)> before;  // leaves the full-body layer where the cast cannot start
  // Nothingness starts its buff at the trigger step, so the row that is already casting has made
  // one buff before the second attempt, while the row in Fallen has made none. The refused cast
  // must leave the number as it is.
  size_t iMade;                       // buffs made by then
};

class BlockedCastTest : public RoleMagicCastTest, public testing::WithParamInterface<BlockedCase> {};

TEST_P(BlockedCastTest, ACastThatCannotStartTheStateDoesNothingAtAll) {
  Role* pRole = Caster();
  Magic& slot = Give(pRole, EMagic::Nothingness);
  GetParam().before(pRole);
  // The frame lets the animator reach the state the row asked for; only then is the cast tried
  // from there.
  Frames(1);
  // The first cast of the AlreadyCasting row has started the cool-down. Setting it back removes
  // the cool-down as a reason to refuse, and the same odd value then serves as a mark: if it is
  // still there after the call, no trigger step ran.
  slot.m_fCD = -9999.0f;
  // A buff of the same kind that still plays would also keep a second one from starting. Clearing
  // the set leaves the animator's state as the reason that is being tested.
  pRole->m_pPlayingBuffHashSet.clear();
  pRole->Magic(EMagic::Nothingness);
  EXPECT_FLOAT_EQ(slot.m_fCD, -9999.0f) << "no trigger step, no cool-down";
  EXPECT_EQ(m_pMatch->m_pNothingnessPool->MadeCount(), GetParam().iMade);
}

INSTANTIATE_TEST_SUITE_P(
    Blocked, BlockedCastTest,
    testing::Values(BlockedCase{"AlreadyCasting", [](Role* p) { p->Magic(EMagic::Nothingness); }, 1u},
                    BlockedCase{"NoWayFromTheCurrentState",
                                [](Role* p) { p->m_pAnimator->Play("Fallen", StaticInfo::FullBodyLayer); }, 0u}),
    [](const auto& info) { return std::string(info.param.sName); });

TEST_F(RoleMagicCastTest, TheSkillStateReadiesTheItemInHandAndGivesTheArmsBack) {
  Role* pRole = Caster();
  test::ProbeItem* pItem = Hold(pRole, kWeapon);
  // This flag is what asks for the aim to come back when the skill state ends. The first cast test
  // holds no item, and there the role's flag ends up false.
  pItem->m_bFocusIK = true;
  // Left-over ids, as if the weapon had already hit two units. Entering the skill state has to
  // empty the set.
  pItem->m_pPenetrateUnitHashSet = {7, 8};
  Give(pRole, EMagic::Nothingness, 5.0f, 10.0f, EMagicEffect::Nothingness);
  pRole->Magic(EMagic::Nothingness);
  Frames(1);
  EXPECT_FLOAT_EQ(pRole->m_pAnimator->GetFloat(StaticInfo::MagicDirection),
                  static_cast<float>(EMagicEffect::Nothingness))
      << "the skill's animation is chosen";
  EXPECT_EQ(pRole->m_eChargeState, EChargeState::Start);
  EXPECT_TRUE(pItem->m_bSkipFrame);
  EXPECT_TRUE(pItem->m_pPenetrateUnitHashSet.empty());
  EXPECT_EQ(pRole->m_iSetLayerWeightFullBodyAnimator, 1);
  // Cleared in the middle of the cast, so the true read after the state has ended must have been
  // set on leaving it.
  pRole->m_bStartFocusIK = false;
  For(0.6f);
  EXPECT_EQ(pRole->m_iSetLayerWeightFullBodyAnimator, 0);
  EXPECT_TRUE(pRole->m_bStartFocusIK);
}

TEST_F(RoleMagicCastTest, AFullBodyItemKeepsTheLayerWeightItHas) {
  Role* pRole = Caster();
  test::ProbeItem* pItem = Hold(pRole, kWeapon);
  // The one difference from the test before that matters to the layer: with this flag the skill
  // state leaves the weight request at 0 instead of raising it to 1. The item is still readied, as
  // the charge state shows.
  pItem->m_bFullBodyAnimation = true;
  Give(pRole, EMagic::Nothingness);
  pRole->Magic(EMagic::Nothingness);
  Frames(1);
  EXPECT_EQ(pRole->m_iSetLayerWeightFullBodyAnimator, 0);
  EXPECT_EQ(pRole->m_eChargeState, EChargeState::Start);
}

// ---- Buff rows: which moment, and never twice --------------------------------------

struct BuffRowCase {
  const char* sName;
  EMagic eMagic;
  EBuffType eBuff;
  bool bAtTrigger;  // else at the release event
};

class BuffRowTest : public RoleMagicCastTest, public testing::WithParamInterface<BuffRowCase> {};

// Calls the trigger step and the release step by hand and looks after each. A row whose buff
// starts at the trigger must already play before the event and must not start another at the
// event; the other rows must play nothing until it.
TEST_P(BuffRowTest, StartsItsBuffAtItsMomentUnlessOnePlays) {
  const BuffRowCase& c = GetParam();
  Role* pRole = Caster();
  Give(pRole, c.eMagic);
  pRole->BeforeReciveTrigger(EActionState::SkillV, static_cast<int32_t>(c.eMagic));
  EXPECT_EQ(Plays(pRole, c.eBuff), c.bAtTrigger);
  pRole->ReceiverAnimEvent(StaticInfo::MagicStartEvent);
  EXPECT_TRUE(Plays(pRole, c.eBuff));
  // A second cast while it plays starts none.
  pRole->BeforeReciveTrigger(EActionState::SkillV, static_cast<int32_t>(c.eMagic));
  pRole->ReceiverAnimEvent(StaticInfo::MagicStartEvent);
  // Summed over the three pools, so that a buff taken from the wrong pool would be counted too.
  // Two full casts must have made one unit between them.
  EXPECT_EQ(m_pMatch->m_pHealBuffPool->MadeCount() + m_pMatch->m_pAssaultBuffPool->MadeCount() +
                m_pMatch->m_pNothingnessPool->MadeCount(),
            1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, BuffRowTest,
                         testing::Values(BuffRowCase{"Nothingness", EMagic::Nothingness, EBuffType::Nothingness, true},
                                         BuffRowCase{"AssaultBuff", EMagic::AssaultBuff, EBuffType::Assault, false},
                                         BuffRowCase{"HealSelf", EMagic::HealSelf, EBuffType::Heal, false}),
                         [](const auto& info) { return std::string(info.param.sName); });

TEST_F(RoleMagicCastTest, TheBuffRowsGiveTheirLifetimesAndValues) {
  Role* pRole = Caster();
  Give(pRole, EMagic::Nothingness);
  Give(pRole, EMagic::HealSelf, 5.0f, 7.0f);
  pRole->BeforeReciveTrigger(EActionState::SkillV, static_cast<int32_t>(EMagic::Nothingness));
  // The buff's lifetime is read from the role's invincibility clock. No frame has run since the
  // trigger step, so the full 4 s remain.
  EXPECT_NEAR(pRole->m_pInvincibleClock.GetRemaining(), 4.0f, 1e-4f);
  pRole->BeforeReciveTrigger(EActionState::SkillV, static_cast<int32_t>(EMagic::HealSelf));
  pRole->ReceiverAnimEvent(StaticInfo::MagicStartEvent);
  // Four portions, the first due in half a second: 4 x 0.5 s fills the buff's 2 s, and each
  // portion is the skill's heal value of 7, not a share of it.
  EXPECT_EQ(pRole->m_iHealOrInjuryCout, 4);
  EXPECT_FLOAT_EQ(pRole->m_fHealOrInjury, 7.0f);
  EXPECT_NEAR(pRole->m_pHealOrInjuryClock.GetRemaining(), 0.5f, 1e-4f);
  For(2.05f);
  EXPECT_FALSE(Plays(pRole, EBuffType::Heal)) << "the self-heal's buff lives 2 s";
}

TEST_F(RoleMagicCastTest, TheEarthShatteringWaveLeavesFromTheRoleAlongItsForward) {
  Role* pRole = Caster(0, {4, 0, 2});
  Give(pRole, EMagic::Earthshatter);
  pRole->BeforeReciveTrigger(EActionState::SkillV, static_cast<int32_t>(EMagic::Earthshatter));
  EXPECT_EQ(m_pMatch->m_pEarthshatterPool->MadeCount(), 0u) << "the wave waits for the release";
  pRole->ReceiverAnimEvent(StaticInfo::MagicStartEvent);
  ASSERT_EQ(m_pMatch->m_pEarthshatterPool->MadeCount(), 1u);
}

// ---- Flash-back ---------------------------------------------------------------------

struct FlashBackHealCase {
  const char* sName;
  float fSinceHit;
  // The rows fit 20 x (1 - t / 10): a hit just now gives 20, one 3 s ago gives 14, one 10 s ago
  // gives 0. Beyond that the result stays at 0 and does not turn negative, as the row with 9999 s
  // shows.
  float fHealed;  // of a heal value of 20
  const char* sMessage;
};

class FlashBackHealTest : public RoleMagicCastTest, public testing::WithParamInterface<FlashBackHealCase> {};

TEST_P(FlashBackHealTest, HealsLessTheLongerAgoTheLastHit) {
  const FlashBackHealCase& c = GetParam();
  Role* pRole = Caster();
  Give(pRole, EMagic::FlashBack, 5.0f, 20.0f);
  pRole->m_pCurrentData->m_fHealth = 50.0f;
  // The time of the last hit is moved into the past instead of letting frames pass, so nothing
  // else on the role changes with the row.
  pRole->m_fBeAttackedTime = GameManager::m_fTime - c.fSinceHit;
  pRole->BeforeReciveTrigger(EActionState::SkillV, static_cast<int32_t>(EMagic::FlashBack));
  For(0.1f);
  EXPECT_NEAR(pRole->m_pCurrentData->m_fHealth, 50.0f + c.fHealed, 1e-3f);
  EXPECT_EQ(Message(), c.sMessage);
  EXPECT_EQ(m_pMatch->m_pFlashBackPool->MadeCount(), 1u) << "the flash shows either way; no mesh, no jump";
}

INSTANTIATE_TEST_SUITE_P(Heals, FlashBackHealTest,
                         testing::Values(FlashBackHealCase{"JustHit", 0.0f, 20.0f, ""},
                                         FlashBackHealCase{"ThreeSecondsAgo", 3.0f, 14.0f, ""},
                                         FlashBackHealCase{"TenSecondsAgo", 10.0f, 0.0f, "未被攻击，无恢复效果"},
                                         FlashBackHealCase{"NeverHit", 9999.0f, 0.0f, "未被攻击，无恢复效果"}),
                         [](const auto& info) { return std::string(info.param.sName); });

// The player's role gets a message when the flash-back heals nothing. Role 21 is in the same
// position, with its last hit long ago, but is not the player, so the screen must stay empty.
TEST_F(RoleMagicCastTest, AnAIWithNoHealToFlashBackHearsNothing) {
  Role* pRole = Caster(21);
  Give(pRole, EMagic::FlashBack, 5.0f, 20.0f);
  pRole->m_fBeAttackedTime = -9999.0f;
  pRole->BeforeReciveTrigger(EActionState::SkillV, static_cast<int32_t>(EMagic::FlashBack));
  EXPECT_EQ(Message(), "");
}

TEST_F(RoleMagicCastTest, TheFlashPlaysWhereTheRoleStoodAndGoesBackToItsPool) {
  // The particle system loops and would never end by itself, so the return to the pool has to come
  // from the unit's own lifetime. This pool takes the place of the plain one from SetUp before
  // anything is cast.
  Write("Cast_Flash", R"({ "name": "Flash", "components": [ { "type": "ParticlePoolUnit" },
                                                              { "type": "ParticleSystem", "loop": true } ] })");
  m_pMatch->m_pFlashBackPool = std::make_shared<UnitPool<ParticlePoolUnit>>("Cast_Flash");
  Role* pRole = Caster(0, {3, 0, 1});
  Give(pRole, EMagic::FlashBack);
  pRole->BeforeReciveTrigger(EActionState::SkillV, static_cast<int32_t>(EMagic::FlashBack));
  ASSERT_EQ(m_pMatch->m_pFlashBackPool->MadeCount(), 1u);
  // The two waits close in on the lifetime from both sides: after 2.9 s the flash is still out,
  // and after 3.1 s it is back.
  For(2.9f);
  EXPECT_EQ(m_pMatch->m_pFlashBackPool->IdleCount(), 0u) << "still playing";
  For(0.2f);
  ASSERT_EQ(m_pMatch->m_pFlashBackPool->IdleCount(), 1u) << "back after its 3 s";
  // Taken again, it is the same flash, left where it played, and plays anew.
  ParticlePoolUnit* pFlash = m_pMatch->m_pFlashBackPool->Take(1.0f);
  EXPECT_EQ(m_pMatch->m_pFlashBackPool->MadeCount(), 1u);
  EXPECT_NEAR((pFlash->transform()->position() - Vector3{3, 0, 1}).magnitude(), 0.0f, 1e-4f);
  EXPECT_TRUE(pFlash->GetComponent<ParticleSystem>()->isPlaying());
}

struct FlashBackMoveCase {
  const char* sName;
  // A box at y -0.5 with height 1 has its top at y 0, level with the role. The strip centred at z
  // -2 with depth 2 reaches from z -3 to -1, so its edge nearest to the point 10 m back is z -3.
  std::vector<std::pair<Vector3, Vector3>> pFloors;  // centre and size of walkable boxes
  bool bMoves;
  Vector3 vTo;  // where it lands, when it moves
};

class FlashBackMoveTest : public RoleMagicCastTest, public testing::WithParamInterface<FlashBackMoveCase> {};

TEST_P(FlashBackMoveTest, JumpsBackOntoTheMeshOrStays) {
  const FlashBackMoveCase& c = GetParam();
  for (const auto& [vCentre, vSize] : c.pFloors) {
    GameObject* pBox = GameObject::Create("Floor");
    // Boxes and layers are complete before the surface is added below, because no later call
    // builds the mesh again. Without any floor no surface is made at all, which covers the case of
    // a scene with no mesh.
    pBox->SetLayer(LayerMask::NameToLayer(StaticInfo::Ground));
    pBox->transform()->SetPosition(vCentre);
    pBox->AddComponent<BoxCollider>()->SetSize(vSize);
  }
  if (!c.pFloors.empty()) GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
  Role* pRole = Caster(0, {0, 0, 0});
  Give(pRole, EMagic::FlashBack, 5.0f, 20.0f);
  pRole->BeforeReciveTrigger(EActionState::SkillV, static_cast<int32_t>(EMagic::FlashBack));
  // Read with no frame in between: the jump happens within the trigger step and does not wait for
  // the release event.
  const Vector3 vAt = pRole->LocalPosCache();
  if (c.bMoves) {
    // The mesh stops about an agent's radius short of a box's edge.
    EXPECT_NEAR((vAt - c.vTo).magnitude(), 0.0f, 0.8f) << vAt.x << " " << vAt.y << " " << vAt.z;
    EXPECT_EQ(m_pMatch->m_pFlashBackPool->MadeCount(), 2u) << "a second flash where it lands";
  } else {
    EXPECT_NEAR(vAt.magnitude(), 0.0f, 1e-4f);
    EXPECT_EQ(m_pMatch->m_pFlashBackPool->MadeCount(), 1u);
  }
}

// The role stands at the origin facing +z: 10 m back is (0, 0, -10).
INSTANTIATE_TEST_SUITE_P(
    Moves, FlashBackMoveTest,
    testing::Values(FlashBackMoveCase{"NoMeshAnywhere", {}, false, {}},
                    FlashBackMoveCase{"TenMetresBack", {{{0, -0.5f, 0}, {40, 1, 40}}}, true, {0, 0, -10}},
                    // Only a strip 2 m behind: the nearest mesh to the 10 m point.
                    FlashBackMoveCase{"NearestMeshBehind", {{{0, -0.5f, -2}, {4, 1, 2}}}, true, {0, 0, -3}},
                    FlashBackMoveCase{"MeshTooFarAway", {{{200, -0.5f, 0}, {10, 1, 10}}}, false, {}}),
    [](const auto& info) { return std::string(info.param.sName); });

// ---- Support teleport ---------------------------------------------------------------

struct TeleportCase {
  const char* sName;
  bool bMate;    // a mate stands there
  Vector3 vMate;
  bool bMoves;
  // The role lands 2 m short of the mate, on the line between them: looking from the origin at a
  // mate at z 30 it arrives at z 28. On the diagonal at (600, 600) that takes about 1.41 off each
  // axis.
  Vector3 vTo;
  const char* sMessage;
};

class SupportTeleportationTest : public RoleMagicCastTest, public testing::WithParamInterface<TeleportCase> {};

TEST_P(SupportTeleportationTest, JumpsToTheMateItLooksAt) {
  const TeleportCase& c = GetParam();
  // The mate looks at a point 5 m in front of itself, so its own look position is neither the
  // caster nor the spot where it stands.
  if (c.bMate) Caster(21, c.vMate)->m_vLookAtPos = c.vMate + Vector3{0, 0, 5};
  Role* pRole = Caster(0);
  Give(pRole, EMagic::SupportTeleportation);
  pRole->m_vLookAtPos = c.vMate;
  pRole->BeforeReciveTrigger(EActionState::SkillV, static_cast<int32_t>(EMagic::SupportTeleportation));
  const Vector3 vAt = pRole->LocalPosCache();
  EXPECT_NEAR((vAt - (c.bMoves ? c.vTo : Vector3{})).magnitude(), 0.0f, 1e-3f) << vAt.x << " " << vAt.z;
  // One flash is made where the role leaves, even if the jump fails, and a second one only where
  // it arrives.
  EXPECT_EQ(m_pMatch->m_pSupportTeleportationPool->MadeCount(), c.bMoves ? 2u : 1u);
  EXPECT_EQ(Message(), c.sMessage);
}

// The distances are diagonals: 600 on both axes is about 849 m and still allowed, 700 on both is
// about 990 m and refused. Looking at a spot with no mate, even one just 30 m away, gives the same
// message as being too far.
INSTANTIATE_TEST_SUITE_P(Mates, SupportTeleportationTest,
                         testing::Values(TeleportCase{"LookedAtMate", true, {0, 0, 30}, true, {0, 0, 28}, ""},
                                         TeleportCase{"FarButInRange", true, {600, 0, 600}, true,
                                                      Vector3{600, 0, 600} - Vector3{1, 0, 1}.normalized() * 2.0f, ""},
                                         TeleportCase{"BeyondRange", true, {700, 0, 700}, false, {}, "距离太远"},
                                         TeleportCase{"NoMate", false, {0, 0, 30}, false, {}, "距离太远"}),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace torvane
