// SPDX-License-Identifier: GPL-3.0-or-later
#include "rating/ReviewSchedule.h"

#include <optional>
#include <string>

#include "common/PrefKeys.h"
#include "common/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/store/DateForm.h"
#include "platform/store/DateTimeSource.h"
#include "platform/store/PreferenceStore.h"

namespace pipit {

namespace {

// Hours from the stored moment to now on the local wall clock, or empty when nothing readable is stored.
std::optional<double> hoursSinceMoment(platform::Engine& engine) {
    // Text that does not parse and a form that does not decode both end as empty, so check handles
    // them alike.
    const std::string text = engine.prefs().getString(prefs::kLastReviewTime);
    const auto form = platform::DateForm::parseText(text);
    if (!form) return std::nullopt;
    const auto moment = platform::DateForm::decode(*form, engine.dates().zone());
    if (!moment) return std::nullopt;
    // The sign carries the meaning: a moment 90 minutes ago gives 1.5, one 30 minutes ahead gives
    // -0.5.
    const int64_t ticks = engine.dates().now().ticks() - moment->ticks();
    return static_cast<double>(ticks) / static_cast<double>(platform::DateTime::TicksPerHour);
}

}  // namespace

void ReviewSchedule::postpone(platform::Engine& engine, int days) {
    auto& dates = engine.dates();
    const auto moment = dates.now().addDays(days);
    // Encoded with the same zone source that hoursSinceMoment decodes with; the two must stay a
    // pair.
    engine.prefs().setString(prefs::kLastReviewTime,
                             platform::DateForm::toText(platform::DateForm::encode(moment, dates.zone())));
}

void ReviewSchedule::check(platform::Engine& engine, platform::SceneObject* ratePanel) {
    if (engine.activeSceneName() != scenes::kMainMenu) return;
    // Hidden before the stored moment is read, so every later way out leaves the panel down unless
    // the draw shows it.
    if (ratePanel) ratePanel->setActive(false);
    const auto hours = hoursSinceMoment(engine);
    if (!hours) {
        engine.log().warning(std::string(prefs::kLastReviewTime) + " '" +
                             engine.prefs().getString(prefs::kLastReviewTime) +
                             "' is not a stored moment; the rating panel waits " +
                             std::to_string(kDaysAfterUnreadable) + " days from now");
        postpone(engine, kDaysAfterUnreadable);
        return;
    }
    // The draw is made only once the moment has passed. Showing the panel does not move the
    // moment, so each later menu start draws again, at even odds, until something postpones it.
    if (*hours > 0 && engine.random().range(0, 2) == 0 && ratePanel) ratePanel->setActive(true);
}

}  // namespace pipit
