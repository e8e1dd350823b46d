// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/UiClasses.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyStrip.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollEdgeHints.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace platform {

// A new interface component needs a line here and its header above. Only the type is passed, so
// what the registry learns of a class must come from the type itself, such as its kClassName and
// bind.
void registerUiClasses(ClassRegistry& registry) {
    registry.add<RectTransform>();
    registry.add<Canvas>();
    registry.add<Image>();
    registry.add<Text>();
    registry.add<Button>();
    registry.add<ScrollView>();
    registry.add<KeyStrip>();
    registry.add<ScrollEdgeHints>();
}

}  // namespace platform
