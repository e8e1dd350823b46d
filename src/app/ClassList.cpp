#include "app/ClassList.h"

#include "app/demo/DemoGreeter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/render/MediaClasses.h"
#include "platform/ui/UiClasses.h"

namespace pipit {

void registerClasses(platform::ClassRegistry& registry) {
    // Engine components.
    platform::registerUiClasses(registry);
    platform::registerMediaClasses(registry);

    // The demo scene's component.
    registry.add<DemoGreeter>();
}

}  // namespace pipit
