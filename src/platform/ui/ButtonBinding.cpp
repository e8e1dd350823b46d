// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/ButtonBinding.h"

namespace platform {

// Resolves an operation name to a component of the target object and picks the argument that the
// operation's registered kind asks for. receiver() is the shared lookup: problem() explains why it
// fails, and argument() supplies the value for the call. No result is kept, so a change to the
// target's components counts from the next call.
void ButtonBinding::describe(RecordBinder<ButtonBinding>& b) {
    b.field("target", &ButtonBinding::target);
    b.field("operation", &ButtonBinding::operation);
    b.field("text", &ButtonBinding::text);
    b.field("object", &ButtonBinding::object);
}

Component* ButtonBinding::receiver() const {
    if (!target) return nullptr;
    for (const auto& component : target->components())
        if (component->classInfo().op(operation)) return component.get();
    return nullptr;
}

// A field of the other kind is silently ignored here; problem() is what reports it.
OpArg ButtonBinding::argument(ArgKind kind) const {
    switch (kind) {
        case ArgKind::Text: return OpArg::ofText(text);
        case ArgKind::Object: return OpArg::ofObject(object.get());
        case ArgKind::None: break;
    }
    return OpArg::none();
}

std::string ButtonBinding::problem() const {
    // Each check relies on the ones before it: the receiver needs a target, and the switch below
    // needs a receiver for op() to be non-null.
    if (!target) return "no target object";
    if (operation.empty()) return "no operation";
    const Component* component = receiver();
    if (!component) {
        std::string classes;
        for (const auto& c : target->components()) classes += (classes.empty() ? "" : ", ") + c->className();
        return "object '" + target->name() + "' (" + (classes.empty() ? "no components" : classes) +
               ") has no operation '" + operation + "'";
    }
    const std::string where = component->className() + "." + operation + " on '" + target->name() + "'";
    switch (component->classInfo().op(operation)->arg) {
        case ArgKind::None:
            if (!text.empty() || object) return where + " takes no argument, but one is given";
            break;
        case ArgKind::Text:
            // Empty text counts as not given, so a binding cannot pass an empty string on purpose.
            if (text.empty()) return where + " takes a text: give \"text\"";
            if (object) return where + " takes a text, not an object";
            break;
        case ArgKind::Object:
            if (!object) return where + " takes a scene object: give \"object\"";
            if (!text.empty()) return where + " takes an object, not a text";
            break;
    }
    return {};
}

bool ButtonBinding::argumentMatches(const std::string& arg) const {
    // A set object takes precedence over the text. With neither set, only an empty arg matches.
    if (object) return arg == object->name() || arg == "@" + object->name();
    return arg == text;
}

}  // namespace platform
