// SPDX-License-Identifier: GPL-3.0-or-later
#include "rating/StorePage.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/UrlOpener.h"
#include "rating/ParentalGate.h"

namespace pipit {

void StorePage::openAfterCheck(platform::Engine& engine, const char* setting) {
    auto* gate = ParentalGate::in(engine);
    if (!gate) {
        engine.log().error(std::string("no grown-up check in scene '") + engine.activeSceneName() +
                           "': the store page stays closed");
        return;
    }
    // The callback may run long after this function has returned, so the engine and the text
    // behind setting must outlive the question; the constants of StorePage do.
    gate->ask([&engine, setting] {
        const std::string address = engine.setting(setting);
        if (address.empty()) {
            engine.log().error(std::string("content/app.json has no setting '") + setting + "': no store page to open");
            return;
        }
        if (!engine.urls().canOpen(address)) {
            engine.log().warning("nothing on this machine opens " + address);
            // The gate is looked up again instead of being captured, so no pointer to it is held
            // while the parent answers, and a gate that is gone is skipped.
            if (auto* panel = ParentalGate::in(engine)) panel->tell(kCannotOpen);
            return;
        }
        engine.urls().open(address);
    });
}

}  // namespace pipit
