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

    // Interleaved stereo samples of the frames [firstFrame, firstFrame + frameCount) of the session
    // (frame n is at n / kSampleRate seconds), clamped to [-1, 1]. A clip whose file cannot be
    // decoded stays silent and is reported once in errors().
    std::vector<float> mix(const std::vector<PlaySegment>& segments, size_t firstFrame, size_t frameCount);
    const std::vector<std::string>& errors() const { return errors_; }

    // Mixes the session from 0 to `duration` seconds into a 16-bit stereo WAV file, a block at a
    // time; returns an error text, empty on success (decoding problems included).
    std::string writeWav(const std::filesystem::path& file, const std::vector<PlaySegment>& segments, double duration);

    static size_t frameAt(double seconds);

private:
    struct Decoded {
        std::vector<float> samples;  // interleaved stereo
        double rate = kSampleRate;
        size_t frames() const { return samples.size() / kChannels; }
    };
    const Decoded* decode(const AudioClip& clip);
    void add(const PlaySegment& segment, const Decoded& source, size_t firstFrame, std::vector<float>& out) const;

    // By file; a file that failed to decode stays here with no samples, so it is reported once.
    std::map<std::filesystem::path, Decoded> decoded_;
    std::vector<std::string> errors_;
};

}  // namespace platform
