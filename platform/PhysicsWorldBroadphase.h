#pragma once
// Private to the physics world's own files. The broadphase of the world:
// bounding-volume trees that share one pair cache, one tree for each filter
// group (layer) and kind. Active trees hold what can start a pair (dynamic
// bodies and triggers); passive trees what can only be met (static solids and
// kinematic bodies: they make no pair among themselves); quiet trees the
// triggers no one listens to, which make no pair among themselves either (a
// crowd's body volumes, far from the camera). A moving collider looks for
// pairs only in the trees whose layers its own layer meets, a passive one only
// in active and quiet trees and a quiet one in all but quiet trees, so a crowd
// of animated hit boxes and body volumes moves without walking its neighbours,
// while rays, sweeps and overlaps still search every tree.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace torvane::physics_impl {

// The hashed pair cache, which also knows each proxy's partners: a collider
// leaving the world drops its own pairs instead of walking every pair there
// is (with a crowd's hit boxes, tens of thousands of them).
class IndexedPairCache final : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
  void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

 private:
  void Link(btBroadphaseProxy* proxy, btBroadphaseProxy* partner) { m_partners[proxy].push_back(partner); }
  void Unlink(btBroadphaseProxy* proxy, btBroadphaseProxy* partner);

  std::unordered_map<const btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> m_partners;
  std::vector<btBroadphaseProxy*> m_scratch;
};

class SplitBroadphase final : public btBroadphaseInterface {
 public:
  enum class Kind : uint8_t { Active, Passive, Quiet };
  // Which tree the object a proxy is made for goes to. Asked at creation and
  // at every move and removal, so the answer must not change while the object
  // is in the world.
  using KindTest = Kind (*)(const void* clientObject);
  explicit SplitBroadphase(KindTest kind);
  ~SplitBroadphase() override;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  btOverlappingPairCache* getOverlappingPairCache() override { return &m_pairs; }
  const btOverlappingPairCache* getOverlappingPairCache() const override { return &m_pairs; }
  // Bounds of everything in every tree; false when all are empty.
  bool Bounds(btVector3& aabbMin, btVector3& aabbMax) const;
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void resetPool(btDispatcher* dispatcher) override;
  void printStats() override {}

  // Rebuilds every tree for cheaper searches.
  void Optimize();
  // Looks again for every pair of proxy (the pair filter may have refused
  // ones it now wants).
  void FindPairsOf(btBroadphaseProxy* proxy);

  // Whether the bounds of the proxies in passive and quiet trees are those of
  // their objects as placed now. While they are, rays and sweeps pass over a
  // proxy whose own bounds they miss before its object is asked (in a crowd,
  // a bullet's way crosses many loose leaves and few hit boxes).
  void SetBoundsCurrent(bool current) { m_bBoundsCurrent = current; }

  // While one lives, rays, sweeps and overlaps search only the trees of the
  // layers in mask (the query's own filter drops the rest anyway).
  class QueryLayers {
   public:
    QueryLayers(SplitBroadphase& broadphase, uint32_t mask)
        : m_broadphase(broadphase), m_uOld(broadphase.m_uQueryMask) {
      broadphase.m_uQueryMask = mask;
    }
    ~QueryLayers() { m_broadphase.m_uQueryMask = m_uOld; }
    QueryLayers(const QueryLayers&) = delete;
    QueryLayers& operator=(const QueryLayers&) = delete;

   private:
    SplitBroadphase& m_broadphase;
    uint32_t m_uOld;
  };

 private:
  struct Tree {
    Tree(int g, Kind k, btOverlappingPairCache* pairs) : group(g), kind(k), broadphase(pairs) {}
    int group;
    Kind kind;
    btDbvtBroadphase broadphase;
    // Never searched against itself: its leaves are only kept up to date.
    bool Loose() const { return kind != Kind::Active; }
  };
  Tree& TreeOf(int group, Kind kind);
  Tree& TreeOf(const btBroadphaseProxy* proxy);
  Kind KindOf(const btBroadphaseProxy* proxy) const { return m_pKind(proxy->m_clientObject); }
  // Whether leaves of a tree of kind a can pair with those of one of kind b.
  static bool KindsMeet(Kind a, Kind b) { return a == Kind::Active || b == Kind::Active || a != b; }
  // Pairs of proxy with what it overlaps in the trees it can meet (its own
  // tree too when with itself).
  void Search(btDbvtProxy* proxy, Kind kind, const Tree* skip);

  // A proxy of no filter group (a body with no solid part) meets nothing and
  // is met by nothing: it is kept out of the trees, on a leaf of its own.
  struct Loner final : btDbvtProxy {
    btDbvtNode node{};
    Loner(const btVector3& aabbMin, const btVector3& aabbMax, void* userPtr, int mask)
        : btDbvtProxy(aabbMin, aabbMax, userPtr, 0, mask) {
      node.volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
      node.data = this;
      leaf = &node;
      stage = 0;
    }
  };
  static bool IsLoner(const btBroadphaseProxy* proxy) { return proxy->m_collisionFilterGroup == 0; }

  KindTest m_pKind;
  IndexedPairCache m_pairs;
  std::vector<std::unique_ptr<Tree>> m_pTrees;  // in the order they were first needed
  // Ids are unique across the trees: the pair cache hashes them.
  int m_iLastId = 0;
  btAlignedObjectArray<const btDbvtNode*> m_pStack;
  uint32_t m_uQueryMask = ~0u;
  bool m_bBoundsCurrent = false;
};

}  // namespace torvane::physics_impl
