// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/SwipeHint.h"

#include "platform/core/Engine.h"
#include "platform/ui/ScrollView.h"

namespace pipit {

void SwipeHint::bind(platform::ClassBinder<SwipeHint>& b) { b.field("finger", &SwipeHint::finger_); }

void SwipeHint::start() {
    auto* view = object().get<platform::ScrollView>();
    // Without a scroll view there is nothing to judge by, so the finger stays as authored.
    if (!view) {
        engine().log().error("SwipeHint on '" + object().name() + "' has no ScrollView beside it");
        return;
    }
    auto* finger = finger_.get();
    // This can only hide: a finger authored inactive stays inactive, and an unset reference is
    // passed over.
    if (finger && finger->activeSelf() && !view->scrolls()) finger->setActive(false);
}

}  // namespace pipit
