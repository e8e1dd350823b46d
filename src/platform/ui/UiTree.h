// SPDX-License-Identifier: GPL-3.0-or-later
// The interface objects of a running engine as the pointer sees them: which of them take pointer
// hits, in drawing order, and what lies under a screen point. Stateless (a hit test asks the
// engine's kept HitIndex), so any component (finger drawing asks whether the pointer is over the
// interface) can ask it directly. Each question visits only the components it is about (the
// objects whose box holds the point, scroll views, buttons), never the whole scene.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Button;
class Engine;
class SceneObject;
class ScrollView;

class UiTree {
public:
    // Every object that takes pointer hits under the point, topmost first. An object takes hits
    // through an Image or Text marked as a raycast target; a scroll view's viewport clips its
    // descendants.
    static std::vector<SceneObject*> hitTest(const Engine& engine, Vec2 screenPoint);

    static bool takesHits(const SceneObject& object);
    // The nearest Button on the object or its ancestors.
    static Button* buttonOf(SceneObject* object);
    // The scroll view a press at the point would drag: the nearest one holding the topmost hit
    // (on it or an ancestor, or as its viewport or content), else a viewport lying over the topmost
    // hit there, so the empty parts of a strip drag it too.
    static ScrollView* scrollViewAt(const Engine& engine, Vec2 screenPoint, SceneObject* topHit);
    // The active scroll views, in drawing order.
    static std::vector<ScrollView*> scrollViews(const Engine& engine);
    // The topmost active button with a binding to the operation (and, if given, that argument).
    static SceneObject* buttonWithBinding(const Engine& engine, const std::string& operation, const std::string* argument);
    // The screen rectangle the viewports above the object leave visible, or none when no viewport
    // is above it.
    static std::optional<Rect> clipOf(const SceneObject& object);
};

}  // namespace platform
