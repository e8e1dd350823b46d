/*
 * Turns a list of play segments into clamped stereo samples and writes them to a WAV file block by
 * block. For a range of session frames, mix() starts from silence, takes each clip from the decode
 * cache and lets add() sum in the part of the segment that falls inside the range. Times become
 * frame numbers through frameAt() alone, so neighbouring blocks meet without a gap or an overlap.
 * The cache and the error list live as long as the mixer, so a clip that failed in an early block
 * is still named in the text writeWav() returns at the end.
 */
#include "backend/common/OfflineMixer.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "backend/common/SoundFile.h"
#include "platform/core/Assets.h"

namespace platform {

// Returns null for a clip that cannot be decoded. The pointer stays valid while other clips are
// added, because a std::map does not move its entries.
const OfflineMixer::Decoded* OfflineMixer::decode(const AudioClip& clip) {
    if (auto it = decoded_.find(clip.file); it != decoded_.end())
        return it->second.samples.empty() ? nullptr : &it->second;
    Decoded& decoded = decoded_[clip.file];
    auto file = SoundFile::decode<float>(clip.file);
    if (!file.error.empty()) {
        errors_.push_back("audio clip '" + clip.id + "': cannot decode " + clip.file.string() + ": " + file.error);
        return nullptr;
    }
    // Mono plays on both sides; channels past the second are dropped.
    const auto channels = static_cast<size_t>(file.channels);
    // A decode without an error has at least one channel, so this never divides by zero.
    const size_t frames = file.samples.size() / channels;
    decoded.rate = file.rate;
    decoded.samples.resize(frames * kChannels);
    for (size_t f = 0; f < frames; ++f) {
        decoded.samples[f * 2] = file.samples[f * channels];
        decoded.samples[f * 2 + 1] = file.samples[f * channels + (channels > 1 ? 1 : 0)];
    }
    return &decoded;
}

// The first frame at or after the given time: 0.5 s is frame 22050, and 0.00001 s (0.441 of a
// frame) is frame 1. Negative times give 0.
size_t OfflineMixer::frameAt(double seconds) {
    return static_cast<size_t>(std::max(0.0, std::ceil(seconds * kSampleRate)));
}

void OfflineMixer::add(const PlaySegment& segment, const Decoded& source, size_t firstFrame,
                       std::vector<float>& out) const {
    const size_t endFrame = firstFrame + out.size() / kChannels;
    // Cuts the segment to the block. One from 9.5 s to 10.5 s covers frames 418950 to 463049; the
    // block that starts at frame 441000 takes those from 441000 on, and the block before it took
    // the rest.
    const size_t first = std::max(firstFrame, frameAt(segment.start));
    const size_t last = std::min(endFrame, frameAt(segment.end));
    const double count = static_cast<double>(source.frames());
    // Source frames per session second: a 48000 Hz clip at pitch 2 advances 96000 of them.
    const double step = source.rate * std::max(segment.pitch, kMinPitch);
    for (size_t n = first; n < last; ++n) {
        // Worked out afresh from the frame number instead of added up, so a segment that spans two
        // blocks carries on at the exact position.
        const double elapsed = std::max(0.0, static_cast<double>(n) / kSampleRate - segment.start);
        double at = segment.offset * source.rate + elapsed * step;
        if (segment.loop)
            at = std::fmod(at, count);
        else if (at >= count)
            break;
        // Linear interpolation between the two source frames around the exact position.
        const auto i0 = static_cast<size_t>(at);
        // The last source frame has no successor: a loop blends into its first frame, any other
        // clip holds the last one.
        const size_t i1 = i0 + 1 < source.frames() ? i0 + 1 : (segment.loop ? 0 : i0);
        const auto frac = static_cast<float>(at - static_cast<double>(i0));
        float* frame = &out[(n - firstFrame) * kChannels];
        for (size_t c = 0; c < kChannels; ++c) {
            const float a = source.samples[i0 * kChannels + c], b = source.samples[i1 * kChannels + c];
            frame[c] += (a + (b - a) * frac) * segment.volume;
        }
    }
}

std::vector<float> OfflineMixer::mix(const std::vector<PlaySegment>& segments, size_t firstFrame, size_t frameCount) {
    std::vector<float> out(frameCount * kChannels, 0.0f);
    for (const auto& segment : segments) {
        if (!segment.clip) continue;
        if (const Decoded* source = decode(*segment.clip)) add(segment, *source, firstFrame, out);
    }
    // Clamped only after everything is summed: 0.8 + 0.7 - 0.6 gives 0.9, while clamping along the
    // way would give 0.4.
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

std::string OfflineMixer::writeWav(const std::filesystem::path& file, const std::vector<PlaySegment>& segments,
                                   double duration) {
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = kChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) return "cannot write the audio to " + file.string() + ": " + sf_strerror(nullptr);
    std::string error;
    const size_t total = frameAt(duration);
    constexpr size_t kBlock = 10 * kSampleRate;  // ten seconds: a long session never sits in memory whole
    std::vector<int16_t> pcm;
    for (size_t first = 0; first < total && error.empty(); first += kBlock) {
        const auto samples = mix(segments, first, std::min(kBlock, total - first));
        pcm.resize(samples.size());
        // Relies on the clamp in mix(): samples in [-1, 1] become -32767 to 32767, which fits 16
        // bits.
        std::transform(samples.begin(), samples.end(), pcm.begin(),
                       [](float s) { return static_cast<int16_t>(std::lround(s * 32767.0f)); });
        const auto frames = static_cast<sf_count_t>(pcm.size() / kChannels);
        if (sf_writef_short(out, pcm.data(), frames) != frames)
            error = "cannot write the audio to " + file.string() + ": the disk may be full";
    }
    sf_close(out);
    // A clip that failed to decode does not stop the writing; the track is made with that clip
    // silent, and the returned text is still not empty.
    for (const auto& problem : errors_) error += (error.empty() ? "" : "; ") + problem;
    return error;
}

}  // namespace platform
