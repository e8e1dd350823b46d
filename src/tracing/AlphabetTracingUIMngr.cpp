// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracing/AlphabetTracingUIMngr.h"

#include <array>

#include "audio/AlphabetAudioManager.h"
#include "common/IndexedLookup.h"
#include "common/PrefKeys.h"
#include "common/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"

namespace pipit {

namespace {

// Also the distance between a capital and its small letter in the list below.
constexpr int32_t kLettersPerCase = 26;

// The order carries meaning: capitals first, then small letters in the same sequence, so "C" is at
// 2 and "c" at 2 + 26 = 28. UpperLowerSwitch() relies on it.
constexpr std::array<const char*, 2 * kLettersPerCase> kLetters{
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};

constexpr std::array<ActivityFrame::Introduction, 5> kIntroductions{{
    {"AlphabetFlashcards", "AlphabetFlashcardsIntro", 6.5},
    {"AlphabetPictures", "AlphabetPicturesIntro", 9},
    {"Alphabet", "AlphabetIntro", 2},
    {"AlphabetTracing", "AlphabetTracingIntro", 4},
    {"AlphabetQuiz", "AlphabetQuizIntro", 9},
}};

constexpr std::array<ActivityFrame::AnswerTime, 1> kAnswers{{{TracingScreen::kLetterChange, TracingScreen::kLetterChangeCover}}};

// The case button's pictures: element 0 while the small letters show, element 1 with the capitals.
constexpr int kLowerCaseSprite = 0;
// Must match the order in which buttonSwitchSprites is authored.
constexpr int kUpperCaseSprite = 1;

}  // namespace

// The constructor and bind() both use this one table. It is a static local, built on the first
// call and kept until the program ends, so the returned reference stays good for every screen.
const TracingScreen::Table& AlphabetTracingUIMngr::table() {
    static const Table table{{kIntroductions, kAnswers}, kLetters, kLettersPerCase, 2, scenes::kAlphabetSubMenu,
                             prefs::kTracedLetters};
    return table;
}

void AlphabetTracingUIMngr::bind(platform::ClassBinder<AlphabetTracingUIMngr>& b) {
    // The shared tracing members are bound first, with the alphabet bank as the source of sounds;
    // the lines below add what only the letter screen has.
    bindScreen<AlphabetTracingUIMngr, AlphabetAudioManager>(b, table(), "tracingTemplate1");
    b.field("lowerCaseScroller", &AlphabetTracingUIMngr::lowerCaseScroller_)
        .field("upperCaseScroller", &AlphabetTracingUIMngr::upperCaseScroller_)
        .field("upperLowerSwitchButton", &AlphabetTracingUIMngr::upperLowerSwitchButton_)
        .field("buttonSwitchSprites", &AlphabetTracingUIMngr::buttonSwitchSprites_)
        .state("upperLowerButtonImage", &AlphabetTracingUIMngr::upperLowerButtonImage_)
        .state("upperCase", &AlphabetTracingUIMngr::upperCase_)
        .op("UpperLowerSwitch", &AlphabetTracingUIMngr::UpperLowerSwitch);
}

// Looks the bank up at each call; without one the name is dropped silently.
void AlphabetTracingUIMngr::play(const std::string& name) {
    if (auto* bank = AlphabetAudioManager::find(engine())) bank->Play(name);
}

void AlphabetTracingUIMngr::start() {
    // The shared tracing start runs first, then the case state is set for this screen.
    TracingScreen::start();
    // The image is fetched once from the button and reused at every switch. With no button set it
    // stays unset, and the switch then changes no picture.
    if (auto* button = upperLowerSwitchButton_.get()) upperLowerButtonImage_ = button->get<platform::Image>();
    upperCase_ = true;
}

// Changes case without changing the letter. The remainder by 26 gives the place in the alphabet,
// and 26 is added for small letters: from "C" at 2 the switch goes to 2 + 26 = 28, and from 28
// back to 28 % 26 = 2.
void AlphabetTracingUIMngr::UpperLowerSwitch() {
    const bool toUpper = !upperCase_;
    // The same letter in the other case.
    letterorder_ = letterorder_ % kLettersPerCase + (toUpper ? 0 : kLettersPerCase);
    // Has to follow the new letterorder_, or the template of the old case would be used.
    UpdateTemplate();
    // Exactly one strip is meant to show, so both are set from the same flag in opposite ways; an
    // unset strip is passed over.
    if (auto* strip = upperCaseScroller_.get()) strip->setActive(toUpper);
    if (auto* strip = lowerCaseScroller_.get()) strip->setActive(!toUpper);
    if (auto* image = upperLowerButtonImage_.get())
        if (const auto* sprite = entryAt(*this, buttonSwitchSprites_, "buttonSwitchSprites",
                                         toUpper ? kUpperCaseSprite : kLowerCaseSprite))
            image->setPicture(*sprite);
    upperCase_ = toUpper;
}

}  // namespace pipit
