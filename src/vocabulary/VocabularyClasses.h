// SPDX-License-Identifier: GPL-3.0-or-later
// Registers the components of the vocabulary topic screens: the frame, the cards and the swipes.
#pragma once

namespace platform {
class ClassRegistry;
}

namespace pipit {

void registerVocabularyClasses(platform::ClassRegistry& registry);

}  // namespace pipit
