// The sound banks and the music player on small scenes of their own: lookup by exact name, the
// first of two equal names, one bank per class for the whole run, copies that remove themselves.
#include <gtest/gtest.h>

#include <memory>

#include "audio/AlphabetAudioManager.h"
#include "audio/AudioClasses.h"
#include "audio/NumbersAudioManager.h"
#include "audio/UniversalAudioManager.h"
#include "audio/UniversalMusicManager.h"
#include "backend/headless/Harness.h"
#include "platform/media/MediaClasses.h"
#include "platform/store/PreferenceStore.h"

using namespace platform;

namespace {

// Each test describes a scene as JSON text, starts a headless harness on it, drives the banks
// through h->call or their static Instance(), and judges the outcome by the harness's events,
// objects and stored preferences. The fixture registers the classes, clips and two scenes but
// starts none, so a test must call start before it plays anything. Events pile up over a test, so
// a check that repeats has to leave out the earlier ones.
std::string sound(const std::string& name, const std::string& clip) {
    return R"({"name": ")" + name + R"(", "clip": ")" + clip + R"(", "volume": 0.5, "pitch": 1, "loop": false})";
}

// The separator goes before each entry but the first, so an empty list gives a valid empty array.
// Strings go into the JSON unescaped: a quote or backslash in a name would break the scene.
std::string bank(const std::string& object, const std::string& cls, const std::vector<std::string>& sounds) {
    std::string list;
    for (const auto& s : sounds) list += (list.empty() ? "" : ", ") + s;
    return R"({"name": ")" + object + R"(", "components": [{"class": ")" + cls + R"(", "sounds": [)" + list + "]}]}";
}

struct Banks : ::testing::Test {
    ClassRegistry registry;
    std::unique_ptr<Harness> h;

    void SetUp() override {
        platform::registerMediaClasses(registry);
        pipit::registerAudioClasses(registry);
        HarnessOptions options;
        options.prefsFile = std::filesystem::temp_directory_path() / "pipit-banks-test.json";
        // A file left by an interrupted run would bring its MusicPref along, and the music test
        // needs that key to be missing.
        std::filesystem::remove(options.prefsFile);
        options.keepTraceInMemory = true;
        h = std::make_unique<Harness>(registry, options);
        // No test writes these .ogg files: clips are told apart by id in the sound events, and no
        // samples are read.
        for (const char* id :
             {"u/click", "u/a1", "u/a2", "a/click", "n/click", "late/click", "late/new", "song/1", "song/2"})
            h->assets().addClip({id, std::string(id) + ".ogg", 3});
        // The two records named A have different clips, so the clip that plays shows which record
        // was found. Each bank class has its own Click for the same reason.
        h->scenes().addScene("First", R"({"objects": [)" +
                                          bank("Universal", "UniversalAudioManager",
                                               {sound("Click", "u/click"), sound("A", "u/a1"), sound("A", "u/a2")}) +
                                          ", " + bank("Letters", "AlphabetAudioManager", {sound("Click", "a/click")}) +
                                          ", " + bank("Counting", "NumbersAudioManager", {sound("Click", "n/click")}) +
                                          "]}");
        // This scene holds a second bank of a class already in First, with one name both banks
        // know and one that is new.
        h->scenes().addScene("Later", R"({"objects": [)" +
                                          bank("LateUniversal", "UniversalAudioManager",
                                               {sound("Click", "late/click"), sound("New", "late/new")}) +
                                          "]}");
    }
    void TearDown() override {
        std::filesystem::remove(std::filesystem::temp_directory_path() / "pipit-banks-test.json");
    }

