// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/NumberSelect2.h"

#include "audio/NumbersAudioManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"

namespace pipit {

namespace {

// Shows numbered cards that each carry a second picture and a second sound, which follows the
// number's own. The common card behaviour stays in NumberCards; the reading overrides here run it
// first and then add the description step. showMore builds the sound name from selectedLetter_,
// and ReadDescription plays whatever name is stored when its timer fires. So selectedLetter_ has
// to be set before showMore, and showMore has to run before the timer does.
constexpr NumberCards::Rules kRules{20, "ChangeFlashcard", 4, 7.5, true};
// The things are said 2 s after a change and the next number at the earliest 4.5 s after it, when
// the frame's 4 s cover is down and the next card is chosen.
constexpr double kDescriptionPace = 2.5;

}  // namespace

NumberSelect2::NumberSelect2() : NumberCards(kRules) {}

void NumberSelect2::bind(platform::ClassBinder<NumberSelect2>& b) {
    b.field<std::vector<const platform::Picture*>>("ABC", &NumberSelect2::ABC_)
        .field("describer", &NumberSelect2::describer_)
        .state<std::vector<std::string>>("Letters", &NumberSelect2::Letters_)
        .state<int32_t>("letterOrder", &NumberSelect2::letterOrder_)
        .state<std::string>("selectedLetter", &NumberSelect2::selectedLetter_)
        .state("selectedDescription", &NumberSelect2::selectedDescription_)
        .state<bool>("auto", &NumberSelect2::auto_)
        .field<platform::ObjectRef>("autoButton", &NumberSelect2::autoButton_)
        .field<platform::ObjectRef>("stopAutoButton", &NumberSelect2::stopAutoButton_);
    bindOperations(b, kRules.count);
    b.op("ReadDescription", &NumberSelect2::ReadDescription);
    // A card says its number, then its things 1.5 s later.
    b.sounds<NumbersAudioManager>()
        .series(platform::SoundUse::numbered("", 1, kRules.count), kDescriptionAfterNumber)
        .series(platform::SoundUse::numbered(kDescriptionPrefix, 1, kRules.count), kDescriptionPace);
}

void NumberSelect2::validate(platform::FieldReader& reader) {
    NumberCards::validate(reader);
    requireCards(reader, describer_, "describer");
}

void NumberSelect2::showMore() {
    // For selectedLetter_ "3" this gives "describer3", the form bind declares through the same
    // prefix. It is set even when the object, its Image or the picture is not found.
    selectedDescription_ = kDescriptionPrefix + selectedLetter_;
    if (auto* holder = engine().find(kDescriberImage))
        if (auto* image = holder->get<platform::Image>())
            if (const auto* picture = pictureOf(describer_, "describer")) image->setPicture(picture);
}

void NumberSelect2::scheduleReading(double numberDelay) {
    NumberCards::scheduleReading(numberDelay);
    // Invoked by the name registered in bind. A numberDelay of 0.5 puts the description at 0.5 +
    // 1.5 = 2 s.
    invoke("ReadDescription", numberDelay + kDescriptionAfterNumber);
}

void NumberSelect2::cancelReading() {
    NumberCards::cancelReading();
    // A timer left running would play the description of the card now selected, at the old card's
    // time.
    cancelInvoke("ReadDescription");
}

void NumberSelect2::ReadLetter() {
    NumberCards::ReadLetter();
    animate(kCardImage);
}

void NumberSelect2::ReadDescription() {
    play(selectedDescription_);
    animate(kDescriberImage);
}

}  // namespace pipit
