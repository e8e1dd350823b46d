// SPDX-License-Identifier: GPL-3.0-or-later
// One entry of a button's list: an operation by name on a target object, with a text or an object
// as its argument when the operation takes one. The operation's registered argument kind decides
// which is passed, so a scene writes only the argument it means.
#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"

namespace platform {

struct ButtonBinding {
    static constexpr const char* kRecordName = "ButtonBinding";
    static void describe(RecordBinder<ButtonBinding>& b);

    ObjectRef target;
    std::string operation;
    std::string text;
    ObjectRef object;

    // The first component of the target that has the operation, or null.
    Component* receiver() const;
    // The argument to pass to an operation taking `kind`.
    OpArg argument(ArgKind kind) const;
    // Why this binding cannot run (empty when it can): a missing target or operation, or an argument
    // that does not fit the operation.
    std::string problem() const;
    // Whether the harness' `ARG` names this binding's argument (a text, or an object as NAME or @NAME).
    bool argumentMatches(const std::string& arg) const;
};

}  // namespace platform
