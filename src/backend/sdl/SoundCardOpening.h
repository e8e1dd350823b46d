// SPDX-License-Identifier: GPL-3.0-or-later
// The default sound card opened on a thread of its own as the window opens, so that OpenAL Soft's
// probing of the sound servers and devices overlaps the rest of the start-up (loading the content)
// instead of coming after it. OpenAlAudioDevice::openSoundCard takes the device; one nobody takes
// (a recording, a timed bench) is closed.
#pragma once

#include <AL/alc.h>

#include <filesystem>
#include <future>

namespace platform {

class SoundCardOpening {
public:
    // `config`: OpenAL Soft's settings, read once, on the library's first call, which this makes.
    explicit SoundCardOpening(const std::filesystem::path& config);
    ~SoundCardOpening();
    SoundCardOpening(const SoundCardOpening&) = delete;
    SoundCardOpening& operator=(const SoundCardOpening&) = delete;

    // Waits for the device and hands it over; null when there is no sound card (or taken already).
    ALCdevice* take();

private:
    std::future<ALCdevice*> device_;
};

}  // namespace platform
