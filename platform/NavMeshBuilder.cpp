/*
 * Collects world geometry for navigation builds from two sources: components in the scene and
 * calls made by code. Both fill a NavMeshGeometry with solids, area volumes and links.
 * NavMeshBuilder gathers its own and hands it to the NavMeshWorld in Build, while
 * GatherSceneGeometry reads surfaces, modifier volumes and off-mesh links. Collider shapes from
 * either source go through CollectColliderGeometry, so the same filters hold for both.
 */
#include "platform/NavMeshBuilder.h"

#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NavMeshData.h"
#include "platform/NavMeshSurface.h"
#include "platform/NavMeshWorld.h"
#include "platform/OffMeshLink.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

// The one place navigation looks at physics: colliders as build geometry.
#if __has_include("platform/Collider.h")
#include "platform/Collider.h"
#define TORVANE_NAV_HAS_COLLIDERS 1
#else
#define TORVANE_NAV_HAS_COLLIDERS 0
#endif

namespace torvane {

namespace {

// All roots share one output vector, so results must add up across the calls. Callers still check
// enabled and IsDestroying themselves.
template <class T>
void ActiveComponents(Scene& scene, std::vector<T*>& out) {
  for (GameObject* root : scene.rootGameObjects()) root->GetComponentsInChildren<T>(out);
}

// Box sizes may come in negative, for instance from a mirrored scale; extents have to be positive.
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

int CollectColliderGeometry(Scene& scene, int32_t layerMask, int32_t area, NavMeshGeometry& out) {
#if TORVANE_NAV_HAS_COLLIDERS
  std::vector<Collider*> colliders;
  ActiveComponents(scene, colliders);
  int taken = 0;
  for (Collider* c : colliders) {
    if (!c->enabled() || c->isTrigger() || c->IsDestroying()) continue;
    // Layer 3 tests bit value 8. The & 31 keeps the shift within the 32 bits, and the unsigned 1
    // keeps layer 31 out of the sign bit until the cast.
    if (!(layerMask & static_cast<int32_t>(1u << (c->gameObject()->layer() & 31)))) continue;
    const Matrix4x4 toWorld = c->transform()->localToWorldMatrix();
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
      out.AddBox(toWorld, box->center(), box->size(), area);
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
      // A mesh that adds nothing is not counted as taken.
      if (out.AddMesh(mesh->vertices(), mesh->triangles(), toWorld, area) == 0) continue;
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
      // Scale goes into the placement; the shape stays round in local space.
      out.AddRound(toWorld, sphere->center(), sphere->radius(), 0.0f, 1, area);
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
      // Spheres and capsules share AddRound; a sphere is the case with height 0, where the axis
      // passed makes no difference to the shape.
      out.AddRound(toWorld, capsule->center(), capsule->radius(), capsule->height(), capsule->direction(), area);
    } else {
      continue;  // wheels and the like are not ground
    }
    ++taken;
  }
  return taken;
#else
  // Physics is not part of this build: no collider geometry.
  (void)scene;
  (void)layerMask;
  (void)area;
  (void)out;
  return 0;
#endif
}

void GatherSceneGeometry(Scene& scene, NavMeshGeometry& out) {
  std::vector<NavMeshSurface*> surfaces;
  ActiveComponents(scene, surfaces);
  // Each surface makes its own pass over the whole scene, not just its children. A collider on
  // layers of two surfaces is added once for each, with that surface's default area.
  for (NavMeshSurface* s : surfaces)
    if (s->enabled() && !s->IsDestroying() && s->agentTypeID() == 0)
      CollectColliderGeometry(scene, s->layerMask(), s->defaultArea(), out);

  std::vector<NavMeshModifierVolume*> volumes;
  ActiveComponents(scene, volumes);
  for (NavMeshModifierVolume* v : volumes) {
    if (!v->enabled() || v->IsDestroying()) continue;
    const Transform* t = v->transform();
    // The size is scaled before the sign is dropped: size (2, 1, 2) under scale (-3, 1, 1) becomes
    // (6, 1, 2).
    out.volumes.push_back(
        {t->TransformPoint(v->center()), Abs(Vector3::Scale(v->size(), t->lossyScale())), t->rotation(), v->area()});
  }

  std::vector<OffMeshLink*> links;
  ActiveComponents(scene, links);
  for (OffMeshLink* l : links) {
    if (!l->enabled() || l->IsDestroying() || !l->startTransform() || !l->endTransform()) continue;
    // Positions are copied as they stand now, so moving an end later does not change this entry.
    // The Ref ties the entry to its component.
    out.links.push_back({l->startTransform()->position(), l->endTransform()->position(), l->biDirectional(), l->area(),
                         l->costOverride(), Ref<OffMeshLink>(l)});
  }
}

// ---- NavMeshBuilder ----

NavMeshBuilder::NavMeshBuilder() : m_pGeometry(std::make_unique<NavMeshGeometry>()) {}
// Defined here because the header only declares NavMeshGeometry, and unique_ptr needs the full
// type to delete it.
NavMeshBuilder::~NavMeshBuilder() = default;

void NavMeshBuilder::AddBox(Vector3 center, Vector3 size, Quaternion rotation, int32_t area) {
  // The matrix carries position and rotation only; the size stays a separate argument, so the
  // local centre is zero.
  m_pGeometry->AddBox(Matrix4x4::TRS(center, rotation, Vector3::one()), Vector3::zero(), Abs(size), area);
}

void NavMeshBuilder::AddMesh(std::span<const Vector3> vertices, std::span<const int32_t> triangles, int32_t area) {
  m_pGeometry->AddMesh(vertices, triangles, Matrix4x4{}, area);
}

// Adds to what is already gathered, so calling it twice with the same mask takes the same
// colliders twice. Without an engine or active scene it returns 0.
int NavMeshBuilder::AddColliders(int32_t layerMask, int32_t area) {
  Engine* engine = Engine::Current();
  if (!engine || !engine->activeScene()) return 0;
  return CollectColliderGeometry(*engine->activeScene(), layerMask, area, *m_pGeometry);
}

void NavMeshBuilder::AddModifierBox(Vector3 center, Vector3 size, Quaternion rotation, int32_t area) {
  m_pGeometry->volumes.push_back({center, Abs(size), rotation, area});
}

void NavMeshBuilder::AddLink(Vector3 start, Vector3 end, bool bidirectional, int32_t area, float costOverride) {
  // A link made by code has no component behind it, hence the empty Ref.
  m_pGeometry->links.push_back({start, end, bidirectional, area, costOverride, Ref<OffMeshLink>()});
}

void NavMeshBuilder::Clear() { m_pGeometry->Clear(); }

bool NavMeshBuilder::Build(const NavMeshBuildSettings& settings, std::string* error) {
  NavMeshWorld* world = NavMeshWorld::Get();
  if (!world) {
    if (error) *error = "navigation build: no engine is running";
    return false;
  }
  return world->BuildFromCode(*m_pGeometry, settings, error);
}

}  // namespace torvane
