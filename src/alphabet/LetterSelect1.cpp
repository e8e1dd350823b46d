// SPDX-License-Identifier: GPL-3.0-or-later
#include "alphabet/LetterSelect1.h"

#include "alphabet/AlphabetScreen.h"
#include "audio/AlphabetAudioManager.h"
#include "platform/core/Engine.h"
#include "shell/UIManager_v2.h"
#include "progress/ProgressLog.h"

namespace pipit {

namespace {
// Shows one letter picture at a time and has its sound said shortly afterwards. letterOrder_ is
// the central state: 0 to 25 are capitals, 26 to 51 small letters, and the selecting methods
// change it and then call UpdateLetter, which derives the texts, shows the picture and schedules
// ReadLetter. Auto-play is a repeating call of SelectNextLetter. uppercase_ must agree with the
// half that letterOrder_ is in, which start sets up and the case switch keeps.
constexpr const char* kLetterImage = "LetterImage";
constexpr int32_t kAll = 2 * AlphabetScreen::kLetters;
}  // namespace

void LetterSelect1::bind(platform::ClassBinder<LetterSelect1>& b) {
    b.field("ABC", &LetterSelect1::ABC_)
        .state("Letters", &LetterSelect1::Letters_)
        .state("letterOrder", &LetterSelect1::letterOrder_)
        .state("selectedLetter", &LetterSelect1::selectedLetter_)
        .state("pronouncedlLetter", &LetterSelect1::pronouncedlLetter_)
        .state("auto", &LetterSelect1::auto_)
        .field("autoButton", &LetterSelect1::autoButton_)
        .field("stopAutoButton", &LetterSelect1::stopAutoButton_)
        .field("upperCaseScroller", &LetterSelect1::upperCaseScroller_)
        .field("lowerCaseScroller", &LetterSelect1::lowerCaseScroller_)
        .state("uppercase", &LetterSelect1::uppercase_);
    auto& sounds = b.sounds<AlphabetAudioManager>();
    for (int p = 0; p < AlphabetScreen::kLetters; ++p) {
        // p is captured by value, so each operation keeps its own letter after the loop.
        b.op("SelectLetter" + AlphabetScreen::capital(p), [p](LetterSelect1& s) { s.SelectLetter(p); });
        // Only capitals are named as sounds; small letters are spoken through them.
        sounds.name(AlphabetScreen::capital(p));
    }
    b.op("SelectNextLetter", &LetterSelect1::SelectNextLetter)
        .op("SelectPreviousLetter", &LetterSelect1::SelectPreviousLetter)
        .op("ReadLetter", &LetterSelect1::ReadLetter)
        .op("AutoPlay", &LetterSelect1::AutoPlay)
        .op("StopAutoPlay", &LetterSelect1::StopAutoPlay)
        .op("ChangeLetter", &LetterSelect1::ChangeLetter)
        .op("UpperLowerCaseSwitch", &LetterSelect1::UpperLowerCaseSwitch);
}

void LetterSelect1::validate(platform::FieldReader& reader) {
    AlphabetScreen::expectLength(reader, "ABC", ABC_.size(), kAll, "letter pictures, A to Z then a to z");
}

// The texts are filled at construction because start already reads the first one.
LetterSelect1::LetterSelect1() : Letters_(AlphabetScreen::capitalsThenSmall()) {}

void LetterSelect1::start() {
    letterOrder_ = 0;
    selectedLetter_ = Letters_[0];
    pronouncedlLetter_ = Letters_[0];
    AlphabetScreen::show(*this, AlphabetScreen::imageOf(engine(), kLetterImage), ABC_, "ABC", 0);
    // The first card waits 2 seconds, longer than the 0.5 seconds after a later change, and does
    // not ask the frame to wait for an answer.
    invoke("ReadLetter", kFirstReadDelay);
    uppercase_ = true;
}

void LetterSelect1::UpdateLetter() {
    // Auto-play changes cards without a tap, so the frame is told to wait only for changes made by
    // hand.
    if (!auto_)
        if (auto* frame = AlphabetScreen::frame(engine())) frame->WaitForAnswer(kAnswer);
    const auto index = static_cast<size_t>(letterOrder_);
    selectedLetter_ = Letters_[index];
    // Folds a small letter back onto its capital, whose name is the sound's name: index 28 is "c"
    // and gives 28 - 26 = 2, "C".
    pronouncedlLetter_ = Letters_[letterOrder_ >= AlphabetScreen::kLetters ? index - AlphabetScreen::kLetters : index];
    AlphabetScreen::show(*this, AlphabetScreen::imageOf(engine(), kLetterImage), ABC_, "ABC", letterOrder_);
    // ReadLetter takes pronouncedlLetter_ when it fires, not when it is scheduled, so the field
    // has to be up to date by then.
    invoke("ReadLetter", kReadDelay);
}

void LetterSelect1::SelectLetter(int position) {
    // The old letterOrder_ decides the half before it is overwritten. With "c" (28) on show,
    // position 4 gives 30, "e"; with "C" (2) on show it gives 4, "E".
    letterOrder_ = letterOrder_ < AlphabetScreen::kLetters ? position : position + AlphabetScreen::kLetters;
    UpdateLetter();
}

void LetterSelect1::SelectNextLetter() {
    const int32_t first = halfStart(), last = first + AlphabetScreen::kLetters - 1;
    // Wraps within the case on show: 25 goes to 0 and 51 to 26, so Z is never followed by a small
    // letter.
    letterOrder_ = letterOrder_ == last ? first : letterOrder_ + 1;
    UpdateLetter();
}

void LetterSelect1::SelectPreviousLetter() {
    const int32_t first = halfStart(), last = first + AlphabetScreen::kLetters - 1;
    // The same wrap backwards: 0 goes to 25 and 26 to 51.
    letterOrder_ = letterOrder_ == first ? last : letterOrder_ - 1;
    UpdateLetter();
}

void LetterSelect1::ReadLetter() {
    AlphabetScreen::say(engine(), pronouncedlLetter_);
    ProgressLog::letterHeard(engine().prefs(), pronouncedlLetter_);
}

void LetterSelect1::AutoPlay() {
    auto_ = true;
    if (auto* button = autoButton_.get()) button->setActive(false);
    if (auto* button = stopAutoButton_.get()) button->setActive(true);
    // The first change comes after half a second, then one every 4 seconds, each through the same
    // path as the next button.
    invokeRepeating("SelectNextLetter", kAutoFirstDelay, kAutoPeriod);
}

void LetterSelect1::StopAutoPlay() {
    auto_ = false;
    // Only the card changes are cancelled; a reading already scheduled for the card on show is
    // still said.
    cancelInvoke("SelectNextLetter");
    if (auto* button = autoButton_.get()) button->setActive(true);
    if (auto* button = stopAutoButton_.get()) button->setActive(false);
}

void LetterSelect1::ChangeLetter(const std::string& inputLetter) {
    if (auto_) {
        // Auto-play ends before the selection below, so that UpdateLetter sees auto_ cleared and
        // treats the change as one made by hand. The pending reading belongs to the card being
        // left and is dropped as well.
        StopAutoPlay();
        cancelInvoke("ReadLetter");
    }
    // Other texts, small letters included, select nothing, though auto-play has been stopped by
    // then.
    if (inputLetter.size() == 1 && inputLetter[0] >= 'A' && inputLetter[0] <= 'Z') SelectLetter(inputLetter[0] - 'A');
    else if (inputLetter == "Next") SelectNextLetter();
    else if (inputLetter == "Previous") SelectPreviousLetter();
}

void LetterSelect1::UpperLowerCaseSwitch() {
    if (auto_) StopAutoPlay();
    // Kept in a local because the direction is needed again for the rows below.
    const bool toSmall = uppercase_;
    // Moves to the same letter in the other half: "C" at 2 becomes "c" at 28, and back. If
    // uppercase_ disagreed with the half, the result would fall outside the 52 entries that
    // UpdateLetter indexes.
    letterOrder_ += toSmall ? AlphabetScreen::kLetters : -AlphabetScreen::kLetters;
    UpdateLetter();
    if (auto* row = lowerCaseScroller_.get()) row->setActive(toSmall);
    if (auto* row = upperCaseScroller_.get()) row->setActive(!toSmall);
    uppercase_ = !toSmall;
    if (auto* frame = AlphabetScreen::frame(engine())) frame->UpperLowerButtonSwitch();
}

}  // namespace pipit
