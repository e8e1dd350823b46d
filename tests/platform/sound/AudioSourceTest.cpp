// Audio sources on the headless device: the play/pause/stop state machine against the clock,
// what the device records for mixing, and the sound events of the trace.
#include "platform/sound/AudioSource.h"

#include <gtest/gtest.h>

#include "../render/MediaScene.h"

namespace platform {
namespace {

using testing::MediaScene;

// Drives one AudioSource on an object named Speaker through a MediaScene and checks it from three
// sides: isPlaying(), the segments the device keeps, and the scene's sound events. Time moves only
// when a test advances it, and advance() and runUntil() take absolute scene times, so a call such
// as play() takes effect at the moment last reached. The state table builds a new scene for each
// row, while the fixture tests share one booted scene per test. The last test expects boot itself
// to fail.
constexpr const char* kSpeaker = R"([{"name": "Speaker", "components": [{"class": "AudioSource", "clip": "voice/one"}]}])";

class AudioSourceTest : public ::testing::Test {
protected:
    // The clip is added before boot because the scene text refers to it by the key voice/one. A
    // failed ASSERT here keeps the test body from running, so source() is not called on a scene
    // that did not boot.
    void SetUp() override {
        scene_.assets().addClip({"voice/one", "one.wav", 1.0});
        ASSERT_TRUE(scene_.boot(kSpeaker));
    }
    // Looks the component up again on each call, so it needs the Speaker object to exist; the
    // destroy test stops using it once the object is gone.
    AudioSource& source() { return scene_.component<AudioSource>("Speaker"); }

    MediaScene scene_;
};

// The first four operations act on the source, and the last two only check isPlaying() at that
// time.
enum class Op { Play, Pause, Stop, SetPitch, Playing, Silent };
struct Step {
    double at;
    Op op;
    // Read only by SetPitch steps; the pitch a case starts with is Case::pitch.
    float pitch = 1;
};
struct Case {
    const char* name;
    float pitch;
    bool loop;
    std::vector<Step> steps;
};

// The 1 s clip; checks sit just before and just after each expected end.
const std::vector<Case> kCases = {
    {"ends at its length", 1, false, {{0, Op::Play}, {0.99, Op::Playing}, {1.001, Op::Silent}}},
    {"pitch 2 halves it", 2, false, {{0, Op::Play}, {0.49, Op::Playing}, {0.501, Op::Silent}}},
    {"pitch 0.5 doubles it", 0.5f, false, {{0, Op::Play}, {1.99, Op::Playing}, {2.001, Op::Silent}}},
    {"pause keeps the position", 1, false,
     {{0, Op::Play}, {0.4, Op::Pause}, {1.5, Op::Silent}, {2, Op::Play}, {2.59, Op::Playing}, {2.601, Op::Silent}}},
    {"stop rewinds", 1, false,
     {{0, Op::Play}, {0.4, Op::Stop}, {0.5, Op::Silent}, {1, Op::Play}, {1.99, Op::Playing}, {2.001, Op::Silent}}},
    {"stop of a paused source rewinds", 1, false,
     {{0, Op::Play}, {0.5, Op::Pause}, {0.6, Op::Stop}, {1, Op::Play}, {1.99, Op::Playing}, {2.001, Op::Silent}}},
    {"play restarts a finished source", 1, false,
     {{0, Op::Play}, {1.5, Op::Silent}, {1.5, Op::Play}, {2.49, Op::Playing}, {2.501, Op::Silent}}},
    {"play restarts a sounding source", 1, false,
     {{0, Op::Play}, {0.6, Op::Play}, {1.59, Op::Playing}, {1.601, Op::Silent}}},
    {"pause of a finished source keeps nothing", 1, false,
     {{0, Op::Play}, {1.5, Op::Pause}, {2, Op::Play}, {2.99, Op::Playing}, {3.001, Op::Silent}}},
    {"a pitch change while sounding goes on from the same place", 1, false,
     {{0, Op::Play}, {0.5, Op::SetPitch, 2}, {0.74, Op::Playing}, {0.751, Op::Silent}}},
    {"a loop never ends", 1, true, {{0, Op::Play}, {1000.5, Op::Playing}, {1000.5, Op::Pause}, {1001, Op::Silent}}},
    {"nothing plays before play", 1, false, {{0.5, Op::Silent}}},
};

TEST(AudioSourceStates, FollowTheClock) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MediaScene scene;
        scene.assets().addClip({"voice/one", "one.wav", 1.0});
        // ASSERT returns from the whole test, so a scene that fails to boot also ends the
        // remaining cases.
        ASSERT_TRUE(scene.boot(kSpeaker));
        AudioSource& s = scene.component<AudioSource>("Speaker");
        s.setPitch(c.pitch);
        s.setLoop(c.loop);
        for (const auto& step : c.steps) {
            // The clock moves first, so the operation happens exactly at step.at. Two steps may
            // share a time, as when a finished source is checked at 1.5 and then played at 1.5.
            scene.audio().advance(step.at);
            switch (step.op) {
                case Op::Play: s.play(); break;
                case Op::Pause: s.pause(); break;
                case Op::Stop: s.stop(); break;
                case Op::SetPitch: s.setPitch(step.pitch); break;
                case Op::Playing: EXPECT_TRUE(s.isPlaying()) << "at " << step.at; break;
                case Op::Silent: EXPECT_FALSE(s.isPlaying()) << "at " << step.at; break;
            }
        }
    }
}

