// SPDX-License-Identifier: GPL-3.0-or-later
// Passing the grown-up check as a parent does, in the one place the corner's tests know how the
// check is answered: a tap on each digit of the asked number where the check has keys, else a tap
// on the number among its choices.
#pragma once

#include <string>

#include "backend/headless/Harness.h"

namespace pipit::testing {

inline void answerGrownUpCheck(platform::Harness& h, bool right) {
    const std::string asked = h.inspect("ParentalGate")["expected"].get<std::string>();
    std::string given = asked;
    given.back() = static_cast<char>('0' + (given.back() - '0' + 1) % 10);  // one digit off
    if (right) given = asked;
    const auto* gate = h.engine().registry().find("ParentalGate");
    if (gate && gate->op("TypeDigit")) {
        for (char digit : given) h.tapOperation("TypeDigit", std::string(1, digit));
    } else {
        h.call("ParentalGate", "Answer", given);
    }
    h.wait(0.2);
}

}  // namespace pipit::testing
