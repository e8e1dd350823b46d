// SPDX-License-Identifier: GPL-3.0-or-later
// OpenAL Soft voices rendered through the loopback recorder on the game clock: a clip lasts its
// length divided by its pitch, volume scales it, a loop goes on, pause keeps the place and stop
// rewinds, for WAV and Ogg Vorbis clips alike. One frame of 1/60 s is the timing tolerance.
#include <gtest/gtest.h>

#include <fstream>

#include <chrono>
#include <future>
#include <thread>

#include "../../platform/store/TemporaryDirectory.h"
#include "SdlTestSupport.h"
#include "SoundCheck.h"
#include "backend/sdl/DecodePool.h"
#include "backend/sdl/MixerPeriods.h"
#include "backend/sdl/OpenAlAudioDevice.h"
#include "backend/sdl/OpenAlOutput.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLibrary.h"
#include "platform/sound/AudioSource.h"
#include "platform/media/MediaClasses.h"

namespace platform::testing {
namespace {

constexpr double kFrame = 1.0 / Engine::kFrameRate;

class Recording {
public:
    explicit Recording(const char* clipFormat = "wav", double clipSeconds = 1.0) {
        useHeadlessDrivers();
        const bool ogg = std::string(clipFormat) == "ogg";
        const auto clipFile = dir_.path() / (std::string("tone.") + clipFormat);
        writeTone(clipFile, clipSeconds, ogg ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        clip_ = {"tone", clipFile, clipSeconds};
        log_.addSink([this](LogLevel, const std::string& text) { logs_.push_back(text); });
        device_ = OpenAlAudioDevice::openRecorder(wav(), log_, pool_);
        if (!device_) throw std::runtime_error(logs_.empty() ? "no recorder" : logs_.back());
    }

    std::filesystem::path wav() const { return dir_.path() / "out.wav"; }
    const AudioClip& clip() const { return clip_; }
    OpenAlAudioDevice& device() { return *device_; }
    const std::vector<std::string>& logs() const { return logs_; }

    // Moves the clock on frame by frame to `time`, as the engine does.
    void runTo(double time) {
        while (frame_ < std::llround(time * Engine::kFrameRate)) step();
    }
    void step() { device_->advance(static_cast<double>(++frame_) * kFrame); }
    double now() const { return static_cast<double>(frame_) * kFrame; }
    SoundCheck finish() {
        EXPECT_EQ(device_->finish(), "");
        return SoundCheck(wav());
    }
    void closeDevice() { device_.reset(); }

private:
    TemporaryDirectory dir_;
    Log log_;
    std::vector<std::string> logs_;
    AudioClip clip_;
    DecodePool pool_;
    std::unique_ptr<OpenAlAudioDevice> device_;
    long long frame_ = 0;
};

struct PitchCase {
    const char* format;
    float pitch;
    double seconds;      // how long the clip sounds
    double clipSeconds = 1.0;  // a long one (a song) is decoded ahead, on another thread
};

void PrintTo(const PitchCase& c, std::ostream* out) { *out << c.format << " clip of " << c.clipSeconds << " s at pitch " << c.pitch; }

class OpenAlPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(OpenAlPitch, AClipLastsItsLengthDividedByItsPitchInTheRecording) {
    Recording rec(GetParam().format, GetParam().clipSeconds);
    auto voice = rec.device().createVoice();
    voice->setClip(&rec.clip());
    voice->setPitch(GetParam().pitch);
    voice->play();
    double stoppedAt = -1;
    for (int frame = 0; frame < 240; ++frame) {
        rec.step();
        if (stoppedAt < 0 && !voice->isPlaying()) stoppedAt = rec.now();
    }
    const SoundCheck sound = rec.finish();
    EXPECT_NEAR(sound.duration(), 4.0, 0.001) << "the recording is as long as the session";
    EXPECT_NEAR(sound.soundingSeconds(), GetParam().seconds, kFrame);
    EXPECT_TRUE(sound.soundsAt(0.02));
    EXPECT_FALSE(sound.soundsAt(GetParam().seconds + 0.05));
    EXPECT_NEAR(stoppedAt, GetParam().seconds, 2 * kFrame) << "isPlaying turns false when the clip ends";
}

INSTANTIATE_TEST_SUITE_P(Clips, OpenAlPitch,
                         ::testing::Values(PitchCase{"wav", 1, 1.0}, PitchCase{"wav", 2, 0.5},
                                           PitchCase{"wav", 0.5f, 2.0}, PitchCase{"ogg", 2, 0.5},
                                           PitchCase{"ogg", 2, 2.0, 4.0}),
                         [](const ::testing::TestParamInfo<PitchCase>& info) {
                             return std::string(info.param.format) + std::to_string(static_cast<int>(info.param.clipSeconds)) +
                                    "sAtPitch" + std::to_string(static_cast<int>(info.param.pitch * 10));
                         });

TEST(OpenAlVoice, VolumeScalesTheSound) {
    float peaks[2] = {};
    const float volumes[2] = {1.0f, 0.25f};
    for (int i = 0; i < 2; ++i) {
        Recording rec;
        auto voice = rec.device().createVoice();
        voice->setClip(&rec.clip());
        voice->setVolume(volumes[i]);
        voice->play();
        rec.runTo(0.5);
        peaks[i] = rec.finish().peak();
    }
    ASSERT_GT(peaks[0], 0.1f);
    EXPECT_NEAR(peaks[1] / peaks[0], 0.25f, 0.03f);
}

TEST(OpenAlVoice, ALoopGoesOnPastTheClipsEndUntilStopped) {
    Recording rec;
    auto voice = rec.device().createVoice();
    voice->setClip(&rec.clip());
    voice->setLoop(true);
    voice->play();
    rec.runTo(2.5);
    EXPECT_TRUE(voice->isPlaying());
    voice->stop();
    EXPECT_FALSE(voice->isPlaying());
    rec.runTo(3.0);
    const SoundCheck sound = rec.finish();
    EXPECT_NEAR(sound.soundingSeconds(), 2.5, kFrame);
    EXPECT_FALSE(sound.soundsAt(2.7));
}

TEST(OpenAlVoice, PauseKeepsThePlaceAndStopRewinds) {
    Recording rec;
    auto voice = rec.device().createVoice();
    voice->setClip(&rec.clip());
    voice->play();
    rec.runTo(0.3);
    voice->pause();
    EXPECT_FALSE(voice->isPlaying());
    rec.runTo(0.8);
    voice->play();  // resumes: 0.7 s of the clip are left
    rec.runTo(1.3);
    voice->stop();
    rec.runTo(1.5);
    voice->play();  // from the start again: a whole second
    rec.runTo(3.0);
    const SoundCheck sound = rec.finish();
    EXPECT_FALSE(sound.soundsAt(0.55)) << "silent while paused";
    EXPECT_TRUE(sound.soundsAt(1.0));
    EXPECT_FALSE(sound.soundsAt(1.4)) << "silent once stopped";
    EXPECT_TRUE(sound.soundsAt(2.45)) << "a stopped voice plays its clip from the start";
    EXPECT_FALSE(sound.soundsAt(2.6));
    EXPECT_NEAR(sound.soundingSeconds(), 0.3 + 0.5 + 1.0, 3 * kFrame);
}

TEST(OpenAlVoice, ThereIsASourceForEveryRecordAndVoicesMayOutliveTheirDevice) {
    Recording rec;
    std::vector<std::unique_ptr<AudioVoice>> voices;
    for (int i = 0; i < 300; ++i) {
        voices.push_back(rec.device().createVoice());
        voices.back()->setClip(&rec.clip());
    }
    voices.back()->play();
    rec.runTo(0.2);
    EXPECT_TRUE(voices.back()->isPlaying()) << "the 300th source plays: there are sources for every record";
    EXPECT_TRUE(rec.finish().soundsAt(0.1));
    EXPECT_TRUE(rec.logs().empty()) << rec.logs().front();
    // Components may be destroyed after the device that made their voices.
    rec.closeDevice();
    voices.back()->stop();
    EXPECT_FALSE(voices.back()->isPlaying());
    voices.clear();
}

TEST(OpenAlVoice, AClipThatCannotBeDecodedIsLoggedOnceNamingItAndPlaysNothing) {
    Recording rec;
    // Long enough to be decoded ahead: the failure still shows once, at the first play.
    const AudioClip broken{"voice/missing", "/nonexistent/missing.ogg", 10.0};
    auto voice = rec.device().createVoice(), other = rec.device().createVoice();
    voice->setClip(&broken);
    other->setClip(&broken);
    voice->play();
    EXPECT_FALSE(voice->isPlaying());
    voice->play();
    other->play();
    ASSERT_EQ(rec.logs().size(), 1u);
    EXPECT_NE(rec.logs()[0].find("voice/missing"), std::string::npos) << rec.logs()[0];
    EXPECT_NE(rec.logs()[0].find("/nonexistent/missing.ogg"), std::string::npos) << rec.logs()[0];
}

// The scene's clips are decoded when it loads, off the main thread: the first play of each finds
// its clip ready, and only a clip no scene named is decoded when played.
TEST(OpenAlScene, AScenesClipsAreReadyBeforeTheirFirstPlay) {
    TemporaryDirectory dir;
    useHeadlessDrivers();
    writeTone(dir.path() / "a.wav", 0.5, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    writeTone(dir.path() / "b.ogg", 0.5, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    ClassRegistry registry;
    registerMediaClasses(registry);
    AssetCatalog assets;
    assets.addClip({"a", dir.path() / "a.wav", 0.5});
    assets.addClip({"b", dir.path() / "b.ogg", 0.5});
    const AudioClip stray{"stray", dir.path() / "a.wav", 0.5};
    SceneLibrary scenes;
    scenes.addScene("S", R"({"objects": [{"name": "A", "components": [{"class": "AudioSource", "clip": "a"}]},
                                         {"name": "B", "components": [{"class": "AudioSource", "clip": "b"}]}]})");
    Log log;
    DecodePool pool;
    auto device = OpenAlAudioDevice::openRecorder(dir.path() / "out.wav", log, pool);
    ASSERT_TRUE(device);
    {
        Engine engine(registry, assets, scenes, EngineServices{.audio = device.get()});
        ASSERT_TRUE(engine.boot({}, "S"));
        EXPECT_EQ(device->output().keptCount(), 2u) << "both clips decoding or decoded as the scene loads";
        engine.step();
        for (const char* name : {"A", "B"}) engine.find(name)->get<AudioSource>()->play();
        EXPECT_EQ(device->output().decodedWhenAsked(), 0);
        auto voice = device->createVoice();
        voice->setClip(&stray);
        voice->play();
        EXPECT_EQ(device->output().decodedWhenAsked(), 0) << "same file as a: shared, already decoded";
        const AudioClip other{"other", dir.path() / "b.wav", 0.5};
        writeTone(other.file, 0.5, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        voice->setClip(&other);
        voice->play();
        EXPECT_EQ(device->output().decodedWhenAsked(), 1) << "a clip no scene named is decoded as it plays";
    }
}

// The timed loopback mixes in real time and notes when a sound begins, after what started it.
TEST(OpenAlTimed, NotesWhenASoundBegins) {
    TemporaryDirectory dir;
    useHeadlessDrivers();
    writeTone(dir.path() / "tone.wav", 0.2, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const AudioClip tone{"tone", dir.path() / "tone.wav", 0.2};
    Log log;
    DecodePool pool;
    MixerPeriods periods;
    periods.rate = 48000;
    periods.periodFrames = 480;
    auto device = OpenAlAudioDevice::openTimed(periods, log, pool);
    ASSERT_TRUE(device);
    auto voice = device->createVoice();
    voice->setClip(&tone);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(device->output().onsets().empty()) << "silence begins nothing";
    const auto played = std::chrono::steady_clock::now();
    voice->play();
    for (int i = 0; i < 200 && device->output().onsets().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto onsets = device->output().onsets();
    ASSERT_EQ(onsets.size(), 1u);
    EXPECT_GT(onsets.front(), played);
    EXPECT_GE(device->output().lastSound(), onsets.front());
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

// On a sound card (OpenAL Soft's wave writer stands in for one: its null device counts as none), a
// song asked to play while it is still being decoded does not hold up the frame: it counts as
// playing and starts once decoded; one stopped meanwhile does not start.
TEST(OpenAlVoice, OnASoundCardASongStillDecodingStartsOnceDecodedWithoutHoldingUpTheFrame) {
    TemporaryDirectory dir;
    useHeadlessDrivers();
    const AudioClip song{"song", dir.path() / "song.wav", 4.0};
    writeTone(song.file, 4.0, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const auto card = dir.path() / "card.conf";
    std::ofstream(card) << "[wave]\nfile = " << (dir.path() / "card.wav").string() << "\n";
    const std::string drivers = ::getenv("ALSOFT_DRIVERS") ? ::getenv("ALSOFT_DRIVERS") : "";
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
    Log log;
    DecodePool pool(1);
    auto device = OpenAlAudioDevice::openSoundCard(log, pool, card);
    ::setenv("ALSOFT_DRIVERS", drivers.c_str(), 1);
    ASSERT_TRUE(device) << "OpenAL Soft's wave writer";
    // The one worker is held, so the song's decoding waits behind it.
    std::promise<void> gate;
    auto held = pool.submit([opened = gate.get_future().share()] { opened.wait(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    auto voice = device->createVoice(), stopped = device->createVoice();
    voice->setClip(&song);
    stopped->setClip(&song);
    voice->play();
    stopped->play();
    stopped->stop();
    EXPECT_TRUE(device->output().decoding(song)) << "play left the decoding to the pool";
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_FALSE(stopped->isPlaying());
    device->advance(0);
    EXPECT_TRUE(voice->isPlaying()) << "still waiting";
    gate.set_value();
    for (int frame = 1; frame < 600 && device->output().decoding(song); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        device->advance(frame * kFrame);
    }
    device->advance(1);
    EXPECT_TRUE(voice->isPlaying()) << "started once decoded";
    EXPECT_FALSE(stopped->isPlaying()) << "stopped while it waited: it does not start";
    EXPECT_EQ(device->output().waitedForDecoding(), 0);
    voice->stop();
    EXPECT_FALSE(voice->isPlaying());
    pool.wait(held);
}

}  // namespace
}  // namespace platform::testing
