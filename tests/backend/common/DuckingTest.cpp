// SPDX-License-Identifier: GPL-3.0-or-later
// Music that steps back for speech, heard in what was played: a steady 440 Hz "song" and a
// 1500 Hz "voice" (or a click) through the ducking on the headless device, and the app's own
// music player and sound bank in a recorded session (--audio-out). The song's level is read at
// its own frequency, so the voice over it does not count.
#include "backend/common/DuckingAudioDevice.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../platform/store/TemporaryDirectory.h"
#include "audio/AudioClasses.h"
#include "backend/headless/Harness.h"
#include "backend/common/HeadlessAudioDevice.h"
#include "backend/common/OfflineMixer.h"
#include "platform/core/Assets.h"
#include "platform/media/MediaClasses.h"

namespace platform {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = OfflineMixer::kSampleRate;
constexpr double kSongHz = 440, kVoiceHz = 1500;

void writeTone(const std::filesystem::path& file, double hz, double seconds) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    std::vector<float> tone(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * static_cast<float>(std::sin(2 * kPi * hz * static_cast<double>(i) / kRate));
    sf_writef_float(out, tone.data(), static_cast<sf_count_t>(tone.size()));
    sf_close(out);
}

// The level of one frequency in the left channel of interleaved stereo, in dB against amplitude 0.5.
double levelDb(const std::vector<float>& stereo, double hz, double from, double to) {
    const auto a = static_cast<size_t>(from * kRate), b = static_cast<size_t>(to * kRate);
    double re = 0, im = 0;
    for (size_t f = a; f < b && f * 2 < stereo.size(); ++f) {
        const double phase = 2 * kPi * hz * static_cast<double>(f) / kRate;
        re += stereo[f * 2] * std::cos(phase);
        im += stereo[f * 2] * std::sin(phase);
    }
    const double amplitude = 2 * std::hypot(re, im) / static_cast<double>(b - a);
    return 20 * std::log10(std::max(amplitude, 1e-9) / 0.5);
}

class DuckingDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeTone(dir.path() / "song.wav", kSongHz, 6);
        writeTone(dir.path() / "voice.wav", kVoiceHz, 1);
        song = {"music/Song", dir.path() / "song.wav", 6};
        voice = {"voice/universal/Hello", dir.path() / "voice.wav", 1};
        click = {"sfx/click", dir.path() / "voice.wav", 1};
    }
    // Runs frames of 1/60 s up to `until`, calling `at` with each frame's time first; mixes it all.
    std::vector<float> run(double until, const std::function<void(double)>& at) {
        for (int frame = 0; frame <= static_cast<int>(until * 60); ++frame) {
            const double t = frame / 60.0;
            ducking.advance(t);
            at(t);
        }
        return OfflineMixer().mix(device.segments(until), 0, OfflineMixer::frameAt(until));
    }

    testing::TemporaryDirectory dir;
    AudioClip song, voice, click;
    HeadlessAudioDevice device;
    DuckingAudioDevice ducking{device};
};

struct OverTheSong {
    const char* name;
    bool speech;       // a voice clip, or a click
    float songVolume;
    double underDb;    // the song's level while it sounds, against its own
};

void PrintTo(const OverTheSong& c, std::ostream* out) { *out << c.name; }

class DuckingOverTheSong : public DuckingDeviceTest, public ::testing::WithParamInterface<OverTheSong> {};

TEST_P(DuckingOverTheSong, MusicStepsBackWhileSpeechSoundsAndComesBackAfter) {
    const OverTheSong& c = GetParam();
    auto music = ducking.createVoice();
    music->setClip(&song);
    music->setVolume(c.songVolume);
    music->play();
    auto over = ducking.createVoice();
    over->setClip(c.speech ? &voice : &click);
    const auto mix = run(4, [&](double t) {
        if (std::abs(t - 1.0) < 1e-9) over->play();
    });
    const double level = 20 * std::log10(c.songVolume);
    EXPECT_NEAR(levelDb(mix, kSongHz, 0.2, 0.9), level, 0.3) << "before";
    EXPECT_NEAR(levelDb(mix, kSongHz, 1.25, 1.95), level + c.underDb, 0.5) << "under";
    EXPECT_NEAR(levelDb(mix, kSongHz, 2.3, 3.9), level, 0.3) << "after";
}

