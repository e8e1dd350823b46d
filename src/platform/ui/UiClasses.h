// SPDX-License-Identifier: GPL-3.0-or-later
// The interface component classes, for the app's one registration list.
#pragma once

namespace platform {

class ClassRegistry;

void registerUiClasses(ClassRegistry& registry);

}  // namespace platform
