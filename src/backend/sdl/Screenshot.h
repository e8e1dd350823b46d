// A picture of the current frame without any display: the engine's DrawList painted by the same
// code as the window, into a software target of the screen's size, saved as PNG.
#pragma once

#include <filesystem>

namespace platform {

class Engine;

// Returns false, with an error on the engine's log naming the file, if it cannot be written.
bool renderScreenshot(Engine& engine, const std::filesystem::path& png);

}  // namespace platform
