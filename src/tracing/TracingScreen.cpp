// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracing/TracingScreen.h"

#include <algorithm>

#include "common/IndexedLookup.h"
#include "drawing/LineDrawer.h"
#include "platform/core/Engine.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Image.h"

namespace pipit {

// Keeps one index, letterorder_, from which the picture shown, the name spoken and the glyph
// checked all follow. Starting hands the checker its glyphs before the first template reaches it,
// and sets the alpha Black later uses. Buttons and arrows only work out a new index within the
// run; UpdateTemplate then does the rest.
void TracingScreen::start() {
    startIntroduction();
    afloat_ = 1;
    letterorder_ = 0;
    if (auto* checker = engine().findComponent<TraceChecker>()) checker->begin(*this, table_.names, table_.tracedPreference);
    showTemplate();
    invoke("ReadLetter", table_.firstReading);
}

void TracingScreen::showTemplate() {
    const auto index = static_cast<size_t>(letterorder_);
    selectedLetter_ = table_.names[index];
    auto* holder = tracingTemplate_.get();
    auto* image = holder ? holder->get<platform::Image>() : nullptr;
    if (!image) {
        engine().log().error(className() + ": the template object has no Image to show '" + selectedLetter_ + "' on");
        return;
    }
    // Without an entry the image keeps its former picture, while the checker is given null and
    // hides its guides.
    const auto* picture = entryAt(*this, letters_, "letters", letterorder_);
    if (picture) image->setPicture(*picture);
    if (auto* checker = engine().findComponent<TraceChecker>()) checker->show(letterorder_, picture ? *picture : nullptr);
}

void TracingScreen::UpdateTemplate() {
    WaitForLetterChange();
    // The old lines must go before showTemplate, because the checker judges at once and would hold
    // them against the new glyph.
    if (auto* drawer = engine().findComponent<LineDrawer>()) drawer->Reset();
    showTemplate();
    invoke("ReadLetter", kReadingAfterChange);
}

void TracingScreen::WaitForLetterChange() { WaitForAnswer(kLetterChange); }

void TracingScreen::switchTo(int32_t k) {
    const int32_t target = runStart() + k;
    if (target == letterorder_) return;
    letterorder_ = target;
    UpdateTemplate();
}

void TracingScreen::SelectNextLetter() {
    // Wraps within the run: with runs of 26, index 51 is place 25 of the second run and goes to
    // 26.
    letterorder_ = runStart() + (letterorder_ % table_.runLength + 1) % table_.runLength;
    UpdateTemplate();
}

void TracingScreen::SelectPreviousLetter() {
    // Adding the run length less one steps back without a negative remainder: 26 goes to 51.
    letterorder_ = runStart() + (letterorder_ % table_.runLength + table_.runLength - 1) % table_.runLength;
    UpdateTemplate();
}

void TracingScreen::ReadLetter() {
    // Every run speaks with the first run's names: a small "a" is said as "A".
    pronouncedLetter_ = table_.names[static_cast<size_t>(letterorder_ % table_.runLength)];
    play(pronouncedLetter_);
}

void TracingScreen::Black() {
    // Blue at full strength, every component within 0..1 as a colour's are.
    rfloat_ = 0;
    gfloat_ = 0;
    bfloat_ = 1;
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    lineColor_ = {unit(rfloat_), unit(gfloat_), unit(bfloat_), unit(afloat_)};
    if (auto* trail = lineRenderer_.get()) {
        trail->setEndColor(lineColor_);
        trail->setStartColor(lineColor_);
    }
}

void TracingScreen::GoHome() { engine().loadScene(table_.home); }

}  // namespace pipit
