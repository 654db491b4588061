/*
 * Gives an animal Role's behaviour with a reduced shared frame step; Start lets Role set up first
 * and then stops the full-body solver clock.
 */
#include "actors/Animal.h"

#include "core/GameManager.h"

namespace torvane {

const RegisterComponent<Animal, Role> Animal::s_Registration{{}};

void Animal::Start() {
  Role::Start();
  m_pEnableFullBodyBipedIKClock.Stop();
}

void Animal::AllExecute() {
  if (GameManager::m_bTimeframeCountRemainder6) CleanSensingCache();
  UpdateLookAtPos();
  if (m_bIsVisable) UpdateJumpAnimator();
  if (m_pRagdollClock.FireOnce()) UseRagdoll(false);
}

}  // namespace torvane
