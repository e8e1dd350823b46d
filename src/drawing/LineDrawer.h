// SPDX-License-Identifier: GPL-3.0-or-later
// Finger drawing over a template: every press of the primary pointer begins a stroke of its own, a
// copy of the stroke template that grows while the finger moves. Strokes are numbered in the order
// they were begun ("Line1", "Line2", ...) and taken back newest first. A press that begins on an
// interface element that takes hits draws nothing, and a stroke that runs onto one stops there for
// good; elements carrying MouseUIClickThrough do not count. Lives on the scene object "LineDrawer",
// which the strokes' LineController looks up by that name.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Math.h"
#include "platform/core/PrefabRef.h"

namespace platform {
class Engine;
class LineRenderer;
}

namespace pipit {

class LineDrawer : public platform::Component {
public:
    static constexpr const char* kClassName = "LineDrawer";
    static void bind(platform::ClassBinder<LineDrawer>& b);

    static constexpr const char* kObjectName = "LineDrawer";
    static constexpr const char* kStrokePrefix = "Line";
    // A point joins the stroke only when the finger has moved further than this from the last one
    // (world units), which keeps a stroke's points few.
    static constexpr float kMinPointDistance = 0.1f;

    struct StrokeColour {
        const char* operation;
        platform::Color color;
    };
    // The colour buttons' operations and their colours; the first is the colour a screen starts with.
    static std::span<const StrokeColour> colours();
    // Whether a point at `next` is far enough from `last` to join the stroke.
    static bool farEnough(platform::Vec2 last, platform::Vec2 next);
    static std::string strokeName(int32_t number) { return kStrokePrefix + std::to_string(number); }
    // Whether an interface element that takes hits, and is not marked MouseUIClickThrough, lies
    // under the screen point: no drawing begins or goes on there.
    static bool overInterface(const platform::Engine& engine, platform::Vec2 screenPoint);

    void start() override;
    void update() override;

    void Undo();
    void Reset();
    void setLineColor(platform::Color color) { lineColor_ = color; }

    int32_t lineCount() const { return lineCount_; }
    platform::Color lineColor() const { return lineColor_; }
    // The lines of the strokes still on the page, oldest first, and a number that changes whenever
    // a stroke is begun, grows or is taken back, so a watcher knows when to look again.
    std::vector<const platform::LineRenderer*> strokeLines() const;
    uint64_t revision() const { return revision_; }
    // Whether a finger is drawing a stroke now (held, begun off the interface, still growing).
    bool drawing() const;

private:
    void CreateLine();
    void UpdateLine(platform::Vec2 newFingerPos);
    bool IsMouseOverUIWithIgnores() const;
    // The pointer's world point (x, y) through the main camera; false without a main camera.
    bool pointerWorldPoint(platform::Vec2& out) const;

    platform::PrefabRef linePrefab_;
    platform::ObjectRef currentLine_;
    platform::CompRef<platform::LineRenderer> lineRenderer_;
    std::vector<platform::Vec2> fingerPositions_;
    int32_t lineCount_ = 0;
    std::string lineToKill_ = strokeName(0);
    platform::ObjectRef lineKill_;
    platform::Color lineColor_;
    bool faultyLineStart_ = false;
    std::vector<platform::ObjectRef> strokes_;  // in the order they were begun
    uint64_t revision_ = 0;
};

}  // namespace pipit
