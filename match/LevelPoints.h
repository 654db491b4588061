#pragma once
// The markers a level designer places in a battle scene. Most of them put
// themselves once into a list of the match and switch their component off,
// so the AI and the match's set-up search them at no per-frame cost; readers
// take the position each stored when it woke (m_vLocalPosCache), never the
// transform. The physics point stays on: it follows what enters its volume.
//
// Team and first points register when they wake, so that the match's set-up
// finds them when it spawns the teams; the match has to be awake by then
// (it makes the team keys in its own wake-up; a missing key is made here).
// The other kinds register when the scene starts.

#include <cstdint>
#include <string>

#include "match/MatchEnums.h"
#include "match/Point.h"
#include "platform/Math.h"

namespace torvane {

// A spawn place of a team. The match places characters at the stored
// position with m_pRot as the scene gives it; the transform's own rotation
// is never read.
class TeamPoint : public Point {
  TORVANE_COMPONENT(TeamPoint)

  Quaternion m_pRot{0.0f, 0.0f, 0.0f, 0.0f};
  ETeam m_eTeam = ETeam::None;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static const RegisterComponent<TeamPoint, Point> s_Registration;
};

class FirstPoint : public Point {
  TORVANE_COMPONENT(FirstPoint)

  // The transform's local rotation at wake-up.
  Quaternion m_pRot{0.0f, 0.0f, 0.0f, 0.0f};

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static const RegisterComponent<FirstPoint, Point> s_Registration;
};

// A patrol point; the AI reads it from a role's own path list.
class PathPoint : public Point {
  TORVANE_COMPONENT(PathPoint)

  float m_fRadius = 0.0f;  ///< Metres around the point that count as arrived. [Limit: >= 0]

 protected:
  void Start() override;

 private:
  static const RegisterComponent<PathPoint, Point> s_Registration;
};

// Cover spots for the AI.
class CoverPoint : public Point {
  TORVANE_COMPONENT(CoverPoint)

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static const RegisterComponent<CoverPoint, Point> s_Registration;
};

// High-ground spots for the AI.
class AdvantagePoint : public Point {
  TORVANE_COMPONENT(AdvantagePoint)

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static const RegisterComponent<AdvantagePoint, Point> s_Registration;
};

class WildPoint : public Point {
  TORVANE_COMPONENT(WildPoint)

  std::string m_sSceneName;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static const RegisterComponent<WildPoint, Point> s_Registration;
};

// A place a physics object can take. The point counts the colliders in its
// trigger volume and is in the match's physics point list exactly once while
// the volume is empty, and not at all while something is in it.
class PhysicsPoint : public Point {
  TORVANE_COMPONENT(PhysicsPoint)

  // Colliders inside the volume now.
  int32_t OccupantCount() const { return m_iOccupantCount; }

 protected:
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider* pOther) override;
  void OnTriggerExit(Collider* pOther) override;

 private:
  // Brings the list in line with the count.
  void SyncListed();

  int32_t m_iOccupantCount = 0;

  static const RegisterComponent<PhysicsPoint, Point> s_Registration;
};

// Removes its own component when the scene starts.
class NavPoint : public Point {
  TORVANE_COMPONENT(NavPoint)

 protected:
  void Start() override;

 private:
  static const RegisterComponent<NavPoint, Point> s_Registration;
};

// A place where the game can be saved: within half the point's local scale x.
class SavePoint : public Point {
  TORVANE_COMPONENT(SavePoint)

  // Saves the game when the position lies strictly inside the radius; true
  // when it asked for the save.
  bool SaveHandle(Vector3 vPosition);

  // (local scale x / 2)^2, from the scene's start.
  float m_fSqrRadius = 0.0f;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static const RegisterComponent<SavePoint, Point> s_Registration;
};

// Arrival point of a teleport trigger. It keeps its world position, not its
// local one, so it may sit under any parent.
class TransmitPoint : public Point {
  TORVANE_COMPONENT(TransmitPoint)

 protected:
  void Awake() override;

 private:
  static const RegisterComponent<TransmitPoint, Point> s_Registration;
};

class ElectricZonePoint : public Point {
  TORVANE_COMPONENT(ElectricZonePoint)

 private:
  static const RegisterComponent<ElectricZonePoint, Point> s_Registration;
};

// A plain marker for the level designer; no behaviour.
class DistanceActivePoint : public Component {
  TORVANE_COMPONENT(DistanceActivePoint)

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<DistanceActivePoint> s_Registration;
};

}  // namespace torvane
