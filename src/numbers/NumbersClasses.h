// SPDX-License-Identifier: GPL-3.0-or-later
// Registers the components of the number screens: the flashcards, the counting cards, the number
// keys, the quiz and the balloon game.
#pragma once

namespace platform {
class ClassRegistry;
}

namespace pipit {

void registerNumbersClasses(platform::ClassRegistry& registry);

}  // namespace pipit