    // Takes the clip of every sound event in order, whatever its op or owner, so a pause or stop
    // would be listed as well.
    std::vector<std::string> playedClips() const {
        std::vector<std::string> out;
        for (const auto& e : h->events("sound")) out.push_back(e["clip"]);
        return out;
    }
};

TEST_F(Banks, PlayTakesTheFirstRecordOfExactlyThatName) {
    h->start("First");
    struct Case {
        const char* name;
        std::vector<std::string> clips;
    };
    for (const Case& c : {Case{"Click", {"u/click"}}, Case{"A", {"u/a1"}}, Case{"click", {}}, Case{"Click ", {}},
                          Case{"Clic", {}}, Case{"", {}}}) {
        SCOPED_TRACE(c.name);
        // All cases share one run, so only events after this count belong to the case. For A, one
        // event is already there: the list is u/click, u/a1, and the slice leaves u/a1.
        const size_t before = h->events("sound").size();
        h->call("UniversalAudioManager", "Play", std::string(c.name));
        const auto clips = playedClips();
        EXPECT_EQ(std::vector<std::string>(clips.begin() + static_cast<long>(before), clips.end()), c.clips);
    }
    EXPECT_TRUE(h->events("log").empty()) << "unknown names play nothing, silently";
}

TEST_F(Banks, EachBankClassPlaysItsOwnClickThroughItsOwnInstance) {
    h->start("First");
    pipit::UniversalAudioManager::Instance()->Play("Click");
    pipit::AlphabetAudioManager::Instance()->Play("Click");
    pipit::NumbersAudioManager::Instance()->Play("Click");
    const auto sounds = h->events("sound");
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0]["owner"], "UniversalAudioManager");
    EXPECT_EQ(sounds[0]["clip"], "u/click");
    EXPECT_EQ(sounds[1]["owner"], "AlphabetAudioManager");
    EXPECT_EQ(sounds[1]["clip"], "a/click");
    EXPECT_EQ(sounds[2]["owner"], "NumbersAudioManager");
    EXPECT_EQ(sounds[2]["clip"], "n/click");
    // One audio source per record, made on creation.
    EXPECT_EQ(h->objectState("Universal")["components"].size(), 1u + 3u);
}

TEST_F(Banks, ABankInALaterSceneDestroysItselfAndTheFirstKeepsItsRecords) {
    h->start("First");
    auto* first = pipit::UniversalAudioManager::Instance();
    h->load("Later");
    // Loading the scene leaves exactly one destroy event, that of the newcomer.
    EXPECT_EQ(h->events("destroy").size(), 1u);
    EXPECT_EQ(h->events("destroy")[0]["obj"], "LateUniversal");
    EXPECT_EQ(pipit::UniversalAudioManager::Instance(), first);
    EXPECT_EQ(h->inspect("UniversalAudioManager")["instance"], "Universal");
    EXPECT_TRUE(h->objectState("Universal")["active"].get<bool>()) << "survived the load";
    h->call("UniversalAudioManager", "Play", std::string("New"));
    h->call("UniversalAudioManager", "Play", std::string("Click"));
    // New is unknown to the surviving bank, so the later records were not merged in, and Click
    // still gives u/click rather than late/click.
    EXPECT_EQ(playedClips(), std::vector<std::string>{"u/click"});
}

TEST_F(Banks, TheRegistrationEndsWithTheRunSoTheNextRunRegistersAfresh) {
    h->start("Later");
    ASSERT_NE(pipit::UniversalAudioManager::Instance(), nullptr);
    // Later has no bank of this class, and asking for its instance gives null instead of creating
    // one.
    EXPECT_EQ(pipit::AlphabetAudioManager::Instance(), nullptr);
    // Destroying the harness ends the run. An Instance() that stayed set would point at a
    // destroyed bank and make the next run's bank look like a duplicate.
    h.reset();
    EXPECT_EQ(pipit::UniversalAudioManager::Instance(), nullptr);
}

TEST_F(Banks, TheMusicPlayerActsOnTheFirstSongOfANameAndStartsTheThemeWithMusicOn) {
    // The scene says isPaused true and no preference is stored, so both values checked after the
    // start come from the player itself.
    h->scenes().addScene("Music", R"({"objects": [{"name": "Player", "components": [{"class": "UniversalMusicManager",
        "isPaused": true, "songs": [)" +
                                      sound("ThemeSong", "song/1") + ", " + sound("ThemeSong", "song/2") + "]}]}]}");
    h->start("Music");
    EXPECT_EQ(h->prefs().getInt("MusicPref", -1), 1) << "stored when missing";
    EXPECT_EQ(h->inspect("UniversalMusicManager")["isPaused"], false);
    for (const char* op : {"Pause", "Play", "Stop"}) h->call("UniversalMusicManager", op, std::string("ThemeSong"));
    h->call("UniversalMusicManager", "Play", std::string("themesong"));
    std::vector<std::string> calls;
    for (const auto& e : h->events("sound"))
        calls.push_back(e["op"].get<std::string>() + " " + e["clip"].get<std::string>());
    // The first play comes from the start, the other three from the loop. The lower-case name adds
    // nothing, and song/2 does not appear because the first record wins.
    EXPECT_EQ(calls, (std::vector<std::string>{"play song/1", "pause song/1", "play song/1", "stop song/1"}));
}

}  // namespace
