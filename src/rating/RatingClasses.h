// SPDX-License-Identifier: GPL-3.0-or-later
// Registers the rating prompts' components.
#pragma once

namespace platform {
class ClassRegistry;
}

namespace pipit {

void registerRatingClasses(platform::ClassRegistry& registry);

}  // namespace pipit
