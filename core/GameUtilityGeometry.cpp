// GameUtility: vectors, angles, random values, counters and identifiers.

#include <cmath>

#include "core/GameUtility.h"
#include "core/StaticInfo.h"

namespace torvane {
namespace {

// Run-time ids start above every default id, so saved and unsaved ids never meet.
constexpr int32_t kFirstInstanceCounter = StaticInfo::MaxDefaultId;

// The counters wrap like 32-bit integers; unsigned storage keeps that defined.
uint32_t s_uInstanceIdCounter = kFirstInstanceCounter;
uint32_t s_uFrameSlotCounter = 0;

// Truncation toward zero that is defined for every float: NaN gives 0 and
// values past the ends of the 32-bit range are held there.
int32_t TruncToInt32(float fValue) {
  if (std::isnan(fValue)) return 0;
  if (fValue >= 2147483648.0f) return INT32_MAX;
  if (fValue <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(fValue);
}

// Brings a value into 0..360.
float Wrap360(float v) {
  v = v - std::floor(v / 360.0f) * 360.0f;
  if (v < 0.0f) return 0.0f;
  if (v > 360.0f) return 360.0f;
  return v;
}

// An angle as a half circle and a position within it, so that the arc test
// below works across 0/360.
bool IsHigh(float v) { return v > 180.0f; }
float Reduced(float v) { return IsHigh(v) ? v - 180.0f : v; }

bool LiesAfter(float a, float b) { return IsHigh(a) != IsHigh(b) ? Reduced(a) < Reduced(b) : Reduced(a) > Reduced(b); }
bool LiesBefore(float a, float b) { return IsHigh(a) != IsHigh(b) ? Reduced(a) > Reduced(b) : Reduced(a) < Reduced(b); }

}  // namespace

float GameUtility::SqrDistance(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  const float dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

float GameUtility::DistanceToLine(const Vector3& origin, const Vector3& direction, const Vector3& point) {
  return Vector3::Cross(direction, point - origin).magnitude();
}

float GameUtility::LineParameter(const Vector3& origin, const Vector3& direction, const Vector3& point) {
  const float fLengthSq = Vector3::Dot(direction, direction);
  if (fLengthSq == 0.0f) return 0.0f;
  return Vector3::Dot(point - origin, direction) / fLengthSq;
}

Vector3 GameUtility::ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
  const Vector3 ab = b - a;
  float t = LineParameter(a, ab, p);
  if (t < 0.0f) t = 0.0f;
  if (t > 1.0f) t = 1.0f;
  return a + ab * t;
}

float GameUtility::Cross2D(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

bool GameUtility::SegmentIntersection(const Vector2& p1, const Vector2& p2, const Vector2& p3, const Vector2& p4,
                                      Vector2& point) {
  point = Vector2(0.0f, 0.0f);
  const Vector2 d1 = p2 - p1;
  const Vector2 d2 = p4 - p3;
  const Vector2 w = p3 - p1;
  const float fDenominator = Cross2D(d1, d2);
  if (Mathf::Approximately(fDenominator, 0.0f)) return false;  // parallel or collinear
  const float u = Cross2D(w, d1) / fDenominator;
  if (u < 0.0f || u > 1.0f) return false;
  const float t = Cross2D(w, d2) / fDenominator;
  if (t < 0.0f || t > 1.0f) return false;
  point = p1 + d1 * t;
  return true;
}

Vector3Int GameUtility::ToVector3Int(const Vector3& v) {
  return {TruncToInt32(v.x), TruncToInt32(v.y), TruncToInt32(v.z)};
}

int32_t GameUtility::IdFromPosition(const Vector3& position) {
  const uint32_t uSum = static_cast<uint32_t>(TruncToInt32(position.x)) +
                        static_cast<uint32_t>(TruncToInt32(position.y)) +
                        static_cast<uint32_t>(TruncToInt32(position.z));
  return static_cast<int32_t>(uSum);
}

float GameUtility::ClampAngle(float fAngle, float fMin, float fMax) {
  fAngle = Wrap360(fAngle);
  fMin = Wrap360(fMin);
  fMax = Wrap360(fMax);
  // A limit counts as outside; replacing it by itself changes nothing.
  if (!LiesAfter(fAngle, fMin)) fAngle = fMin;
  if (!LiesBefore(fAngle, fMax)) fAngle = fMax;
  return fAngle;
}

float GameUtility::RandomAverage(float fMin, float fMax, int n) {
  if (n <= 0) return 0.0f;
  float fSum = 0.0f;
  for (int i = 0; i < n; ++i) fSum += Random::Range(fMin, fMax);
  return fSum / static_cast<float>(n);
}

int32_t GameUtility::RandomAverageInt(int32_t iMin, int32_t iMax, int n) {
  if (n == 0) return 0;
  int64_t lSum = 0;
  for (int i = 0; i < n; ++i) lSum += Random::Range(iMin, iMax);
  return static_cast<int32_t>(lSum / n);
}

namespace {
// Shuffle's generator is seeded apart from the engine's: the same --seed must
// not give both the same stream.
constexpr int64_t kShuffleSeedSalt = 0x53485546464c45;  // "SHUFFLE"
SystemRandom& ShuffleGenerator() {
  static SystemRandom s_Random(kShuffleSeedSalt);
  return s_Random;
}
}  // namespace

void GameUtility::SeedShuffle(int32_t iSeed) { ShuffleGenerator() = SystemRandom(kShuffleSeedSalt ^ iSeed); }

SystemRandom& GameUtility::ShuffleRandom() { return ShuffleGenerator(); }

int32_t GameUtility::NextInstanceId() { return static_cast<int32_t>(++s_uInstanceIdCounter); }

void GameUtility::ResetInstanceId() { s_uInstanceIdCounter = kFirstInstanceCounter; }

int32_t GameUtility::NextFrameSlot(int32_t n) {
  const int32_t iCounter = static_cast<int32_t>(++s_uFrameSlotCounter);
  if (n == 0) return iCounter;
  if (n == -1) return 0;  // also keeps INT32_MIN % -1 out of reach
  return iCounter % n;
}

void GameUtility::ResetFrameSlot() { s_uFrameSlotCounter = 0; }

int32_t GameUtility::QuarterSquared(float fValue) {
  const float fQuarter = fValue * 0.25f;
  return TruncToInt32(fQuarter * fQuarter);
}

int32_t GameUtility::QuarticScore(float a, float /*b*/, float c) {
  const float x = a != 0.0f ? a + 1.0f : c;
  const float x2 = x * x;
  return TruncToInt32(500.0f * (x2 * x2));
}

std::string& GameUtility::SharedTextBuilder() {
  static std::string s_sBuilder;
  return s_sBuilder;
}

void GameUtility::ResetCountersForTests() {
  s_uInstanceIdCounter = kFirstInstanceCounter;
  s_uFrameSlotCounter = 0;
}

}  // namespace torvane
