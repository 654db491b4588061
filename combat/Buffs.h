#pragma once
// The buffs beside healing and the stun stars: poison, blindness, silence,
// shield, assault, celerity and nothingness. Each one sets its owner's clocks
// and values as it is cast (CastDamage, the owner first) and then only
// follows the owner until its lifetime ends or the owner dies.

#include <cstdint>

#include "combat/BuffUnitBase.h"
#include "core/OptimizeGroup.h"

namespace torvane {

// Slowed for 8 s and 3.3 health lost each second of the buff's life.
class PoisonBuff : public BuffUnitBase {
  TORVANE_COMPONENT(PoisonBuff)

  void CastDamage(Character* pOwner, bool bForcedDetail);

  OptimizeGroup m_pOptimizeGroup;

 protected:
  EBuffType BuffType() const override { return EBuffType::Poison; }
  Vector3 Anchor(Character& owner) const override;

 private:
  static const RegisterComponent<PoisonBuff, BuffUnitBase> s_Registration;
};

// The owner loses its way: it heads for a random point near itself and
// looks near the world's origin; the player also sees the blinding overlay
// and hears nothing for the buff's life.
class BlindnessBuff : public BuffUnitBase {
  TORVANE_COMPONENT(BlindnessBuff)

  void CastDamage(Character* pOwner);

  // Whole metres, -10 to 9 in x and z.
  Vector3 m_vBlindOffset;

 protected:
  EBuffType BuffType() const override { return EBuffType::Blindness; }
  Vector3 Anchor(Character& owner) const override;
  void OwnerStep(Character& owner) override;

 private:
  static const RegisterComponent<BlindnessBuff, BuffUnitBase> s_Registration;
};

// No casts for the buff's life; the player's skill buttons show the
// silence picture until it ends or the player dies.
class SilenceBuff : public BuffUnitBase {
  TORVANE_COMPONENT(SilenceBuff)

  void CastDamage(Character* pOwner);
  // The player's skill buttons show their skills again.
  void RestoreMagicSprite();

  OptimizeGroup m_pOptimizeGroup;

 protected:
  EBuffType BuffType() const override { return EBuffType::Silence; }
  Vector3 Anchor(Character& owner) const override;
  void BeforeReturn() override { RestoreMagicSprite(); }

 private:
  static const RegisterComponent<SilenceBuff, BuffUnitBase> s_Registration;
};

// Untouchable for the buff's life.
class ShieldBuff : public BuffUnitBase {
  TORVANE_COMPONENT(ShieldBuff)

  void CastDamage(Character* pOwner, bool bForcedDetail);

  OptimizeGroup m_pOptimizeGroup;

 protected:
  EBuffType BuffType() const override { return EBuffType::Shield; }
  Vector3 Anchor(Character& owner) const override;

 private:
  static const RegisterComponent<ShieldBuff, BuffUnitBase> s_Registration;
};

// Twice as fast attacks, half the gun recoil time, and a gun in hand gets
// one more magazine loaded (two at most).
class AssaultBuff : public BuffUnitBase {
  TORVANE_COMPONENT(AssaultBuff)

  void CastDamage(Character* pOwner);

  OptimizeGroup m_pOptimizeGroup;

 protected:
  EBuffType BuffType() const override { return EBuffType::Assault; }
  Vector3 Anchor(Character& owner) const override;

 private:
  static const RegisterComponent<AssaultBuff, BuffUnitBase> s_Registration;
};

// Faster on foot, faster attacks and a shorter gun recoil.
class CelerityBuff : public BuffUnitBase {
  TORVANE_COMPONENT(CelerityBuff)

  void CastDamage(Character* pOwner);

  OptimizeGroup m_pOptimizeGroup;

 protected:
  EBuffType BuffType() const override { return EBuffType::Celerity; }

 private:
  static const RegisterComponent<CelerityBuff, BuffUnitBase> s_Registration;
};

// Untouchable for the buff's life, and very fast for its first half.
class Nothingness : public BuffUnitBase {
  TORVANE_COMPONENT(Nothingness)

  void CastDamage(Character* pOwner);

  OptimizeGroup m_pOptimizeGroup;

 protected:
  EBuffType BuffType() const override { return EBuffType::Nothingness; }
  Vector3 Anchor(Character& owner) const override;

 private:
  static const RegisterComponent<Nothingness, BuffUnitBase> s_Registration;
};

}  // namespace torvane
