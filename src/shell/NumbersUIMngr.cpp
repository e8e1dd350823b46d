/*
 * Adapts the shared activity frame to the number screens. Binding hands the frame the numbers
 * introductions from the menu tree and the table of answer times, and start() then runs the
 * introduction. Sounds go through play(), which sends them to the numbers bank.
 */
#include "shell/NumbersUIMngr.h"

#include <array>

#include "audio/NumbersAudioManager.h"
#include "common/SceneNames.h"
#include "platform/core/Engine.h"

namespace pipit {

namespace {

// Each entry pairs a name with its seconds: "Wrong" has 1.5, "ChangeFlashcard2" has 6.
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

// The span only points at the table, which lives as long as the program, so the frame may keep it.
std::span<const ActivityFrame::AnswerTime> NumbersUIMngr::answers() { return kAnswers; }

void NumbersUIMngr::bind(platform::ClassBinder<NumbersUIMngr>& b, const std::shared_ptr<const MenuTree>& menus) {
    const auto introductions = introductionsOf(*menus, MenuTree::Frame::Numbers);
    bindFrame<NumbersUIMngr, NumbersAudioManager>(b, Tables{introductions, kAnswers});
    b.op("GoHome", &NumbersUIMngr::GoHome).op("AnimalSounds", &NumbersUIMngr::AnimalSounds);
    b.sounds<NumbersAudioManager>().argumentOf("AnimalSounds");
}

void NumbersUIMngr::play(const std::string& name) {
    // A scene without the bank stays silent.
    if (auto* bank = NumbersAudioManager::find(engine())) bank->Play(name);
}

void NumbersUIMngr::start() { startIntroduction(); }

void NumbersUIMngr::GoHome() {
    static const std::string numbersMenu = scenes::kNumbersSubMenu;
    // The numbers submenu is only the fallback handed to home().
    engine().loadScene(home(numbersMenu));
}

void NumbersUIMngr::AnimalSounds(const std::string& animal) { play(animal); }

}  // namespace pipit
