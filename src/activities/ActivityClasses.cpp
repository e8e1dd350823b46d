#include "activities/ActivityClasses.h"

#include "activities/ActivityList.h"  // written by the build
#include "platform/core/ClassRegistry.h"

namespace pipit {

void registerActivityClasses(platform::ClassRegistry& registry) { addActivities(registry); }

}  // namespace pipit
