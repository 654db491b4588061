#include "platform/Random.h"

namespace torvane {

namespace {

constexpr uint64_t SplitMix64(uint64_t& x) {
  x += 0x9E3779B97F4A7C15ull;
  uint64_t z = x;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr uint32_t Rotl32(uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }
constexpr uint64_t Rotl64(uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }

constexpr Random::State StateFromSeed(int seed) {
  // Sign-extend so that negative seeds are as distinct as positive ones.
  uint64_t x = static_cast<uint64_t>(static_cast<int64_t>(seed));
  uint64_t a = SplitMix64(x);
  uint64_t b = SplitMix64(x);
  Random::State s{static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
                  static_cast<uint32_t>(b >> 32)};
  if (s == Random::State{}) s.s0 = 1;  // never the dead all-zero state
  return s;
}

// Constant-initialised, so static constructors elsewhere may already draw.
constinit Random::State g_state = StateFromSeed(Random::DefaultSeed);

// Scale of one raw draw onto [0, range): one multiply, no modulo, one draw.
inline uint64_t ScaleToRange(uint32_t r, uint64_t range) { return (static_cast<uint64_t>(r) * range) >> 32; }

// Clamping keeps rounding of the interpolation from stepping past either end.
inline float ClampBetween(float v, float a, float b) {
  float lo = a < b ? a : b, hi = a < b ? b : a;
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

void Random::InitState(int seed) { g_state = StateFromSeed(seed); }

Random::State Random::state() { return g_state; }

void Random::SetState(const State& state) { g_state = state == State{} ? StateFromSeed(DefaultSeed) : state; }

uint32_t Random::NextUInt() {
  // xoshiro128**
  State& s = g_state;
  const uint32_t result = Rotl32(s.s1 * 5u, 7) * 9u;
  const uint32_t t = s.s1 << 9;
  s.s2 ^= s.s0;
  s.s3 ^= s.s1;
  s.s1 ^= s.s2;
  s.s0 ^= s.s3;
  s.s2 ^= t;
  s.s3 = Rotl32(s.s3, 11);
  return result;
}

float Random::value() {
  // 24 bits over (2^24 - 1): both 0 and 1 are reachable.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
  const float t = value();
  // This form hits min at t = 0 and max at t = 1 exactly, and cannot
  // overflow when max - min would.
  return ClampBetween(min * (1.0f - t) + max * t, min, max);
}

int Random::Range(int min, int max) {
  const uint32_t r = NextUInt();
  if (min == max) return min;
  if (min < max) {
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(ScaleToRange(r, range)));
  }
  const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(min) - max);
  return static_cast<int>(static_cast<int64_t>(min) - static_cast<int64_t>(ScaleToRange(r, range)));
}

Vector3 Random::insideUnitSphere() {
  // Rejection from the cube: exact uniformity with no trigonometry.
  for (;;) {
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  // A uniform point of the ball, pushed out to the surface. Points too near
  // the centre are redrawn: their direction would be mostly rounding.
  for (;;) {
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    const float s = p.sqrMagnitude();
    if (s <= 1.0f && s > 1e-4f) return p / std::sqrt(s);
  }
}

Quaternion Random::rotation() {
  // Marsaglia's method for a uniform point of the 4D unit sphere: two points
  // of the unit disc, the second scaled so that the four squares sum to 1.
  float x1, y1, s1;
  do {
    x1 = Range(-1.0f, 1.0f);
    y1 = Range(-1.0f, 1.0f);
    s1 = x1 * x1 + y1 * y1;
  } while (s1 > 1.0f);
  float x2, y2, s2;
  do {
    x2 = Range(-1.0f, 1.0f);
    y2 = Range(-1.0f, 1.0f);
    s2 = x2 * x2 + y2 * y2;
  } while (s2 > 1.0f || s2 < 1e-6f);
  const float f = std::sqrt((1.0f - s1) / s2);
  return Quaternion(x1, y1, x2 * f, y2 * f);
}

// ---------------------------------------------------------------------------

SystemRandom::SystemRandom() {
  // Seeded from the engine's generator, so that one --seed replays every
  // draw; two made one after the other still differ.
  uint64_t x = (static_cast<uint64_t>(Random::NextUInt()) << 32) | Random::NextUInt();
  for (uint64_t& w : m_aState) w = SplitMix64(x);
}

SystemRandom::SystemRandom(int64_t seed) {
  uint64_t x = static_cast<uint64_t>(seed);
  for (uint64_t& w : m_aState) w = SplitMix64(x);
  // splitmix64 never gives four zero words in a row, so the state is live.
}

uint64_t SystemRandom::NextUInt64() {
  // xoshiro256**
  uint64_t* s = m_aState;
  const uint64_t result = Rotl64(s[1] * 5u, 7) * 9u;
  const uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl64(s[3], 45);
  return result;
}

int SystemRandom::Next() { return Next(0, 0x7FFFFFFF); }

int SystemRandom::Next(int max) { return Next(0, max); }

int SystemRandom::Next(int min, int max) {
  const uint64_t high = NextUInt64() >> 32;
  if (max <= min) return min;
  const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>((high * range) >> 32));
}

double SystemRandom::NextDouble() {
  // 53 bits: the doubles k / 2^53, so 1 itself is never reached.
  return static_cast<double>(NextUInt64() >> 11) * 0x1.0p-53;
}

}  // namespace torvane
