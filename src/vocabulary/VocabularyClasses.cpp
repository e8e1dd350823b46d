// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocabulary/VocabularyClasses.h"

#include "platform/core/ClassRegistry.h"
#include "vocabulary/ObjectSelector.h"
#include "vocabulary/SwipeControl.h"

namespace pipit {

// Adds the card selector, and the swipe reader that drives it, to the registry the caller passes
// in.
void registerVocabularyClasses(platform::ClassRegistry& registry) {
    registry.add<ObjectSelector>();
    registry.add<SwipeControl>();
}

}  // namespace pipit
