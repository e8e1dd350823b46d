// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/Text.h"
#include "platform/ui/UiTree.h"

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
// Any name other than "left" or "right" falls through to Center, so drawing has a defined
// alignment even for a name that validate refuses.
TextAlign alignOf(const std::string& name) {
    if (name == "left") return TextAlign::Left;
    if (name == "right") return TextAlign::Right;
    return TextAlign::Center;
}
}  // namespace

void Text::bind(ClassBinder<Text>& b) {
    b.field("text", &Text::text_);
    b.field("font", &Text::font_);
    b.field("fontSize", &Text::fontSize_);
    b.field("color", &Text::color_);
    b.field("alignment", &Text::alignment_);
    b.field("raycastTarget", &Text::raycastTarget_);
}

void Text::validate(FieldReader& reader) {
    // The match is exact and case-sensitive: "Left" is refused here, although alignOf would draw
    // it centered.
    if (alignment_ != "left" && alignment_ != "center" && alignment_ != "right")
        reader.fail("alignment '" + alignment_ + "' is not left, center or right");
    if (!reader.assets().font(font_)) reader.fail("no font '" + font_ + "' in the assets");
    if (fontSize_ <= 0) reader.fail("fontSize must be positive");
}

// The new text shows at the next draw, which reads text_ directly. With tracing on, an event goes
// out on each call, even when the text has not changed.
void Text::setText(const std::string& text) {
    text_ = text;
    if (engine().trace().enabled()) engine().trace().emit("text", {{"obj", object().name()}, {"value", text}});
}

void Text::draw(DrawList& list) const {
    const auto frame = RectTransform::frameOf(object());
    // Font size follows the vertical scale: a size of 32 with unit.y at 1.5 is drawn at 48 screen
    // pixels.
    list.add(DrawText{text_, font_, fontSize_ * frame.unit.y, color_, frame.rect, alignOf(alignment_), UiTree::clipOf(object())});
}

}  // namespace platform
