// Registers the rating prompts' components.
#pragma once

namespace platform {
class ClassRegistry;
}

namespace pipit {

void registerRatingClasses(platform::ClassRegistry& registry);

}  // namespace pipit
