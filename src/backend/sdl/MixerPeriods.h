// How OpenAL Soft mixes for a sound card, as its config file sets it: the sample rate, the period
// (frames mixed at a time) and how many periods the card's buffer holds. Unset keys keep the
// library's defaults (44.1 kHz, 1024 frames, 3 periods).
#pragma once

#include <filesystem>

namespace platform {

struct MixerPeriods {
    int rate = 44100;
    int periodFrames = 1024;
    int periods = 3;

    // The [general] section's frequency, period_size and periods; a missing or unreadable file
    // gives the defaults.
    static MixerPeriods read(const std::filesystem::path& config);
    double periodSeconds() const { return static_cast<double>(periodFrames) / rate; }
};

}  // namespace platform
