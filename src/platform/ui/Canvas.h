// SPDX-License-Identifier: GPL-3.0-or-later
// The root of an interface: covers the whole screen and scales its children from a reference
// resolution, matching the width, the height or a log-average of the two, or (expand) so that the
// whole reference rectangle fits the screen, the spare room going to the anchors. A wide reference
// on a screen held upright always fits whole that way: matched, a layout made for a wide screen
// would run off the sides of a tall one; fitted, it shows whole and centred, its corners in the
// screen's corners. A scene with a layout of its own for upright screens gives its canvases a tall
// reference (PortraitLayout).
#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Math.h"

namespace platform {

class Canvas final : public Component {
public:
    static constexpr const char* kClassName = "Canvas";
    static void bind(ClassBinder<Canvas>& b);

    void validate(FieldReader& reader) override;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    Rect screenRect() const;
    Vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vec2 reference) {
        referenceResolution_ = reference;
        object().placementChanged();
    }

    // The scale of a screen against a reference: match 0 follows the width, 1 the height, and
    // values between average the two ratios in log space, so no axis dominates.
    static float scaleFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);
    // The larger scale at which the whole reference still fits: the smaller of the two ratios.
    static float expandScaleFor(Vec2 screen, Vec2 reference);
    // The scale a canvas takes: fitted whole when asked to or when a wide reference meets a tall screen.
    static float scaleOn(Vec2 screen, Vec2 reference, float matchWidthOrHeight, bool expand);

private:
    Vec2 referenceResolution_{1920, 1080};
    float matchWidthOrHeight_ = 0.5f;
    bool expand_ = false;
};

}  // namespace platform
