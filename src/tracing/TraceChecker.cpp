// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracing/TraceChecker.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "common/PrefKeys.h"
#include "drawing/LineDrawer.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "tracing/TracingScreen.h"

namespace pipit {

namespace {

using platform::Vec2;

// How far along its stroke the arrow sits, and over how much of it its direction is taken
// (fractions of the template picture's side).
constexpr float kArrowAlong = 0.16f;
// Reaches this far to each side of the arrow, so the direction is that of a chord of up to 0.12 of
// the side, cut short where the stroke ends sooner.
constexpr float kArrowSpan = 0.06f;

// Walks the segments until `arc` falls inside one, then interpolates. Along (0,0), (10,0), (10,10)
// an arc of 15 uses up 10 on the first segment and lands halfway down the second, at (10,5).
// Repeated points are skipped, which keeps the division from a zero length; an arc past the end
// gives the last point, so the stroke needs at least one.
Vec2 pointAt(const std::vector<Vec2>& stroke, float arc) {
    float travelled = 0;
    for (size_t i = 0; i + 1 < stroke.size(); ++i) {
        const float len = (stroke[i + 1] - stroke[i]).length();
        if (travelled + len >= arc && len > 0) return stroke[i] + (stroke[i + 1] - stroke[i]) * ((arc - travelled) / len);
        travelled += len;
    }
    return stroke.back();
}

// Empty items are dropped, so an unset preference gives an empty list and "A,,B" gives A and B.
// Spaces are kept: a name must match exactly.
std::vector<std::string> listed(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}

}  // namespace

void TraceChecker::bind(platform::ClassBinder<TraceChecker>& b) {
    b.field("template", &TraceChecker::template_)
        .field("overlay", &TraceChecker::overlay_)
        .field("startDot", &TraceChecker::startDot_)
        .field("arrow", &TraceChecker::arrow_)
        .field("star", &TraceChecker::star_)
        .field("keyStars", &TraceChecker::keyStars_)
        .property("strokes", platform::FieldCodec<std::vector<std::vector<Vec2>>>::type(),
                  [](const TraceChecker& c) {
                      nlohmann::json out = nlohmann::json::array();
                      for (const auto& stroke : c.screenStrokes()) {
                          nlohmann::json points = nlohmann::json::array();
                          for (Vec2 p : stroke) points.push_back({std::round(p.x * 10) / 10, std::round(p.y * 10) / 10});
                          out.push_back(points);
                      }
                      return out;
                  })
        .state("done", &TraceChecker::done_)
        .state("starred", &TraceChecker::starred_)
        .op("Praise", &TraceChecker::Praise);
}

// Must come before show(), which relies on the glyph list for remembering a star. The span and the
// preference name are kept without copying, so both have to outlive the checker's use of them.
void TraceChecker::begin(TracingScreen& screen, std::span<const char* const> glyphs, const char* preference) {
    screen_ = &screen;
    glyphs_ = glyphs;
    preference_ = preference;
    for (const auto& ref : keyStars_)
        if (auto* mark = ref.get()) mark->setActive(false);
    // Marks of glyphs earned in earlier sessions.
    const auto earned = listed(engine().prefs().getString(preference_));
    for (size_t i = 0; i < glyphs_.size(); ++i)
        if (std::find(earned.begin(), earned.end(), glyphs_[i]) != earned.end()) showKeyStar(static_cast<int32_t>(i));
}

// Everything found for the former glyph goes first: the memory holds verdicts on its strokes, and
// its praise may still be waiting to be spoken. The check at the end places the guides within this
// call. A null picture is allowed and leaves the guides hidden.
void TraceChecker::show(int32_t index, const platform::Picture* picture) {
    index_ = index;
    picture_ = picture;
    done_ = 0;
    starred_ = false;
    stale_ = true;
    memory_.clear();
    cancelInvoke("Praise");
    if (auto* star = star_.get()) star->setActive(false);
    if (picture_ && picture_->strokes.empty())
        engine().log().warning("TraceChecker: the template '" + picture_->id + "' has no strokes to check");
    check();
}

// The overlay should be active exactly when no finger draws, so equal values mean it is wrong. A
// missing drawer counts as not drawing.
bool TraceChecker::overlayWrong() const {
    const auto* drawer = engine().findComponent<LineDrawer>();
    const auto* overlay = overlay_.get();
    return overlay && overlay->activeSelf() == (drawer && drawer->drawing());
}

// Must name the same conditions as update(): a reason to work that is left out here would let the
// checker count as idle with a check still due.
bool TraceChecker::idle() const {
    const auto* drawer = engine().findComponent<LineDrawer>();
    return !stale_ && (!drawer || drawer->revision() == seen_) && !overlayWrong();
}

void TraceChecker::update() {
    if (overlayWrong()) {
        overlay_->setActive(!overlay_->activeSelf());
        stale_ = true;  // a star earned while drawing is given as the finger lifts
    }
    const auto* drawer = engine().findComponent<LineDrawer>();
    if (!stale_ && (!drawer || drawer->revision() == seen_)) return;
    check();
}

bool TraceChecker::pictureRect(platform::Rect& out) const {
    const auto* holder = template_.get();
    if (!holder || !picture_ || picture_->width <= 0 || picture_->height <= 0) return false;
    const platform::Rect box = platform::RectTransform::frameOf(*holder).rect;
    if (box.width <= 0 || box.height <= 0) return false;
    const auto w = static_cast<float>(picture_->width), h = static_cast<float>(picture_->height);
    const float scale = std::min(box.width / w, box.height / h);
    out = {box.x + (box.width - w * scale) / 2, box.y + (box.height - h * scale) / 2, w * scale, h * scale};
    return true;
}

// Flips y, as the picture counts down from its top: in a picture 200 high, y = 50 lies at three
// quarters of the drawn height.
Vec2 TraceChecker::toScreen(Vec2 p, const platform::Rect& drawn) const {
    return {drawn.x + p.x / static_cast<float>(picture_->width) * drawn.width,
            drawn.y + (1 - p.y / static_cast<float>(picture_->height)) * drawn.height};
}

// The inverse of toScreen; points outside the picture are not clamped, so ink beside it keeps its
// true distance.
Vec2 TraceChecker::toPicture(Vec2 s, const platform::Rect& drawn) const {
    return {(s.x - drawn.x) / drawn.width * static_cast<float>(picture_->width),
            (1 - (s.y - drawn.y) / drawn.height) * static_cast<float>(picture_->height)};
}

std::vector<std::vector<Vec2>> TraceChecker::screenStrokes() const {
    std::vector<std::vector<Vec2>> out;
    platform::Rect drawn;
    if (!pictureRect(drawn)) return out;
    for (const auto& stroke : picture_->strokes) {
        auto& points = out.emplace_back();
        for (Vec2 p : stroke) points.push_back(toScreen(p, drawn));
    }
    return out;
}

void TraceChecker::check() {
    stale_ = false;
    const auto* drawer = engine().findComponent<LineDrawer>();
    // Noted before judging, so update() stays quiet until the drawer's revision moves on.
    seen_ = drawer ? drawer->revision() : 0;
    platform::Rect drawn;
    const platform::Camera* camera = platform::Camera::findMain(engine());
    // pictureRect has to be asked before the strokes are read, since only its success proves there
    // is a picture. On this way out done_ keeps its value.
    if (!drawer || !camera || !pictureRect(drawn) || picture_->strokes.empty()) {
        guide();
        return;
    }
    std::vector<StrokeMatcher::Polyline> lines;
    for (const platform::LineRenderer* line : drawer->strokeLines()) {
        auto& points = lines.emplace_back();
        // The lines are in world space; they go through the screen into the picture's pixels,
        // where the model strokes already are.
        for (const platform::Vec3& p : line->positions()) points.push_back(toPicture(camera->worldToScreen(p), drawn));
    }
    const float side = static_cast<float>(std::max(picture_->width, picture_->height));
    const StrokeMatcher::Result result = StrokeMatcher::judge(picture_->strokes, lines, side, &memory_);
    done_ = result.done;
    guide();
    // Given once per showing of a glyph. If the last stroke ticks while the finger is still down,
    // the star waits: update() brings the overlay back afterwards and has the lines checked again.
    if (result.star && !starred_ && !drawer->drawing()) giveStar();
}

void TraceChecker::guide() {
    auto* dot = startDot_.get();
    auto* arrow = arrow_.get();
    platform::Rect drawn;
    // done_ counts the ticked strokes, so it is also the index of the next one; once it equals the
    // number of strokes, both guides go.
    const bool next = pictureRect(drawn) && static_cast<size_t>(done_) < picture_->strokes.size();
    if (dot) dot->setActive(next);
    if (!next) {
        if (arrow) arrow->setActive(false);
        return;
    }
    const auto& stroke = picture_->strokes[static_cast<size_t>(done_)];
    place(dot, stroke.front(), drawn);
    const float side = static_cast<float>(std::max(picture_->width, picture_->height));
    const float length = StrokeMatcher::length(stroke);
    // A dot (of an i or a j) has no way to go.
    const bool way = length > StrokeMatcher::kBand * side;
    if (arrow) arrow->setActive(way);
    if (!arrow || !way) return;
    // Half the length keeps the arrow on a short stroke. With a side of 200 the arrow sits 32
    // along, but on a stroke of 40 it sits at 20, its direction taken from 8 to 32.
    const float at = std::min(kArrowAlong * side, length / 2);
    const Vec2 from = pointAt(stroke, std::max(0.0f, at - kArrowSpan * side));
    const Vec2 to = pointAt(stroke, std::min(length, at + kArrowSpan * side));
    place(arrow, pointAt(stroke, at), drawn);
    // The picture's y runs down, the screen's up.
    const float degrees = std::atan2(-(to.y - from.y), to.x - from.x) * 180 / std::numbers::pi_v<float>;
    // A stroke running right gives 0 degrees, one running down the picture gives -90.
    arrow->setRotation({0, 0, degrees});
}

void TraceChecker::place(platform::SceneObject* marker, Vec2 picturePoint, const platform::Rect& drawn) const {
    auto* rect = marker ? marker->get<platform::RectTransform>() : nullptr;
    if (!rect) return;
    // Anchored at the point, as a fraction of the box it lies in, so it follows any layout.
    const platform::Rect box = marker->parent() ? platform::RectTransform::frameOf(*marker->parent()).rect
                                                : platform::Rect{0, 0, 1, 1};
    // An empty box gives no fraction to anchor at, so the marker stays where it was.
    if (box.width <= 0 || box.height <= 0) return;
    const Vec2 s = toScreen(picturePoint, drawn);
    const Vec2 anchor{(s.x - box.x) / box.width, (s.y - box.y) / box.height};
    // With both anchors on one point, offsets of minus and plus half centre the marker there.
    // Their difference is unchanged, so placing it again and again never alters it.
    const Vec2 half = (rect->offsetMax() - rect->offsetMin()) * 0.5f;
    rect->setAnchorMin(anchor);
    rect->setAnchorMax(anchor);
    rect->setOffsets(half * -1, half);
}

void TraceChecker::giveStar() {
    starred_ = true;
    if (auto* star = star_.get()) {
        platform::Rect drawn;
        if (pictureRect(drawn))
            place(star, {static_cast<float>(picture_->width) / 2, static_cast<float>(picture_->height) / 2}, drawn);
        star->setActive(true);
        if (auto* animation = star->get<platform::Animation>()) animation->Play(kStarClip);
    }
    if (auto* screen = screen_.get()) screen->say(kChime);
    // Delayed by name, so show() can cancel it under the same name when the child moves on first.
    invoke("Praise", kPraiseAfter);
    // Without a valid index or a preference the star is still shown and praised, but not
    // remembered.
    if (index_ < 0 || static_cast<size_t>(index_) >= glyphs_.size() || !preference_) return;
    const std::string glyph = glyphs_[static_cast<size_t>(index_)];
    auto earned = listed(engine().prefs().getString(preference_));
    // Each glyph is listed once, however often it is traced: "A,B" and C become "A,B,C", and an
    // empty text becomes just "C", with no leading comma.
    if (std::find(earned.begin(), earned.end(), glyph) == earned.end()) {
        std::string text = engine().prefs().getString(preference_);
        engine().prefs().setString(preference_, text.empty() ? glyph : text + "," + glyph);
    }
    showKeyStar(index_);
}

void TraceChecker::Praise() {
    auto* screen = screen_.get();
    if (!screen) return;
    const auto pick = engine().random().range(0, static_cast<int32_t>(kPraise.size()));
    screen->say(kPraise[static_cast<size_t>(pick)]);
}

// Indices beyond the marks and empty references are passed over, so a strip may have fewer marks
// than glyphs.
void TraceChecker::showKeyStar(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= keyStars_.size()) return;
    if (auto* mark = keyStars_[static_cast<size_t>(index)].get()) mark->setActive(true);
}

}  // namespace pipit
