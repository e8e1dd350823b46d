// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/sdl/SoundCardOpening.h"

#include <cstdlib>

namespace platform {

SoundCardOpening::SoundCardOpening(const std::filesystem::path& config) {
    // OpenAL Soft 1.19 takes no period from the context's attributes (it ignores ALC_REFRESH): its
    // config file sets it, read once, on the library's first call.
    if (!config.empty() && std::filesystem::exists(config)) ::setenv("ALSOFT_CONF", config.c_str(), 0);
    device_ = std::async(std::launch::async, [] { return alcOpenDevice(nullptr); });
}

SoundCardOpening::~SoundCardOpening() {
    if (ALCdevice* device = take()) alcCloseDevice(device);
}

ALCdevice* SoundCardOpening::take() { return device_.valid() ? device_.get() : nullptr; }

}  // namespace platform
