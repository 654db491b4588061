#pragma once
// The helicopter: a vehicle that flies instead of rolling on wheels. Its
// physics step gives it a lift and drags that grow with its speed along its
// nose (raised a little), whether anyone flies it or not; a driven one also
// gets the push its last Move asked for (always forward, climbing on D,
// sinking ever faster while E is held) and a yaw kick toward the steering
// direction, scaled by the rotor. The rotor spins up to full in 3.33 s after
// a driver gets in and winds down as fast after the driver leaves.
//
// Its gun becomes the driver's item in hand while it flies; the first
// attack press sets it up, later presses fire. The driver's model is hidden
// while it flies, and the HUD's D and E buttons show climb and descend for
// the player. The wreck's gun falls off.

#include <cstdint>

#include "actors/Vehicle.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class Transform;
class Turret;

class Helicopter : public Vehicle {
  TORVANE_COMPONENT(Helicopter)

  // What one physics step gives the body for its nose, its up, its
  // velocity and the steering direction.
  struct FlightStep {
    float fAngularDrag = 0.0f;
    float fDrag = 0.0f;
    // Mass-independent.
    Vector3 vLiftAcceleration;
    // +1 turns right (also for a direction straight ahead or none), -1 left.
    float fYawSign = 1.0f;
  };
  static FlightStep Flight(Vector3 vForward, Vector3 vUp, Vector3 vVelocity, Vector3 vToWardDir);

  // ---- Unit ------------------------------------------------------------------
  // The gun falls off, then the vehicle's wreck.
  void SetToInactive() override;

  // ---- Drive interface -------------------------------------------------------
  // The steering direction and the push of the next physics steps: forward
  // always, up on D, and while E is held each call pushes 10 further down.
  // An AI driver steers at its agent's steering target.
  void Move(Vector3 vTarget) override;
  // The vehicle's entry; the player's D and E show climb and descend; the
  // driver's model hidden and the gun its item in hand.
  void DriverEnter(Role* pRole, bool bKeepTeam) override;
  // The player's D and E back to jump and crouch, the model shown, a switch
  // step puts the gun away; then the vehicle's exit. The gun keeps its last
  // operator until the next driver.
  void DriverExit(Role* pRole) override;

  // ---- Vehicle ---------------------------------------------------------------
  // The vehicle's set-up, then the gun's (a new item id, nobody's, in no
  // backpack); it is set up by the first attack press.
  void Init(int32_t iId, EVehicleType eType) override;

  // ---- Fields ----------------------------------------------------------------
  // Template: the gun.
  Ref<Turret> m_pTurret;
  // Template: the main rotor (turned every frame) and the tail rotor.
  Ref<Transform> m_pBladeMain;
  // Spin-up factor 0..1: scales the blade's turn and the yaw kick.
  float m_fRotorSpeed = 0.0f;
  Ref<Transform> m_pBladeBladeBack;
  // Target minus position at the last Move.
  Vector3 m_vToWardDir;
  // Acceleration the physics step gives a driven helicopter.
  Vector3 m_vVelocity;

 protected:
  // The vehicle's step, then the rotor spins up (driven) or down, and the blade turns.
  void Update() override;
  // Lift and drags always; push and yaw only while driven.
  void FixedUpdate() override;
  // Gone under its driver: the driver's model and the player's D and E
  // pictures come back.
  void OnDestroy() override;

 private:
  // What the player's D and E show: climb and descend, or jump and crouch.
  static void ShowFlyingButtons(const Role& role, bool bFlying);

  static const RegisterComponent<Helicopter, Vehicle> s_Registration;
};

}  // namespace torvane
