// Every clip a scene can play: those of the audio sources on its own objects, and the records of
// the sources that outlive scenes (the sound banks') that the scene's component classes declare
// they play from that bank, with the names its buttons hand to an operation that plays what its
// text names. Decoded when the scene loads, none of them waits to be decoded when first played.
#pragma once

#include <vector>

namespace platform {

class Engine;
struct AudioClip;

std::vector<const AudioClip*> sceneClips(const Engine& engine);

}  // namespace platform
