#pragma once
// The skill units a cast puts into the battle around its caster:
//
//   HealCircle     heals every mate (the caster too) within 7 m every 0.5 s
//   Summon         a character of a given kind fights for the caster
//   SilenceSpell   silences the rivals within 5 m for 20 s while it lasts
//   EchoStomp      hurts and knocks back the rivals within 4 m of the ground below
//   Stealth        hides the caster until a hit, a near rival or its own attack
//   CeleritySpell  hastens the mates within 4 m, and the caster wherever it is
//   Clone          copies of the caster, with its items, around it
//
// Each is taken from its pool of the match with the lifetime of its cast
// (0 for those that return themselves) and started with CastDamage. A unit
// leaves, as it goes back to its pool (OnPush), every list its cast put it
// in, and a unit that goes back ends its frame there.
//
// Skill slots (Magic) are held as raw pointers: they live in the caster's
// slot array, and characters are pooled, never freed while the match lives.

#include <cstdint>
#include <vector>

#include "actors/PoolUnitBase.h"
#include "content/CharacterEnums.h"
#include "content/ItemEnums.h"
#include "core/Clock.h"
#include "core/OptimizeGroup.h"
#include "match/MatchEnums.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class Character;
class Magic;
class Role;
class Shader;

// A unit's place among the match's live skill units of a team and kind,
// remembered as it joins, so that it leaves the list it joined.
struct MagicDictPlace {
  void Join(Unit* pUnit, ETeam eTeam, EMagic eMagic);
  void Leave(Unit* pUnit);

  ETeam m_eTeam = ETeam::None;
  EMagic m_eMagic = EMagic::None;
};

class HealCircle : public PoolUnitBase {
  TORVANE_COMPONENT(HealCircle)

  // Seconds a cast's circle lasts.
  static constexpr float kLifeTime = 10.0f;

  // On the ground at the caster, counted among the live units of its team
  // and skill kind.
  void CastDamage(Character* pCaster, Magic* pMagic);
  // Out of the live units of its team and kind.
  void OnPush() override;

  OptimizeGroup m_pOptimizeGroup;
  float m_fLastTickTime = 0.0f;
  Ref<Character> m_pOwner;
  ETeam m_eTeam = ETeam::None;
  Magic* m_pMagic = nullptr;

 protected:
  // Back at the end of its lifetime; otherwise a heal for every mate in
  // reach each time more than 0.5 s have passed since the last one.
  void Update() override;

 private:
  MagicDictPlace m_pListed;
  // The mates of this tick.
  std::vector<Character*> m_pReached;
  static const RegisterComponent<HealCircle, PoolUnitBase> s_Registration;
};

class Summon : public PoolUnitBase {
  TORVANE_COMPONENT(Summon)

  // No lifetime of its own: it goes back by itself.
  static constexpr float kLifeTime = 0.0f;

  // A character of the kind on the caster's team, 2 m ahead of it, led by it
  // and counted among the slot's live units.
  void CastDamage(Character* pCaster, Magic* pMagic, ECharacterType eCharacterType);

  Ref<Character> m_pOwner;
  Ref<Character> m_pSummonedCharacter;
  Magic* m_pMagic = nullptr;
  OptimizeGroup m_pOptimizeGroup;

 protected:
  // No lifetime: back once the summoned character is dead.
  void Update() override;

 private:
  static const RegisterComponent<Summon, PoolUnitBase> s_Registration;
};

class SilenceSpell : public PoolUnitBase {
  TORVANE_COMPONENT(SilenceSpell)

  static constexpr float kLifeTime = 2.0f;

  void CastDamage(Role* pCaster);

  OptimizeGroup m_pOptimizeGroup;
  Ref<Character> m_pOwner;

 protected:
  // Every rival that comes within 5 m while the spell lasts is silenced,
  // unless a silence plays on it already.
  void Update() override;

 private:
  // The rivals of this frame.
  std::vector<Character*> m_pReached;
  static const RegisterComponent<SilenceSpell, PoolUnitBase> s_Registration;
};

class EchoStomp : public PoolUnitBase {
  TORVANE_COMPONENT(EchoStomp)

  static constexpr float kLifeTime = 10.0f;

