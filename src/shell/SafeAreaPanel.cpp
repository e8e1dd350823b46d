// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/SafeAreaPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"

namespace pipit {

void SafeAreaPanel::bind(platform::ClassBinder<SafeAreaPanel>& b) { b.state("panel", &SafeAreaPanel::panel_); }

void SafeAreaPanel::validate(platform::FieldReader& reader) {
    // awake() takes its panel from this same lookup, and RefreshPanel does nothing without one.
    if (!object().get<platform::RectTransform>()) reader.fail("SafeAreaPanel needs a RectTransform on its object");
}

void SafeAreaPanel::awake() {
    panel_ = object().get<platform::RectTransform>();
    RefreshPanel(engine().screen().safeArea);
}

void SafeAreaPanel::RefreshPanel(platform::Rect safeArea) {
    if (!panel_) return;
    const auto width = static_cast<float>(engine().screen().width);
    const auto height = static_cast<float>(engine().screen().height);
    // Pixels become fractions of the screen: on a screen 2000 wide, a safe area with x 100 and
    // width 1800 gives anchors 0.05 and 0.95. The float casts keep the divisions from being cut to
    // whole numbers.
    panel_->setAnchorMin({safeArea.x / width, safeArea.y / height});
    panel_->setAnchorMax({(safeArea.x + safeArea.width) / width, (safeArea.y + safeArea.height) / height});
}

}  // namespace pipit
