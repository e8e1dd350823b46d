// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes a whole sound file (WAV, FLAC, Ogg Vorbis, Opus; nothing else) for either sound device. The file is
// read through the one path that opens only regular files, and decoded from memory a block at a
// time until the decoder has no more: a damaged file's header (a truncated Ogg reports an
// endless length) sizes nothing. Never throws; a file that will not decode gives an error text.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class SoundFile {
public:
    // Longer than any song the app plays; a file that decodes past it is refused, not cut.
    static constexpr double kMaxSeconds = 20 * 60;
    static constexpr int kMaxChannels = 8;
    static constexpr int kMaxRate = 384000;

    template <class Sample>  // short or float
    struct Decoded {
        int rate = 0;
        int channels = 0;
        std::vector<Sample> samples;  // interleaved, `channels` to a frame
        std::string error;            // why there are no samples; empty when decoded
    };

    template <class Sample>
    static Decoded<Sample> decode(const std::filesystem::path& file);
};

}  // namespace platform
