// SPDX-License-Identifier: GPL-3.0-or-later
#include "alphabet/AlphabetClasses.h"

#include "alphabet/AlphabetQuiz1Mngr.h"
#include "alphabet/LetterReader.h"
#include "alphabet/LetterSelect1.h"
#include "alphabet/LetterSelect2.h"
#include "alphabet/SwitchLetters.h"

namespace pipit {

// Adds the subsystem's component classes to the registry the caller passes in; a new class needs
// its header included above and its own add line here.
void registerAlphabetClasses(platform::ClassRegistry& registry) {
    registry.add<LetterSelect1>();
    registry.add<SwitchLetters>();
    registry.add<LetterSelect2>();
    registry.add<LetterReader>();
    registry.add<AlphabetQuiz1Mngr>();
}

}  // namespace pipit
