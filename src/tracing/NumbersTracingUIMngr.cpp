// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracing/NumbersTracingUIMngr.h"

#include <array>

#include "audio/NumbersAudioManager.h"
#include "common/PrefKeys.h"
#include "common/SceneNames.h"
#include "platform/core/Engine.h"

namespace pipit {

namespace {

// A number sits one below its value: "1" at index 0, "10" at index 9.
constexpr std::array<const char*, 10> kNumbers{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

// Keyed by scene name, with entries for the other number scenes as well as for "NumbersTracing".
constexpr std::array<ActivityFrame::Introduction, 7> kIntroductions{{
    {"Counting", "CountingIntro", 2.5},
    {"CountingWithFingers", "CountingWithFingersIntro", 4},
    {"Numbers", "NumbersIntro", 7},
    {"NumbersTracing", "NumbersTracingIntro", 3.5},
    {"Quiz1", "Quiz1Intro", 5},
    {"Quiz2", "Quiz2Intro", 2},
    {"Game1", "Game1Intro", 3},
}};

constexpr std::array<ActivityFrame::AnswerTime, 1> kAnswers{{{TracingScreen::kLetterChange, TracingScreen::kLetterChangeCover}}};

}  // namespace

// Built once and shared by the constructor and bind(). The count comes from kNumbers itself, so it
// follows the list when a number is added; here the whole list of 10 stands where the letter
// screen gives the 26 of one case.
const TracingScreen::Table& NumbersTracingUIMngr::table() {
    static const Table table{{kIntroductions, kAnswers}, kNumbers, static_cast<int32_t>(kNumbers.size()), 3,
                             scenes::kNumbersSubMenu, prefs::kTracedNumbers};
    return table;
}

void NumbersTracingUIMngr::bind(platform::ClassBinder<NumbersTracingUIMngr>& b) {
    // The shared binding is all this screen needs: it has no case switch and adds no fields or
    // operations of its own.
    bindScreen<NumbersTracingUIMngr, NumbersAudioManager>(b, table(), "tracingTemplate");
}

// Sends the screen's sounds to the numbers bank; when no bank is found, nothing plays.
void NumbersTracingUIMngr::play(const std::string& name) {
    if (auto* bank = NumbersAudioManager::find(engine())) bank->Play(name);
}

}  // namespace pipit
