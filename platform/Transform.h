#pragma once
// Position, rotation and scale of a GameObject, relative to its parent.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace torvane {

enum class Space { World, Self };

class Transform final : public Component {
  TORVANE_COMPONENT(Transform)
  Transform();
  ~Transform() override;

  // Local placement (relative to the parent).
  Vector3 localPosition() const { return m_vLocalPosition; }
  Quaternion localRotation() const { return m_qLocalRotation; }
  Vector3 localScale() const { return m_vLocalScale; }
  Vector3 localEulerAngles() const { return m_qLocalRotation.eulerAngles(); }
  void SetLocalPosition(Vector3 p) {
    m_vLocalPosition = p;
    Touch();
  }
  void SetLocalRotation(Quaternion q) {
    m_qLocalRotation = q.normalized();
    Touch();
  }
  void SetLocalScale(Vector3 s) {
    m_vLocalScale = s;
    Touch();
  }
  void SetLocalEulerAngles(Vector3 e) {
    m_qLocalRotation = Quaternion::Euler(e);
    Touch();
  }
  void SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
    m_vLocalPosition = p;
    SetLocalRotation(q);
  }

  // Stamps of change: every change of a transform's local placement or parent
  // takes the next stamp, so what was read at stamp S is still good while no
  // transform on its way to the root has a later one.
  uint64_t changeStamp() const { return s_pTable->stamps[m_uSlot]; }
  static uint64_t LastChangeStamp() { return s_uLastStamp; }

  // The same stamps, and each transform's parent, kept side by side in one
  // table by slot (a transform's for its whole life): a walk up many chains
  // (the physics world's thousands of bodies each step) reads the table, not
  // the transforms scattered in memory.
  static constexpr uint32_t kNoSlot = ~0u;
  struct StampTable {
    std::vector<uint64_t> stamps;
    std::vector<uint32_t> parents;
    std::vector<uint32_t> free;
  };
  uint32_t stampSlot() const { return m_uSlot; }
  static const StampTable& Stamps() { return *s_pTable; }
  // Whether no transform from slot up to the root changed after stamp.
  static bool UnchangedSince(uint32_t slot, uint64_t stamp) {
    const StampTable& table = *s_pTable;
    for (; slot != kNoSlot; slot = table.parents[slot])
      if (table.stamps[slot] > stamp) return false;
    return true;
  }

  // The world placement folded down the chain from the root (position, then
  // rotation, then scale, level by level), kept for the physics world: good
  // while no transform anywhere changed since stamp.
  struct Folded {
    Vector3 p;
    Quaternion q;
    Vector3 s = Vector3::one();
    uint64_t stamp = 0;
  };
  Folded& folded() const { return m_folded; }

  // World placement.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

  void Translate(Vector3 delta, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform* target, Vector3 worldUp = Vector3::up()) { LookAt(target->position(), worldUp); }

  // Hierarchy. SetParent keeps the world placement unless told otherwise.
  Transform* parent() const { return m_pParent; }
  Transform* root() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(m_pChildren.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return m_pChildren; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;
  void DetachChildren();
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  // First descendant of that name, depth first.
  Transform* FindDeep(std::string_view name) const;

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  void DetachFromParent();
  void Touch() { s_pTable->stamps[m_uSlot] = ++s_uLastStamp; }
  // The table's record of the parent, after m_pParent changed.
  void ParentChanged() { s_pTable->parents[m_uSlot] = m_pParent ? m_pParent->m_uSlot : kNoSlot; }

  Vector3 m_vLocalPosition;
  Quaternion m_qLocalRotation;
  Vector3 m_vLocalScale = Vector3::one();
  Transform* m_pParent = nullptr;
  std::vector<Transform*> m_pChildren;
  static inline uint64_t s_uLastStamp = 0;
  // Never freed: transforms may outlive any other static.
  static inline StampTable* s_pTable = nullptr;
  uint32_t m_uSlot = kNoSlot;
  mutable Folded m_folded;
};

}  // namespace torvane
