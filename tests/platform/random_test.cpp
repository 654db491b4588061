/*
 * Tests the global Random generator and the separate SystemRandom objects, by fixed values, by
 * forced extremes and by averages over many draws. Random keeps one state for the whole process,
 * so the tests that depend on particular numbers first set a seed or a state. StateYielding builds
 * a state whose next raw output is known, which makes the rare ends of a range reachable in one
 * call. The statistical tests use fixed seeds too, so they give the same result on each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cstring>
#include <vector>

#include "platform/Random.h"

using namespace torvane;

namespace {

uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// A mixed stretch of draws, as raw bits, so two runs can be compared exactly.
std::vector<uint32_t> Draws() {
  // 50 rounds of six numbers give 300 entries. Nothing is seeded here, so the caller must set the
  // state first for two runs to be comparable.
  std::vector<uint32_t> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(Bits(Random::value()));
    out.push_back(Bits(Random::Range(-3.0f, 8.0f)));
    out.push_back(static_cast<uint32_t>(Random::Range(0, 100)));
    Vector3 p = Random::insideUnitSphere();
    out.push_back(Bits(p.x));
    out.push_back(Bits(p.z));
    Quaternion q = Random::rotation();
    out.push_back(Bits(q.w));
  }
  return out;
}

// A state whose next raw output is `r` (the generator's output function
// depends on the second word only, and is invertible).
Random::State StateYielding(uint32_t r) {
  // Multiplicative inverses modulo 2^32: 9 * 0x38E38E39 and 5 * 0xCCCCCCCD both leave 1, so
  // multiplying by them undoes the generator's * 9 and * 5.
  const uint32_t inv9 = 0x38E38E39u, inv5 = 0xCCCCCCCDu;
  uint32_t v = r * inv9;
  // Turns the bits right by 7, undoing the generator's left turn. Worked through for 11520: the
  // inverse of 9 gives 1280, the turn gives 10 and the inverse of 5 gives 2, the second word of
  // the state {1, 2, 3, 4} used below.
  v = (v >> 7) | (v << 25);
  // The first word is 1 because an output of 0 needs a second word of 0, and SetState refuses a
  // state of four zeros.
  return Random::State{1, v * inv5, 0, 0};
}

}  // namespace

TEST(Random, SameSeedGivesSameSequence) {
  Random::InitState(1234);
  const auto a = Draws();
  Random::InitState(1234);
  EXPECT_EQ(a, Draws());
  Random::InitState(1235);
  EXPECT_NE(a, Draws());
}

// The raw stream is fixed by definition, not by the compiler: these values
// are the published xoshiro128** outputs and our seeding of seeds 0 and -7.
TEST(Random, RawStreamIsFixed) {
  Random::SetState({1, 2, 3, 4});
  EXPECT_EQ(Random::NextUInt(), 11520u);
  // A zero in the stream is legitimate: the first step turns the second word of this state into 0.
  EXPECT_EQ(Random::NextUInt(), 0u);
  EXPECT_EQ(Random::NextUInt(), 5927040u);
  EXPECT_EQ(Random::NextUInt(), 70819200u);

  Random::InitState(0);
  EXPECT_EQ(Random::NextUInt(), 0xdec9045du);
  EXPECT_EQ(Random::NextUInt(), 0x9a089d75u);
  Random::InitState(-7);
  EXPECT_EQ(Random::NextUInt(), 0xa524ca7eu);
  EXPECT_EQ(Random::NextUInt(), 0x22e436f0u);
}

TEST(Random, StateSaveAndRestoreReplays) {
  Random::InitState(99);
  // One draw beforehand means a state from the middle of a sequence is saved, not the one just
  // seeded.
  Random::value();
  const Random::State saved = Random::state();
  const auto a = Draws();
  Random::SetState(saved);
  EXPECT_EQ(a, Draws());

  // The dead all-zero state is refused instead of yielding zeros forever.
  Random::SetState(Random::State{});
  EXPECT_NE(Random::state(), Random::State{});
  uint32_t any = 0;
  // A single zero output would prove nothing, so four are combined; a dead state would leave the
  // result at 0.
  for (int i = 0; i < 4; ++i) any |= Random::NextUInt();
  EXPECT_NE(any, 0u);
}

TEST(Random, ValueReachesBothEnds) {
  Random::SetState(StateYielding(0));
  EXPECT_EQ(Random::value(), 0.0f);
  Random::SetState(StateYielding(0xFFFFFFFFu));
  EXPECT_EQ(Random::value(), 1.0f);
  // The highest raw value below the top step is still below 1.
  Random::SetState(StateYielding(0xFFFFFEFFu));
  // The upper 24 bits here are 0xFFFFFE, one less than at the top. A float has 24 bits of
  // precision, so the two can still be told apart.
  EXPECT_LT(Random::value(), 1.0f);
}

TEST(Random, FloatRangeIncludesBothEndsInEitherOrder) {
  struct Case {
    float a, b;
  };
  // The width from -FLT_MAX to FLT_MAX is too large for a float, so a plain b - a would become
  // infinite. The last pair has no width at all.
  const Case cases[] = {{2.0f, 5.0f}, {5.0f, 2.0f}, {-1.0f, 1.0f}, {-FLT_MAX, FLT_MAX}, {3.5f, 3.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
    Random::SetState(StateYielding(0));
    // The lowest draw gives the first argument and not the smaller one, so Range(5, 2) starts at
    // 5.
    EXPECT_EQ(Random::Range(c.a, c.b), c.a);
    Random::SetState(StateYielding(0xFFFFFFFFu));
    EXPECT_EQ(Random::Range(c.a, c.b), c.b);
    Random::InitState(7);
    const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    for (int i = 0; i < 20000; ++i) {
      const float v = Random::Range(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
}

TEST(Random, IntRangeExcludesMax) {
  struct Case {
    int min, max;
  };
  // The pair INT_MIN, INT_MAX has a width of 4294967295, which does not fit an int; {3, 4} leaves
  // 3 as the sole result.
  const Case cases[] = {{0, 10}, {-5, 5}, {3, 4}, {-1, 0}, {INT_MIN, INT_MAX}, {INT_MAX - 3, INT_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    // The top raw output still stays one below max.
    Random::SetState(StateYielding(0xFFFFFFFFu));
    EXPECT_EQ(Random::Range(c.min, c.max), c.max - 1);
    Random::SetState(StateYielding(0));
    EXPECT_EQ(Random::Range(c.min, c.max), c.min);

    Random::InitState(11);
    const int64_t width = int64_t(c.max) - c.min;
    std::vector<int> seen;
    for (int i = 0; i < 20000; ++i) {
      const int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      // Full coverage is asked of small ranges alone, since 20000 draws cannot reach each value of
      // a huge one.
      if (width <= 100) seen.push_back(v);
    }
    if (width <= 100) {
      std::sort(seen.begin(), seen.end());
      // unique drops neighbouring repeats, hence the sort before it; for {0, 10} ten values must
      // remain.
      seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
      EXPECT_EQ(int64_t(seen.size()), width) << "every value in range is drawn";
    }
  }
}

TEST(Random, IntRangeDegenerateAndReversed) {
  Random::InitState(5);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::Range(7, 7), 7);

  // min > max mirrors the rule: values in (max, min], min included.
  bool sawMin = false;
  for (int i = 0; i < 20000; ++i) {
    // Reversed arguments give 1 to 10 here: the first is included and the second left out, as in
    // the normal order.
    const int v = Random::Range(10, 0);
    ASSERT_GT(v, 0);
    ASSERT_LE(v, 10);
    sawMin |= v == 10;
  }
  EXPECT_TRUE(sawMin);
  Random::SetState(StateYielding(0xFFFFFFFFu));
  // The highest draw stops one step short of the excluded second argument, even across the full
  // int range.
  EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MIN + 1);

  // Each call takes one draw, whatever the range, so content changes don't
  // shift the rest of a sequence.
  Random::InitState(5);
  // An empty range has one possible answer but must still use up a draw, so the number after it
  // equals the second raw output.
  Random::Range(7, 7);
  const uint32_t next = Random::NextUInt();
  Random::InitState(5);
  Random::NextUInt();
  EXPECT_EQ(Random::NextUInt(), next);
}

TEST(Random, DrawsAreRoughlyUniform) {
  Random::InitState(2024);
  constexpr int kDraws = 100000;
  std::array<int, 10> ints{}, floats{};
  for (int i = 0; i < kDraws; ++i) {
    ints[static_cast<size_t>(Random::Range(0, 10))]++;
    // value() can return exactly 1, which would give index 10 and run past the array, so it is
    // counted in the last bucket.
    floats[static_cast<size_t>(std::min(9, int(Random::value() * 10.0f)))]++;
  }
  // Expected 10000 per bucket, standard deviation about 95.
  for (int b = 0; b < 10; ++b) {
    // The allowance of 600 is more than six standard deviations, so it catches a real bias and not
    // ordinary scatter.
    EXPECT_NEAR(ints[static_cast<size_t>(b)], kDraws / 10, 600) << "int bucket " << b;
    EXPECT_NEAR(floats[static_cast<size_t>(b)], kDraws / 10, 600) << "float bucket " << b;
  }
}

TEST(Random, GeometricDrawsStayInShapeAndAreCentred) {
  Random::InitState(3);
  constexpr int kDraws = 20000;
  Vector3 sumBall, sumDir, sumForward;
  float sqBall = 0, sqDisc = 0, sqW = 0;
  for (int i = 0; i < kDraws; ++i) {
    const Vector3 b = Random::insideUnitSphere();
    // No tolerance is given here: a point may not lie outside the ball even by rounding, while the
    // unit lengths below may be off by 1e-5.
    ASSERT_LE(b.sqrMagnitude(), 1.0f);
    sumBall += b;
    sqBall += b.sqrMagnitude();

    const Vector2 c = Random::insideUnitCircle();
    ASSERT_LE(c.sqrMagnitude(), 1.0f);
    sqDisc += c.sqrMagnitude();

    const Vector3 d = Random::onUnitSphere();
    ASSERT_NEAR(d.magnitude(), 1.0f, 1e-5f);
    sumDir += d;

    const Quaternion q = Random::rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    // Turning a fixed vector by each rotation and adding up the results shows whether the
    // orientations favour a side; the sum should stay near zero.
    sumForward += q * Vector3::forward();
    sqW += q.w * q.w;
  }
  const float n = kDraws;
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(sumBall[axis] / n, 0.0f, 0.02f);
    // Each axis of a random direction has a variance of 1/3, so a mean over 20000 draws strays by
    // about 0.004, well within 0.02.
    EXPECT_NEAR(sumDir[axis] / n, 0.0f, 0.02f);
    EXPECT_NEAR(sumForward[axis] / n, 0.0f, 0.02f);
  }
  // Uniform ball: E|p|^2 = 3/5; disc: 1/2; rotations: E[w^2] = 1/4.
  EXPECT_NEAR(sqBall / n, 0.6f, 0.01f);
  EXPECT_NEAR(sqDisc / n, 0.5f, 0.01f);
  EXPECT_NEAR(sqW / n, 0.25f, 0.01f);
}

TEST(SystemRandom, SameSeedSameSequenceAndFixedStream) {
  SystemRandom a(12345), b(12345), c(12346);
  std::vector<int> va, vb, vc;
  for (int i = 0; i < 100; ++i) {
    va.push_back(a.Next(1000));
    vb.push_back(b.Next(1000));
    vc.push_back(c.Next(1000));
  }
  EXPECT_EQ(va, vb);
  EXPECT_NE(va, vc);

  SystemRandom d(12345);
  // Two generators with one seed would still agree after a change of algorithm; fixed numbers
  // reveal it.
  const int expected[] = {1597315866, 279270658, 2068745070, 103809605};
  for (int e : expected) EXPECT_EQ(d.Next(), e);

  // A generator of its own leaves the global sequence alone.
  Random::InitState(1);
  const uint32_t first = Random::NextUInt();
  Random::InitState(1);
  // A temporary generator is made and used between seeding and drawing, so any draw it took from
  // the global state would shift the next number.
  SystemRandom(5).Next();
  EXPECT_EQ(Random::NextUInt(), first);
}

TEST(SystemRandom, RangesAndDegenerateArguments) {
  SystemRandom r(77);
  bool sawZero = false, sawNine = false;
  double sum = 0;
  for (int i = 0; i < 20000; ++i) {
    ASSERT_GE(r.Next(), 0);
    ASSERT_LT(r.Next(), INT_MAX);
    const int v = r.Next(10);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 10);
    sawZero |= v == 0;
    sawNine |= v == 9;
    const int w = r.Next(-3, 3);
    ASSERT_GE(w, -3);
    ASSERT_LT(w, 3);
    // The widest range an int allows, where a width computed as an int would overflow.
    ASSERT_LT(r.Next(INT_MIN, INT_MAX), INT_MAX);
    const double d = r.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    sum += d;
  }
  EXPECT_TRUE(sawZero && sawNine);
  EXPECT_NEAR(sum / 20000, 0.5, 0.01);

  // No values to draw from: a fixed fallback rather than a failure.
  EXPECT_EQ(r.Next(1), 0);
  EXPECT_EQ(r.Next(0), 0);
  EXPECT_EQ(r.Next(-5), 0);
  EXPECT_EQ(r.Next(4, 4), 4);
  // Reversed limits give the first argument here, while Random::Range draws from the mirrored
  // range.
  EXPECT_EQ(r.Next(9, 2), 9);
}

TEST(SystemRandom, UnseededGeneratorsDifferAndFollowTheEngineSeed) {
  auto draws = [](SystemRandom& r) {
    std::vector<int> v;
    for (int i = 0; i < 8; ++i) v.push_back(r.Next());
    return v;
  };
  Random::InitState(42);
  // The order matters: a is created first after the seeding, so it is the one that a2 must match
  // below.
  SystemRandom a, b;
  const std::vector<int> va = draws(a), vb = draws(b);
  // Two generators made one after the other without a seed must not run in step.
  EXPECT_NE(va, vb);
  Random::InitState(42);
  SystemRandom a2;
  EXPECT_EQ(draws(a2), va);
}
