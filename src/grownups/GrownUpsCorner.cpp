// SPDX-License-Identifier: GPL-3.0-or-later
#include "grownups/GrownUpsCorner.h"

#include <algorithm>
#include <string>

#include "audio/SoundLevels.h"
#include "audio/UniversalAudioManager.h"
#include "audio/UniversalMusicManager.h"
#include "common/PrefKeys.h"
#include "common/SceneNames.h"
#include "grownups/PlayTimeLimit.h"
#include "grownups/ProgressBook.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "progress/ProgressLog.h"
#include "shell/PrivacyPolicy.h"

namespace pipit {

namespace {

// Drives the corner's two pages. start() opens the progress page, and each settings choice changes
// its value and then calls showChoices(), which colours the buttons from the values now in force
// rather than from the button pressed. Those values live in the preferences, SoundLevels,
// PlayTimeLimit and the screen; this class holds only object references and two colours. Managers
// and references are tested before use, so a missing one leaves just its own part undone.
void setActive(const platform::ObjectRef& ref, bool active) {
    if (auto* object = ref.get()) object->setActive(active);
}

}  // namespace

void GrownUpsCorner::bind(platform::ClassBinder<GrownUpsCorner>& b) {
    b.field("progressPage", &GrownUpsCorner::progressPage_)
        .field("settingsPage", &GrownUpsCorner::settingsPage_)
        .field("progressTab", &GrownUpsCorner::progressTab_)
        .field("settingsTab", &GrownUpsCorner::settingsTab_)
        .field("resetConfirm", &GrownUpsCorner::resetConfirm_)
        .field("musicButtons", &GrownUpsCorner::musicButtons_)
        .field("voiceButtons", &GrownUpsCorner::voiceButtons_)
        .field("limitButtons", &GrownUpsCorner::limitButtons_)
        .field("fullScreenButtons", &GrownUpsCorner::fullScreenButtons_)
        .field("book", &GrownUpsCorner::book_)
        .field("chosen", &GrownUpsCorner::chosen_)
        .field("notChosen", &GrownUpsCorner::notChosen_)
        .property("musicStep", platform::FieldKind::Int, [](const GrownUpsCorner& c) { return nlohmann::json(c.musicStep()); })
        .op("ShowProgress", &GrownUpsCorner::ShowProgress)
        .op("ShowSettings", &GrownUpsCorner::ShowSettings)
        .op("FullScreenOn", [](GrownUpsCorner& c) { c.SetFullScreen(true); })
        .op("FullScreenOff", [](GrownUpsCorner& c) { c.SetFullScreen(false); })
        .op("AskReset", &GrownUpsCorner::AskReset)
        .op("ConfirmReset", &GrownUpsCorner::ConfirmReset)
        .op("CancelReset", &GrownUpsCorner::CancelReset)
        .op("ShowPrivacy", &GrownUpsCorner::ShowPrivacy)
        .op("Quit", &GrownUpsCorner::Quit)
        .op("GoHome", &GrownUpsCorner::GoHome);
    // The step is captured by value, giving "SetMusic0" to "SetMusic3". The buttons call these
    // names, so a change to the scheme must reach them too.
    for (int32_t step = 0; step < kMusicSteps; ++step)
        b.op("SetMusic" + std::to_string(step), [step](GrownUpsCorner& c) { c.SetMusic(step); });
    // Voice starts at 1, so unlike music it has no off step.
    for (int32_t step = 1; step <= kVoiceSteps; ++step)
        b.op("SetVoice" + std::to_string(step), [step](GrownUpsCorner& c) { c.SetVoice(step); });
    // Named by minutes, not by position in the row: "SetLimit0", "SetLimit10" and on to
    // "SetLimit45".
    for (int32_t minutes : PlayTimeLimit::kChoices)
        b.op("SetLimit" + std::to_string(minutes), [minutes](GrownUpsCorner& c) { c.SetLimit(minutes); });
    b.sounds<UniversalAudioManager>().name("Click");
    b.sounds<UniversalMusicManager>().name(UniversalMusicManager::kThemeSong);
}

// showChoices() matches buttons to choices by index alone, so each row must hold exactly as many
// buttons as there are choices. Three music buttons would be reported as "musicButtons: 4 buttons,
// not 3".
void GrownUpsCorner::validate(platform::FieldReader& reader) {
    auto count = [&](const char* field, size_t size, size_t wanted) {
        if (size != wanted)
            reader.fail(std::string(field) + ": " + std::to_string(wanted) + " buttons, not " + std::to_string(size));
    };
    count("musicButtons", musicButtons_.size(), kMusicSteps);
    count("voiceButtons", voiceButtons_.size(), kVoiceSteps);
    count("limitButtons", limitButtons_.size(), PlayTimeLimit::kChoices.size());
    count("fullScreenButtons", fullScreenButtons_.size(), 2);
}

void GrownUpsCorner::start() {
    ShowProgress();
    setActive(resetConfirm_, false);
}

// The music switch outranks the volume: while it is off the step is 0, whatever level SoundLevels
// holds. With music on but no SoundLevels, the full step is assumed.
int32_t GrownUpsCorner::musicStep() const {
    if (engine().prefs().getInt(prefs::kMusicPref) != prefs::kMusicOn) return 0;
    const auto* levels = SoundLevels::Instance();
    return levels ? levels->musicStep() : SoundLevels::kFull;
}

void GrownUpsCorner::click() {
    if (auto* bank = UniversalAudioManager::Instance()) bank->Play("Click");
}

void GrownUpsCorner::showChoices() {
    // Recolours the whole row, so the earlier choice is cleared in the same pass. An index past
    // the end leaves every button unchosen.
    auto mark = [&](const std::vector<platform::ObjectRef>& row, size_t chosen) {
        for (size_t i = 0; i < row.size(); ++i)
            if (auto* button = row[i].get())
                if (auto* image = button->get<platform::Image>()) image->setColor(i == chosen ? chosen_ : notChosen_);
    };
    mark(musicButtons_, static_cast<size_t>(musicStep()));
    const auto* levels = SoundLevels::Instance();
    // Voice steps count from 1 and buttons from 0, so step 3 marks the button at index 2.
    mark(voiceButtons_, static_cast<size_t>((levels ? levels->voiceStep() : SoundLevels::kFull) - 1));
    const int32_t limit = PlayTimeLimit::Instance() ? PlayTimeLimit::Instance()->limitMinutes() : 0;
    const auto& choices = PlayTimeLimit::kChoices;
    const auto it = std::find(choices.begin(), choices.end(), limit);
    // A limit of 20 marks index 2. A stored limit that is not offered, such as 15, gives index 5,
    // which no button has, so none is marked.
    mark(limitButtons_, it == choices.end() ? choices.size() : static_cast<size_t>(it - choices.begin()));
    // The row's order is fixed here: Off first, On second.
    mark(fullScreenButtons_, engine().screen().fullScreen ? 1 : 0);
}

void GrownUpsCorner::ShowProgress() {
    setActive(progressPage_, true);
    setActive(settingsPage_, false);
    for (auto [tab, on] : {std::pair{&progressTab_, true}, {&settingsTab_, false}})
        if (auto* object = tab->get())
            if (auto* image = object->get<platform::Image>()) image->setColor(on ? chosen_ : notChosen_);
    // Refreshed at each showing, so the page does not keep older figures.
    if (auto* book = book_.get()) book->refresh();
}

void GrownUpsCorner::ShowSettings() {
    setActive(progressPage_, false);
    setActive(settingsPage_, true);
    for (auto [tab, on] : {std::pair{&progressTab_, false}, {&settingsTab_, true}})
        if (auto* object = tab->get())
            if (auto* image = object->get<platform::Image>()) image->setColor(on ? chosen_ : notChosen_);
    showChoices();
}

void GrownUpsCorner::SetMusic(int32_t step) {
    click();
    auto& store = engine().prefs();
    auto* player = UniversalMusicManager::Instance();
    // Read once, before anything changes. Going from step 2 to 3 with music on only sets the level
    // and does not start the theme again; step 0 with music already off matches neither branch and
    // writes nothing.
    const bool on = store.getInt(prefs::kMusicPref) == prefs::kMusicOn;
    // Off and on as the music switch turns them, so the two always agree.
    if (step == 0 && on) {
        if (player) {
            player->Pause(UniversalMusicManager::kThemeSong);
            player->isPaused = true;
        }
        store.setInt(prefs::kMusicPref, 0);
    } else if (step > 0) {
        // The level is set before the theme is started, so it is already in place when Play() is
        // called.
        if (auto* levels = SoundLevels::Instance()) levels->setMusicStep(step);
        if (!on) {
            if (player) {
                player->Play(UniversalMusicManager::kThemeSong);
                player->isPaused = false;
            }
            store.setInt(prefs::kMusicPref, prefs::kMusicOn);
        }
    }
    showChoices();
}

void GrownUpsCorner::SetVoice(int32_t step) {
    if (auto* levels = SoundLevels::Instance()) levels->setVoiceStep(step);
    click();  // heard at the new level
    showChoices();
}

void GrownUpsCorner::SetLimit(int32_t minutes) {
    click();
    // No break starts from here. Count() reads the limit afresh but holds the break back while the
    // grown-ups' scene is active, so a limit already used up takes effect after the corner is
    // left.
    if (auto* limit = PlayTimeLimit::Instance()) limit->setLimitMinutes(minutes);
    showChoices();
}

void GrownUpsCorner::SetFullScreen(bool on) {
    click();
    engine().screen().fullScreen = on;
    // The line above changes the running screen; this stores the choice that FullScreenSetting
    // reads at the next launch.
    engine().prefs().setInt(prefs::kFullScreen, on ? 1 : 0);
    showChoices();
}

// Only shows the question; nothing is erased until ConfirmReset().
void GrownUpsCorner::AskReset() {
    click();
    setActive(resetConfirm_, true);
}

void GrownUpsCorner::ConfirmReset() {
    click();
    ProgressLog::reset(engine().prefs());
    setActive(resetConfirm_, false);
    // Comes after the reset so that the book, which is on the page behind the question, reads the
    // emptied log.
    if (auto* book = book_.get()) book->refresh();
}

void GrownUpsCorner::CancelReset() {
    click();
    setActive(resetConfirm_, false);
}

void GrownUpsCorner::ShowPrivacy() {
    click();
    if (auto* page = PrivacyPolicy::in(engine())) page->Show();
}

void GrownUpsCorner::Quit() { engine().requestQuit(); }

void GrownUpsCorner::GoHome() {
    click();
    engine().loadScene(scenes::kMainMenu);
}

}  // namespace pipit
