/*
 * Routes a named widget event to the member functions that answer it on one object's components.
 * Class tables collect in one registry; Resolve merges those matching a component's dynamic type
 * into one name-to-handler map and caches it by type. Send gathers receivers first, then calls
 * their handlers one by one.
 */
#include "platform/ui/UIEvent.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/Diagnostics.h"
#include "platform/GameObject.h"

namespace torvane {
namespace {

struct Table {
  std::type_index type;
  std::type_index base;
  bool (*isInstance)(const Component*);
  std::vector<detail::UIEventHandlerSpec> handlers;
};

// What one dynamic component type answers: name -> its handler.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Resolved = std::unordered_map<std::string, const detail::UIEventInvoker*, NameHash, std::equal_to<>>;

struct Registry {
  // Resolved maps point into the handlers of these tables, so a table is neither removed nor
  // changed once added.
  std::vector<std::unique_ptr<Table>> tables;
  std::unordered_map<std::type_index, std::unique_ptr<Resolved>> resolved;
};

Registry& GetRegistry() {
  // Built on first use, so static registration objects in other source files can call in whatever
  // the initialisation order.
  static Registry s_registry;
  return s_registry;
}

const Table* FindTable(std::type_index type) {
  for (const auto& t : GetRegistry().tables)
    if (t->type == type) return t.get();
  return nullptr;
}

bool IsAncestor(const Table* pAncestor, const Table* pOf) {
  // The walk follows registered bases and ends at the first type without a table, such as void. A
  // table is not its own ancestor.
  for (const Table* b = FindTable(pOf->base); b; b = FindTable(b->base))
    if (b == pAncestor) return true;
  return false;
}

const Resolved& Resolve(const Component& c) {
  Registry& r = GetRegistry();
  const std::type_index type = typeid(c);
  if (auto it = r.resolved.find(type); it != r.resolved.end()) return *it->second;

  std::vector<const Table*> matches;
  for (const auto& t : r.tables)
    if (t->isInstance(&c)) matches.push_back(t.get());
  auto result = std::make_unique<Resolved>();
  // The most derived chains answer first; a name already answered is not
  // answered again by a base.
  for (const Table* m : matches) {
    // If tables for a base and its derived class both match, the base is skipped here and reached
    // through the derived chain. The derived "OnSwap" goes in first, and emplace then leaves it in
    // place when the base offers the same name.
    const bool bAncestor =
        std::any_of(matches.begin(), matches.end(), [&](const Table* o) { return o != m && IsAncestor(m, o); });
    if (bAncestor) continue;
    for (const Table* t = m; t; t = FindTable(t->base))
      for (const auto& h : t->handlers) result->emplace(h.sName, &h.fnInvoke);
  }
  for (const Table* m : matches)
    for (const auto& h : m->handlers) result->emplace(h.sName, &h.fnInvoke);
  return *r.resolved.emplace(type, std::move(result)).first->second;
}

bool Receives(const Component& c) {
  return !c.IsDestroying() && c.enabled() && c.gameObject() && c.gameObject()->activeInHierarchy();
}

}  // namespace

void detail::RegisterUIEventTable(std::type_index type, std::type_index base, bool (*isInstance)(const Component*),
                                  std::vector<UIEventHandlerSpec> handlers) {
  Registry& r = GetRegistry();
  if (FindTable(type)) {
    Report(Severity::Error, "UIEvents", std::string("a class registers two widget event tables: ") + type.name());
    return;
  }
  r.tables.push_back(std::make_unique<Table>(Table{type, base, isInstance, std::move(handlers)}));
  // Maps cached so far may lack the new handlers; the next Resolve builds them again.
  r.resolved.clear();
}

int UIEvents::Send(GameObject& target, std::string_view name, const UIEventArgs& args) {
  if (name.empty()) return 0;
  // Gathered first: a handler may add or remove components.
  std::vector<Ref<Component>> pReceivers;
  for (const auto& c : target.components())
    if (Receives(*c) && Resolve(*c).count(name)) pReceivers.emplace_back(c.get());
  int iRan = 0;
  for (const Ref<Component>& pRef : pReceivers) {
    Component* c = pRef.Get();
    // An earlier handler may have destroyed or disabled this component, so both are checked again.
    if (!c || !Receives(*c)) continue;
    const Resolved& pResolved = Resolve(*c);
    const auto it = pResolved.find(name);
    if (it == pResolved.end()) continue;
    (*it->second)(*c, args);
    ++iRan;
  }
  return iRan;
}

bool UIEvents::HasReceiver(const GameObject& target, std::string_view name) {
  for (const auto& c : target.components())
    if (Receives(*c) && Resolve(*c).count(name)) return true;
  return false;
}

}  // namespace torvane
