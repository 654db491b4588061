#include "platform/AnimationEvent.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <unordered_map>

#include "platform/Diagnostics.h"
#include "platform/Format.h"
#include "platform/GameObject.h"

namespace torvane {

struct detail::AnimationEventHandlerList {
  std::vector<const AnimationEventInvoker*> list;
};

namespace {

struct Table {
  std::type_index type;
  std::type_index base;
  bool (*isInstance)(const Component*);
  std::vector<detail::AnimationEventHandlerSpec> handlers;
};

// What one dynamic component type answers: name -> handlers (one per
// registered class chain the type belongs to).
using Resolved = std::unordered_map<std::string, detail::AnimationEventHandlerList>;

struct Registry {
  uint32_t generation = 0;  // changes with every table registered
  std::vector<std::unique_ptr<Table>> tables;
  std::unordered_map<std::type_index, std::unique_ptr<Resolved>> resolved;
  // The same answers keyed by the type_info's address: a send asks once per
  // component, and hashing the type's name each time showed in the frame.
  std::unordered_map<const std::type_info*, const Resolved*> byTypeInfo;
};

Registry& GetRegistry() {
  static Registry s_registry;
  return s_registry;
}

const Table* FindTable(std::type_index type) {
  for (const auto& t : GetRegistry().tables)
    if (t->type == type) return t.get();
  return nullptr;
}

const Resolved& ResolveType(const Component& c);

const Resolved& Resolve(const Component& c) {
  Registry& r = GetRegistry();
  const std::type_info* info = &typeid(c);
  auto it = r.byTypeInfo.find(info);
  if (it != r.byTypeInfo.end()) return *it->second;
  const Resolved& resolved = ResolveType(c);
  r.byTypeInfo.emplace(info, &resolved);
  return resolved;
}

const Resolved& ResolveType(const Component& c) {
  Registry& r = GetRegistry();
  const std::type_index type = typeid(c);
  auto it = r.resolved.find(type);
  if (it != r.resolved.end()) return *it->second;

  std::vector<const Table*> matches;
  for (const auto& t : r.tables)
    if (t->isInstance(&c)) matches.push_back(t.get());
  // A table reached through another match's declared base is part of that
  // chain, not an answer of its own.
  std::vector<const Table*> ancestors;
  for (const Table* m : matches)
    for (const Table* b = FindTable(m->base); b; b = FindTable(b->base)) ancestors.push_back(b);

  auto result = std::make_unique<Resolved>();
  for (const Table* m : matches) {
    if (std::find(ancestors.begin(), ancestors.end(), m) != ancestors.end()) continue;
    std::vector<std::string> seen;
    for (const Table* t = m; t; t = FindTable(t->base))
      for (const auto& h : t->handlers) {
        if (std::find(seen.begin(), seen.end(), h.sName) != seen.end()) continue;
        seen.push_back(h.sName);
        (*result)[h.sName].list.push_back(&h.fnInvoke);
      }
  }
  return *r.resolved.emplace(type, std::move(result)).first->second;
}

bool Receives(const Component& c) {
  return !c.IsDestroying() && c.enabled() && c.gameObject() && c.gameObject()->activeInHierarchy();
}

}  // namespace

void detail::RegisterAnimationEventTable(std::type_index type, std::type_index base,
                                         bool (*isInstance)(const Component*),
                                         std::vector<AnimationEventHandlerSpec> handlers) {
  Registry& r = GetRegistry();
  if (FindTable(type)) {
    Report(Severity::Error, "AnimationEvent", Format("animation events of {0} registered twice", type.name()));
    std::abort();
  }
  for (size_t i = 0; i < handlers.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (handlers[i].sName == handlers[j].sName) {
        Report(Severity::Error, "AnimationEvent",
               Format("animation event {0} of {1} registered twice", handlers[i].sName, type.name()));
        std::abort();
      }
  r.tables.push_back(std::make_unique<Table>(Table{type, base, isInstance, std::move(handlers)}));
  r.byTypeInfo.clear();
  r.resolved.clear();
  ++r.generation;
}

namespace {
using Handlers = detail::AnimationEventHandlerList;
using Route = detail::AnimationEventRoute;

// Runs the handlers of one component; false when the send is to stop.
bool Deliver(Component& c, const Handlers& handlers, const AnimationEvent& event, GameObject& object,
             const std::shared_ptr<detail::LifeBlock>& self, int& calls) {
  const auto life = c.LifeBlock();
  for (const detail::AnimationEventInvoker* invoke : handlers.list) {
    if (!life->object || !Receives(c)) break;
    (*invoke)(c, event);
    ++calls;
  }
  return self->object && object.activeInHierarchy();
}

Route MakeRoute(const GameObject& object, const std::string& name) {
  Route route;
  route.name = name;
  for (size_t i = 0; i < object.components().size(); ++i) {
    const Resolved& table = Resolve(*object.components()[i].get());
    auto it = table.find(name);
    if (it == table.end()) continue;
    if (route.count == Route::kMaxTargets) {
      route.count = Route::kMaxTargets + 1;
      break;
    }
    route.targets[route.count++] = {object.components()[i].get(), &it->second, static_cast<uint32_t>(i)};
  }
  return route;
}
}  // namespace

int AnimationEvents::Send(GameObject& object, const AnimationEvent& event) {
  int calls = 0;
  // The object's life block and the receivers are cold: their fetches go
  // out together, before the look-up, rather than one after the other.
  __builtin_prefetch(object.LifeBlock().get(), 1);
  const uint32_t generation = GetRegistry().generation;
  detail::AnimationEventRoutes& routes = object.m_EventRoutes;
  if (routes.components != object.m_uComponentsVersion || routes.generation != generation) {
    routes.components = object.m_uComponentsVersion;
    routes.generation = generation;
    routes.routes.clear();
  }
  const Route* found = nullptr;
  for (const Route& r : routes.routes)
    if (r.name == event.functionName) found = &r;
  if (!found) found = &routes.routes.emplace_back(MakeRoute(object, event.functionName));
  // A copy: a handler's own send may add routes.
  const bool kept = found->count <= Route::kMaxTargets;
  const uint8_t count = kept ? found->count : 0;
  const auto targets = found->targets;
  for (uint8_t t = 0; t < count; ++t) __builtin_prefetch(targets[t].component);
  const auto self = object.LifeBlock();

  size_t next = kept ? object.components().size() : 0;
  const uint32_t version = object.m_uComponentsVersion;
  for (uint8_t t = 0; t < count; ++t) {
    // The list is as it was when the route was made: its pointers hold.
    Component* c = targets[t].component;
    if (!Receives(*c)) continue;
    if (!Deliver(*c, *targets[t].handlers, event, object, self, calls)) return calls;
    if (object.m_uComponentsVersion != version || GetRegistry().generation != generation) {
      // A handler changed the list: the rest goes by index, as the list now is.
      next = targets[t].index + 1;
      break;
    }
  }
  // Index loop: a handler may add components to the object.
  for (size_t i = next; i < object.components().size(); ++i) {
    Component* c = object.components()[i].get();
    if (!Receives(*c)) continue;
    const Resolved& table = Resolve(*c);
    auto it = table.find(event.functionName);
    if (it == table.end()) continue;
    if (!Deliver(*c, it->second, event, object, self, calls)) break;
  }
  return calls;
}

bool AnimationEvents::HasReceiver(const GameObject& object, const std::string& functionName) {
  for (const auto& c : object.components())
    if (Receives(*c) && Resolve(*c).count(functionName)) return true;
  return false;
}

}  // namespace torvane
