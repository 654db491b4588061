#pragma once
// The Defend objective and the small scene components that sit beside the
// props: a mover along a node path, a spinning swarm centre, the golem
// carrier's settings and its team back plates.

#include <cstdint>
#include <string>
#include <vector>

#include "actors/Prop.h"
#include "actors/Unit.h"
#include "match/MatchEnums.h"
#include "match/MovePoint.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class GameObject;
class Transform;

// The objective of the Defend mode: only roles off the player's team hurt
// it; at 0 health it stays listed for the character destroy time, then goes.
class DefendProp : public Prop {
  TORVANE_COMPONENT(DefendProp)

  bool IsDie() override { return m_fHealth <= 0.0f; }
  // Inactive, gone after the character destroy time.
  void SetToInactive() override;
  void BeHit(Role* pRole, float fDamage) override;

  std::string m_sPropType;

 protected:
  // Its kind and health; listed as a prop and a defend unit, never per kind.
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  static const RegisterComponent<DefendProp, Prop> s_Registration;
};

// Moves its own transform round a closed path of nodes, waiting at each.
class MoveObject : public Unit {
  TORVANE_COMPONENT(MoveObject)

  std::vector<MoveObjectNode> m_pMoveObjectNodeArray;
  float m_fSegmentTime = 0.0f;
  float m_fSleepEndTime = 0.0f;
  int32_t m_iNodeIndex = 0;

 protected:
  // The nodes' positions and leg times (a leg of no velocity takes no time).
  void Start() override;
  void Update() override;

 private:
  static const RegisterComponent<MoveObject, Unit> s_Registration;
};

// Turns its object about its own vertical axis: a random start angle, then
// speed degrees a second.
class SwarmCenter : public Component {
  TORVANE_COMPONENT(SwarmCenter)

  float speed = 0.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  static const RegisterComponent<SwarmCenter> s_Registration;
};

// A team's marker that the golem carrier refers to.
class BackPlate : public Unit {
  TORVANE_COMPONENT(BackPlate)

  ETeam m_eTeam = ETeam::None;

 private:
  static const RegisterComponent<BackPlate, Unit> s_Registration;
};

struct PointNode {
  TORVANE_RECORD(PointNode)
  Ref<Transform> m_pTransform;
  Vector3 m_vPos;
  float m_fVelocity = 0.0f;
  float m_fTime = 0.0f;
  float m_fTotalTime = 0.0f;
};

// The golem carrier's lanes, scores and back plates, read by the minimap,
// the HUD and the behaviour trees.
class CarryingGolem : public Unit {
  TORVANE_COMPONENT(CarryingGolem)

  int32_t m_iScoreTeamA = 0;
  int32_t m_iScoreTeamB = 0;
  int32_t m_iScoreFinish = 0;
  std::vector<Ref<GameObject>> m_pCharacterGeneratorArrayZ;
  std::vector<Ref<GameObject>> m_pCharacterGeneratorArrayY;
  std::vector<Ref<GameObject>> m_pCharacterGeneratorArrayX;
  std::vector<Ref<Transform>> m_pPointNodeTransformArrayZ;
  std::vector<Ref<Transform>> m_pPointNodeTransformArrayY;
  std::vector<Ref<Transform>> m_pPointNodeTransformArrayX;
  std::vector<Ref<Transform>> m_pPointNodeTransformArrayW;
  std::vector<Ref<Transform>> m_pPointNodeTransformArrayV;
  std::vector<Ref<Transform>> m_pPointNodeTransformArrayU;
  int32_t m_iCenterIndex = 0;
  std::vector<PointNode> m_pPointNodeArray;
  Ref<BackPlate> m_pBackPlateTeamA;
  Ref<BackPlate> m_pBackPlateTeamB;
  float m_fCurrentTime = 0.0f;
  float m_fBackPlateTimeTeamA = 0.0f;
  float m_fBackPlateTimeTeamB = 0.0f;

 private:
  static const RegisterComponent<CarryingGolem, Unit> s_Registration;
};

}  // namespace torvane
