/*
 * Hands the model's animation events and IK pass on to the character, which is looked up anew on
 * each call; with no character the call does nothing.
 */
#include "actors/EventReceiver.h"

#include "actors/Character.h"
#include "combat/BoltWeapon.h"
#include "content/Item.h"

namespace torvane {

const RegisterComponent<EventReceiver> EventReceiver::s_Registration{{
    {"m_pCharacter", &EventReceiver::m_pCharacter},
}};

const RegisterAnimationEvents<EventReceiver> EventReceiver::s_AnimationEvents{{
    {"OnE", &EventReceiver::OnE},
    {"OnAnimatorIK", &EventReceiver::OnAnimatorIK},
    {"AutoConsume", &EventReceiver::AutoConsume},
}};

void EventReceiver::OnE(int32_t iEvent) {
  if (Character* pCharacter = m_pCharacter.Get()) pCharacter->ReceiverAnimEvent(iEvent);
}

void EventReceiver::OnAnimatorIK(int32_t iLayer) {
  if (Character* pCharacter = m_pCharacter.Get()) pCharacter->ReceiverAnimIK(iLayer);
}

void EventReceiver::AutoConsume() {
  Character* pCharacter = m_pCharacter.Get();
  if (!pCharacter) return;
  // The cast gives null for an empty hand or another kind of item, so the event then takes
  // nothing.
  if (auto* pBolt = dynamic_cast<BoltWeapon*>(pCharacter->m_pAcitveItem.Get())) pBolt->AutoConsume();
}

}  // namespace torvane
