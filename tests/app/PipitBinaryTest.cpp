// SPDX-License-Identifier: GPL-3.0-or-later
// The built binary, run as a person or CI would run it.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>
#include <thread>
#include <chrono>
#include <cstdlib>

#include "../backend/headless/ContentBuild.h"
#include "app/InstanceLock.h"
#include "app/RaiseSocket.h"

namespace fs = std::filesystem;

namespace {

// Runs the built program as a child process and judges it by its exit code, its printed text and
// the files it leaves. A test fills a TempDir with a script, preferences or a tiny content folder,
// hands the paths to pipit() as a shell command, and often parses the trace back as one JSON
// object per line. Tests that use the real content first assert that it is built. Where a copy
// must already be running, the test either holds the InstanceLock itself or launches a real one in
// the background. Tables turn each row into a test with a folder of its own.
struct Run {
    int exitCode;
    std::string output;
};

// Runs the binary through the shell, so args may hold quoting: --now '' arrives as one empty
// argument. The prefix goes directly in front of the binary's path and must end in a space, as
// "timeout 20 " does. Standard error is folded into standard output, so output holds both.
Run pipit(const std::string& args, const std::string& prefix = {}) {
    const std::string command = prefix + std::string(PIPIT_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    // The pipe is read to its end before pclose. Closing it earlier could break off a child that
    // is still writing, and waiting without reading could block one that fills the pipe.
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    // A command ended by a signal has no exit status and becomes -1. If a shell stays in between,
    // it reports 128 plus the signal number instead. The tests expect 0, 1 or 2, so a crash fails
    // them in both forms.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// A folder that lives as long as the object. Its path depends only on the test name and process
// id, so two objects alive in one test would share it, and the second constructor would wipe what
// the first had written.
struct TempDir {
    fs::path path;
    TempDir() {
        // The process id too: two copies of the suite may run at once on one machine.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The name of a parameterised test contains a slash, as in
        // "ReportsWhatWentWrongOnce/CorruptPreferenceFile", so the path is then one level deeper
        // and needs create_directories rather than create_directory.
        path = fs::temp_directory_path() / ("pipit-bin-" + test + "-" + std::to_string(::getpid()));
        // Process ids come round again, so a folder left by an earlier run that was killed may
        // have this very name. Old files in it could make a check pass or fail wrongly.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    // Makes the parent folders as needed and replaces an existing file. The temporary stream
    // closes before the function returns, so a child started next reads the whole text.
    void write(const fs::path& rel, const std::string& text) const {
        fs::create_directories((path / rel).parent_path());
        std::ofstream(path / rel) << text;
    }
};

TEST(PipitBinary, CheckContentNamesTheFileObjectAndFieldOfABrokenScene) {
    TempDir dir;
    dir.write("content/app.json", R"({"launchScene": "Broken"})");
    // The misspelt fontSiz is the point of the scene: the check must report a field the class does
    // not know instead of skipping it.
    dir.write("content/scenes/Broken.json",
              R"({"objects": [{"name": "Title", "components": [{"class": "Text", "fontSiz": 1}]}]})");
    dir.write("assets/manifest.json", R"({"pictures": {}, "clips": {}})");
    const auto run = pipit("--check-content --content " + (dir.path / "content").string() + " --assets " +
                           (dir.path / "assets").string());
    // Faulty content ends with 1, while bad usage and failing scripts end with 2.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Broken.json: object 'Title': Text: unknown field 'fontSiz'"), std::string::npos) << run.output;
}

TEST(PipitBinary, CheckContentPassesOnTheRealContent) {
    ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
    // No --content or --assets here, so this also goes through the program's own search for its
    // folders.
    const auto run = pipit("--check-content");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(PipitBinary, HeadlessScriptWritesATraceOfJsonLines) {
    ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
    TempDir dir;
    // The tap after quit names an object that does not exist. Were it played, it would fail the
    // run with 2, as in BadUsageAndMissingStepsExitWithTwo, and leave a tap event behind.
    dir.write("menu.txt", "start MainMenu\nwait 2.1\ninspect SessionCounter\nobject MenuSession\nquit\ntap Nowhere\n");
    const auto trace = dir.path / "trace.jsonl";
    const auto run = pipit("--headless --script " + (dir.path / "menu.txt").string() + " --trace " + trace.string() +
                           " --prefs " + (dir.path / "prefs.json").string() + " --pref SessionCount=41 --seed 7");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(trace);
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    // The first event of a kind, from a given owner when one is named. With no match it returns a
    // null value, and a field looked up in that is null too, so a missing event shows up as a
    // failed comparison rather than a crash.
    auto first = [&](const std::string& kind, const std::string& owner = {}) {
        for (auto& e : events)
            if (e["ev"] == kind && (owner.empty() || e["owner"] == owner)) return e;
        return nlohmann::json();
    };
    // The last event for a key, because a preference may be written several times in one run and
    // the final value is what counts.
    auto last = [&](const std::string& kind, const std::string& key) {
        nlohmann::json found;
        for (auto& e : events)
            if (e["ev"] == kind && e["key"] == key) found = e;
        return found;
    };
    EXPECT_EQ(first("scene")["name"], "MainMenu");
    EXPECT_EQ(first("sound", "MainMenuIntroAudio")["clip"], "voice/menus/MainMenu/intro");
    // The run is given SessionCount=41 and the start adds one. Had the option been applied after
    // the start had counted, the last value would not be 42.
    EXPECT_EQ(last("pref", "SessionCount")["value"], 42) << "--pref wrote the store before boot";
    EXPECT_EQ(first("inspect")["fields"]["Instance"], "MenuSession");
    EXPECT_EQ(first("object")["active"], true);
    EXPECT_TRUE(first("tap").is_null()) << "quit ends the script";
    for (auto& e : events) {
        ASSERT_TRUE(e.contains("t") && e.contains("ev")) << e.dump();
        const double t = e["t"].get<double>();
        // Times carry at most three decimals: 2.1 gives 2100 and back to 2.1, whereas 2.1004 would
        // round to 2.1 and fail.
        EXPECT_DOUBLE_EQ(t, std::round(t * 1000) / 1000);
    }
}

// A script that reads the strokes of the letter shown and traces them, pressing at each one's first
// point, moving along it and releasing: the trace shows the star and hears the praise.
TEST(PipitBinary, AScriptTracingTheInspectedStrokesOfALetterEarnsItsStar) {
    ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
    TempDir dir;
    // Plays a script and returns its trace. It is called twice, first to read the strokes and then
    // to trace them. Seed, screen size and opening must be the same in both runs, as the
    // coordinates read in the first are replayed in the second.
    auto events = [&](const std::string& script) {
        dir.write("s.txt", script);
        const auto trace = dir.path / "trace.jsonl";
        const auto run = pipit("--headless --screen 1280x720 --script " + (dir.path / "s.txt").string() + " --trace " +
                               trace.string() + " --prefs " + (dir.path / "prefs.json").string() + " --seed 3");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::vector<nlohmann::json> out;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    };
    const std::string opening = "start AlphabetTracing\nwait 5\n";
    nlohmann::json strokes;
    for (const auto& e : events(opening + "inspect TraceChecker\nquit\n"))
        if (e["ev"] == "inspect") strokes = e["fields"]["strokes"];
    // With no strokes the second script would press nothing, and the failures further down would
    // not tell why.
    ASSERT_TRUE(strokes.is_array() && !strokes.empty()) << strokes.dump();
    std::string script = opening;
    // Each stroke is an array of points and each point an array of x and y. A stroke
    // [[100,200],[110,210]] becomes press 100 200, move 100 200, move 110 210, release. dump()
    // writes the numbers so that they read back as the same values.
    for (const auto& stroke : strokes) {
        script += "press " + stroke[0][0].dump() + " " + stroke[0][1].dump() + "\n";
        for (const auto& p : stroke) script += "move " + p[0].dump() + " " + p[1].dump() + "\n";
        script += "release\n";
    }
    // The wait comes after the last release, leaving time for the star and the sound to reach the
    // trace before the state is inspected.
    script += "wait 1\ninspect TraceChecker\nquit\n";
    bool starShown = false, praised = false, starred = false;
    for (const auto& e : events(script)) {
        // The events are const here, and operator[] on a const JSON object needs the key to exist.
        // The test of "ev" must therefore stay in front of the fields that belong to that kind of
        // event.
        if (e["ev"] == "active" && e["obj"] == "TraceStar" && e["value"] == true) starShown = true;
        // rfind with position 0 is a prefix test, so any clip name beginning with RightAnswer
        // counts. What is stored is starShown as it stood at that moment, which makes the flag
        // check the order: praise heard before the star leaves it false.
        if (e["ev"] == "sound" && e["owner"] == "AlphabetAudioManager" && e["name"].is_string() &&
            e["name"].get<std::string>().rfind("RightAnswer", 0) == 0)
            praised = starShown;
        if (e["ev"] == "inspect") starred = e["fields"]["starred"].get<bool>();
    }
    EXPECT_TRUE(starShown);
    EXPECT_TRUE(praised) << "praise after the star";
    EXPECT_TRUE(starred);
}

// What the content build checks the catalog against: the sounds each class declares, read without
// any content (the content is built after it), so a broken menu tree does not stand in the way.
TEST(PipitBinary, ListSoundsPrintsWhatEachClassPlaysByBankWithoutReadingTheContent) {
    TempDir dir;
    // Text that cannot be parsed as JSON, so a listing that depended on the menu tree could not
    // come out right.
    dir.write("assets/menu-tree.json", "{ broken");
    const auto run = pipit("--list-sounds --assets " + (dir.path / "assets").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto listing = nlohmann::json::parse(run.output);
    const auto& menu = listing.at("MenuUIMngr");
    EXPECT_EQ(menu.at("UniversalAudioManager"), (nlohmann::json{{"names", {"Click"}}, {"argumentOf", {"ReadCategoryName"}}}));
    // Braces around a single string build a JSON array of one element, so this compares with
    // ["ThemeSong"] and not with a bare string.
    EXPECT_EQ(menu.at("UniversalMusicManager").at("names"), nlohmann::json{"ThemeSong"});
    EXPECT_EQ(listing.at("UIMngr").at("UniversalAudioManager").at("names"), nlohmann::json{"Click"});
    const auto& music = listing.at("MusicOnOff").at("UniversalMusicManager");
    EXPECT_EQ(music.at("names"), nlohmann::json{"ThemeSong"});
    EXPECT_EQ(music.at("optional"), (nlohmann::json{"Quiz1Song", "Quiz2Song", "Game1Song", "SequenceSong"}));

    const auto& alphabet = listing.at("AlphabetAudioManager").at("AlphabetAudioManager");
    // Positions count from zero, so a bank whose highest position is 120 needs at least 121
    // records. The numbers bank below follows the same sum: last position 20, at least 21 records.
    EXPECT_EQ(alphabet.at("minimumRecords"), 121);
    const auto& positions = alphabet.at("positions");
    // Twenty-six letters at positions 1 to 26 and the song at 120 make 27. The size is asserted
    // first because element 25 is read by index.
    ASSERT_EQ(positions.size(), 27u);
    EXPECT_EQ(positions.front(), (nlohmann::json{1, "A"}));
    EXPECT_EQ(positions[25], (nlohmann::json{26, "Z"}));
    EXPECT_EQ(positions.back(), (nlohmann::json{120, "AlphabetSong"}));
    const auto& numbers = listing.at("NumbersAudioManager").at("NumbersAudioManager");
    EXPECT_EQ(numbers.at("minimumRecords"), 21);
    EXPECT_EQ(numbers.at("positions").back(), (nlohmann::json{20, "20"}));

    EXPECT_FALSE(listing.contains("ObjectSelector")) << "it plays its own records, from no bank";
}

// The reference a content author reads: every registered class with its typed fields, operations
// and sounds, read without any content; the sounds are the ones the content build is checked
// against, and the text has a section for each class the JSON names.
TEST(PipitBinary, ListClassesDescribesEveryClassAsTextAndAsJsonWithoutReadingTheContent) {
    TempDir dir;
    dir.write("assets/menu-tree.json", "{ broken");
    // The content folder named here is not created, and the menu tree is broken, so a listing that
    // needed either would fail.
    const std::string dirs = " --content " + (dir.path / "content").string() + " --assets " + (dir.path / "assets").string();
    const auto json = pipit("--list-classes --json" + dirs);
    ASSERT_EQ(json.exitCode, 0) << json.output;
    const auto classes = nlohmann::json::parse(json.output);

    const auto& balloons = classes.at("NumbersGame1Mngr");
    // Looks a field up by name, since the fields are a list and not an object. An unknown name
    // gives null, which the comparisons then print beside the expected entry.
    const auto field = [&](const std::string& name) {
        for (const auto& f : balloons.at("fields"))
            if (f.at("name") == name) return f;
        return nlohmann::json();
    };
    EXPECT_EQ(field("baloon1NumberObject"), (nlohmann::json{{"name", "baloon1NumberObject"}, {"type", "scene object"}, {"authored", true}}));
    EXPECT_EQ(field("baloon1NumberInt"), (nlohmann::json{{"name", "baloon1NumberInt"}, {"type", "int"}, {"authored", false}}));
    const auto operations = balloons.at("operations");
    // The whole entry is searched for, so the operation must be there with exactly this argument
    // kind; its place in the list is left open.
    EXPECT_NE(std::find(operations.begin(), operations.end(), nlohmann::json{{"name", "CheckOption1"}, {"argument", "none"}}),
              operations.end()) << operations;
    const auto& sounds = classes.at("UniversalAudioManager").at("fields").at(0);
    EXPECT_EQ(sounds.at("type"), "array of Sound");
    EXPECT_EQ(sounds.at("record").at("name"), "Sound");

    const auto soundListing = nlohmann::json::parse(pipit("--list-sounds" + dirs).output);
    for (const auto& [name, c] : classes.items()) {
        SCOPED_TRACE(name);
        // A class without sounds must be absent from the sound listing altogether, not present
        // with an empty entry. For the others both listings must agree in full.
        if (c.at("sounds").empty()) EXPECT_FALSE(soundListing.contains(name));
        else EXPECT_EQ(c.at("sounds"), soundListing.at(name));
    }

    const auto text = pipit("--list-classes" + dirs);
    ASSERT_EQ(text.exitCode, 0) << text.output;
    std::vector<std::string> sections;
    std::istringstream lines(text.output);
    // Headings look like "## MenuUIMngr", and dropping three characters leaves the class name.
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("## ")) sections.push_back(line.substr(3));
    std::vector<std::string> names;
    // nlohmann's default object type keeps its keys sorted, so names comes out in sorted order.
    // The vector comparison below therefore asks the text to list the same classes in that order
    // too.
    for (const auto& [name, c] : classes.items()) names.push_back(name);
    EXPECT_EQ(sections, names);
    EXPECT_NE(pipit("--help").output.find("--list-classes"), std::string::npos);
}

TEST(PipitBinary, BadUsageAndMissingStepsExitWithTwo) {
    TempDir dir;
    // The first line is valid and the second fails, so the message has to count lines: it must say
    // bad.txt:2.
    dir.write("bad.txt", "wait 0.5\ntap Nowhere\n");
    // A launch scene without objects and an empty manifest are enough to start on, which keeps
    // this test independent of the content build.
    dir.write("content/app.json", R"({"launchScene": "Empty"})");
    dir.write("content/scenes/Empty.json", R"({"objects": []})");
    dir.write("assets/manifest.json", "{}");
    const std::string script = "--headless --content " + (dir.path / "content").string() + " --assets " +
                               (dir.path / "assets").string() + " --prefs " + (dir.path / "p.json").string() +
                               " --script " + (dir.path / "bad.txt").string();
    // The list must hold one type, hence the explicit std::string around the literals. The first
    // three fail while the command line is read, the last while the script plays.
    for (const std::string& args : {std::string("--screen 1920"), std::string("--pref NoValue"),
                                    std::string("--frobnicate"), script}) {
        const auto run = pipit(args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
    }
    const auto run = pipit(script);
    EXPECT_NE(run.output.find("bad.txt:2: no active object named 'Nowhere'"), std::string::npos) << run.output;
}

// A child must not meet the same questions in the same order at every launch; a run that went wrong
// must still be repeatable. Without --seed each launch draws its own seed (and says it in the log);
// with one, the draws are that seed's.
TEST(PipitBinary, EachLaunchDrawsAfreshAndASeedRepeatsTheDraws) {
    ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
    TempDir dir;
    dir.write("s.txt", "start AlphabetQuiz\nwait 1\nquit\n");
    struct Launch {
        std::string seed;   // as the log said it, when drawn
        std::string shown;  // every picture and text the quiz showed, in order
    };
    int n = 0;
    // Each launch gets a numbered trace and preference file, t1.jsonl with p1.json and so on. Were
    // the preferences shared, what one launch stored could change what the next shows, and the
    // seed would no longer be the only difference.
    auto launch = [&](const std::string& seedArgs) {
        const auto trace = dir.path / ("t" + std::to_string(++n) + ".jsonl");
        const auto run = pipit("--headless --script " + (dir.path / "s.txt").string() + " --trace " + trace.string() +
                               " --prefs " + (dir.path / ("p" + std::to_string(n) + ".json")).string() + " " + seedArgs);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        Launch out;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) {
            const auto e = nlohmann::json::parse(line);
            // "random seed " is 12 characters long, so substr(12) leaves the number. With no such
            // line the seed stays empty, and that is how the replay below shows that nothing was
            // drawn.
            if (e["ev"] == "log" && e["text"].get<std::string>().starts_with("random seed "))
                out.seed = e["text"].get<std::string>().substr(12);
            // Pictures and texts are joined in trace order, so two launches compare equal only if
            // they showed the same things in the same sequence.
            if (e["ev"] == "image") out.shown += e["obj"].get<std::string>() + "=" + e["picture"].get<std::string>() + " ";
            if (e["ev"] == "text") out.shown += e["obj"].get<std::string>() + "=" + e["value"].get<std::string>() + " ";
        }
        // Guards the comparisons below: two launches that showed nothing would have equal strings
        // and look like a perfect replay.
        EXPECT_NE(out.shown.find("OptionLetter3="), std::string::npos) << "the quiz showed its options";
        return out;
    };
    const Launch first = launch(""), second = launch("");
    // Asserted because the replay passes this text to --seed, and an empty one would be bad usage
    // rather than a replay.
    ASSERT_FALSE(first.seed.empty()) << "a drawn seed is said";
    EXPECT_NE(first.seed, second.seed);
    // The options are three of 26 letters in a drawn order with drawn pictures: two fresh launches
    // agree by chance far less than once in a million.
    EXPECT_NE(first.shown, second.shown);
    const Launch replay = launch("--seed " + first.seed);
    EXPECT_EQ(replay.seed, "") << "a seed given is not drawn";
    EXPECT_EQ(replay.shown, first.shown) << "the seed the log said repeats that launch";
    // The two calls may run in either order, which does not matter as their files are separate.
    EXPECT_EQ(launch("--seed 7").shown, launch("--seed 7").shown);
}

// A picture or clip the manifest lists but whose file is gone: the child would see a blank card or
// hear nothing, so the check names each place that uses it, by scene, object and field.
struct GoneAssets {
    const char* what;
    std::vector<const char*> removed;   // under assets/
    // The token {assets} stands for the test's own assets folder, known only at run time. An empty
    // list means that the check must pass.
    std::vector<std::string> mustSay;   // each a line of the output
};

class PipitBinaryGoneAssets : public ::testing::TestWithParam<GoneAssets> {};

TEST_P(PipitBinaryGoneAssets, CheckContentNamesEachPlaceThatUsesAMissingFile) {
    const auto& c = GetParam();
    TempDir dir;
    dir.write("content/app.json", R"({"launchScene": "Card"})");
    // The picture sits in a child object so that the report has to give a path, Canvas/Picture.
    // Pear stands before Apple, so the index in the report must come from the place in the array:
    // voice/pear is sounds[0].
    dir.write("content/scenes/Card.json", R"({"objects": [
        {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
          {"name": "Picture", "components": [{"class": "RectTransform"}, {"class": "Image", "picture": "cards/apple"}]}]},
        {"name": "Bank", "components": [{"class": "UniversalAudioManager", "sounds": [
          {"name": "Pear", "clip": "voice/pear"}, {"name": "Apple", "clip": "voice/apple"}]}]}]})");
    dir.write("assets/manifest.json", R"({
        "pictures": {"cards/apple": {"file": "pictures/apple.png", "width": 4, "height": 4}},
        "clips": {"voice/apple": {"file": "clips/apple.ogg", "length": 0.5},
                  "voice/pear": {"file": "clips/pear.ogg", "length": 0.5}}})");
    // All three files are written and the row's are then taken away. One byte "x" is neither a
    // picture nor a sound, yet the row with nothing removed passes, so the check is about presence
    // and not about decoding.
    for (const char* file : {"pictures/apple.png", "clips/apple.ogg", "clips/pear.ogg"}) dir.write("assets/" + std::string(file), "x");
    for (const char* file : c.removed) fs::remove(dir.path / "assets" / file);
    const auto run = pipit("--check-content --content " + (dir.path / "content").string() + " --assets " +
                           (dir.path / "assets").string());
    EXPECT_EQ(run.exitCode, c.mustSay.empty() ? 0 : 1) << run.output;
    if (c.mustSay.empty()) {
        EXPECT_EQ(run.output, "content ok\n");
    }
    // One line for each missing file and no more. With nothing missing the single line "content
    // ok" remains, hence the minimum of 1. std::max is given ptrdiff_t to match the type of
    // std::ssize.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), std::max<ptrdiff_t>(1, std::ssize(c.mustSay)))
        << run.output;
    // Taken by value because the token is replaced in place and the row itself is const.
    for (std::string line : c.mustSay) {
        for (size_t at; (at = line.find("{assets}")) != std::string::npos;) line.replace(at, 8, (dir.path / "assets").string());
        // The newline is part of the search, so the message must end where the expected line ends.
        EXPECT_NE(run.output.find(line + "\n"), std::string::npos) << line << "\n" << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PipitBinaryGoneAssets,
    ::testing::Values(
        GoneAssets{"EverythingThere", {}, {}},
        GoneAssets{"APicture", {"pictures/apple.png"},
                   {"Card.json: object 'Canvas/Picture': Image.picture: picture 'cards/apple': its file "
                    "{assets}/pictures/apple.png is missing"}},
        GoneAssets{"TwoClipsOfABank", {"clips/apple.ogg", "clips/pear.ogg"},
                   {"Card.json: object 'Bank': UniversalAudioManager.sounds[0].clip: audio clip 'voice/pear': its file "
                    "{assets}/clips/pear.ogg is missing",
                    "Card.json: object 'Bank': UniversalAudioManager.sounds[1].clip: audio clip 'voice/apple': its file "
                    "{assets}/clips/apple.ogg is missing"}}),
    [](const auto& info) { return std::string(info.param.what); });

// A parent's desktop: one copy per preference file, a clear word without a display, --help and
// --version, and a quiet log unless asked.
TEST(PipitBinary, ASecondCopyOnTheSamePreferencesDoesNotStart) {
    ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
    TempDir dir;
    dir.write("s.txt", "start MainMenu\nwait 1\ntap MusicSwitch\nquit\n");
    const auto prefs = dir.path / "prefs.json";
    const std::string args = "--headless --script " + (dir.path / "s.txt").string() + " --prefs " + prefs.string();
    {
        // Held by the test process, in a block of its own, so that the lock is released before the
        // last run below.
        pipit::InstanceLock running(prefs);  // the first copy, as far as the lock goes
        ASSERT_TRUE(running.held()) << running.problem();
        const auto second = pipit(args);
        // Refusing to start ends with 1, apart from the 2 of bad usage. The script taps a switch,
        // so a copy that ran anyway would have had something to save.
        EXPECT_EQ(second.exitCode, 1) << second.output;
        EXPECT_NE(second.output.find("Pipit is already running on " + prefs.string()), std::string::npos) << second.output;
        EXPECT_FALSE(fs::exists(prefs)) << "it wrote nothing";
        const auto elsewhere = pipit("--headless --script " + (dir.path / "s.txt").string() + " --prefs " +
                                     (dir.path / "other.json").string());
        EXPECT_EQ(elsewhere.exitCode, 0) << "another preference file is another user's\n" << elsewhere.output;
    }
    // The same command as the refused one. The only change is that the lock has gone, so success
    // here shows that no trace of it blocks a later start.
    const auto after = pipit(args);
    EXPECT_EQ(after.exitCode, 0) << "the lock goes with the copy that held it\n" << after.output;
    EXPECT_TRUE(fs::exists(prefs));
}

// A script, a screenshot or a bench is not the child's app: it neither reads nor changes the
// child's preferences, and runs while the app is open on them.
TEST(PipitBinary, ARunThatIsNotTheChildsAppUsesAFreshPreferenceFileOfItsOwn) {
    ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
    TempDir dir;
    dir.write("s.txt", "start MainMenu\nwait 1\ntap MusicSwitch\nquit\n");
    // The place the program uses by default once XDG_DATA_HOME points at data. No --prefs is
    // passed below, so a run that mistook itself for the child's app would end up on this file.
    const auto real = dir.path / "data" / "pipit" / "preferences.json";
    dir.write("data/pipit/preferences.json", R"({"version": 1, "values": {"SessionCount": {"int": 7}}})");
    fs::create_directories(dir.path / "tmp");
    // Reads the raw bytes instead of parsed JSON, so that even a rewrite with equal values but
    // other formatting is noticed.
    const auto bytesOf = [](const fs::path& file) {
        std::stringstream bytes;
        bytes << std::ifstream(file).rdbuf();
        return bytes.str();
    };
    const std::string original = bytesOf(real);
    // TMPDIR is redirected as well, so a temporary preference file lands in a folder that holds
    // nothing else and can be checked for leftovers.
    const std::string env = "env XDG_DATA_HOME=" + (dir.path / "data").string() + " TMPDIR=" + (dir.path / "tmp").string() + " ";
    // Held until the test ends. A run that tried to use this preference file would be refused with
    // exit code 1, as in the test above.
    pipit::InstanceLock childsApp(real);  // the app is open on them
    ASSERT_TRUE(childsApp.held()) << childsApp.problem();
    const std::string script = " --script " + (dir.path / "s.txt").string();
    for (const std::string& args : {"--headless" + script, "--screenshot " + (dir.path / "shot.png").string() + script}) {
        SCOPED_TRACE(args);
        const auto run = pipit(args, env);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(bytesOf(real), original) << "the child's preferences are as they were";
        EXPECT_TRUE(fs::is_empty(dir.path / "tmp")) << "its own file goes with it";
    }
}

#ifdef PIPIT_HAVE_SDL
// The values a start stores (the counters, the defaults of a fresh file) wait for its first frame
// and then reach the disk in one write: a start killed before that frame loses only a launch it
// never showed.
TEST(PipitBinary, AWindowStartWritesItsPreferencesOnceAfterTheFirstFrame) {
    ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
    struct Case {
        const char* what;
        const char* before;  // the file as the last launch left it; null: none yet
        int sessions;        // SessionCount after the start
    };
    // Without a file the count starts from nothing and ends at 1; a stored 4 becomes 5. The second
    // row also stores MusicPref as 1, so the last check covers the default in one case and the
    // kept value in the other.
    for (const Case& c : {Case{"a fresh file", nullptr, 1},
                          Case{"a file of earlier launches", R"({"version": 1, "values": {"SessionCount": {"int": 4},
                               "LaunchCount": {"int": 4}, "MusicPref": {"int": 1}}})", 5}}) {
        SCOPED_TRACE(c.what);
        // Made anew in each pass, and gone before the next one builds the same path, so the second
        // case does not find the first one's file.
        TempDir dir;
        const auto prefs = dir.path / "prefs.json";
        if (c.before) dir.write("prefs.json", c.before);
        // Every write renames a finished temporary file over the preference file. The kernel folds
        // identical events left unread into one: with the temporary's leaving between them, none are.
        const int watch = ::inotify_init1(IN_NONBLOCK);
        ASSERT_GE(watch, 0);
        // The watch is on the folder because a rename puts a new file in the old one's place, and
        // in the first case there is no file to watch yet. It must be set before the program
        // starts or its write would be missed.
        ASSERT_GE(::inotify_add_watch(watch, dir.path.c_str(), IN_MOVED_FROM | IN_MOVED_TO), 0);
        // Two frames and then the end, without a real screen or sound device. If the program
        // hangs, timeout ends it and reports 124, which fails the next check.
        const auto run = pipit("--bench-frames 2 --seed 1 --prefs " + prefs.string(),
                               "env SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null timeout 60 ");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        int writes = 0;
        // The buffer is read through inotify_event pointers, so it needs that type's alignment and
        // not that of char.
        alignas(inotify_event) char events[16384];
        // The program has ended, so its events are already queued. The descriptor does not block:
        // once the queue is empty read returns -1 and the loop stops.
        for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;)
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(events + at);
                // Counts arrivals under the final name. The departure of the temporary file and
                // moves of other names are skipped.
                if ((e->mask & IN_MOVED_TO) && e->len > 0 && std::string(e->name) == "prefs.json") ++writes;
                // Records differ in length: a 16-byte header followed by len bytes of padded name.
                // "prefs.json" with its terminator takes 11 bytes, padded to 16, so the next
                // record starts 32 bytes on.
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        ::close(watch);
        EXPECT_EQ(writes, 1);
        std::ifstream in(prefs);
        // With the last argument false, a parse error gives a discarded value instead of an
        // exception. The is_object check then catches a damaged file.
        const auto saved = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(saved.is_object()) << "the file the one write left loads";
        EXPECT_EQ(saved["values"]["SessionCount"]["int"], c.sessions) << saved.dump();
        EXPECT_EQ(saved["values"]["MusicPref"]["int"], 1) << saved.dump();
    }
}
#endif
// A second launch of the window on the same preferences brings the running window to the front
// and exits; the running copy hears it. (SDL's dummy video driver stands in for the desktop: what
// the window manager then does with the request is not seen here.)
TEST(PipitBinary, ASecondLaunchOfTheWindowAsksTheRunningOneToComeToTheFront) {
    ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
    TempDir dir;
    // A socket's path has room for about a hundred characters: a runtime folder of a usual length.
    char runtimeName[] = "/tmp/pipit-rt-XXXXXX";
    // mkdtemp writes the chosen letters over the X's, so the name has to be a writable array and
    // not a string constant.
    ASSERT_NE(::mkdtemp(runtimeName), nullptr);
    const fs::path runtime = runtimeName;
    // Removes the runtime folder on the way out of the test, including the early return of a
    // failed ASSERT.
    struct Remove {
        fs::path path;
        ~Remove() { fs::remove_all(path); }
    } removeRuntime{runtime};
    // The wait must outlast the start and the exit of the second launch, or there would be no
    // running window left to ask.
    dir.write("s.txt", "start MainMenu\nwait 6\nquit\n");
    const auto prefs = dir.path / "prefs.json";
    const std::string env = "env SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null XDG_RUNTIME_DIR=" + runtime.string() + " ";
    const auto firstOut = dir.path / "first.txt";
    // The trailing & lets the shell return at once, so a zero here says that the command was
    // handed over, not that the program works. Output goes to a file, as nobody reads a pipe
    // meanwhile, and --verbose is needed for the log line looked for at the end.
    ASSERT_EQ(std::system((env + PIPIT_BINARY + " --window-script " + (dir.path / "s.txt").string() + " --prefs " +
                           prefs.string() + " --verbose > " + firstOut.string() + " 2>&1 &")
                              .c_str()),
              0);
    const auto socketDir = runtime / "pipit";
    // True once something is in the folder, which is where the first copy puts its socket. The
    // folder does not exist at first, and the error_code overload keeps that from throwing.
    auto listening = [&] {
        std::error_code ignored;
        return fs::is_directory(socketDir, ignored) && !fs::is_empty(socketDir, ignored);
    };
    // Polls every 20 ms up to 300 times, about 6 seconds, and goes on as soon as the socket is
    // there.
    for (int i = 0; i < 300 && !listening(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(listening()) << "the first copy never listened";

    // It must have the same environment as the first copy: the runtime folder is how the two find
    // each other, and the preference file is what makes them rivals.
    const auto second = pipit("--prefs " + prefs.string(), env);
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("Pipit is already running on " + prefs.string() + "; brought its window to the front"),
              std::string::npos)
        << second.output;

    // The first copy ends with its script, letting go of the lock and its socket.
    auto running = [&] { return !pipit::InstanceLock(prefs).held(); };
    // Each probe takes the lock for an instant if it is free and drops it at once. The wait is up
    // to 1000 times 20 ms, about 20 seconds, which covers the script's six.
    for (int i = 0; i < 1000 && running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_FALSE(running()) << "the first copy did not end";
    // A free lock does not mean that the process has ended. The pause gives it time to finish its
    // log and take its socket away before both are examined.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::stringstream first;
    first << std::ifstream(firstOut).rdbuf();
    EXPECT_NE(first.str().find("another launch asked for the window: brought it to the front"), std::string::npos)
        << first.str();
    EXPECT_TRUE(fs::is_empty(socketDir)) << "its socket went with it";
}

// A folder where the lock file goes could let a second copy run on the same preferences.
TEST(PipitBinary, AFolderWhereTheLockGoesRefusesTheStart) {
    ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
    TempDir dir;
    dir.write("s.txt", "start MainMenu\nwait 1\ntap MusicSwitch\nquit\n");
    const auto prefs = dir.path / "prefs.json";
    // Makes a folder at the exact path of the lock file, leaving the preference path itself free,
    // so the refusal can be due only to the lock.
    fs::create_directories(pipit::InstanceLock::lockFileOf(prefs));
    const auto run = pipit("--headless --script " + (dir.path / "s.txt").string() + " --prefs " + prefs.string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The message must name the path in the way, so that whoever reads it knows what to remove.
    EXPECT_NE(run.output.find(pipit::InstanceLock::lockFileOf(prefs).string()), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(prefs)) << "it wrote nothing";
}

TEST(PipitBinary, WithoutADisplayItSaysToUseHeadlessAndExitsWithTwo) {
    ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
    TempDir dir;
    // All three variables have to go: the first two would lead to a real desktop if the tests run
    // on one, and SDL_VIDEODRIVER could select a driver that needs no display, such as dummy.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(PIPIT_BINARY) +
                                " --prefs " + (dir.path / "prefs.json").string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    // The same reading of the status as in pipit(): a command ended by a signal counts as -1 and
    // not as some exit code.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << output;
    EXPECT_NE(output.find("no display to open a window on"), std::string::npos) << output;
    EXPECT_NE(output.find("--headless"), std::string::npos) << output;
}

TEST(PipitBinary, HelpAndVersionAnswerAndTheLogIsQuietUnlessAsked) {
    const auto help = pipit("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("Ctrl+Q"), std::string::npos) << "it says how to quit";
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    const auto version = pipit("--version");
    EXPECT_EQ(version.exitCode, 0);
    // Compared as a whole, so --version may print this one line and nothing else, on standard
    // error either.
    EXPECT_EQ(version.output, std::string("pipit ") + PIPIT_VERSION_TEXT + "\n");
    // Help overrides other valid options, but an unknown one still fails the line, even when it
    // comes after --help.
    EXPECT_EQ(pipit("--seed 3 --help --frobnicate").exitCode, 2) << "a bad option is still bad usage";

    // Checked only here because help and version above need no content and should be tested even
    // without it.
    ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
    TempDir dir;
    dir.write("s.txt", "start MainMenu\nwait 1\ntap MusicSwitch\nquit\n");
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "quiet");
        // The second pass must start from the same state as the first, so that --verbose is the
        // only difference between them.
        fs::remove(dir.path / "prefs.json");
        const auto run = pipit(std::string(verbose ? "--verbose " : "") + "--headless --script " +
                               (dir.path / "s.txt").string() + " --prefs " + (dir.path / "prefs.json").string() +
                               " --pref WelcomeParents=1");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // Compares presence with the flag, so one line covers both directions: the entry must be
        // there with --verbose and absent without it.
        EXPECT_EQ(run.output.find("[info] MusicSwitch") != std::string::npos, verbose) << run.output;
    }
}

// Numbers, files and flags the app cannot use: a clear error naming the line or the flag, and a
// failing exit code, never a run that quietly did nothing.
struct UnusableInput {
    const char* what;
    const char* script;  // written to s.txt and run when not null
    // Passed through the shell, so the '' in the NowEmpty row reaches the program as an empty
    // argument.
    std::string args;    // "{dir}" stands for the test's directory
    int exitCode;
    const char* mustSay;
};

class PipitBinaryUnusableInput : public ::testing::TestWithParam<UnusableInput> {};

TEST_P(PipitBinaryUnusableInput, IsAnErrorWithAFailingExitCode) {
    const auto& c = GetParam();
    TempDir dir;
    dir.write("content/app.json", R"({"launchScene": "Empty"})");
    dir.write("content/scenes/Empty.json", R"({"objects": []})");
    dir.write("assets/manifest.json", "{}");
    // For the row that passes a folder as its script; the others do not use it.
    fs::create_directories(dir.path / "adir");
    std::string args = c.args;
    for (size_t at; (at = args.find("{dir}")) != std::string::npos;) args.replace(at, 5, dir.path.string());
    std::string command = "--headless --content " + (dir.path / "content").string() + " --assets " +
                          (dir.path / "assets").string() + " " + args;
    if (c.script) {
        dir.write("s.txt", c.script);
        command += " --script " + (dir.path / "s.txt").string();
    }
    // Adds a preference file unless the row has its own --prefs. PrefsGivenNoFile must keep its
    // flag without a value, and a second, valid --prefs would blur what is being refused.
    if (command.find("--prefs") == std::string::npos) command += " --prefs " + (dir.path / "p.json").string();
    const auto run = pipit(command);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.mustSay), std::string::npos) << run.output;
    // The place of the error must be given once: the line number may not be followed by the
    // script's path all over again.
    EXPECT_EQ(run.output.find("s.txt:1: " + (dir.path / "s.txt").string()), std::string::npos) << run.output;
}

