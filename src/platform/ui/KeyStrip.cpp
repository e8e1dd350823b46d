// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/KeyStrip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace platform {

namespace {

// The share of the way to a key boundary a resting row goes each frame, and how near is there.
constexpr float kEase = 0.35f;
constexpr float kNear = 0.5f;

}  // namespace

void KeyStrip::bind(ClassBinder<KeyStrip>& b) {
    b.field("scrollView", &KeyStrip::scrollView_)
        .field("keyCount", &KeyStrip::keyCount_)
        .field("pitch", &KeyStrip::pitch_)
        .field("gap", &KeyStrip::gap_)
        .field("padding", &KeyStrip::padding_)
        .field("edge", &KeyStrip::edge_)
        .field("hintRoom", &KeyStrip::hintRoom_)
        .field("band", &KeyStrip::band_)
        .field("bandMargin", &KeyStrip::bandMargin_)
        .field("back", &KeyStrip::back_)
        .field("more", &KeyStrip::more_)
        .op("PageBack", &KeyStrip::PageBack)
        .op("PageForward", &KeyStrip::PageForward);
}

// The other methods lean on these checks: keysFitting divides by pitch_, and its clamp from 1 to
// keyCount_ needs at least one key.
void KeyStrip::validate(FieldReader& reader) {
    if (!scrollView_) reader.fail("scrollView: a key strip needs the scroll view of its row");
    if (keyCount_ < 1) reader.fail("keyCount must be 1 or more");
    if (pitch_ <= 0 || gap_ < 0 || gap_ >= pitch_ || padding_ < 0 || edge_ < 0 || hintRoom_ < 0 || bandMargin_ < 0)
        reader.fail("pitch must be above 0, gap within 0..pitch, padding, edge, hintRoom and bandMargin 0 or more");
    if (!object().get<RectTransform>()) reader.fail("a key strip needs a RectTransform on its viewport");
}

// With the default sizes and a width of 1000, the room is 1000 - 48 = 952 and (952 - 56 + 16) /
// 156 gives 5 keys. A strip of 5 shows them all; a strip of 10 gives up 180 more to the hints, and
// (772 - 40) / 156 leaves 4.
int32_t KeyStrip::keysFitting(float width) const {
    const auto fit = [&](float room) {
        // A run of n keys takes n * pitch_ - gap_ + 2 * padding_, solved here for n. The small
        // addition keeps an exact fit from being floored to one key fewer by float error.
        return static_cast<int32_t>(std::floor((room - 2 * padding_ + gap_) / pitch_ + 1e-4f));
    };
    const float room = width - 2 * edge_ - 2 * bandMargin_;
    if (fit(room) >= keyCount_) return keyCount_;
    // At least one key is shown, even where the parent is too narrow for it.
    return std::clamp(fit(room - 2 * hintRoom_), 1, keyCount_);
}

// Works in canvas units throughout. A result with shown at 0 means that there is nothing to lay
// out yet, and update, idle and page all test for it before using the rest.
KeyStrip::Layout KeyStrip::measure() const {
    Layout out;
    const SceneObject* parent = object().parent();
    const ScrollView* view = scrollView_.get();
    if (!parent || !view || !view->content()) return out;
    const RectTransform::Frame frame = RectTransform::frameOf(*parent);
    // The unit is divided by just below, so a parent scaled to nothing horizontally counts as not
    // laid out.
    if (frame.unit.x <= 0) return out;
    out.shown = keysFitting(frame.rect.width / frame.unit.x);
    out.width = static_cast<float>(out.shown) * pitch_ - gap_ + 2 * padding_;
    out.offset = view->content()->get<RectTransform>()->offsetMin().x;
    // The offset at which the last key stands at the viewport's end: 10 keys with 4 shown give -6
    // * 156 = -936.
    const float lowest = -static_cast<float>(keyCount_ - out.shown) * pitch_;
    // An offset of -400 is -2.56 pitches, rounds to -3 and rests at -468; the clamp keeps the
    // target between the row's two ends.
    out.restingOffset = std::clamp(std::round(out.offset / pitch_) * pitch_, lowest, 0.0f);
    return out;
}

