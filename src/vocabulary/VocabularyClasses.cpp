#include "vocabulary/VocabularyClasses.h"

#include "platform/core/ClassRegistry.h"
#include "shell/UIMngr.h"
#include "vocabulary/ObjectSelector.h"
#include "vocabulary/SwipeControl.h"

namespace pipit {

void registerVocabularyClasses(platform::ClassRegistry& registry) {
    // The topic screen's frame comes with its cards: no other screen uses it.
    registry.add<UIMngr>();
    registry.add<ObjectSelector>();
    registry.add<SwipeControl>();
}

}  // namespace pipit