// Rows with a script expect the place, the command and the value as it was written, such as
// s.txt:1: wait: 4e7. Rows without one expect the flag or the reason. In the last row the folder
// none does not exist, so the audio file cannot be created.
INSTANTIATE_TEST_SUITE_P(
    Table, PipitBinaryUnusableInput,
    ::testing::Values(
        UnusableInput{"WaitBeyondTheFrameCount", "wait 4e7\n", "", 2, "s.txt:1: wait: 4e7 seconds is longer than"},
        UnusableInput{"WaitNotANumber", "wait nan\n", "", 2, "s.txt:1: wait: 'nan' is not a finite number"},
        UnusableInput{"SwipeForAges", "swipe 0 0 10 10 1e30\n", "", 2, "s.txt:1: swipe: 1e30 seconds is longer than"},
        UnusableInput{"SwipeBackInTime", "swipe 0 0 10 10 -5\n", "", 2, "s.txt:1: swipe: -5 seconds is negative"},
        UnusableInput{"PressNowhere", "press nan nan\n", "", 2, "s.txt:1: press: 'nan' is not a finite number"},
        UnusableInput{"NotANumberNamedOnce", "wait soon\n", "", 2, "s.txt:1: wait: 'soon' is not a number"},
        UnusableInput{"SecondsInfinite", nullptr, "--seconds inf", 2, "--seconds"},
        UnusableInput{"SafeAreaNegative", nullptr, "--safe-area -1,0,100,100", 2, "--safe-area"},
        UnusableInput{"SafeAreaNan", nullptr, "--safe-area nan,0,100,100", 2, "--safe-area"},
        UnusableInput{"NowEmpty", nullptr, "--now ''", 2, "--now"},
        UnusableInput{"PrefsGivenNoFile", nullptr, "--prefs --seconds 1", 2, "--prefs"},
        UnusableInput{"ScriptIsADirectory", nullptr, "--script {dir}/adir", 2, "is not a file"},
        UnusableInput{"AudioOutCannotBeWritten", nullptr, "--seconds 0.1 --audio-out {dir}/none/a.wav", 2,
                      "cannot write the audio"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PipitBinary, AFifoAsThePreferenceFileIsLeftAloneAndTheAppStarts) {
    TempDir dir;
    dir.write("content/app.json", R"({"launchScene": "Empty"})");
    dir.write("content/scenes/Empty.json", R"({"objects": []})");
    dir.write("assets/manifest.json", "{}");
    const fs::path fifo = dir.path / "p.json";
    // Nobody opens the other end of this FIFO, so a plain open for reading would wait for ever.
    // The program has to look at the kind of file before it opens it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A start that waited for a writer would be cut off by the timeout.
    const auto run = pipit("--headless --seconds 0.1 --content " + (dir.path / "content").string() + " --assets " +
                           (dir.path / "assets").string() + " --prefs " + fifo.string(), "timeout 20 ");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("is not a regular file"), std::string::npos) << run.output;
    struct stat info {};
    // lstat reports on the name itself. With stat, a link put in its place that led to a FIFO
    // would look the same.
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "not moved or replaced";
}

TEST(PipitBinary, AVeryShortWaitIsANumber) {
    TempDir dir;
    dir.write("content/app.json", R"({"launchScene": "Empty"})");
    dir.write("content/scenes/Empty.json", R"({"objects": []})");
    dir.write("assets/manifest.json", "{}");
    // 1e-50 is below the smallest value a float can hold but well within the range of a double, so
    // it must not be reported as out of range or as no number. The second wait shows that the
    // script carries on afterwards.
    dir.write("s.txt", "wait 1e-50\nwait 0.5\n");
    const auto run = pipit("--headless --content " + (dir.path / "content").string() + " --assets " +
                           (dir.path / "assets").string() + " --prefs " + (dir.path / "p.json").string() +
                           " --script " + (dir.path / "s.txt").string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// What goes wrong while the app is being set up reaches stderr and the trace like any later line.
struct StartUpProblem {
    const char* what;
    std::string args;  // "{dir}" stands for the test's directory
    // A plain function pointer, which lambdas without captures convert to; null when the basic
    // files are enough.
    void (*prepare)(const fs::path& dir);
    int exitCode;
    std::vector<std::string> mustSay;  // each exactly once on stderr
};

class PipitBinaryStartUp : public ::testing::TestWithParam<StartUpProblem> {};

TEST_P(PipitBinaryStartUp, ReportsWhatWentWrongOnce) {
    const auto& c = GetParam();
    TempDir dir;
    dir.write("content/app.json", R"({"launchScene": "Empty"})");
    dir.write("content/scenes/Empty.json", R"({"objects": []})");
    dir.write("assets/manifest.json", "{}");
    // Runs after the basic files are written and before the program starts, so it can add to the
    // folder or spoil something in it.
    if (c.prepare) c.prepare(dir.path);
    std::string args = c.args;
    for (size_t at; (at = args.find("{dir}")) != std::string::npos;) args.replace(at, 5, dir.path.string());
    const fs::path trace = dir.path / "trace.jsonl";
    const auto run = pipit("--headless --seconds 0.1 --trace " + trace.string() + " " + args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    std::ifstream in(trace);
    // Takes in the whole trace as text. If the run wrote no trace the stream yields nothing and
    // the string is empty. The extra parentheses keep this from being parsed as a function
    // declaration.
    std::string traced((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& text : c.mustSay) {
        const auto first = run.output.find(text);
        EXPECT_NE(first, std::string::npos) << text << "\n" << run.output;
        // Searches on from just behind the first hit. If there was none, npos + 1 wraps round to 0
        // and the text is again not found, so only the check above fails.
        EXPECT_EQ(run.output.find(text, first + 1), std::string::npos) << "said twice: " << text << "\n" << run.output;
        // The level in brackets belongs to the line on stderr. "[error] " is 8 characters long,
        // and the trace is searched for the text without it.
        const std::string plain = text.starts_with("[error] ") ? text.substr(8) : text;
        // Problems that leave the app running must be in the trace as well. For those that stop
        // the start, stderr and the exit code are what is checked.
        if (c.exitCode == 0) {
            EXPECT_NE(traced.find(plain), std::string::npos) << plain << "\n" << traced;
        }
    }
}

// Keeps {dir} as a token, since the folder is known only when a row runs, and ends in a space
// because the rows append further options to it.
const std::string kContent = "--content {dir}/content --assets {dir}/assets ";

// Trouble with the preferences is reported but the run still ends with 0, whereas content that
// cannot be read stops it with 2. The two content rows also expect the system's own wording, which
// tells a missing folder from a file in its place.
INSTANTIATE_TEST_SUITE_P(
    Table, PipitBinaryStartUp,
    ::testing::Values(
        StartUpProblem{"CorruptPreferenceFile", kContent + "--prefs {dir}/p.json",
                       [](const fs::path& dir) { std::ofstream(dir / "p.json") << "{not json"; }, 0,
                       {"[error] preference file ", "is unreadable: not valid JSON", "moved it to"}},
        StartUpProblem{"PreferencesThatCannotBeSaved", kContent + "--prefs {dir}/blocked/p.json --pref MusicPref=0",
                       [](const fs::path& dir) { std::ofstream(dir / "blocked") << "a file, not a directory"; }, 0,
                       {"[error] preferences cannot be saved to "}},
        StartUpProblem{"ContentDirectoryMissing", "--content {dir}/nowhere --assets {dir}/assets --prefs {dir}/p.json",
                       nullptr, 2, {"nowhere cannot be read", "No such file or directory"}},
        StartUpProblem{"ContentDirectoryIsAFile", "--content {dir}/assets/manifest.json --assets {dir}/assets --prefs {dir}/p.json",
                       nullptr, 2, {"manifest.json cannot be read", "Not a directory"}}),
    [](const auto& info) { return std::string(info.param.what); });

// Content that once crashed or flooded the content check: one line for it, and exit code 1.
struct HostileContent {
    const char* what;
    std::string scene;
    std::string prefab;  // prefabs/Loop.json when not empty
    const char* mustSay;
};

class PipitBinaryCheckContent : public ::testing::TestWithParam<HostileContent> {};

TEST_P(PipitBinaryCheckContent, NamesTheFileOnceAndFails) {
    const auto& c = GetParam();
    TempDir dir;
    dir.write("content/app.json", R"({"launchScene": "Hostile"})");
    dir.write("content/scenes/Hostile.json", c.scene);
    // An empty prefab means that the row has none, and then no prefabs folder is made either.
    if (!c.prefab.empty()) dir.write("content/prefabs/Loop.json", c.prefab);
    dir.write("assets/manifest.json", "{}");
    const auto run = pipit("--check-content --content " + (dir.path / "content").string() + " --assets " +
                           (dir.path / "assets").string());
    // The messages are cut at 2000 characters, because the failure being tested for is a flood of
    // output that would drown the test log.
    EXPECT_EQ(run.exitCode, 1) << run.output.substr(0, 2000);
    // Exactly one newline, so a problem met again at each level must still be reported once.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output.substr(0, 2000);
    EXPECT_NE(run.output.find("Hostile.json"), std::string::npos) << run.output.substr(0, 2000);
    EXPECT_NE(run.output.find(c.mustSay), std::string::npos) << run.output.substr(0, 2000);
}

// Builds objects nested through their children: nested(1) gives {"name": "N", "children":
// [{"name": "Leaf"}]}. It uses loops and not recursion, so the depth costs the test itself no
// stack.
std::string nested(size_t levels) {
    std::string text;
    for (size_t i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (size_t i = 0; i < levels; ++i) text += "]}";
    return text;
}

// The first row goes 20000 children deep, which has to be refused before the stack gives out. In
// the second each Loop holds three more, so expanding it would triple the count at each level,
// 59049 after ten; it has to stop at the first repeat, reported as Loop > Loop.
INSTANTIATE_TEST_SUITE_P(
    Table, PipitBinaryCheckContent,
    ::testing::Values(
        HostileContent{"TwentyThousandNestedChildren", R"({"objects": [)" + nested(20000) + "]}", "", "nested too deep"},
        HostileContent{"APrefabIncludingItselfThreeTimes", R"({"objects": [{"prefab": "Loop"}]})",
                       R"({"name": "Loop", "children": [{"prefab": "Loop"}, {"prefab": "Loop"}, {"prefab": "Loop"}]})",
                       "prefab 'Loop' includes itself: Loop > Loop"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