  // Everything happens at the cast: on the ground below the caster (at the
  // caster without ground within 6 m), the slot's attack on every living
  // rival within 4 m, knocked away from that point.
  void CastDamage(Character* pCaster, Magic* pMagic);

  Magic* m_pMagic = nullptr;
  OptimizeGroup m_pOptimizeGroup;

 private:
  // The rivals the stomp reaches.
  std::vector<Character*> m_pReached;
  static const RegisterComponent<EchoStomp, PoolUnitBase> s_Registration;
};

class Stealth : public PoolUnitBase {
  TORVANE_COMPONENT(Stealth)

  // No lifetime of its own: it goes back by itself.
  static constexpr float kLifeTime = 0.0f;

  // The shaders of the stealth states, set up by the first copy made.
  void OnNewGameObject() override;
  // The caster becomes see-through on the player's team, else hidden from
  // the other team.
  void CastDamage(Role* pCaster);
  // At the caster's hip, played by its camera distance.
  void ShowEffect();

  OptimizeGroup m_pOptimizeGroup;
  static inline Shader* m_pCharacterShader = nullptr;
  static inline Shader* m_pStylizedSurfaceShader = nullptr;
  static inline Shader* m_pItemShader = nullptr;
  static inline Shader* m_pTranslucentShader = nullptr;
  static inline bool m_bShaderLoaded = false;
  Ref<Role> m_pOwner;
  Clock m_pRevealClock{2.0f};
  bool m_bRevealed = false;

 protected:
  // No lifetime: the stealth breaks on a fresh hit, a rival nearer than 2 m,
  // or anything else that ends the caster's stealth (an attack, a cast), and
  // the unit goes back 2 s after; at once when the caster dies.
  void Update() override;

 private:
  static const RegisterComponent<Stealth, PoolUnitBase> s_Registration;
};

class CeleritySpell : public PoolUnitBase {
  TORVANE_COMPONENT(CeleritySpell)

  static constexpr float kLifeTime = 5.0f;

  // At the caster, counted among the live units of its team and skill kind.
  void CastDamage(Role* pCaster, Magic* pMagic);
  // Out of the live units of its team and kind.
  void OnPush() override;

  OptimizeGroup m_pOptimizeGroup;
  Ref<Character> m_pOwner;
  ETeam m_eTeam = ETeam::None;
  Magic* m_pMagic = nullptr;

 protected:
  // While it lasts: every mate within 4 m without a celerity buff gets one,
  // and so does the caster, wherever it stands.
  void Update() override;

 private:
  MagicDictPlace m_pListed;
  // The mates of this frame.
  std::vector<Character*> m_pReached;
  static const RegisterComponent<CeleritySpell, PoolUnitBase> s_Registration;
};

class Clone : public PoolUnitBase {
  TORVANE_COMPONENT(Clone)

  // No lifetime of its own: it goes back by itself.
  static constexpr float kLifeTime = 0.0f;

  // Copies of the caster, with copies of its items, until the slot has the
  // wanted count alive: 2 m around the caster along Angles.
  void CastDamage(Role* pCaster, Magic* pMagic, int32_t iWantedCount);
  // The turns from the caster's forward, in degrees, of the first iCount
  // copies: 0, 90, 180, 270, then every multiple of 45, then of 22.5, ...
  static std::vector<float> Angles(int32_t iCount);

  Ref<Character> m_pOwner;
  std::vector<Ref<Character>> m_pCloneList;
  Magic* m_pMagic = nullptr;
  OptimizeGroup m_pOptimizeGroup;

 protected:
  // No lifetime: dead copies leave the lists; back once none is left.
  void Update() override;

 private:
  static const RegisterComponent<Clone, PoolUnitBase> s_Registration;
};

// A chained lightning that no cast starts yet: it only goes back at the end
// of its lifetime.
class LightningChain : public PoolUnitBase {
  TORVANE_COMPONENT(LightningChain)

 private:
  static const RegisterComponent<LightningChain, PoolUnitBase> s_Registration;
};

// A revival that no cast starts yet: it only keeps the character it is for.
class Revive : public PoolUnitBase {
  TORVANE_COMPONENT(Revive)

  void CastDamage(Character* pCharacter);

  Ref<Character> m_pCharacter;

 private:
  static const RegisterComponent<Revive, PoolUnitBase> s_Registration;
};

}  // namespace torvane
