// SPDX-License-Identifier: GPL-3.0-or-later
// The demo finger of the number tracing screen: it shows once how 1 is traced.
#pragma once

#include "tracing/DemoFinger.h"

namespace pipit {

class FingerTracing_1 : public DemoFinger {
public:
    static constexpr const char* kClassName = "FingerTracing_1";
    static void bind(platform::ClassBinder<FingerTracing_1>& b) { bindFinger(b, demo()); }
    static const Demo& demo() {
        static const Demo demo{"Trace1", "Finger_1"};
        return demo;
    }

    FingerTracing_1() : DemoFinger(demo()) {}
};

}  // namespace pipit
