// SPDX-License-Identifier: GPL-3.0-or-later
// A text label in its object's layout box. Labels let pointer hits through unless marked.
#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/DrawList.h"

namespace platform {

class Text final : public Component, public Drawable {
public:
    static constexpr const char* kClassName = "Text";
    static void bind(ClassBinder<Text>& b);

    void validate(FieldReader& reader) override;
    void draw(DrawList& list) const override;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    bool raycastTarget() const { return raycastTarget_; }

private:
    std::string text_;
    std::string font_ = "ui";
    float fontSize_ = 32;  // canvas units
    Color color_{0, 0, 0, 1};
    std::string alignment_ = "center";
    bool raycastTarget_ = false;
};

}  // namespace platform
