/*
 * Defines small value types for vectors, rotations, colours and matrices, with the scalar helpers
 * they are built on. Short operations are inline here, and the longer ones are only declared.
 * Results are returned by value; apart from compound assignment, Normalize and the non-const index
 * operator, the members leave their object alone, and SmoothDamp updates the velocity it is given.
 * Vector and rotation equality has a tolerance, while colours and integer vectors compare exactly.
 */
#pragma once
// Vectors, rotations and float helpers in the engine's conventions:
// Y up, +Z forward, +X right, left-handed, angles in degrees, 32-bit floats.
// Euler angles apply Z, then X, then Y.

#include <cmath>
#include <cstdint>
#include <limits>

namespace torvane {

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float, not the gap between 1 and the next float, so a test below it
// catches just zero and negatives.
inline constexpr float Epsilon = 1.401298e-45f;
// Can be passed as maxSpeed to SmoothDamp to leave the speed uncapped.
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

inline float Abs(float v) { return std::fabs(v); }
// If either argument is NaN the comparison fails and b is returned; Max behaves the same way.
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
// The int overloads keep large values exact, which a trip through float would not. Mixing an int
// and a float in one call is ambiguous and does not compile.
inline int Min(int a, int b) { return a < b ? a : b; }
inline int Max(int a, int b) { return a > b ? a : b; }
// Zero counts as positive, so this never returns 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline float Sqrt(float v) { return std::sqrt(v); }
inline float Sin(float r) { return std::sin(r); }
inline float Cos(float r) { return std::cos(r); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Floor(float v) { return std::floor(v); }
inline float Ceil(float v) { return std::ceil(v); }
// Floors before the cast, because a cast alone cuts towards zero: -0.5 gives -1 here, not 0. The
// result must fit in an int.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Rounds half to even, as the engine does.
inline float Round(float v) { return std::nearbyint(v); }
// Ties go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

// Needs lo no greater than hi. NaN fails both tests and passes through unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// t outside 0 to 1 extrapolates: from 10 to 20 at 1.5 gives 25, where Lerp stops at 20.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Inverse of Lerp, also for falling ranges: 15 between 20 and 10 is -5 / -10, or 0.5. Equal ends
// would divide by zero and give 0 instead.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// Lands exactly on target once it is within reach. A negative maxDelta moves away from it.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
// True when the two differ by less than a tiny relative amount.
inline bool Approximately(float a, float b) { return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f); }
// Floor makes negatives wrap upwards: -30 over 360 becomes -30 + 360 = 330. The clamp holds
// rounding errors inside the range; length must not be zero.
inline float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
// Folds a saw-tooth of twice the length into a triangle. For t = 5 and length 3, the repeat over 6
// gives 5 and the result is 3 - 2 = 1.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - Abs(t - length);
}
// Shortest difference between two angles in degrees, in [-180, 180].
inline float DeltaAngle(float current, float target) {
  // Wrapping first leaves one correction to make: from 10 to 350 gives 340, then -20. Exactly half
  // a turn stays at +180 in both directions.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  float d = DeltaAngle(current, target);
  // Within reach the caller gets target as written. Otherwise the step runs along the short arc
  // and may leave 0 to 360: 350 towards 10 by 5 gives 355, but by exactly 20 gives 370.
  if (-maxDelta < d && d < maxDelta) return target;
  return MoveTowards(current, current + d, maxDelta);
}
// velocity is both read and written; keep one variable per smoothed value and start it at 0 for a
// value at rest. deltaTime must be above zero.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
}  // namespace Mathf

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 right() { return {1, 0}; }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Skips the square root, so prefer it for comparing lengths, against a squared limit.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const;
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  static float Angle(Vector2 from, Vector2 to);
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // Does not check for zero; normalized tests the length before it divides.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Equality is approximate, as the engine's is.
  bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

