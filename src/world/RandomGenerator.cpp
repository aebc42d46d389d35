// The generator's integer and float rules, and the one clock reading that seeds the process-wide
// generator. Everything but globalGenerator is pure.
#include "world/RandomGenerator.h"

#include <sys/resource.h>
#include <sys/time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace caveworld {
namespace {

constexpr std::int32_t modulus1 = 2147483563;
constexpr std::int32_t modulus2 = 2147483399;
constexpr std::int32_t stepValues = 2147483562;  // a step yields 1 .. stepValues; top of seed1
constexpr std::int32_t seed2Top = 2147483398;
// uniformInt accumulates its steps in this base: one less than the values a step yields.
constexpr std::int64_t drawBase = 2147483561;

// The number of steps uniformInt draws for a range of k values.
int stepsFor(std::int64_t k) {
  int n = 1;
  for (; k >= drawBase; k /= drawBase) ++n;
  return n;
}

}  // namespace

// Schrage's method keeps every intermediate value inside 32 bits.
Drawn<std::int32_t> nextRandom(RandomGenerator g) {
  const std::int32_t k1 = g.seed1 / 53668;
  std::int32_t t1 = 40014 * (g.seed1 - k1 * 53668) - k1 * 12211;
  if (t1 < 0) t1 += modulus1;
  const std::int32_t k2 = g.seed2 / 52774;
  std::int32_t t2 = 40692 * (g.seed2 - k2 * 52774) - k2 * 3791;
  if (t2 < 0) t2 += modulus2;
  std::int32_t z = t1 - t2;
  if (z < 1) z += stepValues;
  return {z, {t1, t2}};
}

// Taken in 64 bits, so that -2147483648 seeds like 2147483648: (87, 2).
RandomGenerator seedGenerator(std::int32_t s) {
  std::int64_t magnitude = s;
  if (magnitude < 0) magnitude = -magnitude;
  const std::int64_t q = magnitude / stepValues;
  const std::int64_t r = magnitude % stepValues;
  return {static_cast<std::int32_t>(r + 1), static_cast<std::int32_t>(q % seed2Top + 1)};
}

std::pair<RandomGenerator, RandomGenerator> splitGenerator(RandomGenerator g) {
  const RandomGenerator stepped = nextRandom(g).next;
  const std::int32_t firstSeed1 = g.seed1 == stepValues ? 1 : g.seed1 + 1;
  const std::int32_t secondSeed2 = g.seed2 == 1 ? seed2Top : g.seed2 - 1;
  return {{firstSeed1, stepped.seed2}, {stepped.seed1, secondSeed2}};
}

// Two steps suffice for any pair of int bounds, and v stays below 2^63.
Drawn<std::int32_t> uniformInt(std::int32_t l, std::int32_t h, RandomGenerator g) {
  if (l > h) std::swap(l, h);
  const std::int64_t k = std::int64_t{h} - l + 1;
  std::int64_t v = 1;
  for (int n = stepsFor(k); n > 0; --n) {
    const Drawn<std::int32_t> step = nextRandom(g);
    g = step.next;
    v = step.value + v * drawBase;
  }
  return {static_cast<std::int32_t>(l + v % k), g};
}

// Float arithmetic step by step: each of the conversion, the product and the sum rounds to float.
Drawn<float> uniformFloat(double l, double h, RandomGenerator g) {
  if (l > h) std::swap(l, h);
  const Drawn<std::int32_t> x = uniformInt(INT32_MIN, INT32_MAX, g);
  const float mid = static_cast<float>((l + h) / 2);
  const float scale = static_cast<float>((h - l) / 4294967295.0);
  const float product = scale * static_cast<float>(x.value);
  const float sum = mid + product;
  return {sum, x.next};
}

// Exact modulo 2^64 in unsigned arithmetic, so the low 32 bits are exact whatever the clocks say.
RandomGenerator generatorFromClocks(const ClockReadings& c) {
  using U = std::uint64_t;
  constexpr U micro = 1000000;
  const U cpuPicoseconds = ((U(c.userSeconds) * micro + U(c.userMicroseconds)) +
                            U(c.systemSeconds) * micro + U(c.systemMicroseconds)) *
                           micro;
  const U wallPicoseconds = U(c.wallMicroseconds) * micro;
  const U seed = U(c.wallSeconds) * 12345 + wallPicoseconds + cpuPicoseconds;
  return seedGenerator(static_cast<std::int32_t>(static_cast<std::uint32_t>(seed)));
}

namespace {

RandomGenerator generatorFromTheClocks() {
  // A failed getrusage leaves the zeros in place: the CPU time only stirs the seed.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  timeval wall{};
  if (gettimeofday(&wall, nullptr) != 0) {
    std::fprintf(stderr, "%s: cannot read the clock to seed the random generator: %s\n",
                 program_invocation_short_name, std::strerror(errno));
    std::exit(EXIT_FAILURE);
  }
  return generatorFromClocks({usage.ru_utime.tv_sec, usage.ru_utime.tv_usec, usage.ru_stime.tv_sec,
                              usage.ru_stime.tv_usec, wall.tv_sec, wall.tv_usec});
}

}  // namespace

RandomGenerator globalGenerator() {
  static const RandomGenerator generator = generatorFromTheClocks();
  return generator;
}

}  // namespace caveworld
