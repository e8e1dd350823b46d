// Registers the engine's own media components (sound, animation, camera, lines and trails).
#pragma once

namespace platform {

class ClassRegistry;

void registerMediaClasses(ClassRegistry& registry);

}  // namespace platform
