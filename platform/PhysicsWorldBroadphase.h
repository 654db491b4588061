#pragma once
// Private to the physics world's own files. The broadphase of the world: two
// bounding-volume trees that share one pair cache. The first holds what can
// start a pair (dynamic bodies and triggers), the second what can only be met
// (static solids and kinematic bodies: they make no pair among themselves).
// Members of the second are searched only against the first, so a crowd of
// animated hit boxes moves without walking its neighbours, while rays, sweeps
// and overlaps still search both trees.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace torvane::physics_impl {

class SplitBroadphase final : public btBroadphaseInterface {
 public:
  // Whether the object a proxy is made for goes to the tree that is only met.
  // Asked at creation and at every move and removal, so the answer must not
  // change while the object is in the world.
  using PassiveTest = bool (*)(const void* clientObject);
  explicit SplitBroadphase(PassiveTest passive);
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
  // Bounds of everything in both trees; false when both are empty.
  bool Bounds(btVector3& aabbMin, btVector3& aabbMax) const;
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void resetPool(btDispatcher* dispatcher) override;
  void printStats() override {}

  // Rebuilds both trees for cheaper searches.
  void Optimize();
  size_t ActiveCount() const { return size_t(m_active.m_sets[0].m_leaves + m_active.m_sets[1].m_leaves); }
  size_t PassiveCount() const { return size_t(m_passive.m_sets[0].m_leaves + m_passive.m_sets[1].m_leaves); }

 private:
  // Pairs of proxy with whatever it overlaps in the other tree.
  void SearchOther(btDbvtProxy* proxy, btDbvtBroadphase& other);

  PassiveTest m_pPassive;
  btHashedOverlappingPairCache m_pairs;
  btDbvtBroadphase m_active{&m_pairs};
  btDbvtBroadphase m_passive{&m_pairs};
  // Ids are unique across both trees: the pair cache hashes them.
  int m_iLastId = 0;
  btAlignedObjectArray<const btDbvtNode*> m_pStack;
};

}  // namespace torvane::physics_impl
