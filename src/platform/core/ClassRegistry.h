// SPDX-License-Identifier: GPL-3.0-or-later
// The class registry: for every component class, its factory, its fields (authored and run-time)
// and its public operations by exact name. Scene files, buttons, timed calls and the harness reach
// components only through this table.
//
// A class declares its surface once:
//   static constexpr const char* kClassName = "MenuUIMngr";
//   static void bind(ClassBinder<MenuUIMngr>& b) {
//       b.field("welcomeParentsPanel", &MenuUIMngr::welcomeParentsPanel);
//       b.op("LoadScene", &MenuUIMngr::LoadScene);
//   }
// and the app registers it in one explicit list: registry.add<MenuUIMngr>(). Arguments given to add
// reach both bind and the class's constructor: registry.add<MenuUIMngr>(menus) registers operations
// from the menu tree and hands it to every MenuUIMngr made. A class also declares there the sounds it
// plays from each bank (see SoundUse.h).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/SoundUse.h"

namespace platform {

class Drawable;

enum class ArgKind { None, Text, Object };
const char* argKindName(ArgKind kind);

struct OpArg {
    ArgKind kind = ArgKind::None;
    std::string text;
    SceneObject* object = nullptr;

    static OpArg none() { return {}; }
    static OpArg ofText(std::string t) { return {ArgKind::Text, std::move(t), nullptr}; }
    static OpArg ofObject(SceneObject* o) { return {ArgKind::Object, {}, o}; }
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
};

enum class InvokeResult { Ok, NoSuchOperation, WrongArgument };

class ClassInfo {
public:
    ClassInfo(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> factory,
              std::function<void*(Component*)> owner)
        : name_(std::move(name)), type_(type), factory_(std::move(factory)), owner_(std::move(owner)) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    std::unique_ptr<Component> create() const { return factory_(); }

    // Whether the class has an update of its own, so the engine calls it every frame.
    bool updates() const { return updates_; }
    // The component as something that draws, or null for a class that draws nothing.
    const Drawable* drawable(const Component& component) const { return asDrawable_ ? asDrawable_(component) : nullptr; }
    void setTraits(bool updates, const Drawable* (*asDrawable)(const Component&)) {
        updates_ = updates;
        asDrawable_ = asDrawable;
    }

    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* field(const std::string& name) const;
    const OpInfo* op(const std::string& name) const;
    const std::map<std::string, OpInfo>& ops() const { return ops_; }

    InvokeResult invoke(Component& target, const std::string& operation, const OpArg& arg) const;
    // Reads one authored field from a scene file value.
    bool readField(Component& target, const std::string& name, const nlohmann::json& value, FieldReader& reader) const;
    // Every registered field by name, as the harness shows it.
    nlohmann::json inspect(const Component& target) const;

    // The sounds the class plays, by the class name of the bank they come from.
    const std::map<std::string, SoundUse>& sounds() const { return sounds_; }

    void addField(FieldInfo info) { fields_.push_back(std::move(info)); }
    // Throws std::logic_error when the class has an operation of that name already.
    void addOp(OpInfo info);
    SoundUse& soundsFrom(const std::string& bankClass) { return sounds_[bankClass]; }

private:
    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> factory_;
    std::function<void*(Component*)> owner_;
    bool updates_ = true;
    const Drawable* (*asDrawable_)(const Component&) = nullptr;
    std::vector<FieldInfo> fields_;
    std::map<std::string, OpInfo> ops_;
    std::map<std::string, SoundUse> sounds_;
};

template <class T>
class ClassBinder {
public:
    explicit ClassBinder(ClassInfo& info) : info_(info) {}

