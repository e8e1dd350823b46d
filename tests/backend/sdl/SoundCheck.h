// Test clips made with libsndfile, and where a rendered WAV file sounds: the stretches whose
// 10 ms blocks rise above a quiet threshold.
#pragma once

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace platform::testing {

// A mono tone of `seconds` at 440 Hz and half of full scale; format e.g. SF_FORMAT_WAV | SF_FORMAT_PCM_16.
inline void writeTone(const std::filesystem::path& file, double seconds, int format, int rate = 44100) {
    // The format, rate and channel count must be filled in before the open, because libsndfile
    // takes them from here when it writes.
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = format;
    SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!sf) throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    // The cast drops any fraction of a sample: 0.5 s at 44100 Hz makes 22050.
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / rate));
    // Mono makes a frame one sample, so the vector's size serves as the frame count.
    sf_writef_float(sf, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(sf);
}

class SoundCheck {
public:
    static constexpr double kBlock = 0.010;
    // Linear amplitude, where full scale is 1: a tenth of the 0.5 peak that writeTone gives its
    // tone.
    static constexpr float kQuiet = 0.05f;

    explicit SoundCheck(const std::filesystem::path& wav) {
        SF_INFO info{};
        SNDFILE* sf = sf_open(wav.c_str(), SFM_READ, &info);
        if (!sf) throw std::runtime_error("cannot read " + wav.string() + ": " + sf_strerror(nullptr));
        rate_ = info.samplerate;
        // Samples arrive interleaved, so a stereo file needs two floats for each frame.
        std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
        sf_readf_float(sf, samples.data(), info.frames);
        sf_close(sf);
        duration_ = static_cast<double>(info.frames) / rate_;
        // Counted in samples of all channels: at 44100 Hz a block is 441 frames, or 882 samples in
        // stereo. One peak therefore covers every channel of its block.
        const auto perBlock = static_cast<size_t>(kBlock * rate_) * static_cast<size_t>(info.channels);
        for (size_t start = 0; start < samples.size(); start += perBlock) {
            float peak = 0;
            // The last block may be short, and the bound keeps it inside the samples.
            for (size_t i = start; i < std::min(samples.size(), start + perBlock); ++i) peak = std::max(peak, std::abs(samples[i]));
            peaks_.push_back(peak);
        }
    }

    double duration() const { return duration_; }
    // Seconds of the file that sound.
    double soundingSeconds() const {
        // A block counts whole once one sample in it exceeds the threshold, so the result moves in
        // steps of 10 ms: 50 such blocks give 0.5 s.
        return kBlock * static_cast<double>(std::count_if(peaks_.begin(), peaks_.end(), [](float p) { return p > kQuiet; }));
    }
    // Time must not be negative. It is rounded down to its block, so 0.025 s looks at block 2, and
    // a time past the last block counts as silent.
    bool soundsAt(double time) const {
        const auto block = static_cast<size_t>(time / kBlock);
        return block < peaks_.size() && peaks_[block] > kQuiet;
    }
    float peak() const { return peaks_.empty() ? 0 : *std::max_element(peaks_.begin(), peaks_.end()); }

private:
    int rate_ = 0;
    double duration_ = 0;
    std::vector<float> peaks_;
};

}  // namespace platform::testing
