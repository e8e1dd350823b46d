// SPDX-License-Identifier: GPL-3.0-or-later
// What one frame shows, in screen pixels (origin bottom-left), in drawing order. Components that
// show something implement Drawable; the backend only turns the list into pixels.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct Picture;
class Engine;

struct DrawPicture {
    const Picture* picture = nullptr;
    Rect rect;             // where it goes before rotation
    float rotation = 0;    // degrees, counter-clockwise about the rect's centre
    Color tint;
    bool preserveAspect = false;
    std::optional<Rect> clip;  // only what lies inside is shown (a scroll view's viewport)
    friend bool operator==(const DrawPicture&, const DrawPicture&) = default;
};

enum class TextAlign { Left, Center, Right };

struct DrawText {
    std::string text;
    std::string font;      // asset id of the font
    float size = 32;       // pixel height
    Color color{0, 0, 0, 1};
    Rect rect;
    TextAlign align = TextAlign::Center;
    std::optional<Rect> clip;
    friend bool operator==(const DrawText&, const DrawText&) = default;
};

struct DrawLine {
    std::vector<Vec2> points;
    float width = 8;       // pixels
    Color startColor, endColor;
    friend bool operator==(const DrawLine&, const DrawLine&) = default;
};

using DrawItem = std::variant<DrawPicture, DrawText, DrawLine>;

class DrawList {
public:
    void add(DrawItem item) { items_.push_back(std::move(item)); }
    const std::vector<DrawItem>& items() const { return items_; }
    void clear() { items_.clear(); }

    // Every drawable component of every object active in the hierarchy, depth first in hierarchy
    // order, so children draw over their parents and later siblings over earlier ones.
    static DrawList build(const Engine& engine);

private:
    std::vector<DrawItem> items_;
};

class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void draw(DrawList& list) const = 0;
};

}  // namespace platform
