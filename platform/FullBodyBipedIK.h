#pragma once
// The full-body IK package as the game drives it: full-body, aim and look-at
// solvers, the foot grounder, inertia and the weapon recoil. Headless nothing
// is posed; the solvers keep their weights, targets and settings for the game
// and the tests to read. The recoil pulse is real: it times a gun's rate of
// fire.
//
// The full-body solver's bone references are taken from the animator on the
// same object (or below it) when the component wakes, from the animator's
// humanoid bones.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/EnumTable.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class Transform;

// A point the solver pulls a body part to.
struct IKEffector {
  Ref<Transform> target;  // when set, position and rotation follow it
  Vector3 position;
  Quaternion rotation;
  float positionWeight = 0.0f;
  float rotationWeight = 0.0f;
};

// How a limb chain pulls on the body.
struct FBIKChain {
  float pull = 1.0f;
  float reach = 0.05f;
  float push = 0.0f;
  float pushParent = 0.0f;
};

struct IKSolverFullBodyBiped {
  int iterations = 4;
  float IKPositionWeight = 1.0f;
  IKEffector bodyEffector;
  IKEffector leftHandEffector, rightHandEffector;
  IKEffector leftFootEffector, rightFootEffector;
  FBIKChain leftArmChain, rightArmChain;
  FBIKChain leftLegChain, rightLegChain;
};

struct BipedReferences {
  Ref<Transform> root, pelvis, spine, chest, head;
  Ref<Transform> leftHand, rightHand, leftFoot, rightFoot;
  bool isFilled() const { return root && pelvis && head && leftHand && rightHand && leftFoot && rightFoot; }
};

class FullBodyBipedIK final : public Component {
  TORVANE_COMPONENT(FullBodyBipedIK)
  IKSolverFullBodyBiped solver;
  BipedReferences references;

  // Takes the references from the animator's bones (the object's own
  // animator, else the first one below it); false when there is none.
  bool DetectReferences();

 protected:
  void Awake() override { DetectReferences(); }
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<FullBodyBipedIK> s_Registration;
};

struct IKSolverAim {
  Ref<Transform> transform;  // what is aimed (its axis turns to the target)
  Ref<Transform> target;     // when set, IKPosition follows it
  Ref<Transform> poleTarget;
  Vector3 IKPosition;
  Vector3 axis{0.0f, 0.0f, 1.0f};
  Vector3 poleAxis{0.0f, 1.0f, 0.0f};
  Vector3 polePosition;
  float IKPositionWeight = 1.0f;
  float poleWeight = 0.0f;
  float clampWeight = 0.1f;
  int clampSmoothing = 2;
  int maxIterations = 4;
  float tolerance = 0.0f;
};

// The one solver that is posed headless, since a shot leaves along it:
// after the frame's updates the aimed transform itself turns its axis to the
// IK position by the weight (a chain of no bones). Its rest turn under its
// parent is kept, and given back when the solver lets go of it, is switched
// off, or the weight is 0.
class AimIK final : public Component {
  TORVANE_COMPONENT(AimIK)
  IKSolverAim solver;

  // The late step, public so tests can pose without the loop.
  void LateUpdate() override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  // Puts the last aimed transform back in its rest turn and forgets it.
  void Release();

  Ref<Transform> m_pAimTransform;  // authored as "aimTransform": the solver's transform
  Ref<Transform> m_pPosed;         // the transform turned last, and its rest turn
  Quaternion m_qRestLocalRotation;
  static const RegisterComponent<AimIK> s_Registration;
};

struct IKSolverLookAt {
  Ref<Transform> target;
  Vector3 IKPosition;
  float IKPositionWeight = 1.0f;
  float bodyWeight = 0.5f;
  float headWeight = 0.5f;
  float eyesWeight = 1.0f;
  float clampWeight = 0.5f;
  float clampWeightHead = 0.5f;
  float clampWeightEyes = 0.5f;
};

class LookAtIK final : public Component {
  TORVANE_COMPONENT(LookAtIK)
  IKSolverLookAt solver;

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<LookAtIK> s_Registration;
};

#define TORVANE_GROUNDER_QUALITY_LIST(X) X(Fastest, 0) X(Simple, 1) X(Best, 2)
TORVANE_ENUM(GrounderQuality, int32_t, TORVANE_GROUNDER_QUALITY_LIST)

struct GrounderSolver {
  GrounderQuality quality = GrounderQuality::Best;
  float maxStep = 0.5f;
  float footSpeed = 2.5f;
  float pelvisSpeed = 5.0f;
};

// Foot grounding over a full-body solver.
class GrounderFBBIK final : public Component {
  TORVANE_COMPONENT(GrounderFBBIK)
  float weight() const { return m_fWeight; }
  void SetWeight(float weight) { m_fWeight = Mathf::Clamp01(weight); }
  FullBodyBipedIK* ik() const { return m_pIK.Get(); }
  void SetIK(FullBodyBipedIK* ik) { m_pIK = ik; }
  GrounderSolver solver;

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  float m_fWeight = 1.0f;
  Ref<FullBodyBipedIK> m_pIK;
  static const RegisterComponent<GrounderFBBIK> s_Registration;
};

// Body sway that follows movement; the game only switches it.
class Inertia final : public Component {
  TORVANE_COMPONENT(Inertia)
  float weight() const { return m_fWeight; }
  void SetWeight(float weight) { m_fWeight = Mathf::Clamp01(weight); }

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  float m_fWeight = 1.0f;
  static const RegisterComponent<Inertia> s_Registration;
};

// A weapon's recoil through the full-body solver. Fire starts a pulse as long
// as the recoil weight curve (the time of its last key) times the duration
// factor; isFinished turns true once the game time is past the pulse's end.
// The curve is authored as [time, weight] keys.
class Recoil final : public Component {
  TORVANE_COMPONENT(Recoil)

  void Fire(float magnitude, float durationFactor = 1.0f);
  bool isFinished() const;
  // Game time at which the current pulse ends (before the first shot: -infinity).
  float pulseEndTime() const { return m_fEndTime; }
  float lastMagnitude() const { return m_fMagnitude; }
  int fireCount() const { return m_iFireCount; }
  float curveLength() const;

  FullBodyBipedIK* ik() const { return m_pIK.Get(); }
  void SetIK(FullBodyBipedIK* ik) { m_pIK = ik; }
  // Binds the recoil to the solver in its ik reference (a weapon taken in
  // hand), or lets go of it (the weapon leaves the hand).
  void BePickUp() { m_bBound = static_cast<bool>(m_pIK); }
  void BeThrow() { m_bBound = false; }
  bool isBound() const { return m_bBound && m_pIK; }

  const std::vector<Vector2>& recoilWeight() const { return m_pRecoilWeight; }
  void SetRecoilWeight(std::vector<Vector2> keys) { m_pRecoilWeight = std::move(keys); }

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  Ref<FullBodyBipedIK> m_pIK;
  std::vector<Vector2> m_pRecoilWeight{{0.0f, 1.0f}, {0.2f, 0.0f}};
  float m_fEndTime = -Mathf::Infinity;
  float m_fMagnitude = 0.0f;
  int m_iFireCount = 0;
  bool m_bBound = false;
  static const RegisterComponent<Recoil> s_Registration;
};

}  // namespace torvane
