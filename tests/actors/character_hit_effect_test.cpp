// What a hit shows: blood where it landed, the hit reaction as the item's
// stiffness allows, and the attack animation values an item picks.

#include <gtest/gtest.h>

#include <memory>

#include "actors/character_frame_world.h"
#include "combat/Blood.h"
#include "combat/HeadBlood.h"
#include "content/Item.h"
#include "core/ObjectPool.h"
#include "platform/AudioSource.h"

namespace torvane {
namespace {

// A visible character with an animator and two empty blood pools. MadeCount then tells how many
// splashes had to be out at once, as a pool makes a new one only when none is idle. The squared
// camera distance of 400 is far enough to keep blood silent unless the player made the hit.
class HitEffectTest : public test::CharacterFrameWorld {
 protected:
  void SetUp() override {
    CharacterFrameWorld::SetUp();
    Write("Splash", R"({ "length": 0.5 })");
    // The source does not play on awake, so its play count rises only when a splash is told to
    // sound.
    Write("Blood", R"({ "name": "Blood", "components": [
                        { "type": "Blood", "m_pAudioSource": { "ref": "", "component": "AudioSource" } },
                        { "type": "AudioSource", "playOnAwake": false, "clip": { "asset": "Splash" } } ] })");
    Write("HeadBlood", R"({ "name": "HeadBlood", "components": [ { "type": "HeadBlood" } ] })");
    m_pMatch->m_pBloodPool = std::make_shared<UnitPool<Blood>>("Blood");
    m_pMatch->m_pHeadBloodPool = std::make_shared<UnitPool<HeadBlood>>("HeadBlood");
    m_pCharacter = MakeCharacter(5, ETeam::TeamB);
    m_pAnimator = AddModel(m_pCharacter);
    m_pCharacter->m_bIsVisable = true;
    m_pCharacter->m_fCameraSqrDistance = 400.0f;
  }

  // fStiff is the chance that a hit with this item sets off the reaction; zero rules it out.
  Item* HeldItem(float fStiff) {
    ItemInitial& definition = DefineItem(EItemType::AK47);
    definition.SetStiff(fStiff);
    Item* pItem = GameObject::Create("Rifle")->AddComponent<Item>();
    pItem->m_pInitialData = &definition;
    return pItem;
  }

  bool Reacted() const { return m_pAnimator->IsTriggerSet(StaticInfo::AnyStateToBeHit); }

  Character* m_pCharacter = nullptr;
  Animator* m_pAnimator = nullptr;
};

TEST_F(HitEffectTest, AHeadshotAlsoBleedsFromTheHeadAndHitsHarder) {
  const Vector3 vPoint(0.0f, 1.6f, 0.0f);
  m_pCharacter->BeHitEffect(nullptr, false, vPoint, Vector3(0.0f, 0.0f, 1.0f), true);
  ASSERT_EQ(m_pMatch->m_pHeadBloodPool->MadeCount(), 1u);
  ASSERT_EQ(m_pMatch->m_pBloodPool->MadeCount(), 1u);
  EXPECT_TRUE(Reacted());
  EXPECT_FLOAT_EQ(m_pAnimator->GetFloat(StaticInfo::HitForce), 1.0f);

  Frames(60);  // the first splashes are back in their pools
  m_pCharacter->BeHitEffect(nullptr, true, vPoint, Vector3(0.0f, 0.0f, 1.0f), false);
  EXPECT_EQ(m_pMatch->m_pHeadBloodPool->MadeCount(), 1u);
  // The force is written on each reaction, so the 1 of the headshot does not linger into a body
  // hit.
  EXPECT_FLOAT_EQ(m_pAnimator->GetFloat(StaticInfo::HitForce), 0.0f);
  ASSERT_EQ(m_pMatch->m_pBloodPool->MadeCount(), 1u);
  // The made count alone would also be 1 if no blood had shown. With none idle, the pooled splash
  // must have been taken again.
  EXPECT_EQ(m_pMatch->m_pBloodPool->IdleCount(), 0u);
}

