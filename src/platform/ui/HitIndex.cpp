// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/HitIndex.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

// Finds the objects that may lie under a screen point without testing each one. The screen is cut
// into square cells; rebuild() collects the hit-taking images and texts in drawing order, and
// file() enters each one's index in the cells its box touches, or in large_. candidates() first
// brings the index up to date, then joins the point's cell with large_ and sorts the result back
// into drawing order. The boxes are roomier than the shapes, so a candidate is not yet a hit.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// The frame's turned rect's bounding box, grown by more than float rounding can move an edge.
Rect boxOf(const RectTransform::Frame& frame) {
    const Vec2 c = frame.rect.center();
    const float a = frame.rotation * kDegToRad;
    const float cs = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
    // Half the extent of the turned rect along each axis: a 100x20 rect turned by 90 degrees gives
    // hw 10 and hh 50.
    const float hw = frame.rotation == 0 ? frame.rect.width / 2 : (cs * frame.rect.width + sn * frame.rect.height) / 2;
    const float hh = frame.rotation == 0 ? frame.rect.height / 2 : (sn * frame.rect.width + cs * frame.rect.height) / 2;
    // Float spacing grows with the size of the coordinates, so the margin does too: centre (1000,
    // 500) with halves 50 and 25 gives about 1.16.
    const float slack = 1 + 1e-4f * (std::fabs(c.x) + std::fabs(c.y) + std::fabs(hw) + std::fabs(hh));
    return {c.x - std::fabs(hw) - slack, c.y - std::fabs(hh) - slack, 2 * (std::fabs(hw) + slack),
            2 * (std::fabs(hh) + slack)};
}

bool finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

}  // namespace

int HitIndex::column(float x) const {
    // Clamped before the cast, which is undefined for a float beyond int's range. Boxes and points
    // off the screen are both pulled to the edge cells, so a point inside a box still looks in a
    // cell that box was filed in.
    return static_cast<int>(std::clamp(std::floor(x / kCell), 0.0f, static_cast<float>(columns_ - 1)));
}

int HitIndex::row(float y) const {
    return static_cast<int>(std::clamp(std::floor(y / kCell), 0.0f, static_cast<float>(rows_ - 1)));
}

void HitIndex::file(size_t index) {
    Entry& e = entries_[index];
    e.box = boxOf(RectTransform::frameOf(*e.object));
    if (!finite(e.box)) {
        // Nothing holds a point there; kept apart so that it is asked as the plain walk would.
        e.large = true;
        large_.push_back(index);
        return;
    }
    e.x0 = column(e.box.x);
    e.x1 = column(e.box.x + e.box.width);
    e.y0 = row(e.box.y);
    e.y1 = row(e.box.y + e.box.height);
    // Both ends are inclusive: columns 2 to 4 and rows 1 to 2 make 6 cells. A box over the limit
    // takes one place in large_ instead, which makes moving it cheap but has it tested for every
    // point.
    e.large = (e.x1 - e.x0 + 1) * (e.y1 - e.y0 + 1) > kLargeCells;
    if (e.large) {
        large_.push_back(index);
        return;
    }
    for (int y = e.y0; y <= e.y1; ++y)
        for (int x = e.x0; x <= e.x1; ++x) cells_[static_cast<size_t>(y * columns_ + x)].push_back(index);
}

// Works from the stored flag and cell range, not from the object's present frame, which may
// already have moved. file() put the index once into each of these cells, so the search below
// finds it.
void HitIndex::unfile(size_t index) {
    const Entry& e = entries_[index];
    if (e.large) {
        std::erase(large_, index);
        return;
    }
    for (int y = e.y0; y <= e.y1; ++y)
        for (int x = e.x0; x <= e.x1; ++x) {
            auto& cell = cells_[static_cast<size_t>(y * columns_ + x)];
            // Order within a cell does not matter: swap the last in.
            auto it = std::find(cell.begin(), cell.end(), index);
            *it = cell.back();
            cell.pop_back();
        }
}