// Uses the same measurements and the same 0.01 tolerance as update, so a row that update would
// still ease is not reported idle.
bool KeyStrip::idle() const {
    const Layout l = measure();
    const auto* box = object().get<RectTransform>();
    const ScrollView* view = scrollView_.get();
    if (!box || !view || l.shown == 0) return true;
    const bool sized = std::fabs((box->offsetMax().x - box->offsetMin().x) - l.width) < 0.01f;
    // While the scroll view itself is moving, the row's distance from a boundary does not count,
    // since update leaves the row alone then too.
    return sized && (!view->idle() || std::fabs(l.offset - l.restingOffset) < 0.01f);
}

void KeyStrip::update() {
    auto* box = object().get<RectTransform>();
    ScrollView* view = scrollView_.get();
    Layout l = measure();
    if (!box || !view || l.shown == 0) return;
    // Centred on the parent, as wide as the whole keys it shows.
    setWidth(&object(), l.width);
    setWidth(band_.get(), l.width + 2 * bandMargin_);
    auto* row = view->content()->get<RectTransform>();
    // Easing waits for the scroll view to be idle, otherwise it would pull against a drag or a
    // glide.
    if (view->idle() && std::fabs(l.offset - l.restingOffset) >= 0.01f) {
        // From 100 units away the steps are 35, then 22.75, and so on, which alone would never
        // quite arrive; under kNear the whole remainder is taken at once.
        const float step = std::fabs(l.restingOffset - l.offset) < kNear ? l.restingOffset - l.offset
                                                                          : (l.restingOffset - l.offset) * kEase;
        row->translate({step, 0});
        // Kept in step with the row, so that the hints below are judged by its new place without
        // measuring again.
        l.offset += step;
    }
    const bool scrolls = l.shown < keyCount_;
    placeHint(back_.get(), -l.width / 2 - bandMargin_ - hintRoom_ / 2, scrolls && l.offset < -kNear);
    placeHint(more_.get(), l.width / 2 + bandMargin_ + hintRoom_ / 2,
              scrolls && l.offset > -static_cast<float>(keyCount_ - l.shown) * pitch_ + kNear);
}

// Only the horizontal anchors and offsets change; the vertical ones are written back as they were.
// A null object, such as an unset band, is passed over.
void KeyStrip::setWidth(SceneObject* object, float width) {
    auto* box = object ? object->get<RectTransform>() : nullptr;
    if (!box) return;
    box->setAnchorMin({0.5f, box->anchorMin().y});
    box->setAnchorMax({0.5f, box->anchorMax().y});
    box->setOffsets({-width / 2, box->offsetMin().y}, {width / 2, box->offsetMax().y});
}

// Runs on every update, so the hint's state is set only when it differs. centreX is measured from
// the middle of the parent.
void KeyStrip::placeHint(SceneObject* hint, float centreX, bool shown) const {
    if (!hint) return;
    if (hint->activeSelf() != shown) hint->setActive(shown);
    auto* box = hint->get<RectTransform>();
    if (!box) return;
    // Beside the viewport, halfway up the parent they share.
    const Vec2 half = (box->offsetMax() - box->offsetMin()) * 0.5f;
    // Both anchors meet at one point, so the offsets alone give the hint's size, and repeated
    // calls keep it.
    box->setAnchorMin({0.5f, 0.5f});
    box->setAnchorMax({0.5f, 0.5f});
    box->setOffsets({centreX - half.x, -half.y}, {centreX + half.x, half.y});
}

// A direction of 1 moves the row left by as many keys as are shown. With 10 keys, 4 shown and a
// resting offset of -468, the target is -468 - 624 = -1092, held at -936.
void KeyStrip::page(int32_t direction) {
    ScrollView* view = scrollView_.get();
    const Layout l = measure();
    if (!view || l.shown == 0) return;
    view->stop();
    const float lowest = -static_cast<float>(keyCount_ - l.shown) * pitch_;
    const float target = std::clamp(l.restingOffset - static_cast<float>(direction * l.shown) * pitch_, lowest, 0.0f);
    // Counted from the actual offset, not the resting one, so a row caught between two keys still
    // lands on a boundary.
    view->content()->get<RectTransform>()->translate({target - l.offset, 0});
}

void KeyStrip::PageBack() { page(-1); }
void KeyStrip::PageForward() { page(1); }

}  // namespace platform
