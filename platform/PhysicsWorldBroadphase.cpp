#include "platform/PhysicsWorldBroadphase.h"

#include <initializer_list>
#include <utility>

namespace torvane::physics_impl {

namespace {

bool SameVolume(const btDbvtVolume& a, const btDbvtVolume& b) { return a.Mins() == b.Mins() && a.Maxs() == b.Maxs(); }

struct PairWithLeaves : btDbvt::ICollide {
  btDbvtProxy* proxy = nullptr;
  btOverlappingPairCache* pairs = nullptr;
  int* newPairs = nullptr;
  void Process(const btDbvtNode* leaf) override {
    btDbvtProxy* a = proxy;
    auto* b = static_cast<btDbvtProxy*>(leaf->data);
    if (a->m_uniqueId > b->m_uniqueId) std::swap(a, b);
    pairs->addOverlappingPair(a, b);
    ++*newPairs;
  }
};

}  // namespace

SplitBroadphase::SplitBroadphase(PassiveTest passive) : m_pPassive(passive) {
  // The second tree is never searched against itself: it only keeps its
  // leaves up to date.
  m_passive.m_deferedcollide = true;
}

SplitBroadphase::~SplitBroadphase() = default;

btBroadphaseProxy* SplitBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
  const bool passive = m_pPassive(userPtr);
  btDbvtBroadphase& home = passive ? m_passive : m_active;
  home.m_gid = m_iLastId;
  auto* proxy = static_cast<btDbvtProxy*>(
      home.createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
  m_iLastId = home.m_gid;
  SearchOther(proxy, passive ? m_active : m_passive);
  return proxy;
}

void SplitBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  (m_pPassive(proxy->m_clientObject) ? m_passive : m_active).destroyProxy(proxy, dispatcher);
}

void SplitBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  const bool passive = m_pPassive(proxy->m_clientObject);
  btDbvtBroadphase& home = passive ? m_passive : m_active;
  const btDbvtNode* leaf = proxy->leaf;
  const btDbvtVolume before = leaf->volume;
  home.setAabb(proxy, aabbMin, aabbMax, dispatcher);
  // The leaf grew or moved: its pairs with the other tree are looked for, as
  // its own tree's are (the passive tree looks for none of its own).
  if (proxy->leaf == leaf && SameVolume(before, proxy->leaf->volume)) return;
  SearchOther(proxy, passive ? m_active : m_passive);
  if (passive) m_active.m_needcleanup = true;
}

void SplitBroadphase::SearchOther(btDbvtProxy* proxy, btDbvtBroadphase& other) {
  PairWithLeaves collide;
  collide.proxy = proxy;
  collide.pairs = &m_pairs;
  collide.newPairs = &m_active.m_newpairs;
  for (btDbvt& set : other.m_sets)
    if (set.m_root) set.collideTVNoStackAlloc(set.m_root, proxy->leaf->volume, m_pStack, collide);
}

void SplitBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin = proxy->m_aabbMin;
  aabbMax = proxy->m_aabbMax;
}

void SplitBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
  m_active.rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
  m_passive.rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
}

void SplitBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                               btBroadphaseAabbCallback& callback) {
  m_active.aabbTest(aabbMin, aabbMax, callback);
  m_passive.aabbTest(aabbMin, aabbMax, callback);
}

void SplitBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  // The passive tree's share of the incremental upkeep the active tree does
  // in its own pass (which also drops pairs whose leaves parted).
  btDbvt& moving = m_passive.m_sets[0];
  if (moving.m_root) moving.optimizeIncremental(1 + (moving.m_leaves * m_passive.m_dupdates) / 100);
  m_active.calculateOverlappingPairs(dispatcher);
}

bool SplitBroadphase::Bounds(btVector3& aabbMin, btVector3& aabbMax) const {
  bool any = false;
  for (const btDbvtBroadphase* tree : {&m_active, &m_passive})
    for (const btDbvt& set : tree->m_sets) {
      if (!set.m_root) continue;
      const btVector3 lo = set.m_root->volume.Mins(), hi = set.m_root->volume.Maxs();
      if (!any) {
        aabbMin = lo;
        aabbMax = hi;
        any = true;
      } else {
        aabbMin.setMin(lo);
        aabbMax.setMax(hi);
      }
    }
  return any;
}

void SplitBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  if (!Bounds(aabbMin, aabbMax)) aabbMin = aabbMax = btVector3(0, 0, 0);
}

void SplitBroadphase::resetPool(btDispatcher* dispatcher) {
  m_active.resetPool(dispatcher);
  m_passive.resetPool(dispatcher);
}

void SplitBroadphase::Optimize() {
  m_active.optimize();
  m_passive.optimize();
}

}  // namespace torvane::physics_impl
