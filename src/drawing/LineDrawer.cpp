// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/LineDrawer.h"

#include <algorithm>
#include <array>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/UiTree.h"
#include "shell/MouseUIClickThrough.h"

namespace pipit {

namespace {

// Turns pointer input into strokes. Each update() first rejects a pointer over the interface, then
// lets a press copy the template through CreateLine() and a held pointer add points through
// UpdateLine(). fingerPositions_ and the renderer's positions grow together, while lineCount_
// gives the stroke names by which Undo() finds the newest one. This table supplies both the
// starting colour and the colour operations made in bind().
constexpr std::array<LineDrawer::StrokeColour, 6> kColours{{
    {"Yellow", {1, 0.92156863f, 0.015686275f, 1}},
    {"Black", {0, 0, 0, 1}},
    {"Red", {1, 0, 0, 1}},
    {"Blue", {0, 0, 1, 1}},
    {"Green", {0, 1, 0, 1}},
    {"Magenta", {1, 0, 1, 1}},
}};

}  // namespace

std::span<const LineDrawer::StrokeColour> LineDrawer::colours() { return kColours; }

// The test is strict and uses the straight distance: from (0, 0), a point at (0.06, 0.06) is about
// 0.085 away and is dropped, while (0.1, 0.1) is about 0.141 away and joins.
bool LineDrawer::farEnough(platform::Vec2 last, platform::Vec2 next) {
    return (next - last).length() > kMinPointDistance;
}

void LineDrawer::bind(platform::ClassBinder<LineDrawer>& b) {
    b.field("linePrefab", &LineDrawer::linePrefab_)
        .state("currentLine", &LineDrawer::currentLine_)
        .state("lineRenderer", &LineDrawer::lineRenderer_)
        .state("fingerPositions", &LineDrawer::fingerPositions_)
        .state("lineCount", &LineDrawer::lineCount_)
        .state("lineToKill", &LineDrawer::lineToKill_)
        .state("lineKill", &LineDrawer::lineKill_)
        .state("lineColor", &LineDrawer::lineColor_)
        .state("faultyLineStart", &LineDrawer::faultyLineStart_)
        .op("Undo", &LineDrawer::Undo)
        .op("Reset", &LineDrawer::Reset);
    // Each operation keeps its own copy of the colour and changes lineColor_ alone. Strokes
    // already made keep theirs, since LineController reads the colour once, as its stroke awakes.
    for (const StrokeColour& colour : kColours)
        b.op(colour.operation, [color = colour.color](LineDrawer& drawer) { drawer.setLineColor(color); });
}

void LineDrawer::start() {
    lineCount_ = 0;
    lineColor_ = kColours.front().color;
    if (!platform::Camera::findMain(engine()))
        engine().log().error("LineDrawer on '" + object().path() + "': the scene has no main camera, so nothing can be drawn");
}

void LineDrawer::update() {
    // Tested before the press, so a press on the interface neither counts nor makes a stroke. The
    // flag stays set when the pointer slides off again, until a new press off the interface clears
    // it.
    if (IsMouseOverUIWithIgnores()) {
        faultyLineStart_ = true;
        return;
    }
    const platform::Input& input = engine().input();
    if (input.pointerPressed()) {
        faultyLineStart_ = false;
        // Must come before CreateLine(): the copy's LineController names itself from this count.
        ++lineCount_;
        CreateLine();
    }
    if (!input.pointerHeld() || faultyLineStart_) return;
    // A finger already down when the screen started, or a stroke taken back while drawing, has no
    // stroke to extend: nothing draws until the next press.
    if (!lineRenderer_ || fingerPositions_.empty()) return;
    platform::Vec2 point;
    // Distance is measured from the last point that joined, not from the last frame, so slow
    // movement adds up until it passes the limit.
    if (pointerWorldPoint(point) && farEnough(fingerPositions_.back(), point)) UpdateLine(point);
}

bool LineDrawer::pointerWorldPoint(platform::Vec2& out) const {
    const platform::Camera* camera = platform::Camera::findMain(engine());
    if (!camera) return false;
    const platform::Vec3 world = camera->screenToWorld(engine().input().pointerPosition(), 0);
    out = {world.x, world.y};
    return true;
}

void LineDrawer::CreateLine() {
    fingerPositions_.clear();
    // Under the drawer's own object, so whatever the scene lays out after the drawer (a tracing
    // screen's guides and star) is drawn over the strokes.
    platform::SceneObject* line = engine().instantiate(linePrefab_, &object(), {});
    currentLine_ = line;
    ++revision_;
    // References that no longer hold an object are dropped first; adding the new stroke at the end
    // keeps the list in drawing order.
    std::erase_if(strokes_, [](const platform::ObjectRef& s) { return !s; });
    if (line) strokes_.emplace_back(line);
    lineRenderer_ = line ? line->get<platform::LineRenderer>() : nullptr;
    // Built by the same strokeName() that LineController uses, so the two names agree.
    lineToKill_ = strokeName(lineCount_);
    if (!lineRenderer_) {
        if (line) engine().log().error("LineDrawer: the stroke template '" + linePrefab_.name + "' has no LineRenderer");
        return;
    }
    platform::Vec2 first, second;
    // Without a main camera fingerPositions_ stays empty, which update() and drawing() read as no
    // stroke to extend.
    if (!pointerWorldPoint(first) || !pointerWorldPoint(second)) return;
    fingerPositions_ = {first, second};
    // Whatever count the template was authored with, a new stroke starts as its two points.
    lineRenderer_->setPositionCount(2);
    lineRenderer_->setPosition(0, {first.x, first.y, 0});
    lineRenderer_->setPosition(1, {second.x, second.y, 0});
}

void LineDrawer::UpdateLine(platform::Vec2 newFingerPos) {
    fingerPositions_.push_back(newFingerPos);
    ++revision_;
    // The count grows first so that the new index exists: a stroke of 2 points becomes 3 long, and
    // the point goes to index 2.
    lineRenderer_->setPositionCount(lineRenderer_->positionCount() + 1);
    lineRenderer_->setPosition(lineRenderer_->positionCount() - 1, {newFingerPos.x, newFingerPos.y, 0});
}

// One unmarked hit is enough, even when marked elements lie under the same point; no hits at all
// gives false.
bool LineDrawer::overInterface(const platform::Engine& engine, platform::Vec2 screenPoint) {
    const auto hits = platform::UiTree::hitTest(engine, screenPoint);
    return std::any_of(hits.begin(), hits.end(),
                       [](const platform::SceneObject* hit) { return hit->get<MouseUIClickThrough>() == nullptr; });
}

bool LineDrawer::IsMouseOverUIWithIgnores() const { return overInterface(engine(), engine().input().pointerPosition()); }

// With three strokes this destroys "Line3", lowers the count to 2 and makes "Line2" the next to
// go. The next press then reuses the number 3.
void LineDrawer::Undo() {
    if (lineCount_ <= 0) return;
    // A stroke removed by other means is simply not found: the count goes down all the same.
    platform::SceneObject* newest = engine().find(lineToKill_);
    lineKill_ = newest;
    if (newest) {
        std::erase_if(strokes_, [newest](const platform::ObjectRef& s) { return s.get() == newest; });
        engine().destroy(*newest);
    }
    --lineCount_;
    ++revision_;
    lineToKill_ = strokeName(lineCount_);
}

bool LineDrawer::drawing() const {
    return engine().input().pointerHeld() && !faultyLineStart_ && lineRenderer_ && !fingerPositions_.empty();
}

std::vector<const platform::LineRenderer*> LineDrawer::strokeLines() const {
    std::vector<const platform::LineRenderer*> out;
    for (const platform::ObjectRef& stroke : strokes_)
        if (auto* object = stroke.get())
            if (auto* line = object->get<platform::LineRenderer>()) out.push_back(line);
    return out;
}

// Ends even if strokes are already gone, because Undo() lowers the count whether or not it finds
// an object.
void LineDrawer::Reset() {
    while (lineCount_ > 0) Undo();
}

}  // namespace pipit
