// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/NumberCards.h"

#include "common/IndexedLookup.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/ui/Image.h"
#include "shell/ActivityFrame.h"
#include "progress/ProgressLog.h"

namespace pipit {

// Shows one number card at a time and speaks it after a delay. letterOrder_ is the zero-based
// card, so card i carries the number i + 1 and the label Letters_[i]. A selection sets
// letterOrder_, then UpdateLetter raises the cover, shows the card and schedules ReadLetter by
// name, which speaks and logs selectedLetter_. Auto-play drives the same path through a repeating
// SelectNextLetter.
NumberCards::NumberCards(Rules rules) : rules_(rules) {
    for (int n = 1; n <= rules_.count; ++n) Letters_.push_back(std::to_string(n));
}

void NumberCards::validate(platform::FieldReader& reader) { requireCards(reader, ABC_, "ABC"); }

void NumberCards::requireCards(platform::FieldReader& reader, const std::vector<const platform::Picture*>& pictures,
                               const char* arrayName) const {
    // Surplus pictures are accepted; only a shortage is reported.
    if (pictures.size() >= static_cast<size_t>(rules_.count)) return;
    reader.push(arrayName);
    reader.fail("has " + std::to_string(pictures.size()) + " pictures for the " + std::to_string(rules_.count) +
                " cards: entry i is the card of the number i+1");
    reader.pop();
}

// The first card skips UpdateLetter, so it raises no cover and waits firstReading instead of
// kReadingDelay.
void NumberCards::start() {
    letterOrder_ = 0;
    showCard();
    scheduleReading(rules_.firstReading);
}

void NumberCards::showCard() {
    // letterOrder_ must lie in 0 ... count - 1, as the index is not checked here.
    selectedLetter_ = Letters_[static_cast<size_t>(letterOrder_)];
    if (auto* holder = engine().find(kCardImage))
        if (auto* image = holder->get<platform::Image>())
            if (const auto* picture = pictureOf(ABC_, "ABC")) image->setPicture(picture);
    showMore();
}

const platform::Picture* NumberCards::pictureOf(const std::vector<const platform::Picture*>& pictures,
                                                const char* arrayName) const {
    const auto* entry = entryAt(*this, pictures, arrayName, letterOrder_);
    return entry ? *entry : nullptr;
}

void NumberCards::UpdateLetter() {
    // Auto-play changes cards without the cover; only a change made by hand raises it.
    if (!auto_) waitForAnswer(rules_.changeAnswer);
    showCard();
    readCard();
}

void NumberCards::readCard() {
    // The card chosen is read once: readings still pending for the card shown before (its first
    // reading, or auto-play's) are dropped, or a card chosen early is said twice.
    cancelReading();
    scheduleReading(kReadingDelay);
}

void NumberCards::scheduleReading(double numberDelay) { invoke("ReadLetter", numberDelay); }

// A screen that schedules further voices in scheduleReading must cancel them in its override of
// this, or readCard leaves them pending.
void NumberCards::cancelReading() { cancelInvoke("ReadLetter"); }

void NumberCards::SelectLetter(int number) {
    const int index = number - 1;
    if (rules_.repeatsCardOnShow && letterOrder_ == index) {
        waitForAnswer(rules_.changeAnswer);
        readCard();
        return;
    }
    letterOrder_ = index;
    UpdateLetter();
}

void NumberCards::SelectNextLetter() {
    // The round closes after card 10 and also after the last card. With 20 cards, index 9 goes to
    // 0, index 10 goes on to 11, and index 19 goes to 0.
    const bool endOfRound = letterOrder_ == kRound - 1 || letterOrder_ >= rules_.count - 1;
    letterOrder_ = endOfRound ? 0 : letterOrder_ + 1;
    UpdateLetter();
}

void NumberCards::SelectPreviousLetter() {
    // Card 1 goes back to card 10, so count must be at least kRound. From card 11, index 10 steps
    // down to 9 and joins the round.
    letterOrder_ = letterOrder_ <= 0 ? kRound - 1 : letterOrder_ - 1;
    UpdateLetter();
}

void NumberCards::ReadLetter() {
    play(selectedLetter_);
    ProgressLog::numberHeard(engine().prefs(), selectedLetter_);
}

void NumberCards::animate(const char* objectName) const {
    playClip(engine().find(objectName), ActivityFrame::kButtonClip);
}

void NumberCards::AutoPlay() {
    auto_ = true;
    setAutoButtons(true);
    // The name must match the one StopAutoPlay cancels. The first step comes after kFirstAutoStep,
    // not after a full period.
    invokeRepeating("SelectNextLetter", kFirstAutoStep, rules_.autoPeriod);
}

void NumberCards::StopAutoPlay() {
    auto_ = false;
    // Stops further steps only; a reading already scheduled still speaks unless the caller cancels
    // it, as ChangeLetter does.
    cancelInvoke("SelectNextLetter");
    setAutoButtons(false);
}

void NumberCards::setAutoButtons(bool autoPlaying) {
    if (auto* button = autoButton_.get()) button->setActive(!autoPlaying);
    if (auto* button = stopAutoButton_.get()) button->setActive(autoPlaying);
}

void NumberCards::ChangeLetter(const std::string& inputLetter) {
    // Auto-play ends before the input is matched, so auto_ is false by the time UpdateLetter runs
    // and the cover is raised. Input that matches nothing still stops it.
    if (auto_) {
        StopAutoPlay();
        cancelReading();
    }
    for (int n = 1; n <= rules_.count; ++n)
        if (inputLetter == Letters_[static_cast<size_t>(n - 1)]) return SelectLetter(n);
    if (inputLetter == "Next") SelectNextLetter();
    else if (inputLetter == "Previous") SelectPreviousLetter();
}

}  // namespace pipit
