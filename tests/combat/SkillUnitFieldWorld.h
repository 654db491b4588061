/*
 * Lets tests cast field units without the game's assets: set-up defines the skills' attacks,
 * writes small JSON templates and hangs a pool of each unit on the match. The explosion pool is
 * filled with a recording subclass, so a test can check the centre, damage and radius of a blast
 * as well as its effect. The helpers give a caster a skill slot, look units up in the match's
 * registries, place a mount or fly a bullet to its end. The base set-up has to run first, since
 * the pools hang on its match and the default caster is its shooter.
 */
#pragma once
// The skill world with the pools of the field units (test templates with the
// same parts as the game's), the caster holding the skill slots, and a mount
// that a test can put the caster on.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "combat/Bullet.h"
#include "combat/BulletBlock.h"
#include "combat/Explosion.h"
#include "combat/FieldUnits.h"
#include "combat/FlashExplosion.h"
#include "combat/SkillTestWorld.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody.h"
#include "support/IdleDrivable.h"

namespace torvane {

// An animal a role can ride: a character behind the drive interface.
class FieldTestMount : public Character, public test::IdleDrivable {
  TORVANE_COMPONENT(FieldTestMount)

 private:
  static const RegisterComponent<FieldTestMount, Character> s_Registration;
};

// A blast that notes what each cast asked of it.
class NotedBlast : public Explosion {
  TORVANE_COMPONENT(NotedBlast)

  void CastDamage(Character* pOwner, Vector3 vCenter, float fDamage, float fRadius) override {
    // Noted before the base deals its damage, so if that damage sets off a further cast, the list
    // still reads in the order the casts were asked for.
    s_pCasts.push_back({pOwner, vCenter, fDamage, fRadius});
    Explosion::CastDamage(pOwner, vCenter, fDamage, fRadius);
  }
  // The arguments of one cast as they were passed. The owner is a plain pointer that keeps nothing
  // alive, so it is meant for comparing while the caster still exists.
  struct Noted {
    Character* pOwner;
    Vector3 vCenter;
    float fDamage;
    float fRadius;
  };
  // Static because a blast comes out of a pool and the test has no pointer to the one that went
  // off. It outlives a single test, so each set-up has to empty it.
  static inline std::vector<Noted> s_pCasts;

 private:
  static const RegisterComponent<NotedBlast, Explosion> s_Registration;
};

namespace test {

class SkillUnitFieldWorld : public SkillTestWorld {
 protected:
  // The game's values of the skills these units serve.
  static constexpr float kGuardAttack = 10.0f;
  static constexpr float kMineAttack = 300.0f;
  static constexpr float kFlashAttack = 5.0f;
  static constexpr float kMortarAttack = 600.0f;

