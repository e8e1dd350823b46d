// SPDX-License-Identifier: GPL-3.0-or-later
// The live components of an engine by class, and the ones that update or draw, kept as components
// are attached and as their objects go, so that finding a class's components, running a frame or
// collecting what to draw never walks the rest of the scene (a sound bank's hundreds of sources).
#pragma once

#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class Component;
class Drawable;

class ComponentIndex {
public:
    struct DrawEntry {
        Component* component;
        const Drawable* drawable;
    };

    // A component just attached to its object; it is listed from now on.
    void add(Component& component);
    // Lets go of the components of objects no longer alive; call once they have left the scene.
    void compact();

    // Every listed component of exactly this class, in the order they were attached. Some may
    // belong to objects destroyed since the last compact(), or to inactive ones.
    const std::vector<Component*>& of(std::type_index type) const;
    // The components whose class updates, in update order: objects in creation order, then each
    // object's components in order.
    const std::vector<Component*>& updating() const { return updating_; }
    // The components that draw, in the order they were attached.
    const std::vector<DrawEntry>& drawing() const { return drawing_; }
    // Rises whenever the drawing list changes.
    uint64_t drawingVersion() const { return drawingVersion_; }

private:
    std::unordered_map<std::type_index, std::vector<Component*>> byClass_;
    std::vector<Component*> updating_;
    std::vector<DrawEntry> drawing_;
    uint64_t drawingVersion_ = 1;
};

}  // namespace platform
