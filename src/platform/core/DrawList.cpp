#include "platform/core/DrawList.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace platform {

namespace {
void collect(const SceneObject& object, DrawList& list) {
    if (!object.alive() || !object.activeSelf()) return;
    for (const auto& component : object.components())
        if (const auto* drawable = dynamic_cast<const Drawable*>(component.get())) drawable->draw(list);
    for (const auto* child : object.children()) collect(*child, list);
}
}  // namespace

DrawList DrawList::build(const Engine& engine) {
    DrawList list;
    for (const auto* object : engine.objects())
        if (!object->parent()) collect(*object, list);
    return list;
}

}  // namespace platform
