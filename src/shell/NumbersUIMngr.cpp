/*
 * Gives the shared activity frame the number screens' introduction and answer tables, and sends
 * its play() requests to the numbers bank. The same tables serve bind() and the constructor, so
 * what is bound and what runs come from one source. start() hands over to the frame's
 * introduction, and GoHome() loads the numbers submenu.
 */
#include "shell/NumbersUIMngr.h"

#include <array>

#include "audio/NumbersAudioManager.h"
#include "common/SceneNames.h"
#include "platform/core/Engine.h"

namespace pipit {

namespace {

// "CountingWithFingers", "Type", "Sequence", "Tracing" and "Quiz2" are scenes no menu button opens;
// a scene of that name loaded by name still gets its introduction.
constexpr std::array<ActivityFrame::Introduction, 9> kIntroductions{{
    {"Counting", "CountingIntro", 2.5},
    {"CountingWithFingers", "CountingWithFingersIntro", 4},
    {"Numbers", "NumbersIntro", 7},
    {"Type", "TypeIntro", 2},
    {"Sequence", "SequenceIntro", 2.5},
    {"Tracing", "TracingIntro", 3.5},
    {"NumbersQuiz", "Quiz1Intro", 5},
    {"Quiz2", "Quiz2Intro", 2},
    {"NumbersGame", "Game1Intro", 3},
}};

constexpr std::array<ActivityFrame::AnswerTime, 9> kAnswers{{
    {"Right", 4},
    {"Wrong", 1.5},
    {"ChangeLetters", 1},
    {"ChangeFlashcard", 4},
    {"ChangeFlashcard2", 6},
    {"RepeatQuestion", 1},
    {"Right_Short", 1.5},
    {"Right_Quiz1", 5},
    {"Right_Quiz2", 5},
}};

}  // namespace

const ActivityFrame::Tables& NumbersUIMngr::tables() {
    // Built on the first call and kept until the process ends, so callers may hold the reference.
    static const Tables tables{kIntroductions, kAnswers};
    return tables;
}

void NumbersUIMngr::bind(platform::ClassBinder<NumbersUIMngr>& b) {
    bindFrame<NumbersUIMngr, NumbersAudioManager>(b, tables());
    b.op("GoHome", &NumbersUIMngr::GoHome).op("AnimalSounds", &NumbersUIMngr::AnimalSounds);
    // AnimalSounds passes its argument straight to play(), so the argument must be a sound name of
    // this bank.
    b.sounds<NumbersAudioManager>().argumentOf("AnimalSounds");
}

void NumbersUIMngr::play(const std::string& name) {
    // With no bank found, the sound is skipped and the caller carries on.
    if (auto* bank = NumbersAudioManager::find(engine())) bank->Play(name);
}

void NumbersUIMngr::start() { startIntroduction(); }

void NumbersUIMngr::GoHome() { engine().loadScene(scenes::kNumbersSubMenu); }

void NumbersUIMngr::AnimalSounds(const std::string& animal) { play(animal); }

}  // namespace pipit