    template <class M>
    ClassBinder& field(const char* name, M T::*member) {
        addMember<M>(name, member, true);
        return *this;
    }
    // Run-time state: readable by the harness, not settable from a scene file.
    template <class M>
    ClassBinder& state(const char* name, M T::*member) {
        addMember<M>(name, member, false);
        return *this;
    }
    // A field kept in a table of the class rather than as a member of its own (balloon k's picture
    // of ten), bound under its own name: `access` takes the owner, const or not, and returns the
    // field (a generic lambda: [k](auto& self) -> auto& { return self.balloons[k].picture; }).
    // Authored (fieldAt) or run-time state (stateAt), as field and state.
    template <class Access>
    ClassBinder& fieldAt(std::string name, Access access) {
        addAccessed(std::move(name), std::move(access), true);
        return *this;
    }
    template <class Access>
    ClassBinder& stateAt(std::string name, Access access) {
        addAccessed(std::move(name), std::move(access), false);
        return *this;
    }
    // A computed or class-wide value, shown to the harness (such as a class-wide Instance).
    ClassBinder& property(const char* name, FieldType type, std::function<nlohmann::json(const T&)> get) {
        info_.addField({name, std::move(type), false, nullptr,
                        [get](const void* owner) { return get(*static_cast<const T*>(owner)); }});
        return *this;
    }

    ClassBinder& op(const char* name, void (T::*fn)()) {
        info_.addOp({name, ArgKind::None, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    ClassBinder& op(const char* name, void (T::*fn)(const std::string&)) {
        info_.addOp({name, ArgKind::Text, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.text); }});
        return *this;
    }
    ClassBinder& op(const char* name, void (T::*fn)(SceneObject*)) {
        info_.addOp({name, ArgKind::Object, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.object); }});
        return *this;
    }
    // An operation made at registration, such as one per entry of a list the class is given.
    ClassBinder& op(std::string name, std::function<void(T&)> run) {
        info_.addOp({std::move(name), ArgKind::None, [run](Component& c, const OpArg&) { run(static_cast<T&>(c)); }});
        return *this;
    }

    // What the class plays from the bank class Bank; declare each name once (see SoundUse.h).
    template <class Bank>
    SoundUse& sounds() {
        return info_.soundsFrom(Bank::kClassName);
    }

private:
    template <class M>
    void addMember(const char* name, M T::*member, bool authored) {
        info_.addField({name, FieldCodec<M>::type(), authored,
                        [member](void* owner, const nlohmann::json& j, FieldReader& r) {
                            FieldCodec<M>::read(static_cast<T*>(owner)->*member, j, r);
                        },
                        [member](const void* owner) { return FieldCodec<M>::write(static_cast<const T*>(owner)->*member); }});
    }
    template <class Access>
    void addAccessed(std::string name, Access access, bool authored) {
        using M = std::remove_cvref_t<decltype(access(std::declval<T&>()))>;
        info_.addField({std::move(name), FieldCodec<M>::type(), authored,
                        [access](void* owner, const nlohmann::json& j, FieldReader& r) {
                            FieldCodec<M>::read(access(*static_cast<T*>(owner)), j, r);
                        },
                        [access](const void* owner) { return FieldCodec<M>::write(access(*static_cast<const T*>(owner))); }});
    }
    ClassInfo& info_;
};

class ClassRegistry {
public:
    template <class T, class... Args>
    const ClassInfo& add(const Args&... args) {
        auto info = std::make_unique<ClassInfo>(
            T::kClassName, std::type_index(typeid(T)), [args...] { return std::make_unique<T>(args...); },
            [](Component* c) -> void* { return static_cast<T*>(c); });
        // A class that inherits Component's update does nothing per frame and is left out of it.
        constexpr bool updates = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        if constexpr (std::is_base_of_v<Drawable, T>)
            info->setTraits(updates, [](const Component& c) -> const Drawable* { return &static_cast<const T&>(c); });
        else
            info->setTraits(updates, nullptr);
        ClassBinder<T> binder(*info);
        T::bind(binder, args...);
        return insert(std::move(info));
    }

    const ClassInfo* find(const std::string& name) const;
    const ClassInfo* find(std::type_index type) const;
    template <class T>
    const ClassInfo& of() const {
        return *find(std::type_index(typeid(T)));
    }
    std::vector<const ClassInfo*> all() const;
    // {class: {bank class: SoundUse as JSON}} for every class that declares sounds.
    nlohmann::json soundListing() const;

private:
    const ClassInfo& insert(std::unique_ptr<ClassInfo> info);
    std::map<std::string, std::unique_ptr<ClassInfo>> byName_;
    std::map<std::type_index, const ClassInfo*> byType_;
};

}  // namespace platform
