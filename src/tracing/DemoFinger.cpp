// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracing/DemoFinger.h"

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"

namespace pipit {

void DemoFinger::start() {
    // Both timers start together, so the finger hides 5 seconds after the start, 4.5 after its
    // clip begins. The names must be those bindFinger() registers.
    invoke(demo_.traceOperation, kTraceAfter);
    invoke("DestroyObject", kHideAfter);
}

void DemoFinger::trace() {
    auto* animation = object().get<platform::Animation>();
    if (!animation) {
        engine().log().error(className() + " on '" + object().path() + "' has no Animation to play '" + demo_.clip + "' on");
        return;
    }
    animation->Play(demo_.clip);
}

// Despite the name, the object is only deactivated and goes on existing.
void DemoFinger::DestroyObject() { object().setActive(false); }

}  // namespace pipit
