// Whether a role may cast a skill now, and what the player is told: the
// checks in their order, each row with and without messages.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/RoleTestWorld.h"
#include "combat/Magic.h"
#include "core/CameraManager.h"
#include "platform/Transform.h"

namespace torvane {
namespace {

// The one skill the role owns in these tests. A row that asks for a different one checks the
// answer for a skill the role does not have.
constexpr EMagic kSkill = EMagic::SkillLandmine;

// The role rides an animal while bRiding holds.
struct Mount final : RiddenAnimalSeam {
  // Null means the role rides no animal. That also covers a role in a vehicle, which is why an
  // infantry skill is still allowed there.
  Transform* RiddenAnimalModel(const Character&) const override { return bRiding ? pModel : nullptr; }
  Transform* pModel = nullptr;
  bool bRiding = false;
};

class RoleMagicCheckTest : public test::RoleTestWorld {
 protected:
  void SetUp() override {
    RoleTestWorld::SetUp();
    // The rows change this definition after the slot has been made, so they also rely on the check
    // reading the limit and the infantry flag from the definition at the time of the call.
    m_pDefinition = &DefineMagic(kSkill, 10.0f, 0);
    m_pRole = MakeRole();
    m_pRole->m_iId = 0;
    // The slot is filled by hand and not through AddToCharacter, so no cool-down is running and
    // the Ready row passes without any wait. The dictionary gets a pointer into the role's own
    // array, not a second copy.
    Magic& slot = m_pRole->m_pMagicCacheArray[0];
    slot = Magic(kSkill, 0);
    m_pRole->m_pCurrentMagicDict.Add(kSkill, &slot);
    m_pRole->m_bHaveMagic = true;
    m_mount.pModel = GameObject::Create("HorseModel")->transform();
    CameraManager::SetRiddenAnimalSeam(&m_mount);
  }
  void TearDown() override {
    // The camera manager holds a plain pointer to a member of this fixture. It must be cleared
    // before the fixture goes, or the next test would ask a mount that no longer exists.
    CameraManager::SetRiddenAnimalSeam(nullptr);
    // The last object made by Units is already destroyed, so its Ref tests false and is skipped.
    for (const Ref<GameObject>& pObject : m_pUnits)
      if (pObject) DestroyImmediate(pObject.Get());
    RoleTestWorld::TearDown();
  }

 public:
  Magic& Slot() { return m_pRole->m_pMagicCacheArray[0]; }
  void CoolFor(float fSeconds) { Slot().m_fCD = GameManager::m_fTime + fSeconds; }
  // iCount live units of the slot's skill, and one more that is gone.
  void Units(int iCount) {
    // The loop runs one time more than asked, and the extra unit is destroyed below while its
    // entry stays in the slot's list. Units(3) thus leaves four entries with three alive, so a
    // check that counted entries instead of live units would fail the row with one of them gone.
    for (int i = 0; i <= iCount; ++i) {
      GameObject* pObject = GameObject::Create("Unit");
      Slot().m_pMagicUnitList.push_back(pObject->AddComponent<PoolUnitBase>());
      m_pUnits.push_back(pObject);
    }
    DestroyImmediate(m_pUnits.back().Get());
  }

