// Mixing what a session played: a generated 440 Hz tone through the headless device and the mixer,
// read back from the written WAV.
#include "backend/common/OfflineMixer.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "../../platform/store/TemporaryDirectory.h"
#include "backend/common/HeadlessAudioDevice.h"
#include "platform/core/Assets.h"

namespace platform {
namespace {

// Tones of known pitch and loudness are played or mixed, and the result is measured by its peak,
// its last audible moment and its frequency. Tests of voice settings go through playOnDevice,
// which records on the headless device, writes a WAV and reads it back. Tests of exact timing,
// clamping and errors hand their own PlaySegments straight to the mixer. Each test gets a fresh
// temporary folder and tone file.
constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = OfflineMixer::kSampleRate;

// The two time measurements step through samples in pairs, so they hold for stereo only; peak
// works for any channel count.
struct Track {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved
    float peak() const {
        float p = 0;
        for (float s : samples) p = std::max(p, std::fabs(s));
        return p;
    }
    // Seconds from the start to the last clearly audible sample.
    double soundingUntil() const {
        // The test comes before the decrement, so the unsigned index reaches 0 and stops without
        // wrapping. Silent or empty tracks give 0. Halving turns a sample index into a frame: at
        // 48000 Hz, index 47999 is frame 23999, just under 0.5 s.
        for (size_t i = samples.size(); i-- > 0;)
            if (std::fabs(samples[i]) > 0.01f) return static_cast<double>(i / 2) / rate;
        return 0;
    }
    // Upward zero crossings of the left channel between two times, as a frequency.
    double frequency(double from, double to) const {
        int crossings = 0;
        const auto a = static_cast<size_t>(from * rate), b = static_cast<size_t>(to * rate);
        // Each cycle crosses upwards once: 352 crossings in 0.4 s make 880 Hz, and one more or
        // less at the edges shifts that by 2.5 Hz. Nothing checks bounds, so the window must lie
        // inside the track.
        for (size_t f = a + 1; f < b; ++f)
            if (samples[(f - 1) * 2] < 0 && samples[f * 2] >= 0) ++crossings;
        return crossings / (to - from);
    }
};

Track readWav(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    // Throws because fatal gtest assertions work only in functions that return void.
    if (!in) throw std::runtime_error("cannot read " + file.string());
    Track t{info.samplerate, info.channels, std::vector<float>(static_cast<size_t>(info.frames * info.channels))};
    sf_readf_float(in, t.samples.data(), info.frames);
    sf_close(in);
    return t;
}

class OfflineMixerTest : public ::testing::Test {
protected:
    // One second of a 440 Hz mono tone at amplitude 0.8, 22.05 kHz so decoding must resample.
    static void writeTone(const std::filesystem::path& file, int format) {
        const int rate = 22050;
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = 1;
        info.format = format;
        SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
        // A failure here leaves only writeTone; the calling test or SetUp goes on.
        ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
        std::vector<float> tone(rate);
        for (int i = 0; i < rate; ++i) tone[static_cast<size_t>(i)] = 0.8f * static_cast<float>(std::sin(2 * kPi * 440 * i / rate));
        sf_writef_float(out, tone.data(), rate);
        sf_close(out);
    }
    void SetUp() override { writeTone(toneFile_, SF_FORMAT_WAV | SF_FORMAT_PCM_16); }

    Track playOnDevice(float pitch, float volume, bool loop, double until) {
        HeadlessAudioDevice device;
        {
            // The voice must still exist when the clock advances to the end. It is gone before the
            // WAV is written, so the file comes from what the device recorded.
            auto voice = device.createVoice();
            voice->setClip(&tone_);
            voice->setPitch(pitch);
            voice->setVolume(volume);
            voice->setLoop(loop);
            voice->play();
            device.advance(until);
        }
        const auto file = dir_.path() / "session.wav";
        // An empty string means success; otherwise it is the error message.
        EXPECT_EQ(device.writeWav(file, until), "");
        return readWav(file);
    }

