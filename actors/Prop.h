#pragma once
// A destructible or gatherable object of a battle scene: a crate, a tree, a
// rock, a plant. Its kind's record gives its health, its loot and how the
// loot is handed out, its experience and whether it grows back; a destroyed
// prop that grows back stays away (across scenes and runs) until its time.

#include <string>

#include "actors/Unit.h"
#include "content/PropEnums.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"

namespace torvane {

class GameObject;
class InfoUIProp;
class PropInitial;
class PropTag;
class Role;

class Prop : public Unit {
  TORVANE_COMPONENT(Prop)

  // A role hits the prop: a gathered prop ignores hits; the player's hit
  // shows the label; a HitAddBackPack prop pays on every hit within reach;
  // at 0 health the role gains the experience and the prop is destroyed.
  virtual void BeHit(Role* pRole, float fDamage);
  // Hands out the loot by the yield mode, unregisters and removes the prop
  // (once: later calls do nothing).
  void PropDestroy(Role* pRole);
  // Loot rolls into the role's backpack.
  void AddBackPack(Role* pRole);
  // Loot rolls as items on the ground about the stored position.
  void DropOnGround();

  // The kind from a tag's text: an enumerator name or the kind's number;
  // anything else is None, reported.
  static EPropType ParsePropType(const std::string& sPropType);
  // "O{town}_{scene}_{id}", under which a destroyed prop's return is kept.
  std::string RegrowKey() const;
  bool IsDestroyed() const { return m_bDestroyed; }
  const Vector3& StoredPosition() const { return m_vPos; }

  EPropType m_ePropType = EPropType::None;
  // The kind's definition, read only; none for a kind without one.
  const PropInitial* m_pPropInitial = nullptr;
  float m_fHealth = 1.0f;
  Ref<PropTag> m_pPropTag;
  Ref<GameObject> m_pPropTagGo;
  Ref<InfoUIProp> m_pInfoUIProp;
  // Game time of the local player's last hit.
  float m_fBeAttackedTime = 0.0f;
  // The prop's radius squared; 0 counts it as a point.
  float m_fSqrRadius = 0.0f;

 protected:
  // Takes the kind and its record, the id, the regrow check, the match's
  // lists, the radius and the health; a prop without a record stays inert.
  void Start() override;
  // A prop removed by other means leaves no stale entry in the match's lists.
  void OnDestroy() override;
  void Unregister();
  // Squared distance from the role to the prop less the squared radius.
  float ReachFrom(Role& role) const;
  // The prop's and the tag's objects, or only this component for a kind
  // that keeps its objects.
  void RemoveObjects();

  Vector3 m_vPos;
  bool m_bDestroyed = false;

 private:
  static const RegisterComponent<Prop, Unit> s_Registration;
};

// The authoring tag of a prop, on an object of its own that carries the
// prop's authoring colliders; the prop reads it and removes it at start.
class PropTag : public Component {
  TORVANE_COMPONENT(PropTag)

  std::string m_sPropType;
  Ref<Prop> m_pProp;
  // The prop's radius (the prop squares it).
  float m_fSqrRadius = 0.0f;

 private:
  static const RegisterComponent<PropTag> s_Registration;
};

}  // namespace torvane
