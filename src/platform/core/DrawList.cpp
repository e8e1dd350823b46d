// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/DrawList.h"

#include "platform/core/Engine.h"

namespace platform {

DrawList DrawList::build(const Engine& engine) {
    DrawList list;
    // The draw calls run between these two, so they share the one pass number that beginDrawPass
    // takes.
    engine.beginDrawPass();
    for (const Drawable* drawable : engine.activeDrawables()) drawable->draw(list);
    engine.endDrawPass();
    return list;
}

}  // namespace platform
