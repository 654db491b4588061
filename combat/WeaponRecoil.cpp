/*
 * Shots and motion are kept apart here: Fire only adds to the two current offsets, and FixedUpdate
 * alone shrinks them and writes the transforms, so a kick becomes visible at a physics step and
 * not in the call itself. WepaonRecoilTest drives the same path by calling Fire from its frame
 * update.
 */
#include "combat/WeaponRecoil.h"

#include "core/GameManager.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace torvane {

// Ties each tunable field to a name. The current offsets, the cached turn and aim are left out,
// being running state and not settings.
const RegisterComponent<New_Weapon_Recoil_Script> New_Weapon_Recoil_Script::s_Registration{{
    {"RecoilPositionTranform", &New_Weapon_Recoil_Script::RecoilPositionTranform},
    {"RecoilRotationTranform", &New_Weapon_Recoil_Script::RecoilRotationTranform},
    {"m_fPosDampTime", &New_Weapon_Recoil_Script::m_fPosDampTime},
    {"m_fRotDampTime", &New_Weapon_Recoil_Script::m_fRotDampTime},
    {"m_fRotRecoil", &New_Weapon_Recoil_Script::m_fRotRecoil},
    {"m_fPosRecoil", &New_Weapon_Recoil_Script::m_fPosRecoil},
    {"m_fRecoilRotation", &New_Weapon_Recoil_Script::m_fRecoilRotation},
    {"m_fRecoilKickBack", &New_Weapon_Recoil_Script::m_fRecoilKickBack},
    {"m_fRecoilRotationScope", &New_Weapon_Recoil_Script::m_fRecoilRotationScope},
    {"m_pRecoilKickBackScope", &New_Weapon_Recoil_Script::m_pRecoilKickBackScope},
}};

const RegisterComponent<WepaonRecoilTest> WepaonRecoilTest::s_Registration{{
    {"m_pNew_Weapon_Recoil_Script", &WepaonRecoilTest::m_pNew_Weapon_Recoil_Script},
}};

// Kicks add up: a second shot before the offsets have decayed starts from what is left of the
// first. With vTurn (-10, 4, 6) the x offset changes by exactly -10, y by something in -4 to 4 and
// z by something in -6 to 6.
void New_Weapon_Recoil_Script::Fire() {
  const Vector3 vTurn = aim ? m_fRecoilRotationScope : m_fRecoilRotation;
  const Vector3 vBack = aim ? m_pRecoilKickBackScope : m_fRecoilKickBack;
  // Named draws: the order of the four is part of the seeded behaviour.
  const float ky = Random::Range(-vTurn.y, vTurn.y);
  const float kz = Random::Range(-vTurn.z, vTurn.z);
  const float bx = Random::Range(-vBack.x, vBack.x);
  const float by = Random::Range(-vBack.y, vBack.y);
  m_fRotCurrentRecoil += Vector3(vTurn.x, ky, kz);
  m_fPosCurrentRecoil += Vector3(bx, by, vBack.z);
}

void New_Weapon_Recoil_Script::FixedUpdate() {
  const float dt = GameManager::m_fDeltaTime;
  const float fdt = Time::fixedDeltaTime();
  // The clamp keeps a long step or a high rate from carrying the offset past zero. With a rate of
  // 10 and a dt of 0.02 the factor is 0.2, so an offset of 5 becomes 4; a rate of 0 never lets it
  // decay.
  m_fRotCurrentRecoil = Vector3::Lerp(m_fRotCurrentRecoil, Vector3::zero(), Mathf::Clamp01(m_fRotRecoil * dt));
  m_fPosCurrentRecoil = Vector3::Lerp(m_fPosCurrentRecoil, Vector3::zero(), Mathf::Clamp01(m_fPosRecoil * dt));
  // The chase starts from the decayed offset, so the decay above has to come first. The turn is
  // kept in its own field because the transform is given a quaternion, not these Euler degrees.
  m_fRotCurrentRecoilCache =
      Vector3::Slerp(m_fRotCurrentRecoilCache, m_fRotCurrentRecoil, Mathf::Clamp01(m_fRotDampTime * fdt));
  if (Transform* pTurned = RecoilRotationTranform.Get())
    pTurned->SetLocalRotation(Quaternion::Euler(m_fRotCurrentRecoilCache));
  // Here the transform's own local position is the state of the chase. Its target decays to zero,
  // so the model settles at its parent's origin; a resting placement belongs on the parent.
  if (Transform* pMoved = RecoilPositionTranform.Get())
    pMoved->SetLocalPosition(
        Vector3::Slerp(pMoved->localPosition(), m_fPosCurrentRecoil, Mathf::Clamp01(m_fPosDampTime * fdt)));
}

void WepaonRecoilTest::Update() {
  // Checking the clock before the button means that a click made and released between two checks
  // fires nothing.
  if (!m_pTestClock.IsElapsed()) return;
  m_pTestClock.Restart();
  if (!Input::GetMouseButton(0)) return;
  if (New_Weapon_Recoil_Script* pScript = m_pNew_Weapon_Recoil_Script.Get()) pScript->Fire();
}

}  // namespace torvane
