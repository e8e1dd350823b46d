// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/ComponentIndex.h"

#include <algorithm>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace platform {

namespace {
bool gone(const Component* c) { return !c->object().alive(); }

// Update order: the object's creation, then the component's place on it.
bool updatesBefore(const Component* a, const Component* b) {
    if (a->object().id() != b->object().id()) return a->object().id() < b->object().id();
    return a->serial() < b->serial();
}
}  // namespace

void ComponentIndex::add(Component& component) {
    const ClassInfo& info = component.classInfo();
    byClass_[info.type()].push_back(&component);
    if (info.updates()) {
        // Mostly appended; a component added at run time to an older object goes before newer objects'.
        auto at = std::upper_bound(updating_.begin(), updating_.end(), &component, updatesBefore);
        updating_.insert(at, &component);
    }
    if (const Drawable* d = info.drawable(component)) {
        drawing_.push_back({&component, d});
        ++drawingVersion_;
    }
}

void ComponentIndex::compact() {
    for (auto it = byClass_.begin(); it != byClass_.end();) {
        std::erase_if(it->second, gone);
        it = it->second.empty() ? byClass_.erase(it) : std::next(it);
    }
    std::erase_if(updating_, gone);
    if (std::erase_if(drawing_, [](const DrawEntry& e) { return gone(e.component); }) > 0) ++drawingVersion_;
}

const std::vector<Component*>& ComponentIndex::of(std::type_index type) const {
    static const std::vector<Component*> kNone;
    auto it = byClass_.find(type);
    return it == byClass_.end() ? kNone : it->second;
}

}  // namespace platform
