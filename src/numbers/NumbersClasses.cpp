// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/NumbersClasses.h"

#include "numbers/NumberReader.h"
#include "numbers/NumberSelect1.h"
#include "numbers/NumberSelect2.h"
#include "numbers/NumbersGame1Mngr.h"
#include "numbers/NumbersQuiz1Mngr.h"
#include "platform/core/ClassRegistry.h"

namespace pipit {

// Adds the number screens' components to the registry the caller passes in, so that a single call
// covers them; a new component of these screens needs its own line here.
void registerNumbersClasses(platform::ClassRegistry& registry) {
    registry.add<NumberSelect1>();
    registry.add<NumberSelect2>();
    registry.add<NumberReader>();
    registry.add<NumbersQuiz1Mngr>();
    registry.add<NumbersGame1Mngr>();
}

}  // namespace pipit
