// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's spoken introduction: a binding in the scene asks for it, and it plays a second
// later. Each visit of the main menu makes and registers a new one.
#pragma once

#include "audio/Sound.h"
#include "common/Registration.h"
#include "platform/core/ClassRegistry.h"

namespace pipit {

class MainMenuIntroAudio : public platform::Component {
public:
    static constexpr const char* kClassName = "MainMenuIntroAudio";
    static void bind(platform::ClassBinder<MainMenuIntroAudio>& b);

    static constexpr double kIntroDelay = 1;

    static MainMenuIntroAudio* Instance() { return instance_.get(); }

    void InitiateMainMeniIntro();
    void PlayMainMeniIntro();

    void awake() override;
    void onDestroy() override;

private:
    Sound MainMenuIntro_;
    static inline Registration<MainMenuIntroAudio> instance_;
};

}  // namespace pipit