void HitIndex::refile(size_t index) {
    // Has to come first, as file() overwrites the range that unfile() reads.
    unfile(index);
    file(index);
}

void HitIndex::rebuild(const Engine& engine) {
    layoutVersion_ = engine.layoutVersion();
    screenWidth_ = engine.screen().width;
    screenHeight_ = engine.screen().height;
    // A partly covered last cell counts, and there is at least one column even for a screen of
    // width 0, so column() yields a valid index.
    columns_ = std::max(1, static_cast<int>(std::ceil(static_cast<float>(screenWidth_) / kCell)));
    rows_ = std::max(1, static_cast<int>(std::ceil(static_cast<float>(screenHeight_) / kCell)));
    // Made anew rather than cleared, so that what is held follows the scene shown, not the largest
    // one seen.
    entries_ = {};
    entryOf_ = {};
    large_ = {};
    cells_.assign(static_cast<size_t>(columns_ * rows_), {});
    for (Component* c : engine.activeDrawingComponents()) {
        SceneObject& object = c->object();
        // An object answers with its first image and its first text, as UiTree::takesHits says.
        bool takes = false;
        // An exact type match: a class derived from Image is not taken.
        if (typeid(*c) == typeid(Image)) {
            const auto* image = static_cast<const Image*>(c);
            takes = image->raycastTarget() && object.get<Image>() == image;
        } else if (typeid(*c) == typeid(Text)) {
            const auto* text = static_cast<const Text*>(c);
            takes = text->raycastTarget() && object.get<Text>() == text;
        }
        // An object's components are next to each other in drawing order.
        if (!takes || (!entries_.empty() && entries_.back().object == &object)) continue;
        // The position in entries_ is the object's index in the cells and also its place in
        // drawing order, so entries must not be moved or removed between rebuilds.
        entryOf_.emplace(&object, entries_.size());
        entries_.push_back({&object, {}});
    }
    // Filing waits until the grid size and the entries are set, since file() uses both.
    for (size_t i = 0; i < entries_.size(); ++i) file(i);
}

const std::vector<SceneObject*>& HitIndex::candidates(const Engine& engine, Vec2 screenPoint) {
    const auto placed = engine.takePlaced();
    // A new layout version or screen size makes the entries or the grid out of date, so everything
    // is built again; otherwise only the placed objects and their descendants are refiled.
    if (layoutVersion_ != engine.layoutVersion() || screenWidth_ != engine.screen().width ||
        screenHeight_ != engine.screen().height) {
        rebuild(engine);
    } else {
        // A placed object moves everything under it.
        std::vector<const SceneObject*> stack(placed.begin(), placed.end());
        while (!stack.empty()) {
            const SceneObject* o = stack.back();
            stack.pop_back();
            // An object without an entry is still walked through, as its children may have one.
            // One reached twice, through itself and a placed parent, is merely refiled twice.
            if (auto it = entryOf_.find(o); it != entryOf_.end()) refile(it->second);
            for (const SceneObject* child : o->children()) stack.push_back(child);
        }
    }
    out_.clear();
    // A NaN would pass through the clamp into an undefined cast, so such a point gets no
    // candidates.
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) return out_;
    // An index is either in large_ or in cells, so joining the two lists gives no duplicates.
    found_.assign(large_.begin(), large_.end());
    const auto& cell = cells_[static_cast<size_t>(row(screenPoint.y) * columns_ + column(screenPoint.x))];
    found_.insert(found_.end(), cell.begin(), cell.end());
    // Needed because unfile() swaps entries within a cell and refiling appends at the end.
    std::sort(found_.begin(), found_.end());
    for (size_t i : found_)
        if (!finite(entries_[i].box) || entries_[i].box.contains(screenPoint)) out_.push_back(entries_[i].object);
    // The list is a member that the next call overwrites, so a caller who needs it longer must
    // copy it.
    return out_;
}

}  // namespace platform
