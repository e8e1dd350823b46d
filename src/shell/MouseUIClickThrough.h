// SPDX-License-Identifier: GPL-3.0-or-later
// A marker for interface elements that finger drawing treats as not there: strokes may start and
// run over them. It has no fields and does nothing itself.
#pragma once

#include "platform/core/ClassRegistry.h"

namespace pipit {

class MouseUIClickThrough : public platform::Component {
public:
    static constexpr const char* kClassName = "MouseUIClickThrough";
    static void bind(platform::ClassBinder<MouseUIClickThrough>& b);
};

}  // namespace pipit
