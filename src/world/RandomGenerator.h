// L'Ecuyer's 1988 combined multiplicative congruential generator and the draws the game makes
// with it. Every operation is a pure function of its arguments: a generator is a value, and each
// draw hands back the next generator beside its result. Only globalGenerator reads the clocks.
#pragma once

#include <cstdint>
#include <utility>

namespace caveworld {

struct RandomGenerator {
  std::int32_t seed1;  // 1 .. 2147483562
  std::int32_t seed2;  // 1 .. 2147483398
  friend bool operator==(const RandomGenerator&, const RandomGenerator&) = default;
};

template <class T>
struct Drawn {
  T value;
  RandomGenerator next;
};

// One step: a number from 1 to 2147483562 and the next generator.
Drawn<std::int32_t> nextRandom(RandomGenerator g);

RandomGenerator seedGenerator(std::int32_t s);

std::pair<RandomGenerator, RandomGenerator> splitGenerator(RandomGenerator g);

// An int from the closed range between l and h (either order).
Drawn<std::int32_t> uniformInt(std::int32_t l, std::int32_t h, RandomGenerator g);

// A float from the closed range between l and h (either order), two steps drawn.
Drawn<float> uniformFloat(double l, double h, RandomGenerator g);

// The clock readings that seed the process-wide generator, as the OS reports them.
struct ClockReadings {
  std::int64_t userSeconds, userMicroseconds;
  std::int64_t systemSeconds, systemMicroseconds;
  std::int64_t wallSeconds, wallMicroseconds;
};

// The pure arithmetic of globalGenerator's seeding.
RandomGenerator generatorFromClocks(const ClockReadings& clocks);

// The process-wide generator: seeded once, on first use, from getrusage then gettimeofday.
RandomGenerator globalGenerator();

}  // namespace caveworld
