// SPDX-License-Identifier: GPL-3.0-or-later
// A picture (or, without one, a plain tinted box) filling its object's layout box. By default it
// takes pointer hits, so a panel or an invisible cover blocks what lies beneath it.
#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/DrawList.h"

namespace platform {

class Image final : public Component, public Drawable {
public:
    static constexpr const char* kClassName = "Image";
    static void bind(ClassBinder<Image>& b);

    void draw(DrawList& list) const override;

    const Picture* picture() const { return picture_; }
    void setPicture(const Picture* picture);
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }

private:
    const Picture* picture_ = nullptr;
    Color color_;
    bool preserveAspect_ = false;
    bool raycastTarget_ = true;
};

}  // namespace platform
