#pragma once
// A small battle for the skill units around a caster: the skill world's
// shooter (team A, the player's team, at the origin facing +z) casts from a
// slot the test gives it; fighters of a known maximum health stand where the
// test puts them; the units' pools and the buff pools they start are the
// test's own templates.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "combat/Buffs.h"
#include "combat/Magic.h"
#include "combat/SkillTestWorld.h"
#include "combat/SkillUnits.h"
#include "content/CharacterInitial.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Transform.h"

namespace torvane::test {

class SkillUnitWorld : public SkillTestWorld {
 protected:
  static constexpr float kMaxHealth = 100.0f;

  void SetUp() override {
    SkillTestWorld::SetUp();
    std::filesystem::create_directories(m_sDir / "Shader");
    Write("Shader/Translucent", R"({ "name": "Custom/Translucent" })");
    m_pMatch->m_pHealCirclePool = PoolOf<HealCircle>("UnitHealCircle", R"({ "type": "HealCircle" })");
    m_pMatch->m_pSummonPool = PoolOf<Summon>("UnitSummon", R"({ "type": "Summon" })");
    m_pMatch->m_pSilencePool = PoolOf<SilenceSpell>("UnitSilence", R"({ "type": "SilenceSpell" })");
    m_pMatch->m_pEchoStompPool = PoolOf<EchoStomp>("UnitStomp", R"({ "type": "EchoStomp" })");
    m_pMatch->m_pStealthPool = PoolOf<Stealth>("UnitStealth", R"({ "type": "Stealth" })");
    m_pMatch->m_pCeleritySpellPool = PoolOf<CeleritySpell>("UnitCelerity", R"({ "type": "CeleritySpell" })");
    m_pMatch->m_pClonePool = PoolOf<Clone>("UnitClone", R"({ "type": "Clone" })");
    m_pMatch->m_pSilenceBuffPool = PoolOf<SilenceBuff>("UnitSilenceBuff", R"({ "type": "SilenceBuff" })");
    m_pMatch->m_pCelerityBuffPool = PoolOf<CelerityBuff>("UnitCelerityBuff", R"({ "type": "CelerityBuff" })");
    m_pMatch->m_ePlayerTeam = ETeam::TeamA;
    m_body.m_fHealth = kMaxHealth;
    m_pShooter->m_pInitialData = &m_body;
    m_pShooter->m_fCameraSqrDistance = 1.0f;
    // Well past the start: nobody counts as freshly hit.
    RunFor(1.0f);
  }

  // A fighter of the side at vAt, at full health.
  Role* Stand(ETeam eTeam, Vector3 vAt) {
    Role* pRole = Fighter(eTeam, vAt, eTeam == ETeam::TeamA ? StaticInfo::SpineTeamA : StaticInfo::SpineTeamB);
    pRole->m_pInitialData = &m_body;
    return pRole;
  }

  // The caster's slot of a skill whose definition has the attack, heal and
  // live-unit limit; it is the skill being cast.
  Magic& GiveSkill(EMagic eMagic, float fAttack, float fHeal, int32_t iMaxUnitCount = 0) {
    Magic& definition = DefineMagic(eMagic, 1.0f, iMaxUnitCount);
    definition.m_fAttack = fAttack;
    definition.m_fHeal = fHeal;
    Magic::AddToCharacter(m_pShooter, &definition);
    Magic* pSlot = *m_pShooter->m_pCurrentMagicDict.Find(eMagic);
    m_pShooter->m_pCurrentMagic = pSlot;
    m_pShooter->m_pInitialMagic = &definition;
    return *pSlot;
  }

  // The release event of the skill animation.
  void Release() { m_pShooter->ReceiverAnimEvent(StaticInfo::MagicStartEvent); }

  // Moves a character; this frame's range queries see it there.
  static void MoveTo(Character* pCharacter, Vector3 vAt) {
    pCharacter->transform()->SetPosition(vAt);
    pCharacter->m_iLocalPosFrameCount = Unit::StaleFrame;
  }

  // Units of the pool out in the battle.
  template <class T>
  static size_t Live(const std::shared_ptr<UnitPool<T>>& pPool) {
    return pPool->MadeCount() - pPool->IdleCount();
  }

  // The unit the pool's next take hands out: one taken and given back
  // lies on top of its stack.
  template <class T>
  static T* NextOut(const std::shared_ptr<UnitPool<T>>& pPool) {
    T* pUnit = pPool->Take(0.0f);
    EXPECT_NE(pUnit, nullptr);
    if (pUnit) pUnit->Collect();
    return pUnit;
  }

  CharacterInitial m_body;
};

}  // namespace torvane::test
