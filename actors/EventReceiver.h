#pragma once
// Sits on a character's model, beside its animator, and hands the character
// what the animator sends the model: the clips' animation events ("OnE" with
// the event's number, and the bow's "AutoConsume") and the IK pass. It is
// switched on and off with the character.

#include <cstdint>

#include "platform/AnimationEvent.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"

namespace torvane {

class Character;

class EventReceiver : public Component {
  TORVANE_COMPONENT(EventReceiver)

  // An animation event of a clip: to the character's handler.
  void OnE(int32_t iEvent);
  // The animator's IK pass of a layer: to the character's look-at.
  void OnAnimatorIK(int32_t iLayer);
  // A bow clip's event that takes one arrow: the events reach the model, so
  // it goes on to the bolt weapon in the character's hand.
  void AutoConsume();

  // The character served (template).
  Ref<Character> m_pCharacter;

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<EventReceiver> s_Registration;
  static const RegisterAnimationEvents<EventReceiver> s_AnimationEvents;
};

}  // namespace torvane
