/*
 * Exercises the rules that decide whether a role may cast a skill, and the trigger that starts a
 * cast. A skill has a shared definition, which holds its limits, and a slot in the role, which
 * holds its cooldown and live units. Each test changes one of these, or the role's own state, then
 * calls MagicCheck and reads the answer and the message shown. The fixture sets the slot up by
 * hand, so a fresh one is ready and passes every check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/RoleTestWorld.h"
#include "combat/Magic.h"
#include "content/ItemInitial.h"
#include "core/CameraManager.h"
#include "platform/Transform.h"

namespace torvane {
namespace {

constexpr EMagic kSkill = EMagic::HealCircle;

class SkillCheckTest : public test::RoleTestWorld {
 protected:
  void SetUp() override {
    RoleTestWorld::SetUp();
    // Kept as a pointer so that a test can change the shared definition in place. The 10 is the
    // cooldown in seconds.
    m_pDefinition = &DefineMagic(kSkill, 10.0f, 0);
    m_pRole = MakeRole();
    m_pRole->m_iId = 0;
    // The slot as a character holds it once the skill is given.
    Magic& slot = m_pRole->m_pMagicCacheArray[0];
    slot = Magic(kSkill, 0);
    // The dictionary points at the slot inside the role's own array, so what a test changes
    // through Slot() is what MagicCheck sees.
    m_pRole->m_pCurrentMagicDict.Add(kSkill, &slot);
    m_pRole->m_bHaveMagic = true;
  }
  void TearDown() override {
    // The seam is global and one test gives it the address of a local, so it must be cleared
    // before another test can look through it.
    CameraManager::SetRiddenAnimalSeam(nullptr);
    for (const Ref<GameObject>& pObject : m_pUnits)
      if (pObject) DestroyImmediate(pObject.Get());
    RoleTestWorld::TearDown();
  }

  Magic& Slot() { return m_pRole->m_pMagicCacheArray[0]; }
  std::string Message() const { return m_pUi->PopMessageText(); }
  // A live unit of the slot's skill (a mine, a summon ...).
  GameObject* AddUnit() {
    GameObject* pObject = GameObject::Create("Unit");
    // The slot's list is what the unit limit is checked against; m_pUnits is just for the
    // clean-up, which skips units a test has already destroyed.
    Slot().m_pMagicUnitList.push_back(pObject->AddComponent<PoolUnitBase>());
    m_pUnits.push_back(pObject);
    return pObject;
  }

  Magic* m_pDefinition = nullptr;
  Role* m_pRole = nullptr;
  std::vector<Ref<GameObject>> m_pUnits;
};

TEST_F(SkillCheckTest, ASlotIsReadyAtOnceAndSharesItsDefinitionsParameters) {
  ComplexParam param;
  m_pDefinition->m_pComplexParam = &param;
  const Magic slot(kSkill, 2);
  EXPECT_EQ(slot.m_eMagic, kSkill);
  EXPECT_EQ(slot.m_iIndex, 2);
  // A time long past at any point in the game, so a new slot needs no special case to count as
  // ready.
  EXPECT_FLOAT_EQ(slot.m_fCD, -9999.0f);
  EXPECT_EQ(slot.m_pComplexParam, &param);
  EXPECT_TRUE(slot.m_pMagicUnitList.empty());
  const Magic empty(EMagic::None, 3);
  EXPECT_EQ(empty.m_pComplexParam, nullptr);
  EXPECT_FLOAT_EQ(empty.m_fCD, -9999.0f);
  // A kind the table does not know keeps no parameters.
  const Magic unknown(EMagic::SummonRoshi, 1);
  EXPECT_EQ(unknown.m_pComplexParam, nullptr);
  // The definition points at a local of this test, so the pointer is taken back before that local
  // goes.
  m_pDefinition->m_pComplexParam = nullptr;
}

TEST_F(SkillCheckTest, AReadySkillMayBeCast) {
  EXPECT_TRUE(m_pRole->MagicCheck(kSkill, true));
  EXPECT_TRUE(Message().empty());
}

TEST_F(SkillCheckTest, OnlySkillsTheRoleHasCanBeCast) {
  EXPECT_FALSE(m_pRole->MagicCheck(EMagic::EchoStomp, true));
  // The skill is still in the dictionary, but the flag alone is enough to refuse it.
  m_pRole->m_bHaveMagic = false;
  EXPECT_FALSE(m_pRole->MagicCheck(kSkill, true));
}

struct CoolDownCase {
  const char* sName;
  float fLeft;
  const char* sMessage;
};

class CoolDownTest : public SkillCheckTest, public testing::WithParamInterface<CoolDownCase> {};

TEST_P(CoolDownTest, ACoolingSkillIsRefusedWithTheWholeSecondsLeft) {
  // m_fCD is the game time at which the skill is ready again, not the time left. The message shows
  // the difference with its fraction cut off: 3.75 gives 3, and 0.9 gives 0 while the skill is
  // still refused.
  Slot().m_fCD = GameManager::m_fTime + GetParam().fLeft;
  EXPECT_FALSE(m_pRole->MagicCheck(kSkill, true));
  EXPECT_EQ(Message(), GetParam().sMessage);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoolDownTest,
                         testing::Values(CoolDownCase{"UnderASecond", 0.9f, "冷却中0秒"},
                                         CoolDownCase{"Truncated", 3.75f, "冷却中3秒"},
                                         CoolDownCase{"Long", 42.0f, "冷却中42秒"}),
                         [](const auto& info) { return std::string(info.param.sName); });

TEST_F(SkillCheckTest, TheCoolDownEndsExactlyAtItsTime) {
  // Equal times count as ready, so the check refuses only while m_fCD is later than now.
  Slot().m_fCD = GameManager::m_fTime;
  EXPECT_TRUE(m_pRole->MagicCheck(kSkill, true));
}

TEST_F(SkillCheckTest, ASilencedRoleCastsNothing) {
  m_pRole->m_pSilenceClock.Begin(2.0f);
  EXPECT_FALSE(m_pRole->MagicCheck(kSkill, true));
  EXPECT_EQ(Message(), "被沉默");
  while (m_pRole->m_pSilenceClock.IsRunning()) Frames(1);
  EXPECT_TRUE(m_pRole->MagicCheck(kSkill, true));
}

TEST_F(SkillCheckTest, InfantrySkillsAreRefusedOnAnAnimalOnly) {
  // Answers the one question the check asks of the seam. A null model means that the role is not
  // on an animal, so bRiding can switch the answer without a real mount.
  struct Mount final : RiddenAnimalSeam {
    Transform* RiddenAnimalModel(const Character&) const override { return bRiding ? pModel : nullptr; }
    Transform* pModel = nullptr;
    bool bRiding = true;
  } mount;
  mount.pModel = GameObject::Create("HorseModel")->transform();
  CameraManager::SetRiddenAnimalSeam(&mount);
  EXPECT_TRUE(m_pRole->MagicCheck(kSkill, true)) << "any skill but an infantry one works on horseback";
  m_pDefinition->m_bInfantryOnly = true;
  EXPECT_FALSE(m_pRole->MagicCheck(kSkill, true));
  EXPECT_EQ(Message(), "骑马时无法使用这个魔法");
  mount.bRiding = false;  // on foot, or driving a vehicle
  EXPECT_TRUE(m_pRole->MagicCheck(kSkill, true));
}

TEST_F(SkillCheckTest, ALimitedSkillIsRefusedWhileTheSlotHasAllItsUnits) {
  // Two live units leave room for one more; the third fills the limit of 3.
  m_pDefinition->m_iMaxUnitCount = 3;
  AddUnit();
  AddUnit();
  EXPECT_TRUE(m_pRole->MagicCheck(kSkill, true));
  GameObject* pThird = AddUnit();
  EXPECT_FALSE(m_pRole->MagicCheck(kSkill, true));
  EXPECT_EQ(Message(), "无法拥有更多");
  // A unit that is gone no longer counts.
  DestroyImmediate(pThird);
  // The test does not take the destroyed unit off the slot's list itself, so the check must not
  // count its entry.
  EXPECT_TRUE(m_pRole->MagicCheck(kSkill, true));
}

TEST_F(SkillCheckTest, NoLimitNeverRefuses) {
  // The limit is left as SetUp defined it, which means none.
  for (int i = 0; i < 20; ++i) AddUnit();
  EXPECT_TRUE(m_pRole->MagicCheck(kSkill, true));
}

TEST_F(SkillCheckTest, RefusalsWithoutMessagesStaySilent) {
  Slot().m_fCD = GameManager::m_fTime + 5.0f;
  EXPECT_FALSE(m_pRole->MagicCheck(kSkill, false));
  // Ends the cooldown first, so that silence is the only reason left for the second refusal.
  Slot().m_fCD = -9999.0f;
  m_pRole->m_pSilenceClock.Begin(2.0f);
  EXPECT_FALSE(m_pRole->MagicCheck(kSkill, false));
  EXPECT_TRUE(Message().empty());
}

TEST_F(SkillCheckTest, TheSkillTriggerStartsTheCoolDown) {
  // Moves the clock on from its start, so that a cooldown counted from zero would not pass for one
  // counted from now.
  Frames(15);
  const float fNow = GameManager::m_fTime;
  m_pRole->BeforeReciveTrigger(EActionState::Switch, static_cast<int32_t>(kSkill));
  EXPECT_FLOAT_EQ(Slot().m_fCD, -9999.0f) << "only the skill trigger casts";
  EXPECT_EQ(m_pRole->m_pCurrentMagic, nullptr);

  m_pRole->BeforeReciveTrigger(EActionState::SkillV, static_cast<int32_t>(kSkill));
  EXPECT_FLOAT_EQ(Slot().m_fCD, fNow + 10.0f);
  // The current skill is the role's slot, while m_pInitialMagic is the shared definition behind
  // it.
  EXPECT_EQ(m_pRole->m_pCurrentMagic, &Slot());
  EXPECT_EQ(m_pRole->m_pInitialMagic, m_pDefinition);
  EXPECT_FALSE(m_pRole->MagicCheck(kSkill, false));

  // A kind the role does not have changes nothing.
  m_pRole->BeforeReciveTrigger(EActionState::SkillV, static_cast<int32_t>(EMagic::EchoStomp));
  EXPECT_EQ(m_pRole->m_pCurrentMagic, &Slot());
}

}  // namespace
}  // namespace torvane