TEST_F(HitEffectTest, FarBloodIsSilentUnlessThePlayerHit) {
  m_pCharacter->BeHitEffect(nullptr, false, Vector3::zero(), Vector3::forward(), false);
  GameObject* pSplash = GameObject::Find("Blood");
  ASSERT_NE(pSplash, nullptr);
  AudioSource* pAudio = pSplash->GetComponent<AudioSource>();
  // A splash sounds a moment after it shows.
  Frames(10);
  EXPECT_EQ(pAudio->playCount(), 0);
  // Taken again at once (the first is still out): a second splash is made.
  m_pCharacter->m_fCameraSqrDistance = 10.0f;
  m_pCharacter->BeHitEffect(nullptr, false, Vector3::zero(), Vector3::forward(), false);
  EXPECT_EQ(m_pMatch->m_pBloodPool->MadeCount(), 2u);
  Frames(60);
  m_pCharacter->m_fCameraSqrDistance = 400.0f;
  // Both splashes are idle by now, and two hits in a row take both. The first one is therefore
  // among them whichever the pool hands out first, and its count of 1 comes from the player's hit
  // alone: the near hit above used the other splash.
  m_pCharacter->BeHitEffect(nullptr, true, Vector3::zero(), Vector3::forward(), false);
  m_pCharacter->BeHitEffect(nullptr, true, Vector3::zero(), Vector3::forward(), false);
  Frames(10);
  EXPECT_EQ(pAudio->playCount(), 1);
}

TEST_F(HitEffectTest, AStifflessItemBleedsWithoutAReaction) {
  // The item without stiffness has to go first. The trigger would still be set after a reaction,
  // and a later check for none would fail.
  Item* pItem = HeldItem(0.0f);
  m_pCharacter->BeHitEffect(pItem, false, Vector3::zero(), Vector3::forward(), false);
  EXPECT_EQ(m_pMatch->m_pBloodPool->MadeCount(), 1u);
  EXPECT_FALSE(Reacted());
  // A chance above 1 always reacts.
  m_pCharacter->BeHitEffect(HeldItem(1.5f), false, Vector3::zero(), Vector3::forward(), false);
  EXPECT_TRUE(Reacted());
}

TEST_F(HitEffectTest, TheDeadBleedButDoNotReact) {
  // Health at zero is enough to count as dead here; the blood is shown before or apart from the
  // reaction that is held back.
  m_pCharacter->m_pCurrentData->m_fHealth = 0.0f;
  m_pCharacter->BeHitEffect(nullptr, false, Vector3::zero(), Vector3::forward(), false);
  EXPECT_EQ(m_pMatch->m_pBloodPool->MadeCount(), 1u);
  EXPECT_FALSE(Reacted());
}

TEST_F(HitEffectTest, AnAttackDirectionPicksTheBlowOfTheSkillGroup) {
  ItemInitial& definition = DefineItem(EItemType::AK47);
  ComplexParam::AddTo(definition, EMagic::SkillA1).SetAnimationSpeed(1.5f);
  ComplexParam::AddTo(definition, EMagic::SkillE1).SetAnimationSpeed(2.0f);
  Item* pItem = GameObject::Create("Sword")->AddComponent<Item>();
  pItem->m_pInitialData = &definition;
  // The item points at the definition's own dictionary, so the blow it picks can be compared by
  // address with the entry found there.
  pItem->m_pComplexParamDict = &*definition.m_pComplexParamDict;
  m_pCharacter->m_pAcitveItem = pItem;

  m_pCharacter->m_eSkillGroup = EMagic::SkillE0;
  // The group gives the row and the direction the blow in it: SkillE0 with 1 picks SkillE1 at
  // speed 2, and SkillA0 with the same 1 picks SkillA1 at 1.5.
  m_pCharacter->SetAttackDirectionAnimator(1);
  EXPECT_EQ(pItem->m_pComplexParam, definition.m_pComplexParamDict->Find(EMagic::SkillE1));
  EXPECT_FLOAT_EQ(m_pCharacter->m_fAnimationSpeed, 2.0f);
  EXPECT_FLOAT_EQ(m_pAnimator->GetFloat(StaticInfo::AttackDirection), 1.0f);
  EXPECT_FLOAT_EQ(m_pAnimator->GetFloat(StaticInfo::PressA), 2.0f);

  m_pCharacter->m_eSkillGroup = EMagic::SkillA0;
  m_pCharacter->SetAttackDirectionAnimator(1);
  EXPECT_FLOAT_EQ(m_pAnimator->GetFloat(StaticInfo::PressA), 1.5f);
  // A direction without a blow plays at the plain speed.
  m_pCharacter->SetAttackDirectionAnimator(3);
  EXPECT_EQ(pItem->m_pComplexParam, nullptr);
  EXPECT_FLOAT_EQ(m_pAnimator->GetFloat(StaticInfo::PressA), 1.0f);
  EXPECT_FLOAT_EQ(m_pAnimator->GetFloat(StaticInfo::AttackDirection), 3.0f);
}

}  // namespace
}  // namespace torvane
