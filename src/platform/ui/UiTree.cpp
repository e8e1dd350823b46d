// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/UiTree.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitIndex.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

// Whether a viewport on the way to the root leaves the point outside.
bool clippedOut(const SceneObject& object, Vec2 point, const std::vector<ScrollView*>& views) {
    // Starts at the parent, so a viewport does not clip itself, only what lies below it. With
    // nested viewports the point must be inside each of them.
    for (const SceneObject* o = object.parent(); o; o = o->parent())
        for (const auto* view : views)
            if (view->viewport() == o && !RectTransform::frameOf(*o).contains(point)) return true;
    return false;
}

}  // namespace

// One marked component is enough: an unmarked Text on the same object does not cancel a marked
// Image.
bool UiTree::takesHits(const SceneObject& object) {
    const auto* image = object.get<Image>();
    const auto* text = object.get<Text>();
    return (image && image->raycastTarget()) || (text && text->raycastTarget());
}

std::vector<ScrollView*> UiTree::scrollViews(const Engine& engine) { return engine.activeComponents<ScrollView>(); }

std::vector<SceneObject*> UiTree::hitTest(const Engine& engine, Vec2 screenPoint) {
    const auto views = scrollViews(engine);
    std::vector<SceneObject*> hits;
    // Only the objects whose box holds the point are tested; they come in drawing order.
    for (auto* object : engine.kept<HitIndex>().candidates(engine, screenPoint))
        if (RectTransform::frameOf(*object).contains(screenPoint) && !clippedOut(*object, screenPoint, views))
            hits.push_back(object);
    // The candidates come with the last drawn at the end; callers take front() as the topmost hit,
    // so the order must be turned round.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

// The search includes the object itself, so a hit on a label or picture inside a button finds that
// button. A null object gives null, which lets callers pass an empty hit straight in.
Button* UiTree::buttonOf(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->parent())
        if (auto* button = o->get<Button>()) return button;
    return nullptr;
}

ScrollView* UiTree::scrollViewAt(const Engine& engine, Vec2 screenPoint, SceneObject* topHit) {
    const auto views = scrollViews(engine);
    for (SceneObject* o = topHit; o; o = o->parent()) {
        if (auto* own = o->get<ScrollView>()) return own;
        // Covers a view whose component sits on some other object and only refers to this one as
        // its viewport or content. Both tests run at each level before going up, so the nearest
        // view wins.
        for (auto* view : views)
            if (view->viewport() == o || view->content() == o) return view;
    }
    // A viewport drawn above the topmost hit: it is active, and later in drawing order.
    ScrollView* over = nullptr;
    // Reached when no view holds the topmost hit, or nothing was hit. A later match replaces an
    // earlier one, so the last in drawing order is returned.
    for (auto* view : views) {
        const SceneObject* viewport = view->viewport();
        if (!viewport || !viewport->activeInHierarchy()) continue;
        // A viewport at or below the topmost hit in drawing order is covered there and must not
        // take the press.
        if (topHit && viewport->hierarchyRank() <= topHit->hierarchyRank()) continue;
        if (RectTransform::frameOf(*viewport).contains(screenPoint) && !clippedOut(*viewport, screenPoint, views))
            over = view;
    }
    return over;
}

SceneObject* UiTree::buttonWithBinding(const Engine& engine, const std::string& operation, const std::string* argument) {
    const auto buttons = engine.activeComponents<Button>();
    // Walked from the end, so the first match is the one drawn last. A null argument accepts any
    // binding of the operation.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        const Button& button = **it;
        if (button.object().get<Button>() != &button) continue;  // an object answers with its first button
        for (const auto& binding : button.bindings())
            if (binding.operation == operation && (!argument || binding.argumentMatches(*argument)))
                return &button.object();
    }
    return nullptr;
}

// No value means unclipped, while a rectangle of zero size means fully hidden; callers must keep
// the two apart.
std::optional<Rect> UiTree::clipOf(const SceneObject& object) {
    std::optional<Rect> clip;
    for (const SceneObject* o = object.parent(); o; o = o->parent()) {
        // A viewport is named by a scroll view on itself or on its parent.
        const ScrollView* view = o->get<ScrollView>();
        // The parent is asked only when the object has no scroll view of its own.
        if (!view && o->parent()) view = o->parent()->get<ScrollView>();
        if (!view || view->viewport() != o) continue;
        const Rect r = RectTransform::frameOf(*o).rect;
        if (!clip) {
            clip = r;
            continue;
        }
        // Intersects the edges: spans 0 to 100 and 60 to 160 leave 60 to 100, a width of 40. Spans
        // that do not meet would give a negative width, which the max below turns into zero.
        const float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
        const float x1 = std::min(clip->x + clip->width, r.x + r.width), y1 = std::min(clip->y + clip->height, r.y + r.height);
        clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return clip;
}

}  // namespace platform
