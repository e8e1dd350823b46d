// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/SceneStartBindings.h"

#include "platform/core/Engine.h"

namespace pipit {

void SceneStartBindings::bind(platform::ClassBinder<SceneStartBindings>& b) {
    b.field("bindings", &SceneStartBindings::bindings_);
}

void SceneStartBindings::validate(platform::FieldReader& reader) {
    reader.push("bindings");
    // One message goes out per faulty binding, numbered from 1: a problem in bindings_[0] is
    // reported as "binding 1: ...".
    for (size_t i = 0; i < bindings_.size(); ++i)
        if (const auto problem = bindings_[i].problem(); !problem.empty())
            reader.fail("binding " + std::to_string(i + 1) + ": " + problem);
    reader.pop();
}

// Runs the list in order and passes over a binding whose receiver is null. The argument is built
// from the `arg` that the receiver's class declares for the operation.
void SceneStartBindings::start() {
    for (const auto& binding : bindings_)
        if (auto* receiver = binding.receiver())
            engine().call(*receiver, binding.operation,
                          binding.argument(receiver->classInfo().op(binding.operation)->arg));
}

}  // namespace pipit
