// Small seeded random generators, so the bank comes out the same on every machine and every run.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace porumea::bankgen {

// Spreads a seed (or a seed mixed with a job number) into well-scrambled 64-bit states.
inline std::uint64_t splitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// xoshiro256**: fast, good quality, and fully defined, unlike the standard library's distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed) {
    for (auto& word : state) word = splitMix64(seed);
  }

  std::uint64_t next() {
    const std::uint64_t result = rotl(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = rotl(state[3], 45);
    return result;
  }

  // Uniform in [0, bound) by rejection, so no value is favoured.
  std::uint64_t below(std::uint64_t bound) {
    const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % bound);
    std::uint64_t value;
    do value = next();
    while (value >= limit);
    return value % bound;
  }

  template <typename T>
  void shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[below(i)]);
  }

 private:
  static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t state[4];
};

// An independent stream for job `job`, whatever thread happens to run it.
inline Random streamFor(std::uint64_t seed, std::uint64_t job) {
  std::uint64_t mixed = seed ^ (job * 0xD1B54A32D192ED03ull);
  return Random(splitMix64(mixed));
}

}  // namespace porumea::bankgen
