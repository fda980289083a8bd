#include "game/random.h"

namespace hv {

namespace {

// The splitmix64 finaliser: a bijection that spreads every input bit over the whole word.
uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::Reseed(uint64_t clockReading) {
    // The old state takes part, so the same reading twice in a row still gives a new state.
    state_ = Mix(state_ ^ clockReading) + 0x9E3779B97F4A7C15ull;
}

float Random::Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    // 24 bits fill a float's mantissa exactly: the largest value is 1 - 2^-24, never 1.
    return static_cast<float>(Mix(state_) >> 40) * 0x1.0p-24f;
}

}  // namespace hv
