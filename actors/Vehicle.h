#pragma once
// A land vehicle of the battle (tank or helicopter): a scene unit driven
// through the drive interface. It steers like a tracked vehicle: Move turns
// the wanted direction into a motor torque per side (the side away from the
// turn drives harder) and the physics step pushes only changed values to the
// wheel colliders. An AI driver steers by its navigation agent's desired
// velocity; the agent follows the body, it never moves it.
//
// Life: placed by a spawner and set up by Init; at start it joins the
// match's vehicle list of its template team (the match has started by
// then). Empty it is grey and in the None list; driven it takes the
// driver's colour and, unless entered with keep-team, the driver's list.
// Its health only falls: the damage effects switch on at 0.5, 0.2 and 0 of
// it and stay on, and at 0 the per-frame step wrecks it (the driver dies
// with it) and destroys its object StaticInfo::CharacterDestoryTime later.
// Vehicles are not pooled.
//
// While driven, the driver's m_pTransform is the vehicle's transform, so its
// movement queries read the vehicle; the swap is undone on exit and always
// before the vehicle's object goes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "actors/IDrivable.h"
#include "actors/Unit.h"
#include "content/VehicleEnums.h"
#include "content/VehicleInitial.h"
#include "match/MatchEnums.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/WheelCollider.h"

namespace torvane {

class AudioSource;
class GameObject;
class MaterialPropertyBlock;
class NavMeshAgent;
class Renderer;
class Rigidbody;
class Role;
class Seat;

class Vehicle : public Unit, public IDrivable {
  TORVANE_COMPONENT(Vehicle)
  Vehicle();
  ~Vehicle() override;

  // ---- Unit ------------------------------------------------------------------
  // No health left.
  bool IsDie() override;
  // The wreck: the driver dies with it, the body is pushed up, the vehicle
  // leaves its team list and its spawner, and its object goes
  // StaticInfo::CharacterDestoryTime later.
  void SetToInactive() override;

  // ---- Drive interface -------------------------------------------------------
  // Wanted torques toward the world point: the AI through its agent's
  // desired velocity (the agent gets the point every fourth frame), the
  // player straight at it. The physics step pushes them.
  void Move(Vector3 vTarget) override;
  // Motors off, full brake, plain grip.
  void StopMove() override;
  // The role drives: team lists (keep-team keeps the vehicle's), flag
  // colour, the role's transform swapped to the vehicle's, the vehicle
  // camera, and for the player the engine sound and the leave button.
  void DriverEnter(Role* pRole, bool bKeepTeam) override;
  // The role leaves: a live vehicle goes back to the None list (a dead one
  // joins none), the role's own transform back, put where it stood beside
  // the vehicle when it entered.
  void DriverExit(Role* pRole) override;
  // Mounts only; a vehicle has one speed.
  void Acceleration() final {}
  void Deceleration() final {}
  // Alive and nobody driving.
  bool IsUsable() final;

  // ---- Vehicle ---------------------------------------------------------------
  // The definition's speed.
  virtual float MaxSpeed();
  // Set-up by the spawner right after the template is placed: kind and
  // definition, the agent (it follows the body, does not turn it, runs at
  // MaxSpeed), full health, the id, the engine sound off.
  virtual void Init(int32_t iId, EVehicleType eType);
  // Current health back to the definition's.
  virtual void ResetCurrentData();
  // Damage the callers have scaled already. Health falls (never below 0)
  // and the damage degrees show: below half, below a fifth, and destroyed.
  // Degree effects are only ever switched on. The player's HUD follows the
  // vehicle it drives.
  virtual void BeHit(float fDamage);
  // The flag in the side's colour (grey for None), through one property
  // block made at the first tint.
  void SetFlagColor(ETeam eTeam);

  // Change-only properties: each acts only when the value differs from the
  // last one written. The two areas switch the run-over trigger objects.
  bool ActiveFrontVehicleDamageArea() const { return m_bActiveFrontVehicleDamageArea; }
  void SetActiveFrontVehicleDamageArea(bool bValue);
  bool ActiveBackVehicleDamageArea() const { return m_bActiveBackVehicleDamageArea; }
  void SetActiveBackVehicleDamageArea(bool bValue);
  // Whether the agent moves the transform.
  bool UpdatePositionNavMeshAgent() const { return m_bUpdatePositionNavMeshAgent; }
  void SetUpdatePositionNavMeshAgent(bool bValue);
  // The agent's stopped flag; records what the agent then reports.
  bool IsStoppedNavMeshAgent() const { return m_bIsStoppedNavMeshAgent; }
  void SetIsStoppedNavMeshAgent(bool bValue);

