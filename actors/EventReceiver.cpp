#include "actors/EventReceiver.h"

#include "actors/Character.h"

namespace torvane {

const RegisterComponent<EventReceiver> EventReceiver::s_Registration{{
    {"m_pCharacter", &EventReceiver::m_pCharacter},
}};

const RegisterAnimationEvents<EventReceiver> EventReceiver::s_AnimationEvents{{
    {"OnE", &EventReceiver::OnE},
    {"OnAnimatorIK", &EventReceiver::OnAnimatorIK},
}};

void EventReceiver::OnE(int32_t iEvent) {
  if (Character* pCharacter = m_pCharacter.Get()) pCharacter->ReceiverAnimEvent(iEvent);
}

void EventReceiver::OnAnimatorIK(int32_t iLayer) {
  if (Character* pCharacter = m_pCharacter.Get()) pCharacter->ReceiverAnimIK(iLayer);
}

}  // namespace torvane
