// SPDX-License-Identifier: GPL-3.0-or-later
#include "grownups/GrownUpsClasses.h"

#include "grownups/BreakScreen.h"
#include "grownups/FullScreenSetting.h"
#include "grownups/GrownUpsCorner.h"
#include "grownups/PlayTimeLimit.h"
#include "grownups/ProgressBook.h"
#include "platform/core/ClassRegistry.h"

namespace pipit {

// Adds the grown-ups' component classes to the registry the caller passes in; a further component
// for this area needs its own add() here to be registered with them.
void registerGrownUpsClasses(platform::ClassRegistry& registry) {
    registry.add<PlayTimeLimit>();
    registry.add<ProgressBook>();
    registry.add<GrownUpsCorner>();
    registry.add<BreakScreen>();
    registry.add<FullScreenSetting>();
}

}  // namespace pipit
