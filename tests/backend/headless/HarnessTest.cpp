/*
 * Plays the demo scene without a window and checks what the harness records of it: taps, sounds,
 * stored preferences, live fields and script errors. The DemoScene fixture builds a fresh harness
 * for each of its tests, which alternate input with waits and then read the trace back by event
 * name. Waits move the scene's clock, so a check on a delayed effect must come after a wait longer
 * than the delay. The last test stands apart: it builds its own harness twice to compare a trace
 * that is only streamed with one also kept in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/ClassList.h"
#include "demo/DemoGreeter.h"
#include "backend/headless/Harness.h"
#include "backend/headless/ScenarioScript.h"
#include "platform/store/PreferenceStore.h"

using namespace platform;

namespace {

// The demo scene through the real registry, with its two assets made up so the test does not
// depend on the content build.
struct DemoScene : ::testing::Test {
    // Declared ahead of h, so the reverse order of destruction takes the harness down before the
    // registry it was built with.
    ClassRegistry registry;
    std::filesystem::path prefsFile;
    std::unique_ptr<Harness> h;

    void SetUp() override {
        pipit::registerClasses(registry, pipit::MenuTree());  // the demo has no menus
        registry.add<pipit::DemoGreeter>();
        // The test's own name is part of the file name, so two tests of this fixture running side
        // by side do not share preferences.
        prefsFile = std::filesystem::temp_directory_path() /
                    ("pipit-harness-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        // A run that never reached TearDown may have left its file, and a greeting count stored
        // there would spoil the check for exactly 1. Removing a file that is not there is no
        // error.
        std::filesystem::remove(prefsFile);
        HarnessOptions options;
        options.contentDir = PIPIT_CONTENT_DIR;
        options.prefsFile = prefsFile;
        // The tests read the trace through events(), which throws HarnessError when nothing is
        // kept in memory.
        options.keepTraceInMemory = true;
        h = std::make_unique<Harness>(registry, options);
        // Scene folder, assets and the cleared persistent list all have to be in place before
        // start() loads the scene.
        h->scenes().addSceneDir(PIPIT_DEMO_SCENES);
        h->assets().addPicture({"emoji/star", "star.png", 512, 512});
        h->assets().addClip({"voice/alphabet/A", "a.ogg", 0.8});
        h->assets().addFont({"ui", "ui.ttf"});
        h->config().persistent.clear();  // the demo needs none of the app's banks or music
        h->start("Demo");
    }
    void TearDown() override {
        // The harness goes first, so nothing it might still write can bring the file back after
        // the removal.
        h.reset();
        std::filesystem::remove(prefsFile);
    }
};

TEST_F(DemoScene, TheCoverBlocksTheButtonUntilItLifts) {
    h->tap("GreetButton");
    auto taps = h->events("tap");
    // The tap is recorded even though it reached no button: "hit" names the object that took it
    // and "button" is null.
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0]["hit"], "Cover");
    EXPECT_TRUE(taps[0]["button"].is_null());
    // A greeting would sound half a second after its tap, so one second is enough to show that
    // none was scheduled.
    h->wait(1);
    EXPECT_TRUE(h->events("sound").empty());
}

TEST_F(DemoScene, ATapSchedulesTheSpokenClipAndStoresAPreference) {
    h->wait(2.1);  // the cover lifts at 2 s
    h->tap("GreetButton");
    const auto tap = h->events("tap").back();
    EXPECT_EQ(tap["button"], "GreetButton");
    // Longer than the half second between tap and sound, so the play event is in the trace when it
    // is read.
    h->wait(1);
    const auto sounds = h->events("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["op"], "play");
    EXPECT_EQ(sounds[0]["owner"], "DemoGreeter");
    EXPECT_EQ(sounds[0]["obj"], "Greeter");
    EXPECT_EQ(sounds[0]["clip"], "voice/alphabet/A");
    // The release frame ran the binding; the call is due exactly half a second later.
    EXPECT_DOUBLE_EQ(sounds[0]["t"].get<double>(), Trace::roundTime(tap["t"].get<double>() + 0.5));
    const auto prefs = h->events("pref");
    ASSERT_EQ(prefs.size(), 1u);
    EXPECT_EQ(prefs[0]["key"], "DemoGreetings");
    EXPECT_EQ(prefs[0]["value"], 1);
    EXPECT_EQ(h->inspect("DemoGreeter")["greetings"], 1);
    // A second store reads the file while the harness is still running, so the value cannot have
    // come from a save at shutdown.
    EXPECT_EQ(PreferenceStore(prefsFile, h->engine().log()).getInt("DemoGreetings"), 1) << "persisted at once";
}

TEST_F(DemoScene, ScriptStepsThatNameSomethingMissingStopWithTheLine) {
    struct Case {
        const char* script;
        const char* mustSay;
    };
    for (const Case& c : {Case{"wait 1\ntap Nowhere\n", "demo.txt:2: no active object named 'Nowhere'"},
                          Case{"call NoSuchClass Greet\n", "demo.txt:1: no class named 'NoSuchClass'"},
                          Case{"call DemoGreeter Gret\n", "demo.txt:1: DemoGreeter has no operation 'Gret'"},
                          Case{"call DemoGreeter Greet hello\n", "demo.txt:1: DemoGreeter.Greet takes no argument"},
                          Case{"tapop Nothing\n", "demo.txt:1: no active button is bound to 'Nothing'"}}) {
        std::ostringstream errors;
        // These scripts parse without complaint, since whether a name exists is known only against
        // the running scene. run() then returns 2 and writes the reason to the stream, where a
        // script that completes returns 0.
        EXPECT_EQ(ScenarioScript::parse(c.script, "demo.txt").run(*h, errors), 2) << c.script;
        EXPECT_NE(errors.str().find(c.mustSay), std::string::npos) << errors.str();
    }
}

TEST_F(DemoScene, TapopFindsTheButtonByItsBinding) {
    std::ostringstream errors;
    // ScheduleGreeting is the operation the button is bound to, not the object's name. The wait of
    // 2.5 s takes the scene past the cover, which lifts at 2 s.
    EXPECT_EQ(ScenarioScript::parse("wait 2.5\ntapop ScheduleGreeting\nwait 1\n", "s.txt").run(*h, errors), 0) << errors.str();
    EXPECT_EQ(h->events("sound").size(), 1u);
}

// A long run keeps none of its trace in memory unless a test asks for it: it streams to its file.
TEST(HarnessTrace, StreamsToItsFileAndIsKeptInMemoryOnlyWhenAsked) {
    ClassRegistry registry;
    pipit::registerClasses(registry, pipit::MenuTree());  // the demo has no menus
    registry.add<pipit::DemoGreeter>();
    // The process id keeps test programs running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("pipit-harness-trace-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Both passes write the same trace file, and each must find exactly one sound in it, so a new
    // harness has to start the file afresh rather than append.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "streamed");
        HarnessOptions options;
        options.contentDir = PIPIT_CONTENT_DIR;
        options.prefsFile = dir / "prefs.json";
        options.traceFile = dir / "trace.jsonl";
        // Set only in the second pass, so the first one tests the option's default.
        if (keep) options.keepTraceInMemory = true;
        {
            Harness h(registry, options);
            h.scenes().addSceneDir(PIPIT_DEMO_SCENES);
            h.assets().addPicture({"emoji/star", "star.png", 512, 512});
            h.assets().addClip({"voice/alphabet/A", "a.ogg", 0.8});
            h.assets().addFont({"ui", "ui.ttf"});
            h.config().persistent.clear();
            h.start("Demo");
            h.wait(2.1);
            h.tap("GreetButton");
            h.wait(1);
            if (keep) {
                EXPECT_EQ(h.events("sound").size(), 1u);
            } else {
                // Asking for events that were not kept throws instead of giving an empty list,
                // which a test could mistake for silence.
                EXPECT_THROW(h.events(), HarnessError) << "nothing is kept to read";
                EXPECT_THROW(h.events("sound"), HarnessError);
            }
            // The trace is finished and the harness destroyed at the end of this block, before the
            // file is opened for reading.
            h.finish();
        }
        std::ifstream in(options.traceFile);
        int sounds = 0;
        // Each line is a JSON object of its own. The comparison adds 1 for a sound and 0 for
        // anything else, and a broken line throws and fails the test.
        for (std::string line; std::getline(in, line);) sounds += nlohmann::json::parse(line)["ev"] == "sound";
        EXPECT_EQ(sounds, 1);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
