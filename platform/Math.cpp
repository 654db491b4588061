/*
 * Implements the heavier vector, rotation, colour and matrix operations, handing quaternion and
 * matrix algebra to GLM and doing the rest by hand. Values are converted to GLM types on the way
 * in and back on the way out, so GLM stays out of the header. Degenerate input such as zero-length
 * vectors is mostly caught before a division and answered with zero, identity or a plain lerp.
 * Angles are in degrees at the interface, except the radian step of Vector3::RotateTowards, and
 * become radians just before the trigonometry.
 */
#include "platform/Math.h"

#define GLM_FORCE_SILENT_WARNINGS
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cstring>

namespace torvane {
namespace {

glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromGlm(glm::vec3 v) { return {v.x, v.y, v.z}; }
// GLM's constructor takes w first while Quaternion stores it last, so the order must be swapped
// here and swapped back in FromGlm.
glm::quat ToGlm(Quaternion q) { return glm::quat(q.w, q.x, q.y, q.z); }
Quaternion FromGlm(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::mat4 ToGlm(const Matrix4x4& m) { return glm::make_mat4(m.m); }
Matrix4x4 FromGlm(const glm::mat4& g) {
  Matrix4x4 m;
  // A straight copy works because both sides hold 16 floats in column-major order.
  std::memcpy(m.m, glm::value_ptr(g), sizeof(m.m));
  return m;
}

float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // Adding 360 to a tiny negative such as -0.000001 rounds to exactly 360 in a float; this brings
  // it back to 0 and keeps the result below 360.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

}  // namespace

// Moves like a critically damped spring, with velocity carrying the state between calls, so the
// caller must keep it and pass it back. From 0 to 10 at rest, with smoothTime 1, deltaTime 0.1 and
// no speed cap, omega is 2, exp about 0.819, the output about 0.17 and the new velocity about
// 3.28.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float original = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the distance also limits the speed; target is then shifted to match, which is why the
  // real one was saved in original.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the step has passed the real target, from either side; the result then lands on it
  // exactly.
  if ((original - current > 0.0f) == (output > original)) {
    output = original;
    velocity = (output - original) / deltaTime;
  }
  return output;
}

// ---- Vector2 ----
Vector2 Vector2::normalized() const {
  const float m = magnitude();
  // Lengths of 1e-5 or less give zero, which avoids dividing by almost nothing.
  return m > 1e-5f ? *this / m : zero();
}
float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  t = Mathf::Clamp01(t);
  return a + (b - a) * t;
}
float Vector2::Angle(Vector2 from, Vector2 to) {
  const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the ratio just past 1, where acos returns NaN, hence the clamp.
  return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

// ---- Vector3 ----
Vector3 Vector3::normalized() const {
  const float m = magnitude();
  return m > 1e-5f ? *this / m : zero();
}
float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  const Vector3 d = target - current;
  const float dist = d.magnitude();
  // Returning target itself makes arrival exact. The zero test matters for a negative maxDelta,
  // which would otherwise lead to dividing by a zero distance.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}
Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  const float sq = v.sqrMagnitude();
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}
// Divides by the squared length, so onNormal need not be unit length. A zero normal gives zero,
// and ProjectOnPlane then returns v unchanged.
Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  const float sq = Dot(onNormal, onNormal);
  if (sq < Mathf::Epsilon) return zero();
  return onNormal * (Dot(v, onNormal) / sq);
}
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
// Expects a unit normal: (1, -1, 0) off (0, 1, 0) gives (1, 1, 0).
Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
  return direction - normal * (2.0f * Dot(normal, direction));
}
float Vector3::Angle(Vector3 from, Vector3 to) {
  const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
// From forward to right around up is +90. Opposite vectors have a zero cross product and give
// +180.
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  const float angle = Angle(from, to);
  return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}
Vector3 Vector3::Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Vector3::Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
// Turns the direction and blends the length separately. Halfway from (1, 0, 0) to (0, 2, 0) the
// angle is 45 degrees and the length 1.5, giving about (1.06, 1.06, 0).
Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
  t = Mathf::Clamp01(t);
  const float la = a.magnitude(), lb = b.magnitude();
  if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
  const Vector3 na = a / la, nb = b / lb;
  const float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
  const float theta = std::acos(dot) * t;
  Vector3 rel = nb - na * dot;
  // Parallel or opposite inputs leave no perpendicular part, so no plane to turn in, and a
  // straight lerp is used.
  if (rel.sqrMagnitude() < 1e-12f) return Lerp(a, b, t);
  rel = rel.normalized();
  const float len = Mathf::LerpUnclamped(la, lb, t);
  return (na * std::cos(theta) + rel * std::sin(theta)) * len;
}
Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
  const float lc = current.magnitude(), lt = target.magnitude();
  if (lc < 1e-6f || lt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
  const float angle = Angle(current, target) * Mathf::Deg2Rad;
  const float len = Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
  if (angle < 1e-6f) return target.normalized() * len;
  // Turns the allowed angle into a fraction of the whole: 30 degrees' worth of radians out of 90
  // gives a third.
  const float t = Mathf::Min(1.0f, maxRadiansDelta / angle);
  return Slerp(current.normalized(), target.normalized(), t).normalized() * len;
}
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
  Vector3 out;
  // Each axis is damped by itself, so maxSpeed and the overshoot stop apply per axis, not to the
  // vector's length.
  for (int i = 0; i < 3; ++i)
    out[i] = Mathf::SmoothDamp(current[i], target[i], velocity[i], smoothTime, maxSpeed, deltaTime);
  return out;
}

