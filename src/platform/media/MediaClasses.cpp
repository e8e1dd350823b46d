/*
 * Hands each media component type to the registry as a template argument, so the components' full
 * headers are needed here and not in the header.
 */
#include "platform/media/MediaClasses.h"

#include "platform/anim/Animation.h"
#include "platform/sound/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace platform {

void registerMediaClasses(ClassRegistry& registry) {
    registry.add<AudioSource>();
    registry.add<Animation>();
    registry.add<Camera>();
    registry.add<LineRenderer>();
    registry.add<TrailRenderer>();
}

}  // namespace platform