    testing::TemporaryDirectory dir_;
    // Members initialise in declaration order: the folder, then this path, then the clip that uses
    // it.
    std::filesystem::path toneFile_ = dir_.path() / "tone.wav";
    AudioClip tone_{"tone", toneFile_, 1.0};
};

TEST_F(OfflineMixerTest, PitchTwoPlaysHalfAsLongAnOctaveHigher) {
    const Track t = playOnDevice(2, 1, false, 1.0);
    EXPECT_EQ(t.rate, kRate);
    EXPECT_EQ(t.channels, 2);
    // The session time sets the length, not the clip, so the silent second half is written too.
    EXPECT_EQ(t.samples.size(), static_cast<size_t>(kRate) * 2);
    EXPECT_NEAR(t.soundingUntil(), 0.5, 0.01);
    EXPECT_NEAR(t.frequency(0.05, 0.45), 880, 10);
    EXPECT_NEAR(t.peak(), 0.8, 0.01);
}

TEST_F(OfflineMixerTest, PitchOneKeepsLengthAndFrequency) {
    // The session outlasts the clip, so sound ending at 1 s is the clip's own end.
    const Track t = playOnDevice(1, 1, false, 1.5);
    EXPECT_NEAR(t.soundingUntil(), 1.0, 0.01);
    EXPECT_NEAR(t.frequency(0.1, 0.9), 440, 10);
}

TEST_F(OfflineMixerTest, DecodesOggVorbis) {
    const AudioClip ogg{"tone-ogg", dir_.path() / "tone.ogg", 1.0};
    writeTone(ogg.file, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    OfflineMixer mixer;
    // The mixer returns bare interleaved stereo at kRate, so rate and channels are filled in by
    // hand to use Track's measurements.
    Track t{kRate, 2, mixer.mix({{&ogg, 0, 0, 1, 1, false, 1}}, 0, OfflineMixer::frameAt(1.2))};
    EXPECT_TRUE(mixer.errors().empty());
    EXPECT_NEAR(t.soundingUntil(), 1.0, 0.01);
    EXPECT_NEAR(t.frequency(0.1, 0.9), 440, 10);
    // Vorbis is lossy, hence a wider tolerance than for the PCM tone.
    EXPECT_NEAR(t.peak(), 0.8, 0.05);
}

TEST_F(OfflineMixerTest, HalfVolumeHalvesThePeak) {
    const Track t = playOnDevice(1, 0.5f, false, 1.0);
    EXPECT_NEAR(t.peak(), 0.4, 0.01);
}

TEST_F(OfflineMixerTest, LoopFillsTheWholeSession) {
    const Track t = playOnDevice(1, 1, true, 2.5);
    EXPECT_NEAR(t.soundingUntil(), 2.5, 0.01);
    // This window starts after the first pass and spans the seam at 2 s. The tone has 440 whole
    // cycles, so looping adds no jump.
    EXPECT_NEAR(t.frequency(1.1, 2.4), 440, 10);
}

TEST_F(OfflineMixerTest, OverlappingClipsAddUpAndClamp) {
    OfflineMixer mixer;
    const PlaySegment loud{&tone_, 0, 0, 1, 1, false, 1};
    const auto one = mixer.mix({loud}, 0, kRate);
    const auto two = mixer.mix({loud, loud}, 0, kRate);
    float peakOne = 0, peakTwo = 0;
    size_t clamped = 0;
    for (size_t i = 0; i < one.size(); ++i) {
        peakOne = std::max(peakOne, std::fabs(one[i]));
        peakTwo = std::max(peakTwo, std::fabs(two[i]));
        if (std::fabs(two[i]) == 1.0f) ++clamped;
        // Samples under 0.4 double to less than 0.8, clear of the limit, so the sum must be exact
        // there. At the peaks 0.8 + 0.8 = 1.6 is cut to 1.
        if (std::fabs(one[i]) < 0.4f) {
            EXPECT_NEAR(two[i], 2 * one[i], 1e-5) << i;
        }
    }
    EXPECT_NEAR(peakOne, 0.8, 0.01);
    EXPECT_EQ(peakTwo, 1.0f);
    EXPECT_GT(clamped, 0u);
}

TEST_F(OfflineMixerTest, SegmentStartsAtItsSessionTimeAndOffset) {
    OfflineMixer mixer;
    // The second half of the clip, from 0.25 s of the session on.
    const auto out = mixer.mix({{&tone_, 0.25, 0.5, 1, 1, false, 10}}, 0, kRate);
    const auto at = [&out](double seconds) { return std::fabs(out[static_cast<size_t>(seconds * kRate) * 2]); };
    float before = 0, during = 0, after = 0;
    for (double s = 0; s < 0.24; s += 0.001) before = std::max(before, at(s));
    // The clip has 0.5 s left after its offset, so it falls silent at 0.75 s although the segment
    // runs to 10. The finer step is needed to hit a peak, as one cycle lasts only about 2.3 ms.
    for (double s = 0.26; s < 0.74; s += 0.0001) during = std::max(during, at(s));
    for (double s = 0.76; s < 0.99; s += 0.001) after = std::max(after, at(s));
    EXPECT_EQ(before, 0.0f);
    EXPECT_GT(during, 0.75f);
    EXPECT_EQ(after, 0.0f);
}

TEST_F(OfflineMixerTest, MixingInPiecesGivesTheSameSamplesAsAtOnce) {
    OfflineMixer mixer;
    const std::vector<PlaySegment> segments = {{&tone_, 0.3, 0, 0.7f, 1.5f, true, 1.9}, {&tone_, 1.01, 0.2, 0.4f, 0.75f, false, 5}};
    const auto whole = mixer.mix(segments, 0, 2 * kRate);
    std::vector<float> pieces;
    for (size_t first = 0; first < 2u * kRate; first += 12345) {
        const auto piece = mixer.mix(segments, first, std::min<size_t>(12345, 2u * kRate - first));
        pieces.insert(pieces.end(), piece.begin(), piece.end());
    }
    // Compared without tolerance: a sample may depend only on its place in the session, not on
    // where the mixing call began.
    EXPECT_EQ(pieces, whole);
}

TEST_F(OfflineMixerTest, LongSessionIsWrittenWhole) {
    const Track t = playOnDevice(1, 1, true, 25);
    EXPECT_EQ(t.samples.size(), static_cast<size_t>(25 * kRate) * 2);
    EXPECT_NEAR(t.soundingUntil(), 25, 0.01);
    EXPECT_NEAR(t.frequency(9.5, 10.5), 440, 10);
    EXPECT_NEAR(t.frequency(19.5, 20.5), 440, 10);
}

TEST_F(OfflineMixerTest, UnreadableClipIsReportedOnceAndLeftSilent) {
    OfflineMixer mixer;
    const AudioClip missing{"voice/missing", dir_.path() / "missing.ogg", 1.0};
    const PlaySegment segment{&missing, 0, 0, 1, 1, false, 1};
    // The same clip is used twice, yet one error is expected. Mixing goes on and returns silence.
    const auto out = mixer.mix({segment, segment}, 0, kRate);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0; }));
    ASSERT_EQ(mixer.errors().size(), 1u);
    EXPECT_NE(mixer.errors()[0].find("voice/missing"), std::string::npos);
    EXPECT_NE(mixer.errors()[0].find("missing.ogg"), std::string::npos);
}

TEST_F(OfflineMixerTest, UnwritableFileIsAnError) {
    // The parent folders do not exist, and the failure comes back as text naming the file.
    const auto error = OfflineMixer().writeWav(dir_.path() / "no" / "such" / "dir.wav", {}, 0.1);
    EXPECT_NE(error.find("dir.wav"), std::string::npos);
}

}  // namespace
}  // namespace platform
