// SPDX-License-Identifier: GPL-3.0-or-later
// Guides and checks the tracing of the glyph shown on a tracing screen. The template picture
// carries the strokes its glyph is drawn with (from the content build); the checker lays them
// over the template as it is shown, marks where the next stroke starts and which way it goes,
// ticks each stroke the child's lines follow (StrokeMatcher), and gives a star, with a chime and
// a word of praise, once every stroke is ticked. A glyph traced to a star is remembered in the
// preferences, and its key in the strip shows a small star from then on.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Math.h"
#include "tracing/StrokeMatcher.h"

namespace platform {
struct Picture;
}

namespace pipit {

class TracingScreen;

class TraceChecker : public platform::Component {
public:
    static constexpr const char* kClassName = "TraceChecker";
    static void bind(platform::ClassBinder<TraceChecker>& b);

    static constexpr const char* kStarClip = "TraceStar";
    static constexpr const char* kChime = "chime";
    // The praise a star is given with: the banks' own praise, without the quiz's "That's right!".
    static constexpr std::array<const char*, 5> kPraise{"RightAnswer1", "RightAnswer2", "RightAnswer3", "RightAnswer4",
                                                        "RightAnswer6"};
    static constexpr double kPraiseAfter = 0.4;  // the chime first, then the voice over its tail

    void update() override;
    bool idle() const override;

    // The screen it serves, its glyphs by template index and the text preference that lists the
    // glyphs traced to a star: the keys of those glyphs show their star at once.
    void begin(TracingScreen& screen, std::span<const char* const> glyphs, const char* preference);
    // The template at `index` is shown with `picture`: nothing is ticked yet.
    void show(int32_t index, const platform::Picture* picture);
    void Praise();

    int32_t done() const { return done_; }
    bool starred() const { return starred_; }
    // The model strokes as laid out on screen, in screen pixels (origin bottom-left).
    std::vector<std::vector<platform::Vec2>> screenStrokes() const;

private:
    // Where the picture is drawn inside the template's box (it keeps its aspect).
    bool pictureRect(platform::Rect& out) const;
    platform::Vec2 toScreen(platform::Vec2 picturePoint, const platform::Rect& drawn) const;
    platform::Vec2 toPicture(platform::Vec2 screenPoint, const platform::Rect& drawn) const;
    void check();
    void guide();
    void giveStar();
    void place(platform::SceneObject* marker, platform::Vec2 picturePoint, const platform::Rect& drawn) const;
    void showKeyStar(int32_t index);
    bool overlayWrong() const;

    platform::ObjectRef template_;
    // Holds the guides and the star over the strokes; hidden while a finger draws, so a frame ends
    // in the stroke that grows and repaints only that.
    platform::ObjectRef overlay_;
    platform::ObjectRef startDot_;
    platform::ObjectRef arrow_;
    platform::ObjectRef star_;
    std::vector<platform::ObjectRef> keyStars_;

    int32_t done_ = 0;
    bool starred_ = false;

    platform::CompRef<TracingScreen> screen_;
    std::span<const char* const> glyphs_;
    const char* preference_ = nullptr;
    int32_t index_ = -1;
    const platform::Picture* picture_ = nullptr;
    StrokeMatcher::Memory memory_;  // of the lines judged for the glyph shown
    uint64_t seen_ = 0;      // the drawer's revision last checked
    bool stale_ = true;      // a new glyph, or strokes changed since the last check
};

}  // namespace pipit
