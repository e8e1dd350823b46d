// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Random.h"

namespace platform {

int Random::range(int low, int high) {
    if (high <= low) return low;
    // This distribution includes both ends, hence high - 1: range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(low, high - 1);
    return dist(engine_);
}

float Random::range(float low, float high) {
    // Returns without drawing, so the sequence does not advance.
    if (high <= low) return low;
    std::uniform_real_distribution<float> dist(low, high);
    return dist(engine_);
}

}  // namespace platform
