// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/SessionCounter.h"

#include "common/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"

namespace pipit {

void SessionCounter::bind(platform::ClassBinder<SessionCounter>& b) {
    // Ignores the counter it is asked on and names the object of the registered one, or null when
    // none is registered.
    b.property("Instance", platform::FieldKind::Object, [](const SessionCounter&) -> nlohmann::json {
        const auto* counter = Instance();
        return counter ? nlohmann::json(counter->object().name()) : nlohmann::json();
    });
}

void SessionCounter::awake() {
    // A copy that loses the claim must leave here, or it would also survive loads and count the
    // same session again.
    if (!instance_.claimOrDestroy(*this)) return;
    object().markSurviveLoads();
    auto& store = engine().prefs();
    // The first session stores 1; later ones store what nextCount makes of the saved value.
    store.setInt(prefs::kSessionCount,
                 store.hasKey(prefs::kSessionCount) ? platform::PreferenceStore::nextCount(store.getInt(prefs::kSessionCount)) : 1);
}

void SessionCounter::onDestroy() { instance_.release(*this); }

}  // namespace pipit