// Three floats used for points, directions and scales alike; nothing in the type tells them apart,
// so the caller must choose between MultiplyPoint and MultiplyVector on a matrix.
struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const;
  // Changes this vector in place, whereas normalized returns a new one. A vector too short to
  // normalize becomes zero.
  void Normalize() { *this = normalized(); }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, since swapping the arguments flips the sign. Right cross up gives forward, and
  // up cross forward gives right, which LookRotation depends on.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Multiplies axis by axis; there is no vector-by-vector operator for it.
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b);
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
  // Shortens only vectors longer than maxLength and keeps their direction; shorter ones come back
  // unchanged.
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
  static Vector3 Reflect(Vector3 direction, Vector3 normal);
  // Unsigned angle in degrees between two directions.
  static float Angle(Vector3 from, Vector3 to);
  // Angle from `from` to `to` seen around `axis`, negative when clockwise.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  static Vector3 Min(Vector3 a, Vector3 b);
  static Vector3 Max(Vector3 a, Vector3 b);
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
  // Mixed limits: the turn is in radians, unlike the other angles here, and the length change is
  // in units. If either vector is nearly zero there is no direction to turn, and only the length
  // limit applies.
  static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  // Returns a reference so loops can write by axis. Any index other than 0 or 1 means z, with no
  // range check.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  // Equality is approximate, as the engine's is; use Exact for bitwise.
  bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  // Compares with no tolerance, though 0 and -0 still match and NaN matches nothing.
  constexpr bool Exact(Vector3 o) const { return x == o.x && y == o.y && z == o.z; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector3Int {
  int32_t x = 0, y = 0, z = 0;
  constexpr Vector3Int() = default;
  constexpr Vector3Int(int32_t x_, int32_t y_, int32_t z_) : x(x_), y(y_), z(z_) {}
  static constexpr Vector3Int zero() { return {0, 0, 0}; }
  constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr bool operator==(const Vector3Int&) const = default;
  Vector3 ToVector3() const { return {float(x), float(y), float(z)}; }
  // Floors each axis, so cells stay the same size across zero: -0.2 falls in cell -1, not cell 0.
  static Vector3Int FloorToInt(Vector3 v) {
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
  }
  static Vector3Int RoundToInt(Vector3 v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
  }
};

// A rotation with w stored last; the default is no rotation. Apart from normalized and the
// operations that normalize for themselves, the maths expects unit length.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  // Rotation by Euler degrees: Z first, then X, then Y.
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // The axis may have any length, since it is normalized first. One too short to normalize gives
  // identity.
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  // Uses directions only, so lengths do not matter, and a zero vector on either side gives
  // identity.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion Inverse(Quaternion q);
  // Clamps t and takes the shorter arc at a constant turning rate. Lerp also takes the shorter way
  // but blends components and renormalizes, so its rate varies slightly.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
  // Angle in degrees between two rotations.
  static float Angle(Quaternion a, Quaternion b);
  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  // Euler degrees in [0, 360) that rebuild this rotation.
  Vector3 eulerAngles() const;
  // Repeats scaling drift away after many products; a nearly zero quaternion becomes identity.
  Quaternion normalized() const;

  // Combines two rotations with the right-hand one applied first, so a parent's rotation goes on
  // the left of its child's.
  Quaternion operator*(Quaternion o) const;
  Vector3 operator*(Vector3 v) const;
  // Equality by rotation, as the engine's is: q and -q are equal.
  bool operator==(Quaternion o) const { return Dot(*this, o) > 1.0f - 1e-6f; }
};

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  // Leaving out alpha means opaque. Components are not clamped, so values above 1 survive until a
  // conversion to Color32.
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static Color Lerp(Color a, Color b, float t);
  // Exact comparison, unlike the vectors, so a colour that went through arithmetic may differ from
  // the one expected.
  constexpr bool operator==(const Color&) const = default;
};

// 8-bit colour, as authored in texts and colour tags.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Dividing by 255 rather than 256 makes a full byte exactly 1; 51 becomes 0.2. FromColor rounds,
  // so each byte survives the round trip.
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  static Color32 FromColor(Color c);
  constexpr bool operator==(const Color32&) const = default;
};

// Column-major 4x4 matrix for placing points (translation, rotation, scale).
struct Matrix4x4 {
  // Element (row, column) is m[column * 4 + row], so translation sits in m[12], m[13] and m[14].
  // The default is identity.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  // Needs an invertible matrix; one built by TRS with a zero scale on some axis has no inverse.
  Matrix4x4 inverse() const;
  Vector3 MultiplyPoint(Vector3 p) const;
  // Leaves translation out, as suits directions and offsets; scale still applies, so a unit vector
  // may not stay unit length.
  Vector3 MultiplyVector(Vector3 v) const;
  // Applies o first, then this matrix, so a parent's matrix goes on the left of its child's.
  Matrix4x4 operator*(const Matrix4x4& o) const;
};

}  // namespace torvane
