// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace platform {

// Works out how many screen pixels one canvas unit covers. scaleFactor() reads the engine's screen
// size on each call and passes it with the bound fields to scaleOn(), which picks fitting or
// matching. validate() demands a positive reference because both formulas divide by it.
void Canvas::bind(ClassBinder<Canvas>& b) {
    b.field("referenceResolution", &Canvas::referenceResolution_);
    b.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_);
    b.field("expand", &Canvas::expand_);
}

void Canvas::validate(FieldReader& reader) {
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0)
        reader.fail("referenceResolution must be positive on both axes");
    if (matchWidthOrHeight_ < 0 || matchWidthOrHeight_ > 1) reader.fail("matchWidthOrHeight must be within 0..1");
}

float Canvas::scaleFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight) {
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // A 3840x1080 screen on a 1920x1080 reference has logs 1 and 0; match 0.5 gives 2^0.5, about
    // 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

float Canvas::expandScaleFor(Vec2 screen, Vec2 reference) {
    // A 1080x1920 screen on a 1920x1080 reference gives min(0.5625, 1.78), so the reference takes
    // 1080x607.5 pixels.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::scaleOn(Vec2 screen, Vec2 reference, float matchWidthOrHeight, bool expand) {
    // Both comparisons are strict: a square screen or a square reference is matched unless expand
    // is set.
    const bool wideOnTall = reference.x > reference.y && screen.y > screen.x;
    return expand || wideOnTall ? expandScaleFor(screen, reference) : scaleFor(screen, reference, matchWidthOrHeight);
}

float Canvas::scaleFactor() const {
    const Screen& screen = engine().screen();
    const Vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    return scaleOn(size, referenceResolution_, matchWidthOrHeight_, expand_);
}

Rect Canvas::screenRect() const {
    const Screen& screen = engine().screen();
    return {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

}  // namespace platform
