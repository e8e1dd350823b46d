// Renders what a session played into one stereo track: each play segment of a clip is decoded,
// resampled for its pitch, scaled by its volume and summed. Takes plain segments so that any
// backend that knows what it played can use it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace platform {

struct AudioClip;

// One stretch of a voice sounding with fixed settings, in session seconds.
struct PlaySegment {
    const AudioClip* clip = nullptr;
    double start = 0;   // session time the clip began sounding
    double offset = 0;  // position in the clip at `start`, in clip seconds
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    double end = 0;     // session time it stopped sounding
};

class OfflineMixer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    // The lowest pitch anything plays at: a clip that never advanced would never end.
    static constexpr float kMinPitch = 0.01f;

    // Interleaved stereo samples covering [0, duration), clamped to [-1, 1]. A clip whose file
    // cannot be decoded is left silent and reported in errors().
    std::vector<float> mix(const std::vector<PlaySegment>& segments, double duration);
    const std::vector<std::string>& errors() const { return errors_; }

    // Writes interleaved stereo samples as 16-bit PCM WAV; returns an error text, empty on success.
    static std::string writeWav(const std::filesystem::path& file, const std::vector<float>& samples);

private:
    struct Decoded {
        std::vector<float> samples;  // interleaved stereo
        double rate = kSampleRate;
        size_t frames() const { return samples.size() / kChannels; }
    };
    const Decoded* decode(const AudioClip& clip);
    void add(const PlaySegment& segment, const Decoded& source, std::vector<float>& out) const;

    // By file; a file that failed to decode stays here with no samples, so it is reported once.
    std::map<std::filesystem::path, Decoded> decoded_;
    std::vector<std::string> errors_;
};

}  // namespace platform
