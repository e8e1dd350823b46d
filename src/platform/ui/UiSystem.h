// SPDX-License-Identifier: GPL-3.0-or-later
// Pointer dispatch for the interface, run in the engine's input phase by whoever runs the engine
// (the headless harness, the window app), with the frame's primary pointer:
//   UiSystem ui(engine); engine.setInputPhase([&] { ui.processInput(pointerOf(input)); });
// A press remembers the button under it; the release runs that button's bindings when it is still
// the topmost hit there and the press did not become a scroll-view drag. Every release is traced
// as a `tap`. A turn of the mouse wheel scrolls the scroll view under the pointer, or else the
// topmost one on screen when nothing is drawn over it there; every turn is traced as a `wheel`.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace platform {

class Button;
class Engine;
class ScrollView;

// The primary pointer in one frame. The interface takes it as plain values, so it does not depend
// on the input layer that derives them from the backend's events.
struct PointerFrame {
    Vec2 position;
    bool pressed = false;   // went down this frame
    bool held = false;
    bool released = false;  // came up this frame
    Vec2 wheel;             // the mouse wheel's turn this frame, in steps (Input::feedWheel)
};

class UiSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}

    // Every object that takes pointer hits under the point, topmost first.
    std::vector<SceneObject*> hitTest(Vec2 screenPoint) const;

    void processInput(const PointerFrame& pointer);

    // For the harness.
    Rect screenRectOf(const SceneObject& object) const;
    // The topmost active button with a binding to the operation (and, if given, that argument: a
    // text, or an object's NAME or @NAME).
    SceneObject* findButtonWithBinding(const std::string& operation, const std::string* argument) const;
    // The scroll view a wheel turned at the point scrolls, or null.
    ScrollView* scrollViewForWheel(Vec2 point) const;
    // Brings an object inside a scroll view's viewport into view by moving the content directly
    // (clamped, the smallest move, any glide stopped), as far as a drag could take it. Returns
    // whether the content moved.
    bool scrollIntoView(SceneObject& object);

private:
    void press(Vec2 point);
    void release(Vec2 point);
    void turnWheel(Vec2 point, Vec2 steps);

    Engine& engine_;
    bool pressing_ = false;
    bool dragging_ = false;
    Vec2 pressPoint_;
    ObjectRef pressButton_;
    ObjectRef pressScroll_;  // the object carrying the scroll view the press may drag
};

}  // namespace platform
