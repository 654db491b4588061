/*
 * Loads and caches surface materials, and keeps the physics world told of each collider's presence
 * and shape. OnEnable resolves the authored material and hands the collider to the current world;
 * OnDisable, or failing that the destructor, takes it out again. In between, the shape setters
 * store their value first and then call ShapeChanged, which passes the change on. A null m_pWorld
 * means the collider is not live, and the calls that need a world then do nothing or return an
 * empty result.
 */
#include "platform/Collider.h"

#include <nlohmann/json.hpp>
#include "platform/Diagnostics.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/EnumField.h"
#include "platform/JsonParse.h"
#include "platform/PhysicsWorld.h"
#include "platform/Resources.h"

namespace torvane {

// ---- PhysicMaterial ----
namespace {

// Both maps are keyed by resource path, and Load puts a path in only one of them. The transparent
// std::less<> lets a string_view be looked up without building a string.
struct MaterialCache {
  std::map<std::string, std::shared_ptr<PhysicMaterial>, std::less<>> loaded;
  std::map<std::string, std::string, std::less<>> failed;  // path -> reason
};

MaterialCache& Materials() {
  static MaterialCache s_cache;
  return s_cache;
}

// Keys absent from the file keep the defaults already in m. On failure m may be partly filled, so
// the caller must discard it, as Load does.
bool ReadMaterial(const std::string& path, PhysicMaterial& m, std::string& error) {
  const std::string file = (std::filesystem::path(Resources::Root()) / (path + ".json")).string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json j;
  std::string why;
  if (!ParseJsonText(text.str(), j, why)) {
    error = file + ": not valid JSON: " + why;
    return false;
  }
  if (!j.is_object()) {
    error = file + ": expected an object";
    return false;
  }
  for (const auto& [key, value] : j.items()) {
    // For a known key exactly one of number and combine is set; "bounciness" sets number and
    // leaves combine null. Both null means an unknown key, which fails the whole file.
    float* number = key == "dynamicFriction"  ? &m.dynamicFriction
                    : key == "staticFriction" ? &m.staticFriction
                    : key == "bounciness"     ? &m.bounciness
                                              : nullptr;
    PhysicMaterialCombine* combine = key == "frictionCombine" ? &m.frictionCombine
                                     : key == "bounceCombine" ? &m.bounceCombine
                                                              : nullptr;
    if (number) {
      // The type is tested first because get<double>() throws on a string.
      if (!value.is_number() || !std::isfinite(value.get<double>())) {
        error = file + ": " + key + ": expected a number";
        return false;
      }
      *number = value.get<float>();
    } else if (combine) {
      // A value that is not a string becomes nullopt and so shares the error for an unknown name.
      const auto e = value.is_string() ? ParseEnumName<PhysicMaterialCombine>(value.get<std::string>()) : std::nullopt;
      if (!e) {
        error = file + ": " + key + ": expected Average, Multiply, Minimum or Maximum";
        return false;
      }
      *combine = *e;
    } else {
      error = file + ": unknown key \"" + key + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace

std::shared_ptr<PhysicMaterial> PhysicMaterial::Load(std::string_view path, std::string* error) {
  MaterialCache& cache = Materials();
  if (auto it = cache.loaded.find(path); it != cache.loaded.end()) return it->second;
  if (auto it = cache.failed.find(path); it != cache.failed.end()) {
    if (error) *error = it->second;
    return nullptr;
  }
  const std::string key(path);
  std::string why;
  auto material = std::make_shared<PhysicMaterial>();
  // "PhysicsMaterial/PlayerFriction" is named "PlayerFriction". Without a slash find_last_of gives
  // npos, npos + 1 wraps to 0, and the whole path is the name.
  material->name = key.substr(key.find_last_of('/') + 1);
  // The comma expression sets the reason and yields false, so an invalid path never reaches the
  // file system.
  const bool ok = Resources::IsValidPath(key) ? ReadMaterial(key, *material, why)
                                              : (why = "invalid resource path \"" + key + "\"", false);
  if (!ok) {
    Report(Severity::Error, "Collider", why);
    if (error) *error = why;
    // Remembering the failure keeps later calls from reading the file and reporting it again,
    // until ClearCache.
    cache.failed.emplace(key, why);
    return nullptr;
  }
  cache.loaded.emplace(key, material);
  return material;
}

// The next Load of a path reads its file again and makes a new object, separate from handles still
// held. Failed paths get another try too.
void PhysicMaterial::ClearCache() {
  Materials().loaded.clear();
  Materials().failed.clear();
}

// ---- Collider ----
Collider::~Collider() {
  // Freed without being disabled (a scene torn down without an engine).
  if (m_pWorld) m_pWorld->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (m_bIsTrigger == trigger) return;
  m_bIsTrigger = trigger;
  ShapeChanged();
}

// Sends no ShapeChanged, since the material is not part of the shape. After setting null, the next
// OnEnable loads the authored material again, if there is one.
void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) { m_pMaterial = std::move(material); }

Rigidbody* Collider::attachedRigidbody() const { return m_pWorld ? m_pWorld->AttachedBody(*this) : nullptr; }

Bounds Collider::bounds() const { return m_pWorld ? m_pWorld->ColliderBounds(*this) : Bounds{}; }

void Collider::OnEnable() {
  // A material set from code before enabling wins over the authored path. If the load fails the
  // pointer stays null, which means the default material.
  if (!m_pMaterial && !m_Material.empty()) m_pMaterial = PhysicMaterial::Load(m_Material.path);
  if (PhysicsWorld* world = PhysicsWorld::Get()) world->AddCollider(*this);
}

void Collider::OnDisable() {
  // Uses the world the collider is in, not PhysicsWorld::Get(); there is nothing to remove if it
  // was enabled without a world.
  if (m_pWorld) m_pWorld->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
  // Setters may run before the collider is live; the stored values are then simply there when it
  // is added.
  if (m_pWorld) m_pWorld->ColliderChanged(*this);
}

void BoxCollider::SetCenter(Vector3 c) {
  m_vCenter = c;
  ShapeChanged();
}
void BoxCollider::SetSize(Vector3 s) {
  m_vSize = s;
  ShapeChanged();
}

void SphereCollider::SetCenter(Vector3 c) {
  m_vCenter = c;
  ShapeChanged();
}
void SphereCollider::SetRadius(float r) {
  m_fRadius = r;
  ShapeChanged();
}

void CapsuleCollider::SetCenter(Vector3 c) {
  m_vCenter = c;
  ShapeChanged();
}
void CapsuleCollider::SetRadius(float r) {
  m_fRadius = r;
  ShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
  m_fHeight = h;
  ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
  // Clamps to a valid axis: -1 becomes 0 (X) and 5 becomes 2 (Z).
  m_iDirection = axis < 0 ? 0 : (axis > 2 ? 2 : axis);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  m_bConvex = convex;
  ShapeChanged();
}
void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int32_t> triangles) {
  // Both arrays are replaced before the one ShapeChanged, so the world is never notified while new
  // vertices are paired with old indices.
  m_pVertices = std::move(vertices);
  m_pTriangles = std::move(triangles);
  ShapeChanged();
}

// ---- registration ----
const RegisterComponent<Collider> Collider::s_Registration{{
    {"isTrigger", &Collider::m_bIsTrigger},
    {"material", &Collider::m_Material},
}};
// Lists only the box's own fields; isTrigger and material are registered once, on the Collider
// base named here.
const RegisterComponent<BoxCollider, Collider> BoxCollider::s_Registration{{
    {"center", &BoxCollider::m_vCenter},
    {"size", &BoxCollider::m_vSize},
}};
const RegisterComponent<SphereCollider, Collider> SphereCollider::s_Registration{{
    {"center", &SphereCollider::m_vCenter},
    {"radius", &SphereCollider::m_fRadius},
}};
const RegisterComponent<CapsuleCollider, Collider> CapsuleCollider::s_Registration{{
    {"center", &CapsuleCollider::m_vCenter},
    {"radius", &CapsuleCollider::m_fRadius},
    {"height", &CapsuleCollider::m_fHeight},
    {"direction", &CapsuleCollider::m_iDirection},
}};
const RegisterComponent<MeshCollider, Collider> MeshCollider::s_Registration{{
    {"convex", &MeshCollider::m_bConvex},
    {"vertices", &MeshCollider::m_pVertices},
    {"triangles", &MeshCollider::m_pTriangles},
}};

}  // namespace torvane