// A pause closes a segment, and so does a pitch change, because one segment holds one pitch. The
// 0.4 s played before the pause becomes the second offset; 0.2 s more makes the third offset 0.6.
TEST_F(AudioSourceTest, DeviceRecordsEachStretchThatSounded) {
    source().setVolume(0.5f);
    source().play();
    scene_.audio().advance(0.4);
    source().pause();
    scene_.audio().advance(2);
    source().play();
    scene_.audio().advance(2.2);
    source().setPitch(2);  // the rest, 0.4 s of clip, takes 0.2 s

    // The argument is the time up to which segments are reported. The last one ends by itself at
    // 2.2 + 0.4 / 2 = 2.4, well before 10.
    const auto segments = scene_.audio().segments(10);
    ASSERT_EQ(segments.size(), 3u);
    const double starts[] = {0, 2, 2.2}, offsets[] = {0, 0.4, 0.6}, ends[] = {0.4, 2.2, 2.4};
    const float pitches[] = {1, 1, 2};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(segments[i].clip, source().clip());
        EXPECT_DOUBLE_EQ(segments[i].start, starts[i]);
        EXPECT_NEAR(segments[i].offset, offsets[i], 1e-9);
        EXPECT_NEAR(segments[i].end, ends[i], 1e-6);
        EXPECT_FLOAT_EQ(segments[i].pitch, pitches[i]);
        EXPECT_FLOAT_EQ(segments[i].volume, 0.5f);
    }
}

// A loop stays one segment however often it wraps, so the first runs from 0 to 2.25. Its resume
// offset is the position within the 1 s clip, 2.25 - 2 = 0.25, and not the total time played. The
// second has no end of its own and takes the requested 7.5.
TEST_F(AudioSourceTest, LoopResumesInsideTheClipAndIsCutAtTheRequestedEnd) {
    source().setLoop(true);
    source().play();
    scene_.audio().advance(2.25);
    source().pause();
    scene_.audio().advance(3);
    source().play();
    const auto segments = scene_.audio().segments(7.5);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_TRUE(segments[1].loop);
    EXPECT_DOUBLE_EQ(segments[0].end, 2.25);
    EXPECT_DOUBLE_EQ(segments[1].offset, 0.25);
    EXPECT_DOUBLE_EQ(segments[1].end, 7.5);
}

TEST_F(AudioSourceTest, DestroyingTheObjectSilencesItsSource) {
    source().setLoop(true);
    source().play();
    scene_.audio().advance(3);
    // The looping source would otherwise sound up to the requested 10; the segment must end at 3,
    // the time of the destruction, and must stay in the record.
    scene_.engine().destroy(*scene_.engine().find("Speaker"));
    const auto segments = scene_.audio().segments(10);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_DOUBLE_EQ(segments[0].end, 3);
}

TEST_F(AudioSourceTest, EveryCallIsTracedWithItsOrigin) {
    source().setOrigin("AlphabetAudioManager", "A");
    // Brings the scene clock to 0.5, the t expected in all three events.
    scene_.runUntil(0.5);
    source().play();
    source().pause();
    source().stop();
    const auto sounds = scene_.events("sound");
    ASSERT_EQ(sounds.size(), 3u);
    const char* ops[] = {"play", "pause", "stop"};
    for (size_t i = 0; i < 3; ++i) {
        const nlohmann::json expected = {{"t", 0.5},  {"ev", "sound"},       {"op", ops[i]},     {"owner", "AlphabetAudioManager"},
                                         {"obj", "Speaker"}, {"name", "A"}, {"clip", "voice/one"}};
        EXPECT_EQ(sounds[i], expected);
    }
}

// play() without a clip leaves the source silent but still writes its event, with JSON null for
// the clip and for the owner and name that were never set.
TEST_F(AudioSourceTest, SourceWithoutOriginOrClipTracesNulls) {
    source().setClip(nullptr);
    source().play();
    EXPECT_FALSE(source().isPlaying());
    const auto sounds = scene_.events("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(sounds[0]["owner"].is_null());
    EXPECT_TRUE(sounds[0]["name"].is_null());
    EXPECT_TRUE(sounds[0]["clip"].is_null());
}

// Each field is spliced into the component's JSON and must make boot return false.
TEST(AudioSourceFields, BadAuthoredValuesNameTheObjectAndField) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"("pitch": 0)", "AudioSource.pitch: must be above 0, not 0"},
        {R"("volume": 1.5)", "AudioSource.volume: must be from 0 to 1, not 1.5"},
    };
    for (const auto& [field, message] : cases) {
        MediaScene scene;
        ASSERT_FALSE(scene.boot(R"([{"name": "Speaker", "components": [{"class": "AudioSource", )" + field + "}]}]"));
        bool found = false;
        // The object name and the message must stand in the same log line; finding them in two
        // separate lines does not count.
        for (const auto& line : scene.logs()) found = found || (line.find("'Speaker'") != std::string::npos && line.find(message) != std::string::npos);
        EXPECT_TRUE(found) << message;
    }
}

}  // namespace
}  // namespace platform
