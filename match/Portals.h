#pragma once
// Level objects that join or part spaces. A double door (DoorsPortal) and a
// box (BoxPortal) open and close occlusion portals, so that what lies behind
// a shut door is not drawn. Ladder ends (LadderPortal) and the skill's portal
// pairs (Portal) carry a character who steps close to one end to the other;
// the character's exit clock, restarted by each carry, keeps it from being
// sent straight back. NextLevelPortal marks a way to another scene.

#include <cstdint>
#include <string>
#include <vector>

#include "actors/PoolUnitBase.h"
#include "actors/Unit.h"
#include "match/MatchEnums.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class Character;
class Magic;
class OcclusionPortal;
class Rigidbody;
class Role;
class Transform;

// Hinged leaves over an occlusion portal on the same object: the portal is
// open while either leaf stands away from its rest direction. A leaf back
// near rest is snapped there and stopped, but only while the portal is open,
// so a shut door is left alone.
class DoorsPortal : public Component {
  TORVANE_COMPONENT(DoorsPortal)

  // Acts only on a change: stores the value and opens or shuts the portal.
  bool OpenOcclusionPortal() const { return m_bOpenOcclusionPortal; }
  void SetOpenOcclusionPortal(bool bOpen);

  Ref<OcclusionPortal> m_pOcclusionPortal;
  bool m_bDoorMoved = false;
  // The leaves (scene settings); the second may be empty.
  Ref<Transform> m_pDoorMain;
  Ref<Transform> m_pDoorOther;
  // Rest forward directions, taken when the scene starts.
  Vector3 m_vDoorMainForward;
  Vector3 m_vDoorOtherForward;
  Ref<Rigidbody> m_pDoorMainRigidbody;
  Ref<Rigidbody> m_pDoorOtherRigidbody;
  bool m_bSingleDoor = false;
  bool m_bOpenOcclusionPortal = false;

 protected:
  // Takes the portal and detaches the leaves to the scene root, keeping
  // their rest directions and bodies.
  void Start() override;
  void Update() override;

 private:
  // Whether the leaf stands away from rest: then it is slowed, else snapped
  // and stopped while the portal is open.
  bool StepLeaf(Transform* pLeaf, Rigidbody* pBody, Vector3 vRestForward);

  static const RegisterComponent<DoorsPortal> s_Registration;
};

// A box whose portals stay in the scene when the box is hidden: at wake-up
// the portals under it move to its parent. Showing the box opens the listed
// ones, hiding it shuts them; the others keep their state.
class BoxPortal : public Component {
  TORVANE_COMPONENT(BoxPortal)

  // The portals found under the box, in the order they were found.
  std::vector<Ref<OcclusionPortal>> m_pPortalArray;
  // Indexes into m_pPortalArray of the portals the box opens (scene setting).
  std::vector<int32_t> m_pOpenIndexArray;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  void SetListedOpen(bool bOpen);

  static const RegisterComponent<BoxPortal> s_Registration;
};

// One end of a ladder. Every sixth frame it finds the character nearest to
// it (kept for half a second); one within about 1.73 m whose exit clock has
// run out is carried, with its mount or vehicle, to the linked end.
class LadderPortal : public Unit {
  TORVANE_COMPONENT(LadderPortal)

  // The linked end (scene setting).
  Ref<LadderPortal> m_pOtherLadderPortal;
  Ref<Character> m_pNearestCharacter;
  float m_fNearestCharacterTime = 0.0f;

 protected:
  // The unit's wake-up, then detached to the scene root.
  void Awake() override;
  void Update() override;

 private:
  static const RegisterComponent<LadderPortal, Unit> s_Registration;
};

// One of the pair of portals the Portal skill opens. It carries mates of its
// caster's team (invisible ones too) to its partner, lives until its caster
// dies or the next cast returns it, and keeps no lifetime of its own.
class Portal : public PoolUnitBase {
  TORVANE_COMPONENT(Portal)

  // Opens the portal at the position, linked to its partner, for the
  // caster's team; it joins the skill's unit list and the match's registry
  // of placed skill units.
  void CastDamage(Role* pCaster, Magic* pMagic, Portal* pPartner, Vector3 vPosition, Quaternion qRotation);
  // The skill's release: the role's earlier portals go back to their pool,
  // then a pair opens, one a step ahead of the role and one where it looks.
  static void OpenPair(Role* pRole);

  Ref<Character> m_pCaster;
  // The caster's skill slot: slots live in the pooled character, which is
  // never freed while the match lives.
  Magic* m_pMagic = nullptr;
  Ref<Portal> m_pPartnerPortal;
  ETeam m_eTeam = ETeam::None;
  Ref<Character> m_pNearestCharacter;
  float m_fNearestCharacterTime = 0.0f;

  // Leaves the registry of placed skill units.
  void OnPush() override;

 protected:
  // In place of the pooled unit's collect-time check.
  void Update() override;

 private:
  static const RegisterComponent<Portal, PoolUnitBase> s_Registration;
};

// A marker of a way to another scene. It registers nowhere; the static
// count holds how many are awake.
class NextLevelPortal : public Unit {
  TORVANE_COMPONENT(NextLevelPortal)

  // The target scene (scene setting).
  std::string m_sSceneName;
  static inline int32_t m_iNextLevelPortalCount = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  bool m_bCounted = false;
  static const RegisterComponent<NextLevelPortal, Unit> s_Registration;
};

}  // namespace torvane
