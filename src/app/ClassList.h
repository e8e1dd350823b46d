// The one list of every component class the app's scenes may use.
#pragma once

namespace platform {
class ClassRegistry;
}

namespace pipit {

void registerClasses(platform::ClassRegistry& registry);

}  // namespace pipit
