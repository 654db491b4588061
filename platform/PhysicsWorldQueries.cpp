/*
 * Answers ray, sweep and overlap queries against a Bullet collision world and hands back results
 * in the engine's own types. Ray and shape casts share one path: prepare the world, normalize the
 * direction, clip the cast to the occupied bounds, let a callback object gather hits, then scale
 * hit fractions back to distances. Overlaps instead place a temporary probe object, collect the
 * colliders it touches and visit them afterwards, so a visitor may start another query. The query
 * stamp, the nesting depth and the result lists live in the shared Impl and change with each
 * overlap.
 */
#include "platform/PhysicsWorldImpl.h"

namespace torvane {

// ---------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------
namespace {

// Gathers sweep hits in one of two modes. For the closest hit it keeps lowering
// m_closestHitFraction, so Bullet can skip anything farther; for all hits it leaves that limit
// alone, so farther colliders are still reported.
struct SweepQuery : btCollisionWorld::ConvexResultCallback, QueryBase {
  bool all;
  struct Hit {
    ColliderProxy* c;
    float fraction;
    btVector3 point, normal;
  };
  std::vector<Hit> hits;
  SweepQuery(const PhysicsWorld::Filter& f, bool everyHit) : QueryBase(f, nullptr), all(everyHit) {}
  // Whole objects are screened here, before the costly shape test; the single colliders of an
  // object that passes are screened in addSingleResult.
  bool needsCollision(btBroadphaseProxy* proxy) const override { return WantsObject(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    ColliderProxy* c = PartOf(r.m_hitCollisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    // Returning the current limit unchanged ignores this contact and lets the sweep go on.
    if (!Wants(c)) return m_closestHitFraction;
    // Overlapping at the start is not a hit of the sweep.
    if (r.m_hitFraction <= 1e-6f) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (!all) {
      m_closestHitFraction = r.m_hitFraction;
      hits.assign(1, {c, float(r.m_hitFraction), r.m_hitPointLocal, n});
      return r.m_hitFraction;
    }
    // One collider can be reported several times, for instance once per triangle, but keeps one
    // entry with its nearest contact. Fractions 0.6, 0.4, 0.5 for the same collider leave 0.4.
    for (Hit& h : hits)
      if (h.c == c) {
        if (r.m_hitFraction < h.fraction) h = {c, float(r.m_hitFraction), r.m_hitPointLocal, n};
        return m_closestHitFraction;
      }
    hits.push_back({c, float(r.m_hitFraction), r.m_hitPointLocal, n});
    return m_closestHitFraction;
  }
};

// Collects each touched collider once. The mark is written on the collider's proxy, so spotting a
// repeat contact needs no search through the results.
struct OverlapQuery : btCollisionWorld::ContactResultCallback, QueryBase {
  uint32_t stamp;
  const btCollisionObject* self;
  std::vector<PhysicsWorld::Impl::OverlapFound>& found;
  OverlapQuery(const PhysicsWorld::Filter& f, uint32_t s, const btCollisionObject* me,
               std::vector<PhysicsWorld::Impl::OverlapFound>& out)
      : QueryBase(f, nullptr), stamp(s), self(me), found(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return WantsObject(proxy); }
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // The probe can arrive as either of the two wrappers, so the other side has to be picked out
    // before its collider is looked up.
    const bool firstIsSelf = w0->getCollisionObject() == self;
    ColliderProxy* c = firstIsSelf ? PartOfWrap(w1, i1) : PartOfWrap(w0, i0);
    if (!Wants(c) || c->uStamp == stamp) return 0;
    c->uStamp = stamp;
    found.push_back({c->pCollider->GetInstanceID(), c->pCollider});
    return 0;
  }
};

// Ray-box slab test: the parameter at which a ray leaves the box, or -1 when it misses.
float ExitDistance(const btVector3& lo, const btVector3& hi, Vector3 o, Vector3 d) {
  // Starting at zero makes a box wholly behind the origin a miss. On an axis spanning -1 to 1, a
  // ray from 5 heading along +1 gives a = -6 and b = -4, so t1 falls below t0.
  float t0 = 0.0f, t1 = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    const float l = float(lo[i]), h = float(hi[i]);
    // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
    // them, and otherwise the axis sets no limit. This also avoids dividing by zero.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < l || o[i] > h) return -1.0f;
      continue;
    }
    float a = (l - o[i]) / d[i], b = (h - o[i]) / d[i];
    // A negative direction component reaches the high face first, so the two are put in entry,
    // exit order.
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return -1.0f;
  }
  return t1;
}

}  // namespace

