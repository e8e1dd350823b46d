// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/NumberSelect1.h"

#include "audio/NumbersAudioManager.h"

namespace pipit {

namespace {

// Sets up a number card screen with ten cards, passing these rules to NumberCards, which does all
// the work. Since count equals kRound, next and previous reach every card. The first number is
// spoken after 3.5 s, auto-play steps every 4 s, and choosing the card on show goes through the
// ordinary change.
constexpr NumberCards::Rules kRules{10, "ChangeLetters", 3.5, 4, false};

}  // namespace

NumberSelect1::NumberSelect1() : NumberCards(kRules) {}

void NumberSelect1::bind(platform::ClassBinder<NumberSelect1>& b) {
    // The types are spelled out because these members belong to NumberCards, so their pointers
    // have the base class's type and must convert to this one.
    b.field<std::vector<const platform::Picture*>>("ABC", &NumberSelect1::ABC_)
        .state<std::vector<std::string>>("Letters", &NumberSelect1::Letters_)
        .state<int32_t>("letterOrder", &NumberSelect1::letterOrder_)
        .state<std::string>("selectedLetter", &NumberSelect1::selectedLetter_)
        .state<bool>("auto", &NumberSelect1::auto_)
        .field<platform::ObjectRef>("autoButton", &NumberSelect1::autoButton_)
        .field<platform::ObjectRef>("stopAutoButton", &NumberSelect1::stopAutoButton_);
    bindOperations(b, kRules.count);
    // Auto-play says one number every period.
    b.sounds<NumbersAudioManager>().series(platform::SoundUse::numbered("", 1, kRules.count), kRules.autoPeriod);
}

}  // namespace pipit
