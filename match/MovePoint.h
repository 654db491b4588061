#pragma once
// A moving target that named characters follow along a closed path of nodes.
// The point's transform never moves: only its stored position (the one the
// AI reads, m_vLocalPosCache) travels from node to node, waiting at each.
//
// A level authors the nodes in travel order, each with its marker, speed
// and wait (m_pMoveObjectNodeArray).

#include <string>
#include <vector>

#include "content/CharacterEnums.h"
#include "match/Point.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class Transform;

// One node of a travelled path, kept by value. Also used by moving props.
struct MoveObjectNode {
  TORVANE_RECORD(MoveObjectNode)
  Ref<Transform> m_pTransform;
  // The marker's local position, filled at initialisation.
  Vector3 m_vPos;
  // Metres per second of the leg that starts here; 0 takes the mover's
  // default speed.
  float m_fVelocity = 0.0f;
  // Seconds to wait once the leg that starts here is done.
  float m_fSleepTime = 0.0f;
  // Seconds the leg that starts here takes, computed at initialisation.
  float m_fTime = 0.0f;
};

class MovePoint : public Point {
  TORVANE_COMPONENT(MovePoint)

  // Reads the markers' local positions and the leg times: each leg's length
  // over its node's speed, or over fDefaultSpeed where that is 0. The current
  // node, leg time and wait are left as they are.
  void Init(float fDefaultSpeed);

  std::vector<MoveObjectNode> m_pMoveObjectNodeArray;
  // Character type names that follow this point; empty for none.
  std::string m_sCharacterType;
  std::vector<std::string> m_pCharacterTypeList;
  // Time spent on the current leg.
  float m_fSegmentTime = 0.0f;
  // Game time at which the wait at the current node ends.
  float m_fSleepEndTime = 0.0f;
  // The node the current leg starts from.
  int32_t m_iNodeIndex = 0;

 protected:
  // Registers for its character types; the first point of a type keeps it.
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // A type name, None for an empty or unknown one (reported).
  ECharacterType ParseType(const std::string& sName) const;
  void Register(ECharacterType eType);

  static const RegisterComponent<MovePoint, Point> s_Registration;
};

}  // namespace torvane
