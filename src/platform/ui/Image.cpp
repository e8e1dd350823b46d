// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/Image.h"
#include "platform/ui/UiTree.h"

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// Holds what an object shows and, on each draw, adds one entry to the draw list from the object's
// frame at that moment, so a change of layout needs no call here.
void Image::bind(ClassBinder<Image>& b) {
    b.field("picture", &Image::picture_);
    b.field("color", &Image::color_);
    b.field("preserveAspect", &Image::preserveAspect_);
    b.field("raycastTarget", &Image::raycastTarget_);
}

void Image::setPicture(const Picture* picture) {
    picture_ = picture;
    // A null picture is traced as JSON null, apart from any id.
    if (engine().trace().enabled())
        engine().trace().emit("image", {{"obj", object().name()},
                                        {"picture", picture ? nlohmann::json(picture->id) : nlohmann::json()}});
}

void Image::draw(DrawList& list) const {
    const auto frame = RectTransform::frameOf(object());
    list.add(DrawPicture{picture_, frame.rect, frame.rotation, color_, preserveAspect_, UiTree::clipOf(object())});
}

}  // namespace platform
