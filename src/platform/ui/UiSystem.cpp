// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiTree.h"

namespace platform {

namespace {

// Screen pixels a press must travel before it drags a scroll view: the threshold in canvas units.
float dragThreshold(const ScrollView& view) {
    // A view without a viewport is measured by its own object, so the threshold exists before the
    // viewport is set.
    const SceneObject* on = view.viewport() ? view.viewport() : &view.object();
    const Vec2 unit = RectTransform::frameOf(*on).unit;
    // The larger of the two scales decides, so an uneven canvas does not make drags start too
    // early: units of 1.5 and 2 give 20 screen pixels.
    return ScrollView::kDragThreshold * std::max(unit.x, unit.y);
}

// A missing object becomes a JSON null, so the trace events keep the same keys whether or not
// something was hit.
nlohmann::json nameOrNull(const SceneObject* object) { return object ? nlohmann::json(object->name()) : nlohmann::json(); }

}  // namespace

std::vector<SceneObject*> UiSystem::hitTest(Vec2 screenPoint) const { return UiTree::hitTest(engine_, screenPoint); }

Rect UiSystem::screenRectOf(const SceneObject& object) const { return RectTransform::frameOf(object).rect; }

// One frame may carry a press, a move and a release together, so the steps run in that order:
// press records the start, the drag is measured against it, and release ends it.
void UiSystem::processInput(const PointerFrame& pointer) {
    const Vec2 point = pointer.position;
    // The wheel is handled before the early return below, so it works with no press in progress.
    if (pointer.wheel.x != 0 || pointer.wheel.y != 0) turnWheel(point, pointer.wheel);
    if (pointer.pressed) press(point);
    if (!pressing_) return;
    // The view is fetched again from its object each frame instead of being held as a pointer;
    // when either is gone, the drag steps are skipped.
    auto* scroll = pressScroll_ ? pressScroll_->get<ScrollView>() : nullptr;
    if (pointer.held || pointer.released) {
        // The frame of the release is tested too, so a flick that passes the threshold in a single
        // frame counts as a drag and not as a tap. Once set, dragging_ lasts until the release,
        // even if the pointer returns to its start.
        if (scroll && !dragging_ && (point - pressPoint_).length() > dragThreshold(*scroll)) {
            dragging_ = true;
            scroll->beginDrag();
        }
        // The travel is the whole way from the press, not the step since the last frame. A first
        // drag frame 12 pixels from the press passes all 12, including the part spent reaching the
        // threshold.
        if (scroll && dragging_) scroll->dragTo(point - pressPoint_);
    }
    if (pointer.released) {
        // Must come before release, which clears both pressScroll_ and dragging_.
        if (scroll && dragging_) scroll->endDrag();
        release(point);
    }
}

void UiSystem::press(Vec2 point) {
    pressing_ = true;
    dragging_ = false;
    pressPoint_ = point;
    const auto hits = hitTest(point);
    SceneObject* top = hits.empty() ? nullptr : hits.front();
    Button* button = UiTree::buttonOf(top);
    // Only the nearest button counts: when it is not interactable, the press remembers none and
    // does not pass to a button further up.
    pressButton_ = button && button->interactable() ? &button->object() : nullptr;

    // Found independently of the button, so a press on a button inside a strip can still end as a
    // tap or as a drag.
    ScrollView* scroll = UiTree::scrollViewAt(engine_, point, top);
    pressScroll_ = scroll ? &scroll->object() : nullptr;
    // Touching a gliding content holds it, as a finger does.
    if (scroll) scroll->stop();
}

void UiSystem::release(Vec2 point) {
    pressing_ = false;
    const auto hits = hitTest(point);
    SceneObject* top = hits.empty() ? nullptr : hits.front();
    Button* ran = nullptr;
    // The hit test is made anew at the release point, so sliding off the button, or something now
    // covering it, cancels the click. The button must also still be interactable.
    if (!dragging_ && pressButton_) {
        Button* button = UiTree::buttonOf(top);
        if (button && &button->object() == pressButton_.get() && button->interactable()) ran = button;
    }
    if (engine_.trace().enabled())
        engine_.trace().emit("tap", {{"x", point.x}, {"y", point.y}, {"hit", nameOrNull(top)},
                                     {"button", nameOrNull(ran ? &ran->object() : nullptr)}});
    pressButton_ = nullptr;
    pressScroll_ = nullptr;
    dragging_ = false;
    // The click comes last, when the press state is already cleared and the tap is traced, so the
    // bindings run with no press left over.
    if (ran) ran->click();
}

ScrollView* UiSystem::scrollViewForWheel(Vec2 point) const {
    const auto hits = hitTest(point);
    SceneObject* top = hits.empty() ? nullptr : hits.front();
    // A view directly under the pointer is taken even if its content cannot move now; the fallback
    // below accepts only views that scroll.
    if (ScrollView* under = UiTree::scrollViewAt(engine_, point, top)) return under;
    // Off every viewport (over a title, a margin), the wheel still scrolls the screen's scroller,
    // the topmost one, unless what the pointer is over is drawn above it: a cover or a panel
    // over the screen keeps the wheel from what lies under it, as it keeps a tap.
    ScrollView* topmost = nullptr;
    for (ScrollView* view : UiTree::scrollViews(engine_))
        if (view->scrolls() && view->viewport() && view->viewport()->activeInHierarchy() &&
            (!topmost || view->viewport()->hierarchyRank() > topmost->viewport()->hierarchyRank()))
            topmost = view;
    if (!topmost || (top && top->hierarchyRank() > topmost->viewport()->hierarchyRank())) return nullptr;
    return topmost;
}

void UiSystem::turnWheel(Vec2 point, Vec2 steps) {
    // With no view to turn, the event is still traced, with a null scrollView and a move of zero.
    ScrollView* view = scrollViewForWheel(point);
    const Vec2 moved = view ? view->turnWheel(steps) : Vec2{};
    if (engine_.trace().enabled())
        engine_.trace().emit("wheel", {{"x", point.x}, {"y", point.y}, {"steps", {steps.x, steps.y}},
                                       {"scrollView", nameOrNull(view ? &view->object() : nullptr)},
                                       {"moved", {moved.x, moved.y}}});
}

SceneObject* UiSystem::findButtonWithBinding(const std::string& operation, const std::string* argument) const {
    return UiTree::buttonWithBinding(engine_, operation, argument);
}

bool UiSystem::scrollIntoView(SceneObject& object) {
    const auto views = UiTree::scrollViews(engine_);
    // The walk begins at the parent and ends at the first ancestor that is some view's content, so
    // in nested views only the innermost one moves.
    for (SceneObject* o = object.parent(); o; o = o->parent()) {
        auto found = std::find_if(views.begin(), views.end(), [o](ScrollView* v) { return v->content() == o; });
        if (found == views.end()) continue;
        ScrollView& view = **found;
        if (!view.viewport()) return false;
        const Rect r = RectTransform::frameOf(object).rect;
        const Rect v = RectTransform::frameOf(*view.viewport()).rect;
        // The smallest move that brings the object's rect inside; an object larger than the viewport
        // aligns its left or top edge.
        auto fit = [](float lo, float size, float vLo, float vSize, bool alignLow) {
            // Returns the signed move for one axis. With a viewport from 0 to 100, an item at 90
            // of size 30 ends at 120 and gives -20; an item at -15 gives 15. The vertical call
            // passes false because the top is the high end of y.
            if (size >= vSize) return alignLow ? vLo - lo : (vLo + vSize) - (lo + size);
            if (lo < vLo) return vLo - lo;
            if (lo + size > vLo + vSize) return (vLo + vSize) - (lo + size);
            return 0.0f;
        };
        const Vec2 wanted{fit(r.x, r.width, v.x, v.width, true), fit(r.y, r.height, v.y, v.height, false)};
        view.stop();
        const Vec2 moved = view.moveContent(wanted);
        // Judged by the move made after clamping, so an object already in view, or content already
        // at its limit, gives false.
        return moved.x != 0 || moved.y != 0;
    }
    return false;
}

}  // namespace platform
