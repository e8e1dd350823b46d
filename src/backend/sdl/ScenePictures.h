// Every picture the live objects can show: the picture fields of every component, inside arrays
// and records too (a flashcard deck's pictures, not only the one on screen now), so a scene's
// pictures can all be loaded when it loads.
#pragma once

#include <vector>

namespace platform {

class Engine;
struct Picture;

std::vector<const Picture*> scenePictures(const Engine& engine);

}  // namespace platform
