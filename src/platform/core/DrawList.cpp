#include "platform/core/DrawList.h"

#include "platform/core/Engine.h"

namespace platform {

DrawList DrawList::build(const Engine& engine) {
    DrawList list;
    for (const Drawable* drawable : engine.activeDrawables()) drawable->draw(list);
    return list;
}

}  // namespace platform
