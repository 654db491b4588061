#pragma once
// Widget events bound by name in templates. A button, toggle, slider,
// dropdown or input field may name one handler and the object whose
// components receive it; a class says once, in one table, which of its
// member functions answer which names, as for animation events:
//
//   class BackPackPanel : public StackItemContainer {
//     void OnSwap();
//     static const RegisterUIEvents<BackPackPanel, StackItemContainer> s_UIEvents;
//   };
//   const RegisterUIEvents<BackPackPanel, StackItemContainer> BackPackPanel::s_UIEvents{{
//       {"OnSwap", &BackPackPanel::OnSwap},
//   }};
//
//   // template: { "type": "Button", "onClickTarget": { "ref": "" }, "onClick": "OnSwap" }
//
// A handler takes nothing, an int, a float, a bool or a string: the event's
// argument of that kind is passed (the authored int argument for a button,
// the new value for the others). A class that names its registered base
// inherits the base's handlers and replaces those of the same name. Each
// enabled component answers at most once; a handler may destroy or
// deactivate anything.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/Component.h"

namespace torvane {

class GameObject;

struct UIEventArgs {
  int32_t intParameter = 0;
  float floatParameter = 0.0f;
  bool boolParameter = false;
  std::string stringParameter;
};

namespace detail {
using UIEventInvoker = std::function<void(Component&, const UIEventArgs&)>;
struct UIEventHandlerSpec {
  std::string sName;
  UIEventInvoker fnInvoke;
};
void RegisterUIEventTable(std::type_index type, std::type_index base, bool (*isInstance)(const Component*),
                          std::vector<UIEventHandlerSpec> handlers);
template <class C>
bool IsUIEventTarget(const Component* c) {
  return dynamic_cast<const C*>(c) != nullptr;
}
}  // namespace detail

template <class C>
struct UIEventHandler : detail::UIEventHandlerSpec {
  template <class B>
  requires std::is_base_of_v<B, C> UIEventHandler(const char* name, void (B::*method)()) {
    Set(name, [method](C& c, const UIEventArgs&) { (c.*method)(); });
  }
  template <class B>
  requires std::is_base_of_v<B, C> UIEventHandler(const char* name, void (B::*method)(int32_t)) {
    Set(name, [method](C& c, const UIEventArgs& e) { (c.*method)(e.intParameter); });
  }
  template <class B>
  requires std::is_base_of_v<B, C> UIEventHandler(const char* name, void (B::*method)(float)) {
    Set(name, [method](C& c, const UIEventArgs& e) { (c.*method)(e.floatParameter); });
  }
  template <class B>
  requires std::is_base_of_v<B, C> UIEventHandler(const char* name, void (B::*method)(bool)) {
    Set(name, [method](C& c, const UIEventArgs& e) { (c.*method)(e.boolParameter); });
  }
  template <class B>
  requires std::is_base_of_v<B, C> UIEventHandler(const char* name, void (B::*method)(const std::string&)) {
    Set(name, [method](C& c, const UIEventArgs& e) { (c.*method)(e.stringParameter); });
  }

 private:
  template <class F>
  void Set(const char* name, F f) {
    sName = name;
    fnInvoke = [f](Component& c, const UIEventArgs& e) { f(static_cast<C&>(c), e); };
  }
};

template <class C, class Base = void>
class RegisterUIEvents {
 public:
  RegisterUIEvents(std::initializer_list<UIEventHandler<C>> handlers) {
    static_assert(std::is_base_of_v<Component, C>, "widget events go to components");
    static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, C>, "the base must be a base of C");
    detail::RegisterUIEventTable(typeid(C), typeid(Base), &detail::IsUIEventTarget<C>,
                                 std::vector<detail::UIEventHandlerSpec>(handlers.begin(), handlers.end()));
  }
};

class UIEvents {
 public:
  // Sends the named event to the enabled components of the object that
  // answer it; returns how many handlers ran. An empty name sends nothing.
  static int Send(GameObject& target, std::string_view name, const UIEventArgs& args);
  static bool HasReceiver(const GameObject& target, std::string_view name);
};

// The handler a widget names in its template: the target object and the
// event's name. Code listeners are added beside it with AddListener.
struct PersistentCall {
  Ref<GameObject> m_pTarget;
  std::string m_sMethod;
  bool empty() const { return m_sMethod.empty(); }
};

}  // namespace torvane
