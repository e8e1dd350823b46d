// SPDX-License-Identifier: GPL-3.0-or-later
// Fits its object's layout box to the screen's safe area once, when created, so what the box holds
// stays clear of notches, rounded corners and on-screen bars. The offsets are left as authored.
#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace pipit {

class SafeAreaPanel : public platform::Component {
public:
    static constexpr const char* kClassName = "SafeAreaPanel";
    static void bind(platform::ClassBinder<SafeAreaPanel>& b);

    void validate(platform::FieldReader& reader) override;
    void awake() override;

    // Sets the anchors to the safe area (screen pixels, origin bottom-left) in fractions of the screen.
    void RefreshPanel(platform::Rect safeArea);

private:
    platform::CompRef<platform::RectTransform> panel_;
};

}  // namespace pipit
