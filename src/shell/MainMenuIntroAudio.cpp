// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/MainMenuIntroAudio.h"

#include "platform/core/Engine.h"

namespace pipit {

void MainMenuIntroAudio::bind(platform::ClassBinder<MainMenuIntroAudio>& b) {
    b.field("MainMenuIntro", &MainMenuIntroAudio::MainMenuIntro_)
        .property("Instance", platform::FieldKind::Object, [](const MainMenuIntroAudio&) -> nlohmann::json {
            // Null while no instance is registered, so the property can be read at such a time
            // too.
            const auto* intro = Instance();
            return intro ? nlohmann::json(intro->object().name()) : nlohmann::json();
        })
        .op("InitiateMainMeniIntro", &MainMenuIntroAudio::InitiateMainMeniIntro)
        .op("PlayMainMeniIntro", &MainMenuIntroAudio::PlayMainMeniIntro);
}

void MainMenuIntroAudio::awake() {
    // A component that does not get the registration stops here, before its sound is prepared.
    if (!instance_.claimOrDestroy(*this)) return;
    MainMenuIntro_.prepare(object(), kClassName);
}

// Gives up the registration so that the next visit's component can claim it.
void MainMenuIntroAudio::onDestroy() { instance_.release(*this); }

// The delayed call goes by the name registered in bind, so the two spellings must match.
void MainMenuIntroAudio::InitiateMainMeniIntro() { invoke("PlayMainMeniIntro", kIntroDelay); }

void MainMenuIntroAudio::PlayMainMeniIntro() { MainMenuIntro_.play(); }

}  // namespace pipit
