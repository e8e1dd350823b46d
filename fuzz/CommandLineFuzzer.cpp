// SPDX-License-Identifier: GPL-3.0-or-later
// The command line, one argument a line. It is taken or refused with an error naming the flag;
// what it takes is usable: finite times, a safe area inside positive sizes, a date to parse.
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "app/CommandLine.h"
#include "platform/store/CivilTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty()) args.push_back(current);
    pipit::CommandLine cl;
    try {
        cl = pipit::CommandLine::parse(args);
    } catch (const std::invalid_argument& e) {
        FUZZ_CHECK(std::string(e.what()).size() > 0);
        return 0;
    }
    FUZZ_CHECK(std::isfinite(cl.headlessSeconds) && cl.headlessSeconds >= 0 &&
               cl.headlessSeconds <= platform::Harness::kMaxWaitSeconds);
    FUZZ_CHECK(cl.harness.screenWidth > 0 && cl.harness.screenHeight > 0);
    if (cl.harness.safeArea) {
        const auto& a = *cl.harness.safeArea;
        FUZZ_CHECK(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.width) && std::isfinite(a.height));
        FUZZ_CHECK(a.x >= 0 && a.y >= 0 && a.width > 0 && a.height > 0);
    }
    for (const auto& [key, value] : cl.harness.prefInts) FUZZ_CHECK(!key.empty());
    // --now is read when the session starts; any text is a date or nothing.
    if (const auto now = platform::CivilTime::parse(cl.harness.now)) FUZZ_CHECK(now->toTicks() >= 0);
    return 0;
}
