// SPDX-License-Identifier: GPL-3.0-or-later
// Beside the scroll view of a menu's strip of buttons: the swiping finger shows a child that the
// strip scrolls, so when the scene opens with every button in view (nothing to swipe), it hides
// the finger. Only the opening is decided here: a call that shows the finger later is obeyed.
#pragma once

#include "platform/core/ClassRegistry.h"

namespace pipit {

class SwipeHint : public platform::Component {
public:
    static constexpr const char* kClassName = "SwipeHint";
    static void bind(platform::ClassBinder<SwipeHint>& b);

    void start() override;

private:
    platform::ObjectRef finger_;
};

}  // namespace pipit
