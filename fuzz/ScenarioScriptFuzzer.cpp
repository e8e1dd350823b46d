// A scenario script's text. It is read whole or refused with the file and line; every step read
// has a known verb and numbers the harness can use.
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>

#include "FuzzCheck.h"
#include "backend/headless/Harness.h"
#include "backend/headless/ScenarioScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::ScenarioScript;
    static const std::set<std::string> verbs = {"start", "wait",  "tap",  "press", "move",    "release", "swipe",
                                                "tapop", "call",  "load", "inspect", "object", "quit"};
    const std::string text(reinterpret_cast<const char*>(data), size);
    ScenarioScript script;
    try {
        script = ScenarioScript::parse(text, "fuzz.txt");
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string(e.what()).rfind("fuzz.txt:", 0) == 0);
        return 0;
    }
    for (const auto& step : script.steps()) {
        FUZZ_CHECK(verbs.contains(step.verb));
        for (size_t i = 0; i < step.numbers.size(); ++i) {
            const double n = step.numbers[i];
            FUZZ_CHECK(std::isfinite(n));
            const bool duration = (step.verb == "wait" && i == 0) || (step.verb == "swipe" && i == 4);
            if (duration) FUZZ_CHECK(n >= 0 && n <= platform::Harness::kMaxWaitSeconds);
            else FUZZ_CHECK(std::fabs(n) <= std::numeric_limits<float>::max());
        }
        if (step.verb == "wait") FUZZ_CHECK(step.numbers.size() == 1);
        if (step.verb == "swipe") FUZZ_CHECK(step.numbers.size() == 5);
        if (step.verb == "press" || step.verb == "move") FUZZ_CHECK(step.numbers.size() == 2);
    }
    return 0;
}
