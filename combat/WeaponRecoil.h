#pragma once
// Procedural recoil for a weapon model. Each shot adds a random turn and a
// kick-back to the current offsets; every physics step the offsets decay
// toward rest and two transforms of the model chase them: one turns, one
// moves. Aiming takes a second, separate set of kick ranges.
//
// Rotation kicks: x is added as it is, y and z are ranges (+/-). Kick-backs:
// x and y are ranges, z is added as it is.

#include "core/Clock.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class Transform;

class New_Weapon_Recoil_Script : public Component {
  TORVANE_COMPONENT(New_Weapon_Recoil_Script)

  // One shot's kick from the set that aim selects. The draws come in the
  // order ky, kz, bx, by.
  void Fire();

  // Moved back by the kick (its local position follows the offset).
  Ref<Transform> RecoilPositionTranform;
  // Turned by the kick (its local rotation follows the offset).
  Ref<Transform> RecoilRotationTranform;
  // Chase rates of the two transforms, per second of physics time. [Limit: >= 0]
  float m_fPosDampTime = 0.0f;
  float m_fRotDampTime = 0.0f;
  // Return rates of the offsets to rest, per second of game time. [Limit: >= 0]
  float m_fRotRecoil = 0.0f;
  float m_fPosRecoil = 0.0f;
  // Kick ranges from the hip, degrees and metres.
  Vector3 m_fRecoilRotation;
  Vector3 m_fRecoilKickBack;
  // Kick ranges while aiming.
  Vector3 m_fRecoilRotationScope;
  Vector3 m_pRecoilKickBackScope;
  // Current offsets (degrees, metres) and the turn applied now (Euler degrees).
  Vector3 m_fRotCurrentRecoil;
  Vector3 m_fPosCurrentRecoil;
  Vector3 m_fRotCurrentRecoilCache;
  bool aim = false;

 protected:
  // The offsets decay and the transforms chase them.
  void FixedUpdate() override;

 private:
  static const RegisterComponent<New_Weapon_Recoil_Script> s_Registration;
};

// A trial stand for the recoil: while the first mouse button is held it
// fires the script eight times a second.
class WepaonRecoilTest : public Component {
  TORVANE_COMPONENT(WepaonRecoilTest)

  Ref<New_Weapon_Recoil_Script> m_pNew_Weapon_Recoil_Script;
  Clock m_pTestClock{0.125f};

 protected:
  // The button is read only when the clock is found elapsed, and the clock
  // restarts then whether it fired or not.
  void Update() override;

 private:
  static const RegisterComponent<WepaonRecoilTest> s_Registration;
};

}  // namespace torvane