INSTANTIATE_TEST_SUITE_P(Table, DuckingOverTheSong,
                         ::testing::Values(OverTheSong{"AVoiceLowersTheSongBy10dB", true, 1.0f, -10},
                                           OverTheSong{"TheSongsOwnVolumeIsKeptUnderTheLowering", true, 0.5f, -10},
                                           OverTheSong{"AClickIsNoSpeechTheSongStays", false, 1.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The listener's levels scale music and speech, each on its own and on top of the sources' own
// volumes, take effect on voices already sounding, and leave clicks alone.
TEST_F(DuckingDeviceTest, TheListenersLevelsScaleMusicAndSpeechAndLeaveClicksAlone) {
    auto music = ducking.createVoice();
    music->setClip(&song);
    music->setVolume(0.5f);
    music->play();
    auto speech = ducking.createVoice();
    speech->setClip(&voice);
    auto clickVoice = ducking.createVoice();
    clickVoice->setClip(&click);
    const auto mix = run(5, [&](double t) {
        if (std::abs(t - 1.0) < 1e-9) ducking.setLevels(0.25f, 0.5f);  // while the song sounds
        if (std::abs(t - 2.0) < 1e-9) speech->play();
        if (std::abs(t - 3.5) < 1e-9) clickVoice->play();
    });
    const double own = 20 * std::log10(0.5);
    EXPECT_NEAR(levelDb(mix, kSongHz, 0.2, 0.9), own, 0.3) << "before";
    EXPECT_NEAR(levelDb(mix, kSongHz, 1.2, 1.9), own - 12.04, 0.3) << "music at a quarter";
    EXPECT_NEAR(levelDb(mix, kVoiceHz, 2.2, 2.9), -6.02, 0.3) << "speech at a half";
    EXPECT_NEAR(levelDb(mix, kVoiceHz, 3.7, 4.4), 0, 0.3) << "a click at its own level";
    EXPECT_FALSE(ducking.speaking()) << "the voice has ended";
}

TEST_F(DuckingDeviceTest, TheLoweringAndTheReturnEachTakeATenthOfASecond) {
    auto music = ducking.createVoice();
    music->setClip(&song);
    music->play();
    auto speech = ducking.createVoice();
    speech->setClip(&voice);
    std::vector<double> gainAt;  // dB, every frame
    run(3, [&](double t) {
        if (std::abs(t - 1.0) < 1e-9) speech->play();
        gainAt.push_back(ducking.musicGainDb());
    });
    auto firstFrameAtOrBelow = [&](double db, size_t from) {
        for (size_t f = from; f < gainAt.size(); ++f)
            if (gainAt[f] <= db) return f;
        return gainAt.size();
    };
    const size_t down = firstFrameAtOrBelow(-10, 60);
    EXPECT_GE(down, 60u + 6) << "no jump: the gain goes down over 100 ms";
    EXPECT_LE(down, 60u + 8);
    EXPECT_GT(gainAt[63], -10);
    EXPECT_LT(gainAt[63], 0) << "halfway down";
    // The voice ends at 2 s; 100 ms later the song is back at its own level.
    size_t back = gainAt.size();
    for (size_t f = 120; f < gainAt.size(); ++f)
        if (gainAt[f] >= 0) {
            back = f;
            break;
        }
    EXPECT_GE(back, 120u + 5);
    EXPECT_LE(back, 120u + 8);
}

TEST_F(DuckingDeviceTest, APausedOrStoppedVoiceLetsTheMusicBack) {
    for (bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "paused" : "stopped");
        auto music = ducking.createVoice();
        music->setClip(&song);
        music->play();
        auto speech = ducking.createVoice();
        speech->setClip(&voice);
        speech->play();
        for (int f = 0; f < 12; ++f) ducking.advance(f / 60.0);
        ASSERT_FLOAT_EQ(ducking.musicGainDb(), -10);
        pause ? speech->pause() : speech->stop();
        for (int f = 12; f < 24; ++f) ducking.advance(f / 60.0);
        EXPECT_FLOAT_EQ(ducking.musicGainDb(), 0);
        music.reset();
        speech.reset();
        ducking.advance(0);  // the next case starts its clock again
    }
}

// A window lets frames pass without running them only while the device says it is idle: so the
// ducking must say it is busy from the play of a voice until the music is back at its level.
TEST_F(DuckingDeviceTest, IsBusyFromAVoicesPlayUntilTheMusicIsBackAndNotForAClick) {
    auto music = ducking.createVoice();
    music->setClip(&song);
    music->play();
    auto speech = ducking.createVoice();
    speech->setClip(&voice);
    auto other = ducking.createVoice();
    other->setClip(&click);
    std::vector<bool> idleAt;  // after each frame
    run(3, [&](double t) {
        if (std::abs(t - 0.5) < 1e-9) other->play();
        if (std::abs(t - 1.0) < 1e-9) speech->play();
        idleAt.push_back(ducking.idle());
    });
    for (size_t f = 0; f < 60; ++f) EXPECT_TRUE(idleAt[f]) << "frame " << f << ": music, and a click over it";
    // Played in frame 60, the voice sounds for a second; the music is back 100 ms after it ends.
    for (size_t f = 60; f < 125; ++f) EXPECT_FALSE(idleAt[f]) << "frame " << f;
    size_t settled = idleAt.size();
    for (size_t f = 120; f < idleAt.size(); ++f)
        if (idleAt[f]) {
            settled = f;
            break;
        }
    EXPECT_LE(settled, 120u + 8);
    for (size_t f = settled; f < idleAt.size(); ++f) EXPECT_TRUE(idleAt[f]) << "frame " << f;
    EXPECT_FLOAT_EQ(ducking.musicGainDb(), 0);
}

// The app's music player and universal bank in a recorded session: the theme plays, a voice is
// spoken over it, and the written WAV shows the theme lowered under it and back after; the
// song's source keeps its authored volume throughout.
TEST(DuckingSessionTest, TheRecordedSessionHasTheThemeLoweredUnderAVoice) {
    testing::TemporaryDirectory dir;
    writeTone(dir.path() / "song.wav", kSongHz, 8);
    writeTone(dir.path() / "voice.wav", kVoiceHz, 1);
    ClassRegistry registry;
    registerMediaClasses(registry);
    pipit::registerAudioClasses(registry);
    HarnessOptions options;
    options.prefsFile = dir.path() / "prefs.json";
    options.audioOut = dir.path() / "session.wav";
    options.prefInts = {{"MusicPref", 1}};
    Harness h(registry, options);
    h.assets().addClip({"music/ThemeSong", dir.path() / "song.wav", 8});
    h.assets().addClip({"voice/universal/Hello", dir.path() / "voice.wav", 1});
    h.scenes().addScene("Menu", R"({"objects": [
        {"name": "MusicPlayer", "components": [{"class": "UniversalMusicManager", "isPaused": false, "songs": [
            {"name": "ThemeSong", "clip": "music/ThemeSong", "volume": 0.8, "pitch": 1, "loop": true}]}]},
        {"name": "Universal", "components": [{"class": "UniversalAudioManager", "sounds": [
            {"name": "Hello", "clip": "voice/universal/Hello", "volume": 1, "pitch": 1, "loop": false}]}]}]})");
    h.start("Menu");
    h.wait(1);
    h.call("UniversalAudioManager", "Play", std::string("Hello"));
    h.wait(0.5);
    EXPECT_FLOAT_EQ(h.inspect("AudioSource", "MusicPlayer")["volume"].get<float>(), 0.8f) << "the authored volume stays";
    h.wait(2.5);
    h.finish();

    SF_INFO info{};
    SNDFILE* in = sf_open(options.audioOut.c_str(), SFM_READ, &info);
    ASSERT_NE(in, nullptr);
    std::vector<float> mix(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(in, mix.data(), info.frames);
    sf_close(in);
    const double own = 20 * std::log10(0.8);
    EXPECT_NEAR(levelDb(mix, kSongHz, 0.2, 0.95), own, 0.3);
    EXPECT_NEAR(levelDb(mix, kSongHz, 1.25, 1.95), own - 10, 0.5);
    EXPECT_NEAR(levelDb(mix, kSongHz, 2.3, 3.9), own, 0.3);
    EXPECT_GT(levelDb(mix, kVoiceHz, 1.1, 1.9), -1) << "the voice itself is not lowered";
}

}  // namespace
}  // namespace platform