  void SetUp() override {
    SkillTestWorld::SetUp();
    NotedBlast::s_pCasts.clear();
    // DefineMagic hands back the record by reference, so the attack is written into the definition
    // itself and not into a copy.
    DefineMagic(EMagic::ElectronicGuard, 9.0f, 3).m_fAttack = kGuardAttack;
    DefineMagic(EMagic::SkillLandmine, 9.0f, 5).m_fAttack = kMineAttack;
    DefineMagic(EMagic::SkillFlashbang, 9.0f, 0).m_fAttack = kFlashAttack;
    DefineMagic(EMagic::SkillMortar, 9.0f, 0).m_fAttack = kMortarAttack;
    // These four deal no damage of their own here, but they still need a record: Slot returns null
    // for a skill that has none.
    for (const EMagic eMagic : {EMagic::Flight, EMagic::Propulsion, EMagic::EnergyShield, EMagic::ShieldingField})
      DefineMagic(eMagic, 9.0f, 0).m_fAttack = 0.0f;
    Match& match = *m_pMatch;
    // The pool is typed on the base class while the template carries the noting subclass.
    // CastDamage is virtual, so a cast made through the base pointer is still recorded.
    match.m_pExplosionPool = PoolOf<Explosion>("TestFieldBlast", R"({ "type": "NotedBlast" })");
    match.m_pBlindnessBuffPool = PoolOf<BlindnessBuff>("TestBlind", R"({ "type": "BlindnessBuff" })");
    // The clip that the next template names, written first so that it is there whenever that
    // template gets loaded.
    Write("TestBang", R"({ "length": 1.0 })");
    // PoolOf puts this text inside the components array, so a second component can follow the
    // first after a comma.
    match.m_pFlashExplosionPool = PoolOf<FlashExplosion>("TestFlashBlast", R"({ "type": "FlashExplosion",
        "m_pAudioSource": { "ref": "", "component": "AudioSource" } },
      { "type": "AudioSource", "playOnAwake": false, "clip": { "asset": "TestBang" } })");
    match.m_pSkillFlashbangPool = PoolOf<SkillFlashbang>("TestFlashbang", R"({ "type": "SkillFlashbang",
        "m_pRigidbody": { "ref": "", "component": "Rigidbody" } },
      { "type": "SphereCollider", "radius": 0.06 },
      { "type": "Rigidbody", "mass": 2.5, "useGravity": false })");
    match.m_pSkillLandminePool = PoolOf<SkillLandmine>("TestMine", R"({ "type": "SkillLandmine" })");
    match.m_pFlightPool = PoolOf<Flight>("TestFlight", R"({ "type": "Flight" })");
    match.m_pPropulsionPool = PoolOf<Propulsion>("TestPropulsion", R"({ "type": "Propulsion" })");
    match.m_pElectronicGuardPool = PoolOf<ElectronicGuard>("TestGuard", R"({ "type": "ElectronicGuard",
        "m_pLineRenderer": { "ref": "", "component": "LineRenderer" } },
      { "type": "LineRenderer" })");
    // The text closes the components array itself and opens a children array that it leaves open.
    // The closing brackets PoolOf appends then end the children and the whole object, so adding
    // them here would break the JSON.
    match.m_pEnergyShieldPool = PoolOf<EnergyShield>("TestEnergyShield", R"({ "type": "EnergyShield",
        "m_pBulletBlock": { "ref": "Block", "component": "BulletBlock" } } ],
      "children": [ { "name": "Block", "layer": "BulletBlock", "components": [
        { "type": "BoxCollider", "size": [2.4, 2.2, 0.2] }, { "type": "BulletBlock" } ] } )");
    // Uses the same open-ended children array. The wall stands ahead of the field's origin: centre
    // 4.0 and depth 0.3 put it between 3.85 and 4.15 along z, from the floor up to a height of 3.
    match.m_pShieldingFieldPool = PoolOf<ShieldingField>("TestShieldingField", R"({ "type": "ShieldingField",
        "m_pBulletBlock": { "ref": "Wall", "component": "BulletBlock" } } ],
      "children": [ { "name": "Wall", "layer": "BulletBlock", "components": [
        { "type": "BoxCollider", "center": [0, 1.5, 4.0], "size": [8.3, 3.0, 0.3] },
        { "type": "BulletBlock" }, { "type": "ShieldingFieldCollider" } ] } )");
    match.m_pSkillMortarPool = PoolOf<SkillMortar>("TestMortar", R"({ "type": "SkillMortar" })");
    m_pShooter->m_fFocusOffset = 1.6f;
  }

  // The caster's slot of the skill, given here when it has none.
  Magic* Slot(EMagic eMagic, Character* pCaster = nullptr) {
    if (!pCaster) pCaster = m_pShooter;
    // A skill that no set-up has defined gives null here, so callers should check the result
    // before using the slot.
    const RecordPtr<Magic>* pDefinition = StaticInfo::Instance().m_pMagicInitialData.Find(eMagic);
    if (!pDefinition) return nullptr;
    Magic::AddToCharacter(pCaster, pDefinition->get());
    // Iterates by reference so that the address returned is that of the caster's own slot; what a
    // test changes through it reaches the caster and not the definition.
    for (Magic& slot : pCaster->m_pMagicCacheArray)
      if (slot.m_eMagic == eMagic) return &slot;
    return nullptr;
  }
  // Accepts a null slot, so the result of Slot can be passed straight in. Units are compared by
  // address, and a null pUnit would match an entry whose Get() is null.
  static bool Holds(const Magic* pSlot, const PoolUnitBase* pUnit) {
    if (!pSlot) return false;
    for (const Ref<PoolUnitBase>& p : pSlot->m_pMagicUnitList)
      if (p.Get() == pUnit) return true;
    return false;
  }
  bool InMagicDict(ETeam eTeam, EMagic eMagic, Unit* pUnit) {
    // Looks for this very unit under both the team and the skill; another unit of the same kind
    // does not count.
    const std::vector<Unit*>& pList = m_pMatch->m_pAllMagicDict[eTeam][eMagic];
    return std::find(pList.begin(), pList.end(), pUnit) != pList.end();
  }
  bool IsDamageUnit(Unit* pUnit) const { return m_pMatch->m_pAllDamageUnitHashSet.Contains(pUnit); }

  // A mount with a free body of the mass, no gravity yet.
  FieldTestMount* Mount(Vector3 vAt, float fMass) {
    // The mount is not entered in the match's character lists; a test whose area skill must find
    // it has to call Register as well.
    auto* pMount = GameObject::Create("Mount")->AddComponent<FieldTestMount>();
    // The team is copied once, so changing the shooter's team later leaves the mount on the old
    // one.
    pMount->m_eTeam = m_pShooter->m_eTeam;
    pMount->m_pCurrentData->SetHealth(100.0f);
    pMount->transform()->SetPosition(vAt);
    Controller(pMount, fMass);
    return pMount;
  }

  // A bullet of the shooter's kind from the role toward vTo; flown until back in its pool.
  void Shoot(Role* pFrom, Vector3 vFrom, Vector3 vTo) {
    // Made on the first shot and kept, so later shots in the same test reuse the bullets that have
    // come back.
    if (!m_pBullets) m_pBullets = PoolOf<Bullet>("TestFieldBullet", R"({ "type": "Bullet" })");
    // Replaces whatever the role was holding and is not undone afterwards. All roles that shoot
    // this way share the one weapon.
    pFrom->m_pAcitveItem = m_pWeapon;
    Bullet* pShot = m_pBullets->Take(5.0f);
    // The two points must differ, or there is no direction to fly in.
    const Vector3 vDirection = (vTo - vFrom).normalized();
    pShot->transform()->SetPositionAndRotation(vFrom, Quaternion::LookRotation(vDirection));
    pShot->Shot(pFrom, vFrom, vDirection);
    // At 30 frames a second the cap is about 1.3 seconds, well short of the five-second lifetime.
    // A bullet that meets nothing is therefore still flying when this returns.
    for (int i = 0; i < 40 && pShot->m_bActiveGo; ++i) Frames(1);
  }

  // Empty until the first call of Shoot.
  std::shared_ptr<UnitPool<Bullet>> m_pBullets;
};

}  // namespace test
}  // namespace torvane
