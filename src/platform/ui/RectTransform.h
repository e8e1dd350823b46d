// SPDX-License-Identifier: GPL-3.0-or-later
// The layout box of an interface object: two anchors in fractions of the parent's rect (origin
// bottom-left) and two offsets from them in canvas units, with a pivot that the object's scale and
// rotation turn about. The screen rect is computed whenever asked, so it follows every change
// (while a DrawList is built, when nothing changes, once per object).
#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Math.h"

namespace platform {

class RectTransform final : public Component {
public:
    static constexpr const char* kClassName = "RectTransform";
    static void bind(ClassBinder<RectTransform>& b);

    void validate(FieldReader& reader) override;

    // Where an object lies on screen: its rect before rotation (turn it by `rotation` degrees,
    // counter-clockwise, about the rect's centre) and the screen size of one canvas unit inside it.
    struct Frame {
        Rect rect;
        float rotation = 0;
        Vec2 unit{1, 1};
        bool contains(Vec2 screenPoint) const;
    };

    // The frame of any object: a canvas covers the screen, an object without a RectTransform fills
    // its parent, an object outside every canvas lays out in screen pixels.
    static Frame frameOf(const SceneObject& object);

    Frame screenFrame() const { return frameOf(object()); }
    Rect screenRect() const { return screenFrame().rect; }

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 offsetMin() const { return offsetMin_; }
    Vec2 offsetMax() const { return offsetMax_; }
    Vec2 pivot() const { return pivot_; }
    void setAnchorMin(Vec2 v) {
        anchorMin_ = v;
        object().placementChanged();
    }
    void setAnchorMax(Vec2 v) {
        anchorMax_ = v;
        object().placementChanged();
    }
    void setOffsets(Vec2 min, Vec2 max) {
        offsetMin_ = min;
        offsetMax_ = max;
        object().placementChanged();
    }
    void setPivot(Vec2 v) {
        pivot_ = v;
        object().placementChanged();
    }
    // Moves the box by canvas units, keeping its size (a scroll view moves its content so).
    void translate(Vec2 canvasUnits) {
        offsetMin_ = offsetMin_ + canvasUnits;
        offsetMax_ = offsetMax_ + canvasUnits;
        object().placementChanged();
    }

private:
    static Frame computeFrame(const SceneObject& object);

    // The defaults stretch over the whole parent, which is what most panels and covers want.
    Vec2 anchorMin_{0, 0};
    Vec2 anchorMax_{1, 1};
    Vec2 offsetMin_{0, 0};
    Vec2 offsetMax_{0, 0};
    Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace platform
