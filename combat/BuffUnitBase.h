#pragma once
// A timed state on one character (healing, stunned ...): a pooled unit that
// follows its owner for the lifetime its starter takes it with. While it
// lives its kind stands in the owner's set of playing buffs, which starters
// test so that a kind never runs twice on one character. The rules a buff
// changes live in the owner's clocks and values, which the buff sets when it
// starts and does not undo when it ends.

#include "actors/PoolUnitBase.h"
#include "content/ItemEnums.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class Character;

class BuffUnitBase : public PoolUnitBase {
  TORVANE_COMPONENT(BuffUnitBase)

  // A new copy waits far out of sight until it is cast.
  void OnNewGameObject() override;
  // The kind leaves the owner's playing set.
  void OnPush() override;

  // Shown while the owner is visible; hiding parks the buff out of sight.
  // Only a change does anything.
  void ActiveEffect(bool bActive);

  Ref<Character> m_pOwner;
  bool m_bActiveEffect = false;

 protected:
  // The owner and the kind in its playing set: the first step of every cast.
  void Begin(Character* pOwner);
  // Seconds of game time until the buff returns to its pool.
  float RemainingLifetime() const;
  // The owner's squared camera distance.
  float CameraSqrDistance() const;
  // The squared distance the effect plays its level of detail at: the
  // owner's camera distance, treated as farther at low frame rates; 0 when
  // the detail is forced.
  float EffectSqrDistance(bool bForcedDetail) const;
  // Where the buff sits on its owner.
  virtual Vector3 Anchor(Character& owner) const;
  virtual EBuffType BuffType() const = 0;
  // Runs just before the buff leaves on its own (lifetime over, owner dead).
  virtual void BeforeReturn() {}
  // What a living owner's buff does each frame beyond following it.
  virtual void OwnerStep(Character& /*owner*/) {}
  // Back to the pool at the end of its lifetime or at the owner's death,
  // else shown at its anchor while the owner is visible.
  void Update() override;

 private:
  void Return();

  static const RegisterComponent<BuffUnitBase, PoolUnitBase> s_Registration;
};

}  // namespace torvane
