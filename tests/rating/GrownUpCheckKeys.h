// Answering the grown-up check as a parent does: the digits of a number, one key at a time.
#pragma once

#include <string>

#include "backend/headless/Harness.h"

namespace pipit::testing {

inline std::string askedNumber(platform::Harness& h) { return h.inspect("ParentalGate")["expected"].get<std::string>(); }

inline void typeNumber(platform::Harness& h, const std::string& number) {
    for (char digit : number) h.tapOperation("TypeDigit", std::string(1, digit));
}

// A number of as many digits that is not `right`: its last digit moved on by one.
inline std::string wrongNumber(const std::string& right) {
    std::string wrong = right;
    wrong.back() = static_cast<char>('0' + (wrong.back() - '0' + 1) % 10);
    return wrong;
}

}  // namespace pipit::testing