  // ---- Fields ----------------------------------------------------------------
  // The kind's definition (read only) and the vehicle's own values.
  const VehicleData* m_pInitialData = nullptr;
  VehicleData m_pCurrentData;
  EVehicleType m_eVehicleType = EVehicleType::None;
  // Fetched at start and at Init.
  Ref<Rigidbody> m_pRigidbody;
  Ref<NavMeshAgent> m_pNavMeshAgent;
  // Template: wheel i of one side pairs with wheel i of the other; both
  // sides are counted by the left array (m_iWheelCount).
  std::vector<Ref<WheelCollider>> m_pWheelCollidersLeft;
  std::vector<Ref<WheelCollider>> m_pWheelCollidersRight;
  // N m at full input.
  float m_fMaxTorque = 100000.0f;
  // Wanted by the last Move or StopMove.
  float m_fBrakeTorque = 0.0f;
  float m_fLeftMotorTorque = 0.0f;
  float m_fRightMotorTorque = 0.0f;
  // Last pushed to the wheels.
  float m_fAppliedBrakeTorque = 0.0f;
  float m_fAppliedLeftMotorTorque = 0.0f;
  float m_fAppliedRightMotorTorque = 0.0f;
  float m_fAppliedStiffness = 0.0f;
  // The first left wheel's forward curve, taken at start; only its
  // stiffness changes afterwards.
  WheelFrictionCurve m_stForwardFriction;
  // The driver; none while empty.
  Ref<Role> m_pOwner;
  // Template: the seats (markers the interaction ray hits).
  std::vector<Ref<Seat>> m_pSeat;
  // Template: the flag that shows the side; its override is made on the first tint.
  Ref<Renderer> m_pFlagMeshRenderer;
  std::unique_ptr<MaterialPropertyBlock> m_pFlagPropertyBlock;
  // Upward push of the wreck (ordinary force).
  float m_fInactiveForce = 10.0f;
  // Template: the damage effects of degrees 0, 1 and 2.
  std::vector<Ref<GameObject>> m_pDamageDegreeParticleSystemGoArray;
  // None while nobody owns it; the template's value is used at start.
  ETeam m_eTeam = ETeam::None;
  // Template: the run-over triggers in front and behind.
  Ref<GameObject> m_pFrontVehicleDamageArea;
  Ref<GameObject> m_pBackVehicleDamageArea;
  // Template, optional: the engine loop.
  Ref<AudioSource> m_pEngineSound;
  // Wheels per side: the length of the left array.
  int32_t m_iWheelCount = 0;
  // Driver position minus vehicle position at entry.
  Vector3 m_vDriverOffset;
  // Last values of the four properties.
  bool m_bActiveFrontVehicleDamageArea = false;
  bool m_bActiveBackVehicleDamageArea = false;
  bool m_bUpdatePositionNavMeshAgent = false;
  bool m_bIsStoppedNavMeshAgent = false;

 protected:
  // Takes the template kind's definition and starts at its full health, so
  // a vehicle placed without a spawner has its values too.
  void Awake() override;
  // Body, wheel count and grip, grey flag, the template team's list, and
  // the areas' current states.
  void Start() override;
  // Wreck and removal once dead; otherwise the driver rides along.
  void Update() override;
  // Pushes what changed to the wheels.
  void FixedUpdate() override;
  // Leaves every list and gives a driver its own transform back.
  void OnDestroy() override;

  // ---- Tank and helicopter: the driver's model ----
  // Hidden while the role drives, shown again as it leaves. A role whose
  // model is its own object keeps it shown (hiding it would stop the role).
  static void ShowDriverModel(Role& role, bool bShow);

 private:
  void ShowDamageDegree(size_t iDegree);
  // The driver's model transform (its own transform when it has no model).
  static Transform* ModelTransform(Role& role);
  // The swap of the role's transform, in and out.
  void GiveTransform(Role& role);
  static void TakeBackTransform(Role& role);
  // The match's list of the team, and every list.
  void JoinTeamList(ETeam eTeam);
  void LeaveTeamList(ETeam eTeam);
  void LeaveEveryTeamList();
  // The local player drives: engine sound and the leave button.
  void SetDriving(bool bOn);
  // Writes a value to wheel i of both sides (the right only while it has one).
  template <class Write>
  void ForEachWheelPair(Write&& write);

  static const RegisterComponent<Vehicle, Unit> s_Registration;
};

}  // namespace torvane