// ---- Quaternion ----
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  return FromGlm(glm::angleAxis(degrees * Mathf::Deg2Rad, ToGlm(n)));
}
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // The rightmost factor acts first, so reordering these changes the rotation.
  return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
}
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 z = forward.normalized();
  if (z.sqrMagnitude() == 0.0f) return identity();
  Vector3 x = Vector3::Cross(up, z);
  // With forward along up there is no sideways direction to build from, so the shortest turn from
  // +Z is used and up is ignored.
  if (x.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), z);
  x = x.normalized();
  const Vector3 y = Vector3::Cross(z, x);
  // The columns are the images of right, up and forward.
  const glm::mat3 m(ToGlm(x), ToGlm(y), ToGlm(z));
  return FromGlm(glm::normalize(glm::quat_cast(m)));
}
Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.normalized(), b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  return FromGlm(glm::rotation(ToGlm(a), ToGlm(b)));
}
Quaternion Quaternion::Inverse(Quaternion q) { return FromGlm(glm::inverse(ToGlm(q))); }
Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return FromGlm(glm::normalize(glm::slerp(ToGlm(a), ToGlm(b), Mathf::Clamp01(t))));
}
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // q and -q are the same rotation; flipping b makes the blend take the shorter way round.
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}
float Quaternion::Angle(Quaternion a, Quaternion b) {
  const float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
  // Near 1, acos magnifies rounding noise, so rotations closer than about 0.16 degrees count as
  // equal. RotateTowards then snaps to its goal and avoids dividing by zero.
  return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}
Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return Slerp(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}
Vector3 Quaternion::eulerAngles() const {
  // The rotation is Ry * Rx * Rz; read the angles back off its matrix.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(ToGlm(*this)));
  // GLM indexes by column first; this lets the formulas below use row and column.
  auto at = [&](int row, int col) { return m[col][row]; };
  const float sx = Mathf::Clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::fabs(sx) < 0.9999999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // At a pitch of 90 or -90 degrees, yaw and roll turn about the same axis and only their
    // combination is known, so all of it goes to yaw.
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0.0f;
  }
  return {WrapDegrees(x * Mathf::Rad2Deg), WrapDegrees(y * Mathf::Rad2Deg), WrapDegrees(z * Mathf::Rad2Deg)};
}
Quaternion Quaternion::normalized() const {
  const float len = std::sqrt(Dot(*this, *this));
  if (len < 1e-12f) return identity();
  return {x / len, y / len, z / len, w / len};
}
Quaternion Quaternion::operator*(Quaternion o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }
Vector3 Quaternion::operator*(Vector3 v) const { return FromGlm(ToGlm(*this) * ToGlm(v)); }

// ---- Colours ----
Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color32 Color32::FromColor(Color c) {
  // Clamping first keeps the cast within a byte. 0.5 scales to 127.5, which rounds to the even
  // 128.
  auto to8 = [](float v) { return static_cast<uint8_t>(Mathf::Round(Mathf::Clamp01(v) * 255.0f)); };
  return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

// ---- Matrix4x4 ----
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  // Scales, then rotates, then moves. With scale 2, no rotation and position (5, 0, 0), the point
  // (1, 0, 0) lands on (7, 0, 0).
  glm::mat4 m = glm::translate(glm::mat4(1.0f), ToGlm(position)) * glm::mat4_cast(ToGlm(rotation)) *
                glm::scale(glm::mat4(1.0f), ToGlm(scale));
  return FromGlm(m);
}
Matrix4x4 Matrix4x4::inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  const glm::vec4 r = ToGlm(*this) * glm::vec4(p.x, p.y, p.z, 1.0f);
  // Translation, rotation and scale leave w at 1, so the divide is only for projective matrices; w
  // of 0 is returned undivided.
  return r.w != 0.0f && r.w != 1.0f ? Vector3{r.x / r.w, r.y / r.w, r.z / r.w} : Vector3{r.x, r.y, r.z};
}
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  const glm::vec4 r = ToGlm(*this) * glm::vec4(v.x, v.y, v.z, 0.0f);
  return {r.x, r.y, r.z};
}
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }

}  // namespace torvane
