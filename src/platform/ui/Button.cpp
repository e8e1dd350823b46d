// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/Button.h"

#include "platform/core/Engine.h"

namespace platform {

// Keeps a list of bindings that a scene fills in and runs them in order on a click. validate()
// reports the bindings that could not run, yet click() looks up each receiver again, since the
// target may have changed by then. click() itself does not consult interactable_.
void Button::bind(ClassBinder<Button>& b) {
    b.field("bindings", &Button::bindings_);
    b.field("interactable", &Button::interactable_);
}

void Button::validate(FieldReader& reader) {
    reader.push("bindings");
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const auto problem = bindings_[i].problem();
        if (!problem.empty()) reader.fail("binding " + std::to_string(i + 1) + ": " + problem);
    }
    reader.pop();
}

void Button::setArgument(const std::string& operation, const std::string& text) {
    for (auto& binding : bindings_)
        if (binding.operation == operation) binding.text = text;
}

void Button::click() {
    // A binding may change this list (or destroy the button); run what was there at the click.
    const auto bindings = bindings_;
    for (size_t i = 0; i < bindings.size(); ++i) {
        const auto& binding = bindings[i];
        Component* receiver = binding.receiver();
        // A binding without a receiver is logged, counted from 1 as in validate(), and the ones
        // after it still run.
        if (!receiver) {
            engine().log().error("button '" + object().name() + "': binding " + std::to_string(i + 1) + ": " +
                                 binding.problem());
            continue;
        }
        // op() is not null here, because receiver() returns only a component that has the
        // operation.
        engine().call(*receiver, binding.operation,
                      binding.argument(receiver->classInfo().op(binding.operation)->arg));
    }
}

}  // namespace platform
