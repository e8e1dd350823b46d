// Registers the class of every activity in src/activities: the build lists them from the folder's
// headers (one class a header, named after it), so a new activity is registered by being there.
#pragma once

namespace platform {
class ClassRegistry;
}

namespace pipit {

void registerActivityClasses(platform::ClassRegistry& registry);

}  // namespace pipit
