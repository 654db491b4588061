#pragma once
// The engine's one seedable random generator, and the general-purpose
// generator objects that helpers create for themselves.
//
// Both are our own integer generators (xoshiro family, seeded through
// splitmix64), so a given seed gives the same integer stream with every
// compiler and standard library. Float results are built with plain IEEE
// single arithmetic and square roots only (no sin/cos), so they repeat as well
// unless a build fuses multiply-adds (an -march with FMA).

#include <cstdint>

#include "platform/Math.h"

namespace torvane {

// Global generator. All game draws go through it so that tests and benchmarks
// repeat. Main thread only.
class Random {
 public:
  // Raw generator state; save it to replay a stretch of draws.
  struct State {
    uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    constexpr bool operator==(const State&) const = default;
  };

  // Seed used until the first InitState.
  static constexpr int DefaultSeed = 0;

  Random() = delete;

  static void InitState(int seed);
  static State state();
  // An all-zero state is the generator's dead state; it is replaced by the
  // default seed's state.
  static void SetState(const State& state);

  // Float in [0, 1], both ends included.
  static float value();
  // Float between min and max, both ends included; min > max is allowed and
  // gives a value between them all the same.
  static float Range(float min, float max);
  // Integer in [min, max): max is never returned, except that min == max
  // returns min. With min > max the result lies in (max, min], the mirror
  // image of the usual rule. Every call uses exactly one draw.
  static int Range(int min, int max);

  // Uniform point in the ball of radius 1 (surface included).
  static Vector3 insideUnitSphere();
  // Uniform point in the disc of radius 1 (edge included).
  static Vector2 insideUnitCircle();
  // Uniform direction: a point on the sphere of radius 1.
  static Vector3 onUnitSphere();
  // Uniformly distributed rotation.
  static Quaternion rotation();

  // Next raw 32-bit output; the building block of the draws above.
  static uint32_t NextUInt();
};

// A generator object of its own, for code that must not disturb the global
// sequence. Deterministic for a given seed.
class SystemRandom {
 public:
  // Seeded from the engine's generator (Random), so a run's seed decides it.
  SystemRandom();
  explicit SystemRandom(int64_t seed);

  // Non-negative integer below 2^31 - 1.
  int Next();
  // Integer in [0, max); a max of 0 or less gives 0.
  int Next(int max);
  // Integer in [min, max); max <= min gives min.
  int Next(int min, int max);
  // Double in [0, 1).
  double NextDouble();

 private:
  uint64_t NextUInt64();
  uint64_t m_aState[4];
};

}  // namespace torvane
