// SPDX-License-Identifier: GPL-3.0-or-later
// The base of every behaviour. The engine calls awake when the component's object is first active
// (scene creation for objects authored active), start once before its first update, update every
// frame while the object is active, and onDestroy when the object goes.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/SceneObject.h"

namespace platform {

class ClassInfo;
class Engine;
class FieldReader;

class Component {
public:
    virtual ~Component() = default;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    // Whether update() has nothing to do until something changes the component from outside (a
    // call, an input, another component): while every updating component is idle and no timed call
    // is due, the window may let frames pass without running them. A class that cannot tell is
    // never idle.
    virtual bool idle() const { return false; }
    virtual void onDestroy() {}
    // After every field of the scene has been read: checks that need other objects (a button's
    // bindings name operations that exist). Report problems through the reader.
    virtual void validate(FieldReader& reader) { (void)reader; }

    SceneObject& object() const { return *object_; }
    Engine& engine() const { return object_->engine(); }
    const ClassInfo& classInfo() const { return *info_; }
    const std::string& className() const;

    // Timed calls of this component's own operations, by name. A name that is no operation of the
    // class taking no argument is logged as the call is scheduled, naming the class, and dropped.
    void invoke(const std::string& operation, double delay);
    void invokeRepeating(const std::string& operation, double firstDelay, double period);
    void cancelInvoke(const std::string& operation);
    void cancelInvoke();
    bool isInvoking(const std::string& operation) const;

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    // Rises with every component the engine attaches: the order of a scene's components.
    uint64_t serial() const { return serial_; }

private:
    friend class Engine;
    friend class SceneObject;
    bool schedulable(const std::string& operation) const;
    SceneObject* object_ = nullptr;
    const ClassInfo* info_ = nullptr;
    uint64_t serial_ = 0;
    bool awoken_ = false;
    bool started_ = false;
};

// For a final class only its exact type can be one, which a look at each component's type tells
// without a cast.
template <class T>
T* SceneObject::get() const {
    for (auto& c : components_) {
        if constexpr (std::is_final_v<T>) {
            const Component& component = *c;
            if (typeid(component) == typeid(T)) return static_cast<T*>(c.get());
        } else if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

}  // namespace platform
