// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-ups' corner ("GrownUps"), reached only through the grown-up check: two pages, what
// the child has learnt (the ProgressBook) and the settings: music and voice volume, the daily
// play-time limit, full screen, resetting progress (after a second tap to confirm), quitting,
// and the privacy page. Each row of choices is a family of operations, one per button, and the
// chosen button is shown in the chosen colour.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/ClassRegistry.h"

namespace pipit {

class ProgressBook;

class GrownUpsCorner : public platform::Component {
public:
    static constexpr const char* kClassName = "GrownUpsCorner";
    static void bind(platform::ClassBinder<GrownUpsCorner>& b);

    // Music steps: 0 is off (the music switch's "MusicPref" 0), 1 to 3 its volume.
    static constexpr int32_t kMusicSteps = 4;
    static constexpr int32_t kVoiceSteps = 3;

    void ShowProgress();
    void ShowSettings();
    void SetMusic(int32_t step);
    void SetVoice(int32_t step);
    void SetLimit(int32_t minutes);
    void SetFullScreen(bool on);
    void AskReset();
    void ConfirmReset();
    void CancelReset();
    void ShowPrivacy();
    void Quit();
    void GoHome();

    void start() override;
    void validate(platform::FieldReader& reader) override;

private:
    int32_t musicStep() const;
    void showChoices();
    void click();

    platform::ObjectRef progressPage_, settingsPage_, progressTab_, settingsTab_, resetConfirm_;
    std::vector<platform::ObjectRef> musicButtons_, voiceButtons_, limitButtons_, fullScreenButtons_;
    platform::CompRef<ProgressBook> book_;
    platform::Color chosen_{0.55, 0.47, 0.85, 1}, notChosen_{0.9, 0.9, 0.94, 1};
};

}  // namespace pipit
