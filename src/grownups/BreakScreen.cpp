// SPDX-License-Identifier: GPL-3.0-or-later
#include "grownups/BreakScreen.h"

#include "audio/UniversalMusicManager.h"
#include "grownups/PlayTimeLimit.h"
#include "platform/core/Engine.h"
#include "rating/ParentalGate.h"

namespace pipit {

// Runs the break scene: start() silences the theme and schedules the spoken line by its bound
// name, and the grown-ups' button leads through the parental gate to the end of the break.
void BreakScreen::bind(platform::ClassBinder<BreakScreen>& b) {
    b.field("line", &BreakScreen::line_).op("SayLine", &BreakScreen::SayLine).op("AskGrownUp", &BreakScreen::AskGrownUp);
    b.sounds<UniversalMusicManager>().name(UniversalMusicManager::kThemeSong);
}

void BreakScreen::awake() { line_.prepare(object(), kClassName); }

void BreakScreen::start() {
    // No music on a break; the theme is held, so the next menu brings it back.
    if (auto* player = UniversalMusicManager::Instance()) {
        player->Stop(UniversalMusicManager::kThemeSong);
        player->isPaused = true;
    }
    invoke("SayLine", kLineDelay);
}

void BreakScreen::SayLine() { line_.play(); }

void BreakScreen::AskGrownUp() {
    auto* gate = ParentalGate::in(engine());
    if (!gate) {
        engine().log().error("scene '" + engine().activeSceneName() + "' has no grown-up check");
        return;
    }
    // The callback captures nothing and looks the limit up when it runs, so it does not depend on
    // this screen still existing. endBreak() does nothing if no break is on.
    gate->ask([] {
        if (auto* limit = PlayTimeLimit::Instance()) limit->endBreak();
    });
}

}  // namespace pipit
