/*
 * Stores each transform's local placement and derives world values by walking the parent chain on
 * every call. World setters convert into the parent's space, and changes of placement or parent
 * end in Touch, which stamps the transform's slot in the shared table. Reparenting has to keep
 * four things in step: the parent pointer, the parent's child list or the scene's root list, the
 * table's parent column and the active state.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <iterator>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace torvane {

Vector3 Transform::position() const {
  // Only the parent's matrix applies, since a transform's own rotation and scale do not move its
  // origin.
  return m_pParent ? m_pParent->localToWorldMatrix().MultiplyPoint(m_vLocalPosition) : m_vLocalPosition;
}

Quaternion Transform::rotation() const {
  Quaternion q = m_qLocalRotation;
  // Each ancestor multiplies from the left, so the local rotation acts first and the root's last.
  for (const Transform* p = m_pParent; p; p = p->m_pParent) q = p->m_qLocalRotation * q;
  return q;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = m_vLocalScale;
  // A plain product per axis that ignores rotations, so it is not exact under a rotated parent
  // with uneven scale.
  for (const Transform* p = m_pParent; p; p = p->m_pParent) s = Vector3::Scale(p->m_vLocalScale, s);
  return s;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  const Matrix4x4 local = Matrix4x4::TRS(m_vLocalPosition, m_qLocalRotation, m_vLocalScale);
  return m_pParent ? m_pParent->localToWorldMatrix() * local : local;
}

void Transform::SetPosition(Vector3 p) {
  m_vLocalPosition = m_pParent ? m_pParent->InverseTransformPoint(p) : p;
  Touch();
}

void Transform::SetRotation(Quaternion q) {
  // Solves parent * local = q for the local rotation; normalizing keeps rounding errors from
  // building up.
  m_qLocalRotation = (m_pParent ? Quaternion::Inverse(m_pParent->rotation()) * q : q).normalized();
  Touch();
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
  // Self turns the delta but does not scale it, so a delta of length 1 moves one world unit
  // whatever the scale.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  const Quaternion r = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the transform's own axes; the World branch multiplies
    // the world rotation on the left instead.
    m_qLocalRotation = (m_qLocalRotation * r).normalized();
    Touch();
  } else {
    SetRotation(r * rotation());
  }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
  const Quaternion r = Quaternion::AngleAxis(degrees, axis);
  if (relativeTo == Space::Self) {
    m_qLocalRotation = (m_qLocalRotation * r).normalized();
    Touch();
  } else {
    SetRotation(r * rotation());
  }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  const Quaternion r = Quaternion::AngleAxis(degrees, axis);
  SetPosition(point + r * (position() - point));
  SetRotation(r * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  const Vector3 d = worldPosition - position();
  if (d.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, worldUp));
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->m_pParent) t = t->m_pParent;
  return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, which is how SetParent also refuses to make one its own
// parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->m_pParent)
    if (t == ancestor) return true;
  return false;
}

Transform::Transform() {
  // The first transform creates the table, so the table's static readers need one to have been
  // constructed. Stamps and parents grow together, because one slot number indexes both.
  if (!s_pTable) s_pTable = new StampTable;
  StampTable& table = *s_pTable;
  if (!table.free.empty()) {
    m_uSlot = table.free.back();
    table.free.pop_back();
    table.stamps[m_uSlot] = 0;
    table.parents[m_uSlot] = kNoSlot;
  } else {
    m_uSlot = static_cast<uint32_t>(table.stamps.size());
    table.stamps.push_back(0);
    table.parents.push_back(kNoSlot);
  }
}

Transform::~Transform() {
  // A slot comes back with no parent, so a walk from a child left behind ends.
  s_pTable->parents[m_uSlot] = kNoSlot;
  s_pTable->stamps[m_uSlot] = 0;
  s_pTable->free.push_back(m_uSlot);
}

// After the first branch the object is in neither a child list nor the root list; SetParent then
// adds it to one of them.
void Transform::DetachFromParent() {
  if (m_pParent) {
    // Looked for from the back: children mostly go in the reverse order of
    // coming, so releasing many of one parent stays linear.
    auto& siblings = m_pParent->m_pChildren;
    const auto it = std::find(siblings.rbegin(), siblings.rend(), this);
    // A reverse iterator's base lies one past its element, so the step to next is needed to erase
    // the match itself.
    if (it != siblings.rend()) siblings.erase(std::next(it).base());
    m_pParent = nullptr;
    ParentChanged();
    Touch();
    gameObject()->RefreshActiveInHierarchy();
  } else if (gameObject()->scene()) {
    gameObject()->scene()->RemoveRoot(gameObject());
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_pParent) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a loop
  GameObject* go = gameObject();
  const bool wasActive = go->activeInHierarchy();
  // The world placement must be read before detaching, because afterwards it would be computed
  // through a different chain.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();

  DetachFromParent();
  m_pParent = parent;
  ParentChanged();
  Touch();
  if (parent) {
    parent->m_pChildren.push_back(this);
  } else {
    go->scene()->AddRoot(go);
  }
  go->RefreshActiveInHierarchy();

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    if (parent) {
      const Vector3 ps = parent->lossyScale();
      // A world scale of 6 under a parent scale of 2 becomes a local 3; on an axis where the
      // parent's scale is 0 the world value is kept undivided.
      auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
      m_vLocalScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    } else {
      m_vLocalScale = worldScale;
    }
    Touch();
  }

  const bool nowActive = go->activeInHierarchy();
  // Compares the state before and after the whole move, so the detached moment in between does not
  // count here.
  if (go->activeSelf() && wasActive != nowActive) go->PropagateActivation(nowActive);
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? m_pChildren[static_cast<size_t>(index)] : nullptr;
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = nullptr;
  std::vector<Transform*> roots;
  if (m_pParent) {
    list = &m_pParent->m_pChildren;
  } else {
    for (GameObject* g : gameObject()->scene()->rootGameObjects()) roots.push_back(g->transform());
    list = &roots;
  }
  auto it = std::find(list->begin(), list->end(), this);
  // The index is 0 when the object is not in the list.
  return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!m_pParent) return;
  auto& siblings = m_pParent->m_pChildren;
  // Removal comes before the clamp, so the index refers to the list without this transform. With
  // A, B, C, moving A to 2 gives B, C, A, and 3 clamps to the same place, which SetAsLastSibling
  // relies on. Roots are left as they are.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (m_pParent) SetSiblingIndex(static_cast<int>(m_pParent->m_pChildren.size()));
}

void Transform::DetachChildren() {
  while (!m_pChildren.empty()) m_pChildren.back()->SetParent(nullptr, true);
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // Takes the first child of that name and does not go back: if two children are called "a" and
    // only the second holds "b", "a/b" gives null. An empty path also gives null, while a trailing
    // slash is ignored.
    for (const Transform* c : current->m_pChildren)
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* c : m_pChildren) {
    // A child's whole subtree is searched before its next sibling, so a deep match under the first
    // child wins over a second child of that name.
    if (c->gameObject()->name() == name) return c;
    if (Transform* t = c->FindDeep(name)) return t;
  }
  return nullptr;
}

}  // namespace torvane
