#pragma once
// Animation events: a clip calls a function by name at an authored time, with
// one int, float and string argument. The animator sends each event to the
// enabled components of its own object that handle that name; a class says
// once, in one table, which of its member functions handle which names:
//
//   class EventReceiver : public Component {
//     void OnE(int id);
//     void OnAnimatorIK(int layerIndex);
//     static const RegisterAnimationEvents<EventReceiver> s_AnimationEvents;
//   };
//
//   // EventReceiver.cpp (class scope: private handlers are fine)
//   const RegisterAnimationEvents<EventReceiver> EventReceiver::s_AnimationEvents{{
//       {"OnE", &EventReceiver::OnE},
//       {"OnAnimatorIK", &EventReceiver::OnAnimatorIK},
//   }};
//
// A handler takes nothing, an int, a float, a string or the whole event; the
// argument of that kind is passed. A class that names its registered base
// (RegisterAnimationEvents<Soldier, Role>) inherits the base's handlers and
// replaces those of the same name; without it, both tables answer.
//
// The animator's IK pass arrives the same way, as the name "OnAnimatorIK"
// with the layer index as the int argument, for every layer that has it on.
//
// An event nobody handles is dropped. A handler may disable, destroy or
// deactivate anything, its own object included; the components still to be
// called are checked before each call.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/Component.h"

namespace torvane {

class GameObject;

struct AnimationEvent {
  std::string functionName;
  float time = 0.0f;  // seconds into the clip
  int32_t intParameter = 0;
  float floatParameter = 0.0f;
  std::string stringParameter;
};

namespace detail {
using AnimationEventInvoker = std::function<void(Component&, const AnimationEvent&)>;
struct AnimationEventHandlerSpec {
  std::string sName;
  AnimationEventInvoker fnInvoke;
};
void RegisterAnimationEventTable(std::type_index type, std::type_index base, bool (*isInstance)(const Component*),
                                 std::vector<AnimationEventHandlerSpec> handlers);
template <class C>
bool IsAnimationEventTarget(const Component* c) {
  return dynamic_cast<const C*>(c) != nullptr;
}
}  // namespace detail

// One row of a handler table of class C.
template <class C>
struct AnimationEventHandler : detail::AnimationEventHandlerSpec {
  template <class B>
  requires std::is_base_of_v<B, C> AnimationEventHandler(const char* name, void (B::*method)()) {
    Set(name, [method](C& c, const AnimationEvent&) { (c.*method)(); });
  }
  template <class B>
  requires std::is_base_of_v<B, C> AnimationEventHandler(const char* name, void (B::*method)(int32_t)) {
    Set(name, [method](C& c, const AnimationEvent& e) { (c.*method)(e.intParameter); });
  }
  template <class B>
  requires std::is_base_of_v<B, C> AnimationEventHandler(const char* name, void (B::*method)(float)) {
    Set(name, [method](C& c, const AnimationEvent& e) { (c.*method)(e.floatParameter); });
  }
  template <class B>
  requires std::is_base_of_v<B, C> AnimationEventHandler(const char* name, void (B::*method)(const std::string&)) {
    Set(name, [method](C& c, const AnimationEvent& e) { (c.*method)(e.stringParameter); });
  }
  template <class B>
  requires std::is_base_of_v<B, C> AnimationEventHandler(const char* name, void (B::*method)(const AnimationEvent&)) {
    Set(name, [method](C& c, const AnimationEvent& e) { (c.*method)(e); });
  }

 private:
  template <class F>
  void Set(const char* name, F f) {
    sName = name;
    fnInvoke = [f](Component& c, const AnimationEvent& e) { f(static_cast<C&>(c), e); };
  }
};

template <class C, class Base = void>
class RegisterAnimationEvents {
 public:
  RegisterAnimationEvents(std::initializer_list<AnimationEventHandler<C>> handlers) {
    static_assert(std::is_base_of_v<Component, C>, "animation events go to components");
    static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, C>, "the base must be a base of C");
    std::vector<detail::AnimationEventHandlerSpec> specs(handlers.begin(), handlers.end());
    detail::RegisterAnimationEventTable(typeid(C), typeid(Base), &detail::IsAnimationEventTarget<C>, std::move(specs));
  }
};

class AnimationEvents {
 public:
  // Sends the event to the enabled components of the object (in component
  // order) that handle its name; returns how many handlers ran.
  static int Send(GameObject& object, const AnimationEvent& event);
  // True when some enabled component of the object handles the name.
  static bool HasReceiver(const GameObject& object, const std::string& functionName);
};

}  // namespace torvane
