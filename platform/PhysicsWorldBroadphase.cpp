#include "platform/PhysicsWorldBroadphase.h"

#include <utility>

namespace torvane::physics_impl {

namespace {

// How far a passive leaf reaches beyond its collider, in metres.
constexpr btScalar kPassiveMargin = 0.2f;
// How many moves of the last size a passive leaf reaches ahead.
constexpr btScalar kPassiveLead = 3.0f;
// Percent of a passive tree's leaves put right each step: its leaves all
// move (animated hit boxes), so it wears as a dynamic tree does.
constexpr int kPassiveUpkeep = 1;
// How many levels above a loose leaf it is put back from.
constexpr int kLooseLookahead = 3;
// How many half sizes an active leaf reaches ahead.
constexpr btScalar kActiveLead = 1.0f;

bool SameVolume(const btDbvtVolume& a, const btDbvtVolume& b) { return a.Mins() == b.Mins() && a.Maxs() == b.Maxs(); }

struct PairWithLeaves : btDbvt::ICollide {
  btDbvtProxy* proxy = nullptr;
  btOverlappingPairCache* pairs = nullptr;
  int* newPairs = nullptr;
  void Process(const btDbvtNode* leaf) override {
    btDbvtProxy* a = proxy;
    auto* b = static_cast<btDbvtProxy*>(leaf->data);
    if (a == b) return;
    if (a->m_uniqueId > b->m_uniqueId) std::swap(a, b);
    pairs->addOverlappingPair(a, b);
    ++*newPairs;
  }
};

}  // namespace

btBroadphasePair* IndexedPairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
  const int iBefore = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
  if (getNumOverlappingPairs() != iBefore) {
    Link(proxy0, proxy1);
    Link(proxy1, proxy0);
  }
  return pair;
}

void* IndexedPairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                              btDispatcher* dispatcher) {
  const int iBefore = getNumOverlappingPairs();
  void* info = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
  if (getNumOverlappingPairs() != iBefore) {
    Unlink(proxy0, proxy1);
    Unlink(proxy1, proxy0);
  }
  return info;
}

void IndexedPairCache::Unlink(btBroadphaseProxy* proxy, btBroadphaseProxy* partner) {
  const auto it = m_partners.find(proxy);
  if (it == m_partners.end()) return;
  std::vector<btBroadphaseProxy*>& partners = it->second;
  for (size_t i = 0; i < partners.size(); ++i)
    if (partners[i] == partner) {
      partners[i] = partners.back();
      partners.pop_back();
      return;
    }
}

void IndexedPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const auto it = m_partners.find(proxy);
  if (it == m_partners.end()) return;
  for (btBroadphaseProxy* partner : it->second)
    if (btBroadphasePair* pair = findPair(proxy, partner)) cleanOverlappingPair(*pair, dispatcher);
}

void IndexedPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const auto it = m_partners.find(proxy);
  if (it == m_partners.end()) return;
  // The removals below edit the list: they walk a copy.
  m_scratch.assign(it->second.begin(), it->second.end());
  for (btBroadphaseProxy* partner : m_scratch) removeOverlappingPair(proxy, partner, dispatcher);
  m_partners.erase(proxy);
}

SplitBroadphase::SplitBroadphase(KindTest kind) : m_pKind(kind) {}

SplitBroadphase::~SplitBroadphase() = default;

SplitBroadphase::Tree& SplitBroadphase::TreeOf(int group, Kind kind) {
  for (auto& tree : m_pTrees)
    if (tree->group == group && tree->kind == kind) return *tree;
  m_pTrees.push_back(std::make_unique<Tree>(group, kind, &m_pairs));
  Tree& tree = *m_pTrees.back();
  tree.broadphase.m_deferedcollide = tree.Loose();
  // A loose leaf that moved out goes back in near where it was, not from the
  // root: its tree is put right a little each step anyway.
  if (tree.Loose()) tree.broadphase.m_sets[0].m_lkhd = kLooseLookahead;
  // An active leaf reaches half its size ahead along its way, so a walking
  // body updates its tree every few steps rather than every one.
  if (!tree.Loose()) tree.broadphase.setVelocityPrediction(kActiveLead);
  return tree;
}

SplitBroadphase::Tree& SplitBroadphase::TreeOf(const btBroadphaseProxy* proxy) {
  // Most layers have trees of one kind only: the proxy's kind is not asked.
  const int group = proxy->m_collisionFilterGroup;
  Tree* only = nullptr;
  for (auto& tree : m_pTrees)
    if (tree->group == group) {
      if (only) return TreeOf(group, KindOf(proxy));
      only = tree.get();
    }
  return only ? *only : TreeOf(group, KindOf(proxy));
}

btBroadphaseProxy* SplitBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
  if (collisionFilterGroup == 0) {
    auto* loner = new Loner(aabbMin, aabbMax, userPtr, collisionFilterMask);
    loner->m_uniqueId = ++m_iLastId;
    return loner;
  }
  Tree& home = TreeOf(collisionFilterGroup, m_pKind(userPtr));
  home.broadphase.m_gid = m_iLastId;
  auto* proxy = static_cast<btDbvtProxy*>(home.broadphase.createProxy(
      aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
  m_iLastId = home.broadphase.m_gid;
  // An active tree has paired the new leaf with its own.
  Search(proxy, home.kind, &home);
  return proxy;
}

void SplitBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  if (IsLoner(proxy)) {
    m_pairs.removeOverlappingPairsContainingProxy(proxy, dispatcher);
    delete static_cast<Loner*>(proxy);
    return;
  }
  TreeOf(proxy).broadphase.destroyProxy(proxy, dispatcher);
}

void SplitBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  if (IsLoner(proxy)) {
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->leaf->volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    return;
  }
  Tree& home = TreeOf(proxy);
  const btDbvtNode* leaf = proxy->leaf;
  const btDbvtVolume before = leaf->volume;
  if (home.Loose()) {
    // Passive and quiet leaves are kept loose: an animated hit box then moves
    // several steps inside its leaf before the tree is touched. (These trees
    // keep every proxy in their first stage and set, and never look for pairs.)
    btDbvtVolume aabb = btDbvtVolume::FromMM(aabbMin, aabbMax);
    const btVector3 moved = aabbMin - proxy->m_aabbMin;
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    if (before.Contain(aabb)) return;
    // Reaching ahead along the way it goes (a teleport reaches nowhere).
    const bool near = Intersect(before, aabb);
    home.broadphase.m_sets[0].update(proxy->leaf, aabb, near ? moved * kPassiveLead : btVector3(0, 0, 0),
                                     kPassiveMargin);
  } else {
    home.broadphase.setAabb(proxy, aabbMin, aabbMax, dispatcher);
  }
  // The leaf grew or moved: its pairs in the other trees are looked for, as
  // an active tree looks for those in itself.
  if (proxy->leaf == leaf && SameVolume(before, proxy->leaf->volume)) return;
  Search(proxy, home.kind, &home);
  // Pairs whose leaves parted are dropped in an active tree's pass.
  if (home.Loose())
    for (auto& tree : m_pTrees)
      if (!tree->Loose()) {
        tree->broadphase.m_needcleanup = true;
        break;
      }
}

void SplitBroadphase::Search(btDbvtProxy* proxy, Kind kind, const Tree* skip) {
  PairWithLeaves collide;
  collide.proxy = proxy;
  collide.pairs = &m_pairs;
  for (auto& tree : m_pTrees) {
    if (tree.get() == skip || !KindsMeet(kind, tree->kind)) continue;
    // Only trees of layers this one meets: the pair filter would drop the rest.
    if (!(tree->group & proxy->m_collisionFilterMask)) continue;
    collide.newPairs = &tree->broadphase.m_newpairs;
    for (btDbvt& set : tree->broadphase.m_sets)
      if (set.m_root) set.collideTVNoStackAlloc(set.m_root, proxy->leaf->volume, m_pStack, collide);
  }
}

void SplitBroadphase::FindPairsOf(btBroadphaseProxy* absproxy) {
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  if (IsLoner(proxy)) return;
  Search(proxy, KindOf(proxy), nullptr);
}

void SplitBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin = proxy->m_aabbMin;
  aabbMax = proxy->m_aabbMax;
}

namespace {

// Hands on only the proxies whose own bounds (widened by the swept shape's,
// as the trees widen their nodes) the ray reaches: the same test the trees
// make on their loose leaves.
struct TightRay final : btBroadphaseRayCallback {
  btBroadphaseRayCallback& inner;
  btVector3 from, sweptMin, sweptMax;
  TightRay(btBroadphaseRayCallback& callback, const btVector3& rayFrom, const btVector3& aabbMin,
           const btVector3& aabbMax)
      : inner(callback), from(rayFrom), sweptMin(aabbMin), sweptMax(aabbMax) {
    m_rayDirectionInverse = callback.m_rayDirectionInverse;
    for (int i = 0; i < 3; ++i) m_signs[i] = callback.m_signs[i];
    m_lambda_max = callback.m_lambda_max;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    const btVector3 bounds[2] = {proxy->m_aabbMin - sweptMax, proxy->m_aabbMax - sweptMin};
    btScalar tmin;
    if (!btRayAabb2(from, m_rayDirectionInverse, m_signs, bounds, tmin, 0, inner.m_lambda_max)) return true;
    return inner.process(proxy);
  }
};

}  // namespace

void SplitBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
  for (auto& tree : m_pTrees) {
    if (!(uint32_t(tree->group) & m_uQueryMask)) continue;
    if (m_bBoundsCurrent && tree->Loose()) {
      TightRay tight(rayCallback, rayFrom, aabbMin, aabbMax);
      tree->broadphase.rayTest(rayFrom, rayTo, tight, aabbMin, aabbMax);
    } else {
      tree->broadphase.rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
    }
  }
}

void SplitBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
  for (auto& tree : m_pTrees)
    if (uint32_t(tree->group) & m_uQueryMask) tree->broadphase.aabbTest(aabbMin, aabbMax, callback);
}

void SplitBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  for (auto& tree : m_pTrees) {
    btDbvtBroadphase& b = tree->broadphase;
    if (tree->Loose()) {
      btDbvt& moving = b.m_sets[0];
      if (moving.m_root) moving.optimizeIncremental(1 + (moving.m_leaves * kPassiveUpkeep) / 100);
    } else {
      b.calculateOverlappingPairs(dispatcher);
    }
  }
}

bool SplitBroadphase::Bounds(btVector3& aabbMin, btVector3& aabbMax) const {
  bool any = false;
  for (const auto& tree : m_pTrees)
    for (const btDbvt& set : tree->broadphase.m_sets) {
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
  for (auto& tree : m_pTrees) tree->broadphase.resetPool(dispatcher);
}

void SplitBroadphase::Optimize() {
  for (auto& tree : m_pTrees) tree->broadphase.optimize();
}

}  // namespace torvane::physics_impl
