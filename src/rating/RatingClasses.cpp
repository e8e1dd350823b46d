// SPDX-License-Identifier: GPL-3.0-or-later
#include "rating/RatingClasses.h"

#include "platform/core/ClassRegistry.h"
#include "rating/ParentalGate.h"
#include "rating/RateManager.h"
#include "rating/RateUsMngr.h"

namespace pipit {

// Each component brings its own kClassName and bind, which a new rating component needs besides
// its line here.
void registerRatingClasses(platform::ClassRegistry& registry) {
    registry.add<RateUsMngr>();
    registry.add<RateManager>();
    registry.add<ParentalGate>();
}

}  // namespace pipit
