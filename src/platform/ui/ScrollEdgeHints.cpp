// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/ScrollEdgeHints.h"

#include "platform/core/FieldReader.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace platform {

namespace {

// Content less than this far beyond an edge (screen pixels) is not more to scroll to.
constexpr float kNear = 0.5f;

// Calls setActive only on a real change, since update runs this again and again.
void show(SceneObject* hint, bool shown) {
    if (hint && hint->activeSelf() != shown) hint->setActive(shown);
}

// A sign that was not named counts as right, so it cannot keep idle from being true.
bool shows(const SceneObject* hint, bool shown) { return !hint || hint->activeSelf() == shown; }

}  // namespace

void ScrollEdgeHints::bind(ClassBinder<ScrollEdgeHints>& b) {
    b.field("scrollView", &ScrollEdgeHints::scrollView_)
        .field("before", &ScrollEdgeHints::before_)
        .field("after", &ScrollEdgeHints::after_);
}

void ScrollEdgeHints::validate(FieldReader& reader) {
    if (!scrollView_) reader.fail("scrollView: the hints need the scroll view they tell of");
    if (!before_ && !after_) reader.fail("before, after: name the sign for at least one end");
}

// Compares the two screen rects without their rotation. A viewport from y 100 to 500 over content
// from -100 to 500 gives before false and after true. With no view, viewport or content both are
// false, which hides the signs.
ScrollEdgeHints::Beyond ScrollEdgeHints::beyond() const {
    const ScrollView* view = scrollView_.get();
    if (!view || !view->viewport() || !view->content()) return {};
    const Rect c = RectTransform::frameOf(*view->content()).rect;
    const Rect v = RectTransform::frameOf(*view->viewport()).rect;
    // Screen y grows upwards: a page's start is its top.
    if (view->vertical()) return {c.y + c.height > v.y + v.height + kNear, c.y < v.y - kNear};
    // Sideways the start is the low edge, so the comparisons swap places.
    return {c.x < v.x - kNear, c.x + c.width > v.x + v.width + kNear};
}

// Asks beyond() the same question as update, so it is true exactly when update would change
// neither sign.
bool ScrollEdgeHints::idle() const {
    const Beyond b = beyond();
    return shows(before_.get(), b.before) && shows(after_.get(), b.after);
}

void ScrollEdgeHints::update() {
    const Beyond b = beyond();
    show(before_.get(), b.before);
    show(after_.get(), b.after);
}

}  // namespace platform
