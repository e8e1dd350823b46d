// SPDX-License-Identifier: GPL-3.0-or-later
// A named object of the scene tree: active flags, transform, components, children.
// Objects are owned by the Engine; everyone else holds an ObjectRef, which turns null once the
// object is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Component;
class ClassInfo;
class Engine;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(Engine& engine, uint64_t id, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Engine& engine() const { return engine_; }
    uint64_t id() const { return id_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // "Parent/Child" from the root, for messages.
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    bool alive() const { return alive_; }
    bool surviveLoads() const;
    void markSurviveLoads();

    SceneObject* parent() const { return parent_; }
    // Where the object comes in drawing order among the live objects (depth first: a parent before
    // its children, earlier siblings first, roots in creation order); only differences count.
    uint64_t hierarchyRank() const;
    const std::vector<SceneObject*>& children() const { return children_; }
    void setParent(SceneObject* parent);

    // Local transform; rotation in degrees per axis. World placement composes translation, the
    // rotation about z and the scale of each ancestor.
    Vec3 position() const { return position_; }
    Vec3 rotation() const { return rotation_; }
    Vec3 scale() const { return scale_; }
    void setPosition(Vec3 v);
    void setRotation(Vec3 v);
    void setScale(Vec3 v);
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 v);
    // Sets without a trace event: for animation playback and loading.
    void placeLocal(Vec3 position, Vec3 rotation, Vec3 scale);
    // Something else that decides where the object lies changed (its layout box): tells the
    // engine, as the transform's setters do.
    void placementChanged();

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* componentOf(const ClassInfo& info) const;
    // The first component that is a T (defined in Component.h, where components are complete).
    template <class T>
    T* get() const;
    // Adds a component at run time; it wakes now if the object is active, else on activation.
    Component& addComponent(const ClassInfo& info);
    template <class T>
    T& add();  // defined in Engine.h, which knows the registry

private:
    friend class Engine;
    friend class SceneBuilder;
    // Adds a component without waking it (the builder wakes the whole scene at once).
    Component& attach(std::unique_ptr<Component> component, const ClassInfo& info);

    Engine& engine_;
    uint64_t id_;
    std::string name_;
    bool activeSelf_ = true;
    bool alive_ = true;
    bool surviveLoads_ = false;
    bool placementNoted_ = false;  // kept by the engine: in its list of objects placed anew
    uint64_t rank_ = 0;  // kept by the engine
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vec3 position_{}, rotation_{}, scale_{1, 1, 1};
    std::vector<std::unique_ptr<Component>> components_;
};

// A weak reference to a scene object: null once the object is destroyed.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(SceneObject* object) : ptr_(object ? object->weak_from_this() : std::weak_ptr<SceneObject>{}) {}  // NOLINT
    SceneObject* get() const {
        auto p = ptr_.lock();
        return p && p->alive() ? p.get() : nullptr;
    }
    SceneObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::weak_ptr<SceneObject> ptr_;
};

// A weak reference to a component of a scene object.
template <class T>
class CompRef {
public:
    CompRef() = default;
    CompRef(T* component) : object_(component ? &component->object() : nullptr), component_(component) {}  // NOLINT
    T* get() const { return object_.get() ? component_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    ObjectRef object_;
    T* component_ = nullptr;
};

}  // namespace platform
