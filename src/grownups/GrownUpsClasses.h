// SPDX-License-Identifier: GPL-3.0-or-later
// Registers the grown-ups' corner, the play-time limit and the break.
#pragma once

namespace platform {
class ClassRegistry;
}

namespace pipit {

void registerGrownUpsClasses(platform::ClassRegistry& registry);

}  // namespace pipit
