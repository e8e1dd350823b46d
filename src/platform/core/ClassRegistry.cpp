// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/ClassRegistry.h"

#include <stdexcept>

namespace platform {

const char* argKindName(ArgKind kind) {
    // Wording for use inside a sentence; the class reference has its own shorter words for its
    // JSON.
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Text: return "a text";
        case ArgKind::Object: return "a scene object";
    }
    return "?";
}

const FieldInfo* ClassInfo::field(const std::string& name) const {
    // Searches in order of registration, so the first of two fields with one name is found.
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const OpInfo* ClassInfo::op(const std::string& name) const {
    auto it = ops_.find(name);
    return it == ops_.end() ? nullptr : &it->second;
}

void ClassInfo::addOp(OpInfo info) {
    // Checked first because the assignment below would silently replace the earlier operation.
    if (ops_.count(info.name)) throw std::logic_error("class " + name_ + ": operation '" + info.name + "' registered twice");
    ops_[info.name] = std::move(info);
}

InvokeResult ClassInfo::invoke(Component& target, const std::string& operation, const OpArg& arg) const {
    const OpInfo* info = op(operation);
    if (!info) return InvokeResult::NoSuchOperation;
    // The kind must match exactly, and nothing is converted. On either failure the target is
    // untouched. It must be of this class, since the bound call casts to it without a check.
    if (info->arg != arg.kind) return InvokeResult::WrongArgument;
    info->call(target, arg);
    return InvokeResult::Ok;
}

bool ClassInfo::readField(Component& target, const std::string& name, const nlohmann::json& value,
                          FieldReader& reader) const {
    const FieldInfo* info = field(name);
    // This also guards the call below: a property is registered with no read function, and is
    // never authored. True means only that the field was found and read, not that its value was
    // good.
    if (!info || !info->authored) return false;
    reader.push(name);
    info->read(owner_(&target), value, reader);
    reader.pop();
    return true;
}

nlohmann::json ClassInfo::inspect(const Component& target) const {
    nlohmann::json out = nlohmann::json::object();
    // The const_cast is needed only because owner_ takes a non-const pointer. owner_ goes through
    // the class's own type, which is what the field functions cast the void pointer back to.
    const void* owner = owner_(const_cast<Component*>(&target));
    for (const auto& f : fields_) out[f.name] = f.write(owner);
    return out;
}

const ClassInfo& ClassRegistry::insert(std::unique_ptr<ClassInfo> info) {
    if (byName_.count(info->name())) throw std::logic_error("class registered twice: " + info->name());
    // Taken before the move below. byName_ owns the object and byType_ only points to it; moving
    // the unique_ptr does not move the object, so the reference stays good.
    const ClassInfo& ref = *info;
    byType_[info->type()] = &ref;
    byName_[info->name()] = std::move(info);
    return ref;
}

const ClassInfo* ClassRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::all() const {
    std::vector<const ClassInfo*> out;
    for (auto& [name, info] : byName_) out.push_back(info.get());
    return out;
}

nlohmann::json ClassRegistry::soundListing() const {
    nlohmann::json out = nlohmann::json::object();
    // A class without sounds gets no key at all, since out[name] is touched only inside the inner
    // loop.
    for (const auto& [name, info] : byName_)
        for (const auto& [bank, use] : info->sounds()) out[name][bank] = use.toJson();
    return out;
}

}  // namespace platform
