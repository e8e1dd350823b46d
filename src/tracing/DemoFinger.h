// SPDX-License-Identifier: GPL-3.0-or-later
// What the two demo fingers share: half a second after the screen starts the finger plays its clip,
// which traces the first template along its strokes, and after five seconds it hides for good.
#pragma once

#include "platform/core/ClassRegistry.h"

namespace pipit {

class DemoFinger : public platform::Component {
public:
    struct Demo {
        const char* traceOperation;  // run by the finger's own timer
        const char* clip;            // on the finger's own Animation
    };

    static constexpr double kTraceAfter = 0.5;
    static constexpr double kHideAfter = 5;

    void start() override;

    void trace();
    void DestroyObject();

protected:
    explicit DemoFinger(const Demo& demo) : demo_(demo) {}

    template <class Finger>
    static void bindFinger(platform::ClassBinder<Finger>& b, const Demo& demo) {
        b.op(demo.traceOperation, std::function<void(Finger&)>([](Finger& f) { f.trace(); }))
            .op("DestroyObject", static_cast<void (Finger::*)()>(&DemoFinger::DestroyObject));
    }

private:
    const Demo& demo_;
};

}  // namespace pipit
