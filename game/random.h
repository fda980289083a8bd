#pragma once
// The generator of the shuffles: reseeded from the clock before every draw, as the deal asks,
// yet mixed with its own state so that draws within one shuffle still vary.

#include <cstdint>
#include <functional>

namespace hv {

// A reading of the system clock, for reseeding; handed in so that a test can deal from a clock
// of its own.
using Clock = std::function<uint64_t()>;

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) : state_(seed) {}
    // Folds a clock reading into the state; an unchanged reading still moves the state on.
    void Reseed(uint64_t clockReading);
    // Uniform in [0, 1), single precision.
    float Next();

private:
    uint64_t state_;
};

}  // namespace hv
