#pragma once
// The projectile world for skill projectiles: rivals and mates registered
// with the match (the area skills find them there), skill definitions of a
// known attack and heal, and the buff and effect pools the skills start.

#include <memory>
#include <string>

#include "combat/Buffs.h"
#include "combat/Explosion.h"
#include "combat/ExplosionKinds.h"
#include "combat/HealBuff.h"
#include "combat/Magic.h"
#include "combat/ParticlePoolUnit.h"
#include "combat/ProjectileTestWorld.h"
#include "combat/StunStar.h"
#include "content/CharacterInitial.h"
#include "platform/Rigidbody.h"

namespace torvane::test {

class SkillTestWorld : public ProjectileTestWorld {
 protected:
  static constexpr float kSkillAttack = 25.0f;
  static constexpr float kSkillHeal = 4.0f;

  void SetUp() override {
    ProjectileTestWorld::SetUp();
    for (const EMagic eMagic : {EMagic::TimeBomb, EMagic::PinBall, EMagic::PoisonedDagger}) {
      Magic& skill = DefineMagic(eMagic, 1.0f, 0);
      skill.m_fAttack = kSkillAttack;
      skill.m_fHeal = kSkillHeal;
    }
    m_pMatch->m_pHealBuffPool = PoolOf<HealBuff>("TestHeal", R"({ "type": "HealBuff" })");
    m_pMatch->m_pShieldBuffPool = PoolOf<ShieldBuff>("TestShield", R"({ "type": "ShieldBuff" })");
    m_pMatch->m_pPoisonBuffPool = PoolOf<PoisonBuff>("TestPoison", R"({ "type": "PoisonBuff" })");
    m_pMatch->m_pStunStarPool = PoolOf<StunStar>("TestStar", R"({ "type": "StunStar" })");
    m_pMatch->m_pFlashBackPool = PoolOf<ParticlePoolUnit>("TestFlash", R"({ "type": "ParticlePoolUnit" })");
    m_pMatch->m_pShieldBoltImpactPool = PoolOf<ParticlePoolUnit>("TestShieldFlash", R"({ "type": "ParticlePoolUnit" })");
    m_pMatch->m_pTimeBombImpactPool = PoolOf<Explosion>("TestTimeBlast", R"({ "type": "Explosion" })");
    m_pMatch->m_pPushBombHitPool = PoolOf<PushBombHit>("TestPushBlast", R"({ "type": "PushBombHit" })");
    m_pShooter->m_pCurrentData->SetHealth(100.0f);
    m_pShooter->m_bIsVisable = true;
    Register(m_pShooter);
  }

  void Register(Character* pCharacter) { m_pMatch->m_pAllCharacterDict[pCharacter->m_eTeam].push_back(pCharacter); }

  // A registered fighter with one part on the layer.
  Role* Fighter(ETeam eTeam, Vector3 vAt, std::string_view sLayer) {
    Role* pRole = Target("Fighter", eTeam, m_iNextId++, vAt, sLayer);
    Register(pRole);
    return pRole;
  }

  // A body with its own rigid body of the given mass, free to move, no gravity.
  static Rigidbody* Controller(Character* pCharacter, float fMass) {
    Rigidbody* pBody = pCharacter->gameObject()->AddComponent<Rigidbody>();
    pBody->SetUseGravity(false);
    pBody->SetMass(fMass);
    pCharacter->m_pCharacterController = pBody;
    return pBody;
  }

  // Runs frames until the game time has moved on by fSeconds.
  void RunFor(float fSeconds) {
    const float fEnd = GameManager::m_fTime + fSeconds;
    while (GameManager::m_fTime < fEnd) Frames(1);
  }

  int32_t m_iNextId = 100;
};

}  // namespace torvane::test
