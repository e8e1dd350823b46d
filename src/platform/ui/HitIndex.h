// SPDX-License-Identifier: GPL-3.0-or-later
// Which objects that take pointer hits may lie under a screen point, found without visiting the
// others: each one's screen box (its turned frame's bounding box) is filed in a grid of screen
// cells, and a point asks only its cell. The boxes follow the scene through the engine's layout
// notes: the objects placed anew (moved, turned, scaled, their layout box changed) are filed again
// with everything under them, and any other change of the tree, of activity, of components or of
// the screen's size files everything again. The grid only narrows the search: whoever asks still
// tests each candidate's frame as it is now.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Engine;
class SceneObject;

class HitIndex {
public:
    // The active objects that take hits whose box holds the point, in drawing order, each once.
    const std::vector<SceneObject*>& candidates(const Engine& engine, Vec2 screenPoint);

private:
    static constexpr float kCell = 64;  // screen pixels a side
    // A box over this many cells is kept apart and asked at every point (covers, panels).
    static constexpr int kLargeCells = 64;

    struct Entry {
        SceneObject* object;
        Rect box;                               // grown a little: it must hold every point the frame does
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // the cells it lies in; none while large
        bool large = false;
    };

    void rebuild(const Engine& engine);
    void refile(size_t entry);
    void file(size_t entry);
    void unfile(size_t entry);
    int column(float x) const;
    int row(float y) const;

    uint64_t layoutVersion_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<Entry> entries_;  // in drawing order
    std::unordered_map<const SceneObject*, size_t> entryOf_;
    std::vector<std::vector<size_t>> cells_;  // each cell's entries, unordered
    std::vector<size_t> large_;               // unordered
    std::vector<size_t> found_;
    std::vector<SceneObject*> out_;
};

}  // namespace platform
