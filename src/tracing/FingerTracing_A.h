// SPDX-License-Identifier: GPL-3.0-or-later
// The demo finger of the letter tracing screen: it shows once how A is traced.
#pragma once

#include "tracing/DemoFinger.h"

namespace pipit {

class FingerTracing_A : public DemoFinger {
public:
    static constexpr const char* kClassName = "FingerTracing_A";
    static void bind(platform::ClassBinder<FingerTracing_A>& b) { bindFinger(b, demo()); }
    static const Demo& demo() {
        static const Demo demo{"TraceA", "Finger_A"};
        return demo;
    }

    FingerTracing_A() : DemoFinger(demo()) {}
};

}  // namespace pipit
