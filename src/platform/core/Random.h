// SPDX-License-Identifier: GPL-3.0-or-later
// The one seeded random source; integer ranges are half-open [low, high).
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t seed) { engine_.seed(seed); }
    // Returns low when the range is empty (high <= low), as a range of one value would.
    int range(int low, int high);
    float range(float low, float high);

private:
    std::mt19937_64 engine_;
};

}  // namespace platform