  Magic* m_pDefinition = nullptr;
  Role* m_pRole = nullptr;
  Mount m_mount;
  std::vector<Ref<GameObject>> m_pUnits;
};

struct CheckCase {
  const char* sName;
  // Rows get the fixture itself and change it through its helpers, which is why those are public.
  std::function<void(RoleMagicCheckTest&)> prepare;
  bool bAllowed;
  const char* sMessage;  // shown when messages are asked for
  EMagic eAsked = kSkill;
};

class MagicCheckTableTest : public RoleMagicCheckTest,
                            public testing::WithParamInterface<std::tuple<CheckCase, bool>> {};

// Each row runs twice, with and without messages, and the answer must be the same both times. Rows
// that set up two reasons at once fix the order, since the message tells which one was met first:
// cool-down, lost control, silence, riding, unit limit, held charge. Lost control and a held
// charge refuse without a word, so an empty message there is the expected sign.
TEST_P(MagicCheckTableTest, RefusesInOrderAndSaysWhyOnlyWhenAsked) {
  const auto& [c, bShow] = GetParam();
  c.prepare(*this);
  EXPECT_EQ(m_pRole->MagicCheck(c.eAsked, bShow), c.bAllowed);
  EXPECT_EQ(m_pUi->PopMessageText(), bShow ? c.sMessage : "");
}

using T = RoleMagicCheckTest;
// clang-format off
const CheckCase kCheckCases[] = {
  {"Ready",                       [](T&) {},                                                        true,  ""},
  {"NoSkillsAtAll",               [](T& t) { t.m_pRole->m_bHaveMagic = false; },                    false, ""},
  {"NotThisSkill",                [](T&) {},                                                        false, "", EMagic::EchoStomp},
  {"FourPointSixSecondsLeft",     [](T& t) { t.CoolFor(4.6f); },                                    false, "冷却中4秒"},
  {"UnderASecondLeft",            [](T& t) { t.CoolFor(0.9f); },                                    false, "冷却中0秒"},
  {"CoolingBeforeLostControl",    [](T& t) { t.CoolFor(2.5f); t.m_pRole->m_pLoseControlClock.Begin(1.0f); },
                                                                                                    false, "冷却中2秒"},
  {"LostControlIsSilent",         [](T& t) { t.m_pRole->m_pLoseControlClock.Begin(1.0f); },         false, ""},
  {"LostControlBeforeSilence",    [](T& t) { t.m_pRole->m_pLoseControlClock.Begin(1.0f);
                                             t.m_pRole->m_pSilenceClock.Begin(1.0f); },             false, ""},
  {"Silenced",                    [](T& t) { t.m_pRole->m_pSilenceClock.Begin(1.0f); },             false, "被沉默"},
  {"SilenceBeforeRiding",         [](T& t) { t.m_pRole->m_pSilenceClock.Begin(1.0f); t.m_mount.bRiding = true;
                                             t.m_pDefinition->m_bInfantryOnly = true; },            false, "被沉默"},
  {"InfantryOnAHorse",            [](T& t) { t.m_mount.bRiding = true; t.m_pDefinition->m_bInfantryOnly = true; },
                                                                                                    false, "骑马时无法使用这个魔法"},
  {"InfantryInAVehicle",          [](T& t) { t.m_pDefinition->m_bInfantryOnly = true; },            true,  ""},
  {"AnyOtherSkillOnAHorse",       [](T& t) { t.m_mount.bRiding = true; },                           true,  ""},
  {"RidingBeforeTheLimit",        [](T& t) { t.m_mount.bRiding = true; t.m_pDefinition->m_bInfantryOnly = true;
                                             t.m_pDefinition->m_iMaxUnitCount = 3; t.Units(3); },   false, "骑马时无法使用这个魔法"},
  {"LimitThreeWithThreeLive",     [](T& t) { t.m_pDefinition->m_iMaxUnitCount = 3; t.Units(3); },   false, "无法拥有更多"},
  {"LimitThreeWithOneOfThemGone", [](T& t) { t.m_pDefinition->m_iMaxUnitCount = 3; t.Units(2); },   true,  ""},
  {"LimitZeroWithManyLive",       [](T& t) { t.Units(12); },                                        true,  ""},
  {"LimitBeforeHeldCharge",       [](T& t) { t.m_pDefinition->m_iMaxUnitCount = 1; t.Units(1);
                                             // The limit of 1 is reached and the charge is held as
                                             // well. The held charge alone would be silent, so the
                                             // text proves that the limit was looked at first.
                                             t.m_pRole->SetPressAAnimator(0); },                    false, "无法拥有更多"},
  {"ChargeHoldsPressAAtZero",     [](T& t) { t.m_pRole->SetPressAAnimator(0); },                    false, ""},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Order, MagicCheckTableTest, testing::Combine(testing::ValuesIn(kCheckCases), testing::Bool()),
                         [](const auto& info) {
                           // Both runs of a row need names of their own, as test names must be
                           // unique: Ready_Silent and Ready_Told.
                           return std::string(std::get<0>(info.param).sName) +
                                  (std::get<1>(info.param) ? "_Told" : "_Silent");
                         });

TEST_F(RoleMagicCheckTest, TheCoolDownMessageReplacesAShowingOneForASecond) {
  m_pUi->ShowPopMessage("耐力不足");
  CoolFor(3.2f);
  EXPECT_FALSE(m_pRole->MagicCheck(kSkill, true));
  EXPECT_EQ(m_pUi->PopMessageText(), "冷却中3秒");
  // At 30 frames a second this is 33 frames, a little more than the second the message stays.
  Frames(static_cast<int>(1.1f * 30));
  EXPECT_NE(m_pUi->PopMessageText(), "冷却中3秒");
}

TEST_F(RoleMagicCheckTest, ASkillGivenNowWaitsForItsCoolDown) {
  Role* pRole = MakeRole();
  pRole->m_iId = 0;
  Magic::AddToCharacter(pRole, m_pDefinition);
  // One frame of the 10 s has passed, so about 9.97 s remain and the message, which cuts the
  // fraction, says 9.
  Frames(1);
  EXPECT_FALSE(pRole->MagicCheck(kSkill, true));
  EXPECT_EQ(m_pUi->PopMessageText(), "冷却中9秒");
  while (GameManager::m_fTime < pRole->m_pMagicCacheArray[0].m_fCD) Frames(1);
  EXPECT_TRUE(pRole->MagicCheck(kSkill, false));
}

}  // namespace
}  // namespace torvane
