#pragma once
// Colliders: the shapes the physics sees. A collider follows its object's
// transform (position, rotation and lossy scale). It belongs to the nearest
// Rigidbody on its object or above it; without one it is static. Solid
// colliders of one body make one compound shape; a trigger reports overlaps
// (OnTriggerEnter/Stay/Exit) and never pushes.
//
// Sizes, centres and the trigger flag may change at any time; the physics
// picks the change up before the next step or query.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/EnumTable.h"
#include "platform/Math.h"

namespace torvane {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderProxy;
}

#define TORVANE_PHYSIC_MATERIAL_COMBINE_LIST(X) X(Average, 0) X(Multiply, 1) X(Minimum, 2) X(Maximum, 3)
TORVANE_ENUM(PhysicMaterialCombine, int32_t, TORVANE_PHYSIC_MATERIAL_COMBINE_LIST)

// Surface of a collider. Materials are shared: changing one changes every
// collider that uses it (from its next contact on).
class PhysicMaterial {
 public:
  std::string name;
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  // The material asset at a resource path ("PhysicsMaterial/PlayerFriction"
  // is <root>/PhysicsMaterial/PlayerFriction.json), loaded once and shared.
  // Keys: "dynamicFriction", "staticFriction", "bounciness" (numbers),
  // "frictionCombine", "bounceCombine" (names). A missing, malformed or
  // unknown-keyed file gives null, with the reason in error (also printed
  // once to stderr); asking again gives null without reading again.
  static std::shared_ptr<PhysicMaterial> Load(std::string_view path, std::string* error = nullptr);
  // Forgets the cached materials (handles held elsewhere stay valid).
  static void ClearCache();
};

// Axis-aligned box in world space.
struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
};

class Collider : public Component {
  TORVANE_COMPONENT(Collider)
  ~Collider() override;

  bool isTrigger() const { return m_bIsTrigger; }
  void SetIsTrigger(bool trigger);

  // Null means the default material (friction 0.6, no bounce, averaged).
  const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return m_pMaterial; }
  void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);

  // The body this collider belongs to, or null (static, or not live).
  Rigidbody* attachedRigidbody() const;
  // World bounds of the shape; empty (zero) while the collider is not live.
  Bounds bounds() const;

 protected:
  Collider() = default;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCallbacks() const override { return false; }
  // Tells the physics that the shape's description changed.
  void ShapeChanged();

  // Authored.
  bool m_bIsTrigger = false;
  AssetPath m_Material;  // { "asset": "PhysicsMaterial/..." }

 private:
  friend class PhysicsWorld;
  std::shared_ptr<PhysicMaterial> m_pMaterial;
  detail::ColliderProxy* m_pProxy = nullptr;
  PhysicsWorld* m_pWorld = nullptr;
  static const RegisterComponent<Collider> s_Registration;
};

class BoxCollider final : public Collider {
  TORVANE_COMPONENT(BoxCollider)
  BoxCollider() = default;
  Vector3 center() const { return m_vCenter; }
  void SetCenter(Vector3 c);
  Vector3 size() const { return m_vSize; }
  void SetSize(Vector3 s);

 private:
  Vector3 m_vCenter;
  Vector3 m_vSize = Vector3::one();
  static const RegisterComponent<BoxCollider, Collider> s_Registration;
};

class SphereCollider final : public Collider {
  TORVANE_COMPONENT(SphereCollider)
  SphereCollider() = default;
  Vector3 center() const { return m_vCenter; }
  void SetCenter(Vector3 c);
  float radius() const { return m_fRadius; }
  void SetRadius(float r);

 private:
  Vector3 m_vCenter;
  float m_fRadius = 0.5f;
  static const RegisterComponent<SphereCollider, Collider> s_Registration;
};

// A capsule along one local axis (direction 0 = X, 1 = Y, 2 = Z); height is
// the whole length, caps included. A height below twice the radius makes a sphere.
class CapsuleCollider final : public Collider {
  TORVANE_COMPONENT(CapsuleCollider)
  CapsuleCollider() = default;
  Vector3 center() const { return m_vCenter; }
  void SetCenter(Vector3 c);
  float radius() const { return m_fRadius; }
  void SetRadius(float r);
  float height() const { return m_fHeight; }
  void SetHeight(float h);
  int direction() const { return m_iDirection; }
  void SetDirection(int axis);

 private:
  Vector3 m_vCenter;
  float m_fRadius = 0.5f;
  float m_fHeight = 2.0f;
  int32_t m_iDirection = 1;
  static const RegisterComponent<CapsuleCollider, Collider> s_Registration;
};

// A triangle mesh in the object's local space (three indices per triangle,
// front faces wound clockwise). A convex mesh collides as the hull of its
// vertices. A mesh on a rigid body always collides as its hull (the physics
// moves only convex parts). Triangles with an index out of range are dropped
// with an error; a mesh without triangles collides with nothing.
class MeshCollider final : public Collider {
  TORVANE_COMPONENT(MeshCollider)
  MeshCollider() = default;
  bool convex() const { return m_bConvex; }
  void SetConvex(bool convex);
  const std::vector<Vector3>& vertices() const { return m_pVertices; }
  const std::vector<int32_t>& triangles() const { return m_pTriangles; }
  void SetMesh(std::vector<Vector3> vertices, std::vector<int32_t> triangles);

 private:
  bool m_bConvex = false;
  std::vector<Vector3> m_pVertices;
  std::vector<int32_t> m_pTriangles;
  static const RegisterComponent<MeshCollider, Collider> s_Registration;
};

}  // namespace torvane