namespace {
// Length of the part of a cast that can meet anything: the cast clipped to
// the world's bounds (grown by the cast shape's reach). Zero: nothing to meet.
float CastLength(const SplitBroadphase& broadphase, Vector3 origin, Vector3 dir, float maxDistance, float reach) {
  // Written as a negation so that NaN is rejected along with zero and negative distances. Infinity
  // passes and is cut down by the final minimum.
  if (!(maxDistance > 0.0f)) return 0.0f;
  btVector3 lo, hi;
  if (!broadphase.Bounds(lo, hi)) lo = hi = btVector3(0, 0, 0);
  const btVector3 grow(reach + 0.01f, reach + 0.01f, reach + 0.01f);
  // With bounds of -10 to 10, a reach of 0.5 and a ray from x = -20 along +x, the exit is at
  // 30.51, so a 1000 unit cast shrinks to 30.52 unless kFarAway is smaller.
  const float exit = ExitDistance(lo - grow, hi + grow, origin, dir);
  if (exit < 0.0f) return 0.0f;
  return std::min({maxDistance, exit + 0.01f, kFarAway});
}

RaycastHit MakeHit(ColliderProxy* c, Vector3 point, const btVector3& normal, float distance) {
  RaycastHit h;
  h.collider = c->pCollider;
  h.point = point;
  h.normal = Eng(normal).normalized();
  h.distance = distance;
  return h;
}
}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, const Filter& filter,
                           RaycastHit* hit) {
  Impl& w = *m_pImpl;
  w.PrepareQuery();
  const Vector3 d = direction.normalized();
  if (d.sqrMagnitude() == 0.0f) return false;
  const float length = CastLength(w.broadphase, origin, d, maxDistance, 0.0f);
  if (length <= 0.0f) return false;
  const btVector3 from = Bt(origin), to = Bt(origin + d * length);
  RayQuery q(filter, false, from, to);
  // Must stay alive until rayTest returns, which is why it is a named local although nothing reads
  // it again.
  const SplitBroadphase::QueryLayers layers(w.broadphase, filter.mask);
  w.world.rayTest(from, to, q);
  if (!q.hasClosest) return false;
  if (hit) {
    // The fraction is relative to the clipped length, not maxDistance: 0.5 of a cast clipped to
    // 30.52 lies at 15.26.
    const auto& h = q.closest;
    *hit = MakeHit(h.c, origin + d * (h.fraction * length), h.normal, h.fraction * length);
  }
  return true;
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, const Filter& filter,
                              std::vector<RaycastHit>& hits) {
  Impl& w = *m_pImpl;
  hits.clear();
  w.PrepareQuery();
  const Vector3 d = direction.normalized();
  if (d.sqrMagnitude() == 0.0f) return;
  const float length = CastLength(w.broadphase, origin, d, maxDistance, 0.0f);
  if (length <= 0.0f) return;
  const btVector3 from = Bt(origin), to = Bt(origin + d * length);
  RayQuery q(filter, true, from, to);
  const SplitBroadphase::QueryLayers layers(w.broadphase, filter.mask);
  w.world.rayTest(from, to, q);
  // Hits arrive in the order the world is traversed, not by distance. Equal fractions keep no
  // particular order.
  std::sort(q.hits.begin(), q.hits.end(),
            [](const RayQuery::Hit& a, const RayQuery::Hit& b) { return a.fraction < b.fraction; });
  for (const auto& h : q.hits)
    hits.push_back(MakeHit(h.c, origin + d * (h.fraction * length), h.normal, h.fraction * length));
}

namespace {
// Shared by the sphere and box casts. It clears out before any early return, so a failed sweep
// leaves no old hits behind, and a true result guarantees at least one entry.
template <class Shape>
bool Sweep(PhysicsWorld::Impl& w, const Shape& shape, Vector3 origin, Quaternion rotation, Vector3 direction,
           float maxDistance, float reach, const PhysicsWorld::Filter& filter, bool all, std::vector<RaycastHit>& out) {
  out.clear();
  w.PrepareQuery();
  const Vector3 d = direction.normalized();
  if (d.sqrMagnitude() == 0.0f) return false;
  const float length = CastLength(w.broadphase, origin, d, maxDistance, reach);
  if (length <= 0.0f) return false;
  SweepQuery q(filter, all);
  const btQuaternion r = Bt(rotation.normalized());
  const SplitBroadphase::QueryLayers layers(w.broadphase, filter.mask);
  // Both ends use the same rotation, so the shape only translates.
  w.world.convexSweepTest(&shape, btTransform(r, Bt(origin)), btTransform(r, Bt(origin + d * length)), q);
  std::sort(q.hits.begin(), q.hits.end(),
            [](const SweepQuery::Hit& a, const SweepQuery::Hit& b) { return a.fraction < b.fraction; });
  // The distance is how far the shape's origin travelled, not how far away the contact point is. A
  // sphere of radius 1 sent 10 units towards a wall 5 away stops at about fraction 0.4, distance
  // 4.
  for (const auto& h : q.hits) out.push_back(MakeHit(h.c, Eng(h.point), h.normal, h.fraction * length));
  return !out.empty();
}
}  // namespace

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, const Filter& filter,
                              RaycastHit* hit) {
  const btSphereShape shape(std::max(radius, 0.0001f));
  std::vector<RaycastHit> hits;
  if (!Sweep(*m_pImpl, shape, origin, Quaternion::identity(), direction, maxDistance, radius, filter, false, hits))
    return false;
  if (hit) *hit = hits[0];
  return true;
}

void PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                 const Filter& filter, std::vector<RaycastHit>& hits) {
  const btSphereShape shape(std::max(radius, 0.0001f));
  std::vector<RaycastHit> swept;
  // The result is ignored on purpose: even when nothing is swept, as with a zero maxDistance, the
  // overlaps at the start are still reported.
  Sweep(*m_pImpl, shape, origin, Quaternion::identity(), direction, maxDistance, radius, filter, true, swept);
  // Colliders overlapping the start first, as the engine reports them.
  hits.clear();
  const Vector3 back = -direction.normalized();
  OverlapSphere(origin, radius, filter, [&](Collider* c) {
    RaycastHit h;
    h.collider = c;
    // There is no contact to take a normal from, so it faces against the cast; point and distance
    // keep their RaycastHit defaults.
    h.normal = back;
    hits.push_back(h);
    return true;
  });
  for (RaycastHit& h : swept) {
    // A collider already listed as overlapping the start is not added again, even if the sweep met
    // another part of it farther on.
    const bool started =
        std::any_of(hits.begin(), hits.end(), [&](const RaycastHit& o) { return o.collider == h.collider; });
    if (!started) hits.push_back(std::move(h));
  }
}

bool PhysicsWorld::BoxCast(Vector3 center, Vector3 halfExtents, Quaternion orientation, Vector3 direction,
                           float maxDistance, const Filter& filter, RaycastHit* hit) {
  const Vector3 half = Vector3::Max(Abs(halfExtents), Vector3{0.0005f, 0.0005f, 0.0005f});
  btBoxShape shape(Bt(half));
  // The margin scales with the thinnest side so that it stays well inside a thin box: a smallest
  // half extent of 0.1 gives 0.02, and from 0.2 upwards it stays at 0.04.
  shape.setMargin(std::min(0.04f, 0.2f * std::min(half.x, std::min(half.y, half.z))));
  std::vector<RaycastHit> hits;
  // The half diagonal is the farthest any corner gets from the center, so this reach holds for
  // every orientation: half extents 3, 4, 12 give 13.
  if (!Sweep(*m_pImpl, shape, center, orientation, direction, maxDistance, half.magnitude(), filter, false, hits))
    return false;
  if (hit) *hit = hits[0];
  return true;
}

// Serves both shapes; for a sphere only extents.x counts, as the radius. The visitor returns false
// to stop early, and context is passed through to it untouched.
void PhysicsWorld::Overlap(bool box, Vector3 center, Vector3 extents, Quaternion orientation, const Filter& filter,
                           bool (*visit)(void*, Collider*), void* context) {
  Impl& w = *m_pImpl;
  w.PrepareQuery();
  // On the stack: an overlap query allocates nothing (blasts ask many a frame).
  const Vector3 half = Vector3::Max(Abs(extents), Vector3{0.0005f, 0.0005f, 0.0005f});
  btBoxShape boxShape(Bt(half));
  btSphereShape sphereShape(std::max(extents.x, 0.0001f));
  btConvexShape* shape = &sphereShape;
  if (box) {
    boxShape.setMargin(std::min(0.04f, 0.2f * std::min(half.x, std::min(half.y, half.z))));
    shape = &boxShape;
  }
  btCollisionObject probe;
  probe.setCollisionShape(shape);
  probe.setWorldTransform(BtPose(center, orientation.normalized()));
  // Found first, then visited in the colliders' creation order: what the
  // game does with each (damage, pick the first) must not hang on how the
  // broadphase trees happen to be laid out. A visit may query again, so each
  // depth of nesting has a list of its own (kept, so nothing is allocated).
  if (w.pOverlapLists.size() <= w.uOverlapDepth) w.pOverlapLists.emplace_back();
  std::vector<Impl::OverlapFound>& found = w.pOverlapLists[w.uOverlapDepth];
  found.clear();
  // A fresh stamp per query makes marks left by earlier queries stale without having to reset
  // them.
  OverlapQuery q(filter, ++w.uStamp, &probe, found);
  {
    // The inner scope ends the layer selection before any visitor runs, so a nested query sets up
    // its own mask outside this one.
    const SplitBroadphase::QueryLayers layers(w.broadphase, filter.mask);
    w.world.contactTest(&probe, q);
  }
  std::sort(found.begin(), found.end(),
            [](const Impl::OverlapFound& a, const Impl::OverlapFound& b) { return a.id < b.id; });
  // Raised before the visits so that a query made by a visitor takes the next list: the outer one
  // walks list 0 while the nested one fills list 1.
  const size_t depth = w.uOverlapDepth++;
  // By index: a nested query may move the lists.
  for (size_t i = 0; i < w.pOverlapLists[depth].size(); ++i)
    if (!visit(context, w.pOverlapLists[depth][i].collider)) break;
  // Reached after an early break as well, so the next query at this level reuses the same list.
  --w.uOverlapDepth;
}

}  // namespace torvane
