// The alphabet and number screen frames: their introduction tables, their answer tables (the
// cover held after an answer, answers in quick succession, answers with no time), the hidden
// letter of the letter flashcards, the case switch, the way home and the sounds they play.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ActivityScreenHarness.h"
#include "platform/core/SceneBuilder.h"

namespace pipit::testing {
namespace {

constexpr const char* kAlphabetFrame = "UIManager_v2";
constexpr const char* kNumbersFrame = "NumbersUIMngr";
// Rounding to the millisecond moves a time by at most half of one, which is the tolerance used
// wherever a traced time is compared with the harness clock.
constexpr double kTraceTime = 0.0005;  // the trace writes times to the millisecond

// The name of the sound bank a frame plays through. Any frame other than the alphabet one is taken
// to be the numbers frame.
std::string bankOf(const std::string& frame) {
    return frame == kAlphabetFrame ? "AlphabetAudioManager" : "NumbersAudioManager";
}

// Builds the frame's component as scene data. The case switch fields go to the alphabet frame
// alone, and the order of the pictures matters: entry 0 is shown when leaving capitals, entry 1
// when coming back to them.
nlohmann::json frameComponent(const std::string& frame) {
    nlohmann::json c = {{"class", frame}, {"initiationCover", "IntroCover"}};
    if (frame == kAlphabetFrame) {
        c["upperLowerSwitchButton"] = "CaseSwitchButton";
        c["buttonSwitchSprites"] = {"ui/case-upper", "ui/case-lower"};
    }
    return c;
}

// The key opens with the lower-case picture because the frame starts in capitals: the picture
// stands for the case the next tap brings. Its binding calls the switch operation on the object
// UIMngr.
nlohmann::json caseSwitchKey() {
    return nlohmann::json::array({{{"prefab", "Key"},
                                   {"params",
                                    {{"name", "CaseSwitchButton"},
                                     {"picture", "ui/case-lower"},
                                     {"bindings", {{{"target", "UIMngr"}, {"operation", "UpperLowerButtonSwitch"}}}}}}}});
}

// The screen of a frame, with the two objects the letter flashcards hide at first.
std::string screen(const std::string& frame, bool coverShown = true) {
    const nlohmann::json content = {pictureObject("LetterImage"), pictureObject("DescriberImage1", "emoji/red-apple")};
    // The numbers frame gets an empty list in place of the key, as it has no case to switch.
    return frameScene(frameComponent(frame), content, coverShown, frame == kAlphabetFrame ? caseSwitchKey() : nlohmann::json::array());
}

class ActivityFrameTest : public ActivityScreenTest {};

// ---- Introductions -------------------------------------------------------------------------------

struct IntroductionCase {
    const char* name;
    const char* frame;
    const char* scene;
    const char* clip;  // null: no introduction
    // Seconds from the start of the scene until the cover lifts; not read when there is no clip.
    double cover;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// failures instead of its raw bytes.
void PrintTo(const IntroductionCase& c, std::ostream* out) { *out << c.name; }

class FrameIntroduction : public ActivityFrameTest, public ::testing::WithParamInterface<IntroductionCase> {};

// Starts the frame under the case's scene name and then looks just before and just after the
// moment the cover should lift. A case without a clip instead waits to see that nothing happens.
TEST_P(FrameIntroduction, SpeaksTheSceneIntroductionAndLiftsTheCoverAfterItsTime) {
    const auto& c = GetParam();
    // The scene's content is the same for all cases of a frame, so the scene's name is what picks
    // the introduction.
    auto& h = harness({{c.scene, screen(c.frame)}});
    h.start(c.scene);
    EXPECT_EQ(h.inspect(c.frame)["sceneName"], c.scene);
    EXPECT_FALSE(h.inspect(c.frame)["initiationComplete"].get<bool>());
    const auto intro = sounds(bankOf(c.frame));
    if (!c.clip) {
        // The message is built only when the check fails, which is when the list has an entry, so
        // front() is not called on an empty one.
        EXPECT_TRUE(intro.empty()) << intro.front().dump();
        // Longer than the longest introduction in the table, 9 seconds, so a cover lifted by
        // another scene's time would be noticed.
        h.wait(12);
        EXPECT_TRUE(activeChanges("IntroCover").empty()) << "the cover stays as authored";
        EXPECT_TRUE(active("IntroCover"));
        EXPECT_FALSE(h.inspect(c.frame)["initiationComplete"].get<bool>());
        return;
    }
    ASSERT_EQ(intro.size(), 1u);
    EXPECT_EQ(intro[0]["name"], c.clip);
    EXPECT_EQ(intro[0]["t"], 0.0);
    // Stops 0.05 s short of the deadline, and the wait of 0.1 s below ends 0.05 s past it: for 6.5
    // seconds the checks fall at about 6.45 and 6.55.
    h.wait(c.cover - 0.05);
    EXPECT_TRUE(active("IntroCover"));
    EXPECT_FALSE(h.inspect(c.frame)["initiationComplete"].get<bool>());
    h.wait(0.1);
    const auto changes = activeChanges("IntroCover");
    ASSERT_EQ(changes.size(), 1u);
    // No tolerance is needed: the scene starts at 0 and the times in the table are whole or half
    // seconds, which rounding to the millisecond leaves alone.
    EXPECT_DOUBLE_EQ(changes[0].first, c.cover);
    EXPECT_FALSE(changes[0].second);
    EXPECT_TRUE(h.inspect(c.frame)["initiationComplete"].get<bool>());
}

// A scene's introduction depends on both the frame and the exact scene name: "alphabetquiz" finds
// none, and neither does NumbersQuiz in the alphabet frame. The clip's name can't be derived from
// the scene's either, as NumbersQuiz plays Quiz1Intro and NumbersGame plays Game1Intro.
INSTANTIATE_TEST_SUITE_P(
    Tables, FrameIntroduction,
    ::testing::Values(
        IntroductionCase{"AlphabetFlashcards", kAlphabetFrame, "AlphabetFlashcards", "AlphabetFlashcardsIntro", 6.5},
        IntroductionCase{"AlphabetPictures", kAlphabetFrame, "AlphabetPictures", "AlphabetPicturesIntro", 9},
        IntroductionCase{"Alphabet", kAlphabetFrame, "Alphabet", "AlphabetIntro", 2},
        IntroductionCase{"AlphabetTracing", kAlphabetFrame, "AlphabetTracing", "AlphabetTracingIntro", 5},
        IntroductionCase{"AlphabetQuiz", kAlphabetFrame, "AlphabetQuiz", "AlphabetQuizIntro", 9},
        IntroductionCase{"LettersHasNone", kAlphabetFrame, "Letters", nullptr, 0},
        IntroductionCase{"AlphabetSceneNameInOtherCaseHasNone", kAlphabetFrame, "alphabetquiz", nullptr, 0},
        IntroductionCase{"NumberSceneInTheAlphabetFrameHasNone", kAlphabetFrame, "NumbersQuiz", nullptr, 0},
        IntroductionCase{"Counting", kNumbersFrame, "Counting", "CountingIntro", 2.5},
        IntroductionCase{"CountingWithFingers", kNumbersFrame, "CountingWithFingers", "CountingWithFingersIntro", 4},
        IntroductionCase{"Numbers", kNumbersFrame, "Numbers", "NumbersIntro", 7},
        IntroductionCase{"Type", kNumbersFrame, "Type", "TypeIntro", 2},
        IntroductionCase{"Sequence", kNumbersFrame, "Sequence", "SequenceIntro", 2.5},
        IntroductionCase{"Tracing", kNumbersFrame, "Tracing", "TracingIntro", 3.5},
        IntroductionCase{"NumbersQuiz", kNumbersFrame, "NumbersQuiz", "Quiz1Intro", 5},
        IntroductionCase{"Quiz2", kNumbersFrame, "Quiz2", "Quiz2Intro", 2},
        IntroductionCase{"NumbersGame", kNumbersFrame, "NumbersGame", "Game1Intro", 3},
        IntroductionCase{"NumbersTracingHasNone", kNumbersFrame, "NumbersTracing", nullptr, 0},
        IntroductionCase{"AlphabetSceneInTheNumbersFrameHasNone", kNumbersFrame, "Alphabet", nullptr, 0}),
    [](const ::testing::TestParamInfo<IntroductionCase>& info) {
        // One side is made a std::string so that the texts are compared and not two pointers.
        return std::string(info.param.frame == std::string(kAlphabetFrame) ? "Alphabet" : "Numbers") + info.param.name;
    });

// ---- Answers -------------------------------------------------------------------------------------

struct AnswerCase {
    const char* name;
    const char* frame;
    const char* answer;
    double cover;  // negative: the cover stays up
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class FrameAnswer : public ActivityFrameTest, public ::testing::WithParamInterface<AnswerCase> {};

// Sends one answer to a screen whose cover is down and follows the cover through the trace: up at
// the moment of the call, down after the answer's time, or up for good when the answer has none.
TEST_P(FrameAnswer, RaisesTheCoverAtOnceAndLowersItAfterTheAnswersTime) {
    const auto& c = GetParam();
    // The cover starts hidden and no introduction belongs to a scene called "Screen", so each
    // change in the trace comes from the answer.
    auto& h = harness({{"Screen", screen(c.frame, false)}});
    h.start("Screen");
    h.wait(0.5);
    const double asked = now();
    h.call(c.frame, "WaitForAnswer", std::string(c.answer));
    auto changes = activeChanges("IntroCover");
    ASSERT_EQ(changes.size(), 1u) << "whatever the answer, the cover goes up";
    EXPECT_NEAR(changes[0].first, asked, kTraceTime);
    EXPECT_TRUE(changes[0].second);
    // For an answer without a time, 20 seconds is well past the longest time in the table, 9, so a
    // timer borrowed from another answer would have fired by then.
    h.wait(c.cover < 0 ? 20 : c.cover + 0.1);
    changes = activeChanges("IntroCover");
    if (c.cover < 0) {
        EXPECT_EQ(changes.size(), 1u) << "nothing lowers it";
        EXPECT_TRUE(active("IntroCover"));
        return;
    }
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_NEAR(changes[1].first, asked + c.cover, kTraceTime);
    EXPECT_FALSE(changes[1].second);
    // The answer's timer sets this flag too, although no introduction has played on this screen.
    EXPECT_TRUE(h.inspect(c.frame)["initiationComplete"].get<bool>());
}

// The two frames keep separate times: "Right" holds the cover for 9 seconds in the alphabet frame
// and for 4 in the numbers frame, and the short and quiz variants have a time in the numbers frame
// alone. Answers are matched as whole texts, so another case or a trailing space finds no time,
// and the cover then stays up.
INSTANTIATE_TEST_SUITE_P(
    Tables, FrameAnswer,
    ::testing::Values(
        AnswerCase{"AlphabetRight", kAlphabetFrame, "Right", 9},
        AnswerCase{"AlphabetWrong", kAlphabetFrame, "Wrong", 1.5},
        AnswerCase{"AlphabetChangeLetters", kAlphabetFrame, "ChangeLetters", 1},
        AnswerCase{"AlphabetChangeFlashcard", kAlphabetFrame, "ChangeFlashcard", 3},
        AnswerCase{"AlphabetChangeFlashcard2", kAlphabetFrame, "ChangeFlashcard2", 6},
        AnswerCase{"AlphabetRepeatQuestion", kAlphabetFrame, "RepeatQuestion", 1},
        AnswerCase{"AlphabetRightShortHasNoTime", kAlphabetFrame, "Right_Short", -1},
        AnswerCase{"AlphabetRightQuiz1HasNoTime", kAlphabetFrame, "Right_Quiz1", -1},
        AnswerCase{"AlphabetRightQuiz2HasNoTime", kAlphabetFrame, "Right_Quiz2", -1},
        AnswerCase{"AlphabetLowerCaseRightHasNoTime", kAlphabetFrame, "right", -1},
        AnswerCase{"AlphabetRightWithASpaceHasNoTime", kAlphabetFrame, "Right ", -1},
        AnswerCase{"AlphabetEmptyAnswerHasNoTime", kAlphabetFrame, "", -1},
        AnswerCase{"NumbersRight", kNumbersFrame, "Right", 4},
        AnswerCase{"NumbersWrong", kNumbersFrame, "Wrong", 1.5},
        AnswerCase{"NumbersChangeLetters", kNumbersFrame, "ChangeLetters", 1},
        AnswerCase{"NumbersChangeFlashcard", kNumbersFrame, "ChangeFlashcard", 4},
        AnswerCase{"NumbersChangeFlashcard2", kNumbersFrame, "ChangeFlashcard2", 6},
        AnswerCase{"NumbersRepeatQuestion", kNumbersFrame, "RepeatQuestion", 1},
        AnswerCase{"NumbersRightShort", kNumbersFrame, "Right_Short", 1.5},
        AnswerCase{"NumbersRightQuiz1", kNumbersFrame, "Right_Quiz1", 5},
        AnswerCase{"NumbersRightQuiz2", kNumbersFrame, "Right_Quiz2", 5},
        AnswerCase{"NumbersUnknownAnswerHasNoTime", kNumbersFrame, "Hooray", -1}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// Timers are neither cancelled nor extended by later answers. Each one lowers the cover when it
// runs out, whichever answer raised the cover last.
TEST_F(ActivityFrameTest, EveryAnswerAddsATimerAndTheEarliestLiftsTheCoverEvenOverALaterOne) {
    auto& h = harness({{"Screen", screen(kAlphabetFrame, false)}});
    h.start("Screen");
    h.wait(1);
    const double t0 = now();
    h.call(kAlphabetFrame, "WaitForAnswer", std::string("Right"));  // lifts at t0 + 9
    h.wait(1);
    h.call(kAlphabetFrame, "WaitForAnswer", std::string("Wrong"));  // lifts at t0 + 2.5
    // Waits for what is left until 4 seconds after t0 instead of a fixed length, so the small
    // overshoot of earlier waits does not add up.
    h.wait(4 - (now() - t0));
    ASSERT_NEAR(now() - t0, 4, kFrame);
    auto changes = activeChanges("IntroCover");
    // The second answer found the cover already up and so left no change in the trace. "Wrong"
    // came at 1 second and lasts 1.5, which gives the drop at 2.5.
    ASSERT_EQ(changes.size(), 2u) << "up once, down once";
    EXPECT_NEAR(changes[1].first - t0, 2.5, kTraceTime) << "the cover drops at the earlier deadline";
    EXPECT_FALSE(changes[1].second);

    h.wait(5 - (now() - t0));
    // Raised again at 5 seconds by an answer that would never lower it, so the drop at 9 can only
    // come from the timer of the very first answer.
    h.call(kAlphabetFrame, "WaitForAnswer", std::string("Right_Quiz1"));  // no time of its own
    h.wait(9.2 - (now() - t0));
    changes = activeChanges("IntroCover");
    // Up at 0, down at 2.5, up at 5, down at 9.
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_NEAR(changes[2].first - t0, 5, kTraceTime);
    EXPECT_TRUE(changes[2].second);
    EXPECT_NEAR(changes[3].first - t0, 9, kTraceTime) << "the first answer's timer drops the later cover";
    EXPECT_FALSE(changes[3].second);
}

// The flag reports that the opening wait is over, not that the cover is down, so a cover raised
// later must not clear it.
TEST_F(ActivityFrameTest, TheQuizIntroductionIsCompleteAfterNineSecondsAndStaysSoUnderALaterCover) {
    auto& h = harness({{"AlphabetQuiz", screen(kAlphabetFrame)}});
    h.start("AlphabetQuiz");
    // The introduction of this scene lasts 9 seconds; the two waits look at 8.9 and 9.1.
    h.wait(8.9);
    EXPECT_FALSE(h.inspect(kAlphabetFrame)["initiationComplete"].get<bool>());
    h.wait(0.2);
    EXPECT_TRUE(h.inspect(kAlphabetFrame)["initiationComplete"].get<bool>());
    h.call(kAlphabetFrame, "WaitForAnswer", std::string("Wrong"));
    EXPECT_TRUE(active("IntroCover"));
    EXPECT_TRUE(h.inspect(kAlphabetFrame)["initiationComplete"].get<bool>());
}

// ---- The letter flashcards' hidden letter --------------------------------------------------------

TEST_F(ActivityFrameTest, TheLetterFlashcardsHideTheLetterAndFirstPictureForTheFirstSecondAndAHalf) {
    // AlphabetPictures is the counter-example: it has the same frame and the same two objects, but
    // nothing may be hidden there.
    for (const char* scene : {"AlphabetFlashcards", "AlphabetPictures"}) {
        SCOPED_TRACE(scene);
        auto& h = harness({{scene, screen(kAlphabetFrame)}});
        h.start(scene);
        const bool hides = std::string(scene) == "AlphabetFlashcards";
        for (const char* object : {"LetterImage", "DescriberImage1"}) {
            // Hiding is done by scale, zero on all three axes, so the check reads the scale and
            // not the active flag.
            EXPECT_EQ(h.objectState(object)["scale"], (hides ? nlohmann::json{0, 0, 0} : nlohmann::json{1, 1, 1})) << object;
        }
        // Just short of the 1.5 seconds; the next wait goes just past them.
        h.wait(1.45);
        EXPECT_EQ(h.objectState("LetterImage")["scale"][0], hides ? 0.0 : 1.0);
        h.wait(0.1);
        for (const char* object : {"LetterImage", "DescriberImage1"}) {
            EXPECT_EQ(h.objectState(object)["scale"], (nlohmann::json{1, 1, 1})) << object;
            // Collects the times at which the object was set back to full size. The flashcards
            // must do it once, at exactly 1.5 seconds, while the pictures scene must not touch the
            // scale at all, which the final scale alone would not tell.
            std::vector<double> shown;
            for (const auto& e : h.events("transform"))
                if (e["obj"] == object && e.contains("scale") && e["scale"] == nlohmann::json{1, 1, 1})
                    shown.push_back(e["t"].get<double>());
            EXPECT_EQ(shown, hides ? std::vector<double>{1.5} : std::vector<double>{}) << object;
        }
    }
}

// ---- The case switch -----------------------------------------------------------------------------

TEST_F(ActivityFrameTest, TheCaseSwitchShowsPictureZeroLeavingCapitalsAndPictureOneComingBack) {
    auto& h = harness({{"Screen", screen(kAlphabetFrame, false)}});
    h.start("Screen");
    EXPECT_TRUE(h.inspect(kAlphabetFrame)["upperCase"].get<bool>());
    EXPECT_EQ(h.inspect(kAlphabetFrame)["upperLowerButtonImage"], "CaseSwitchButton");
    h.tap("CaseSwitchButton");
    EXPECT_FALSE(h.inspect(kAlphabetFrame)["upperCase"].get<bool>());
    // Capitals have just been left, so entry 0, the upper-case picture, is on the key and shows
    // the way back.
    EXPECT_EQ(h.events("image").back()["picture"], "ui/case-upper");
    h.tap("CaseSwitchButton");
    EXPECT_TRUE(h.inspect(kAlphabetFrame)["upperCase"].get<bool>());
    const auto pictures = h.events("image");
    // One picture change per tap; none is traced for the opening, when the key keeps the picture
    // it was given in the scene.
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[1]["obj"], "CaseSwitchButton");
    EXPECT_EQ(pictures[1]["picture"], "ui/case-lower");
    EXPECT_TRUE(loggedErrors().empty());
}

TEST_F(ActivityFrameTest, ACaseSwitchPictureMissingFromItsArrayShowsNothingAndNamesTheIndex) {
    nlohmann::json frame = frameComponent(kAlphabetFrame);
    // With one picture left, the first tap, which needs entry 0, works, and the second, which
    // needs entry 1, finds nothing to show.
    frame["buttonSwitchSprites"] = {"ui/case-upper"};
    auto& h = harness({{"Screen", frameScene(frame, nlohmann::json::array(), false, caseSwitchKey())}});
    h.start("Screen");
    h.tap("CaseSwitchButton");
    h.tap("CaseSwitchButton");
    // Two taps bring the case back to capitals, so the second flip took place even though its
    // picture could not be shown.
    EXPECT_TRUE(h.inspect(kAlphabetFrame)["upperCase"].get<bool>()) << "the case flips all the same";
    ASSERT_EQ(h.events("image").size(), 1u) << "only picture 0 exists";
    ASSERT_EQ(loggedErrors().size(), 1u);
    EXPECT_NE(loggedErrors()[0].find("UIManager_v2"), std::string::npos) << loggedErrors()[0];
    EXPECT_NE(loggedErrors()[0].find("buttonSwitchSprites has no entry 1"), std::string::npos) << loggedErrors()[0];
}

TEST_F(ActivityFrameTest, AScreenWithoutACaseSwitchStillKeepsTheCase) {
    // The component names neither a switch button nor pictures, and the frame must accept that
    // without an error.
    auto& h = harness({{"Screen", frameScene({{"class", kAlphabetFrame}, {"initiationCover", "IntroCover"}})}});
    h.start("Screen");
    EXPECT_TRUE(h.inspect(kAlphabetFrame)["upperLowerButtonImage"].is_null());
    // Called directly because this screen has no key to tap.
    h.call(kAlphabetFrame, "UpperLowerButtonSwitch", {});
    EXPECT_FALSE(h.inspect(kAlphabetFrame)["upperCase"].get<bool>());
    EXPECT_TRUE(h.events("image").empty());
    EXPECT_TRUE(loggedErrors().empty());
}

// ---- Home and the frames' sounds -----------------------------------------------------------------

struct HomeCase {
    const char* name;
    const char* frame;
    const char* scene;
    const char* home;
    // True for the alphabet reader's scene alone; other scenes of the same frame leave the song
    // playing.
    bool stopsTheSong;
};

void PrintTo(const HomeCase& c, std::ostream* out) { *out << c.name; }

class FrameHome : public ActivityFrameTest, public ::testing::WithParamInterface<HomeCase> {};

// Taps the home button while the alphabet song is playing and checks three things: the menu that
// loads, the one click from the frame's own bank, and whether the song was stopped.
TEST_P(FrameHome, ClicksLoadsItsSubmenuAndSilencesTheAlphabetSongOnlyLeavingTheReader) {
    const auto& c = GetParam();
    auto& h = harness({{c.scene, screen(c.frame, false)}});
    h.start(c.scene);
    // The song is started in the alphabet bank for numbers screens as well, so that a frame which
    // wrongly stopped it would leave a trace.
    h.call("AlphabetAudioManager", "Play", std::string("AlphabetSong"));
    h.wait(0.5);
    // Sounds played before the tap, such as an introduction or the song itself, are counted here
    // and skipped below, so that the comparison sees only what the tap added.
    const size_t before = names(bankOf(c.frame)).size();
    h.tap("HomeButton");
    const auto loads = h.events("load");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["name"], c.home);
    const auto played = names(bankOf(c.frame));
    EXPECT_EQ(std::vector<std::string>(played.begin() + static_cast<long>(before), played.end()),
              std::vector<std::string>{"Click"});
    const auto stops = names("AlphabetAudioManager", "stop");
    EXPECT_EQ(stops, (c.stopsTheSong ? std::vector<std::string>{"AlphabetSong"} : std::vector<std::string>{}));
}

// The three alphabet cases share a frame and a submenu and differ in the scene, which shows that
// stopping the song hangs on the scene "Alphabet" and not on the frame.
INSTANTIATE_TEST_SUITE_P(
    Scenes, FrameHome,
    ::testing::Values(HomeCase{"AlphabetReader", kAlphabetFrame, "Alphabet", "Alphabet_SubMenu", true},
                      HomeCase{"AlphabetQuiz", kAlphabetFrame, "AlphabetQuiz", "Alphabet_SubMenu", false},
                      HomeCase{"Letters", kAlphabetFrame, "Letters", "Alphabet_SubMenu", false},
                      HomeCase{"Numbers", kNumbersFrame, "Numbers", "Numbers_SubMenu", false},
                      HomeCase{"NumbersGame", kNumbersFrame, "NumbersGame", "Numbers_SubMenu", false}),
    [](const ::testing::TestParamInfo<HomeCase>& info) { return std::string(info.param.name); });

// A screen whose cover is up as it opens but which no introduction lifts would take every tap
// for ever, and a catalog button whose frame is not the scene's frame says something untrue: both
// are reported naming the scene, so --check-content fails on them.
TEST_F(ActivityFrameTest, ACoverNoIntroductionLiftsAndAFrameTheCatalogDoesNotNameAreReported) {
    // Each case differs from a harmless one in a single respect: ShapeCount is reported with its
    // cover up and not with it hidden, and Counting may have its cover up because an introduction
    // lifts it.
    struct Case {
        const char* label;
        const char* frame;
        const char* scene;
        bool coverShown;
        const char* mustSay;  // null: nothing to report
    };
    for (const Case& c : {Case{"a cover without an introduction", kNumbersFrame, "ShapeCount", true,
                               "'IntroCover' is up as scene 'ShapeCount' opens, but NumbersUIMngr has no introduction"},
                          Case{"the same with its cover hidden", kNumbersFrame, "ShapeCount", false, nullptr},
                          Case{"a screen with its introduction", kNumbersFrame, "Counting", true, nullptr},
                          Case{"an alphabet button on a numbers frame", kNumbersFrame, "AlphabetQuiz", false,
                               "the catalog's button for scene 'AlphabetQuiz' names the frame 'alphabet', but its "
                               "frame is NumbersUIMngr ('numbers')"},
                          Case{"a numbers button on an alphabet frame", kAlphabetFrame, "Numbers", false,
                               "names the frame 'numbers', but its frame is UIManager_v2 ('alphabet')"}}) {
        SCOPED_TRACE(c.label);
        auto& h = harness({{c.scene, screen(c.frame, c.coverShown)}});
        // The harness runs Counting, while the scene under test is built by hand below, so that
        // the builder's errors and warnings can be read directly.
        h.start("Counting");
        platform::SceneBuilder builder(h.engine(), h.scenes());
        const auto built = builder.buildScene(c.scene);
        // Only the messages matter here, so the built objects are discarded before anything is
        // checked; a case that leaves the loop early then leaves none behind.
        for (auto* root : built.roots) h.engine().discard(*root);
        EXPECT_TRUE(built.errors.empty()) << built.errors.front();
        if (!c.mustSay) {
            EXPECT_TRUE(built.warnings.empty()) << built.warnings.front();
            continue;
        }
        // Exactly one warning: the two frame mismatch cases keep the cover hidden so that the
        // cover's own warning does not join in.
        ASSERT_EQ(built.warnings.size(), 1u);
        EXPECT_NE(built.warnings[0].find(c.mustSay), std::string::npos) << built.warnings[0];
    }
}

// The home button leads to the menu whose button opens the screen, whichever menu that is, and a
// screen no button opens goes to its frame's own submenu.
TEST_F(ActivityFrameTest, HomeIsTheSubmenuWhoseButtonOpensTheScreen) {
    // A fresh registry lets the classes be registered with the small menu tree below in place of
    // the one set up before. It has to happen before the harnesses are made, as the frames look up
    // their home in that tree.
    registry_ = platform::ClassRegistry();
    registerClasses(registry_, MenuTree::parse(nlohmann::json::parse(R"({
        "menus": [{"scene": "MainMenu", "hint": true}, {"scene": "Toys_SubMenu", "hint": false}],
        "activities": [{"scene": "ShapeCount", "menu": "Toys_SubMenu", "frame": "numbers"},
                       {"scene": "Spell", "menu": "Toys_SubMenu", "frame": "alphabet"},
                       {"scene": "Counting", "menu": "MainMenu", "frame": "numbers"}]})"),
                                                   "test tree"));
    // The menus only have to exist as targets to load, so one object without components is enough.
    const std::string bare = R"({"objects": [{"name": "Nothing", "components": []}]})";
    struct Case {
        const char* frame;
        const char* scene;
        const char* home;
    };
    for (const Case& c : {Case{kNumbersFrame, "ShapeCount", "Toys_SubMenu"}, Case{kAlphabetFrame, "Spell", "Toys_SubMenu"},
                          Case{kNumbersFrame, "Type", "Numbers_SubMenu"}, Case{kAlphabetFrame, "Alphabet", "Alphabet_SubMenu"},
                          Case{kNumbersFrame, "Counting", "MainMenu"}}) {
        // ShapeCount and Spell are listed under Toys_SubMenu and Counting under MainMenu, so they
        // go there whatever their frame. Type and Alphabet are not in this tree and fall back to
        // the submenu of their frame.
        SCOPED_TRACE(c.scene);
        auto& h = harness({{c.scene, screen(c.frame, false)},
                           {"Toys_SubMenu", bare},
                           {"Numbers_SubMenu", bare},
                           {"Alphabet_SubMenu", bare},
                           {"MainMenu", bare}});
        h.start(c.scene);
        h.tap("HomeButton");
        const auto loads = h.events("load");
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0]["name"], c.home);
    }
}

// Leaving the reader stops the song, which this bank does not hold. The error must be reported
// without keeping the child from getting home.
TEST_F(ActivityFrameTest, HomeFromTheReaderWithAShortBankGoesHomeAndNamesTheMissingSong) {
    auto& h = harness({{"Alphabet", screen(kAlphabetFrame, false)}});
    // The object keeps the name AlphabetAudioManager, so the frame still finds its bank; only the
    // list of sounds is cut down to the click.
    h.scenes().addPrefab("ShortAlphabetBank", R"({"name": "AlphabetAudioManager", "components": [
        {"class": "AlphabetAudioManager", "sounds": [{"name": "Click", "clip": "sfx/click"}]}]})");
    // Swapped before start, so that the short bank is the one that comes up with the scene.
    for (auto& prefab : h.config().persistent)
        if (prefab.name == "AlphabetAudioBank") prefab.name = "ShortAlphabetBank";
    h.start("Alphabet");
    h.tap("HomeButton");
    ASSERT_EQ(h.events("load").size(), 1u);
    EXPECT_EQ(h.events("load")[0]["name"], "Alphabet_SubMenu");
    ASSERT_EQ(loggedErrors().size(), 1u);
    EXPECT_NE(loggedErrors()[0].find("UIManager_v2"), std::string::npos) << loggedErrors()[0];
    // The song is asked for by its position in the bank, 120, and the error names that position.
    EXPECT_NE(loggedErrors()[0].find("no entry 120"), std::string::npos) << loggedErrors()[0];
}

TEST_F(ActivityFrameTest, ClicksBouncesAndAnimalSoundsComeFromTheFramesOwnBank) {
    for (const char* frame : {kAlphabetFrame, kNumbersFrame}) {
        SCOPED_TRACE(frame);
        auto& h = harness({{"Screen", screen(frame, false)}});
        h.start("Screen");
        h.call(frame, "ClickSFX", {});
        // The @ marks the argument as the name of an object in the scene; the animation traced
        // below runs on LetterImage.
        h.call(frame, "LetterSelectAnimation", std::string("@LetterImage"));
        if (frame == std::string(kAlphabetFrame)) {
            h.call(frame, "AnimateEnter", std::string("@CaseSwitchButton"));
        } else {
            h.call(frame, "AnimalSounds", std::string("Cow"));
            h.call(frame, "AnimalSounds", std::string("cow"));  // no such sound: nothing
        }
        // The letter's bounce adds no sound of its own in either frame, and "cow" adds none
        // because sound names are matched with their case: the numbers frame plays the click and
        // one "Cow".
        EXPECT_EQ(names(bankOf(frame)), (frame == std::string(kAlphabetFrame) ? std::vector<std::string>{"Click"}
                                                                                : std::vector<std::string>{"Click", "Cow"}));
        // The shared bank must stay silent, since a click from there would sound the same to a
        // player but come from the wrong place.
        EXPECT_TRUE(names("UniversalAudioManager").empty());
        std::vector<std::string> clips;
        // Object and clip are joined into one text so that a single comparison checks which object
        // moved, with which clip and in which order.
        for (const auto& e : h.events("anim")) clips.push_back(e["obj"].get<std::string>() + ":" + e["clip"].get<std::string>());
        EXPECT_EQ(clips, (frame == std::string(kAlphabetFrame)
                              ? std::vector<std::string>{"LetterImage:LetterSelectAnimation 2", "CaseSwitchButton:EnterAnimation"}
                              : std::vector<std::string>{"LetterImage:LetterSelectAnimation 2"}));
    }
}

// ---- The shared option prefab --------------------------------------------------------------------

TEST_F(ActivityFrameTest, AnOptionCardNamesItsPictureLabelAndMarkAndTakesTheTapOverThem) {
    // The parameters give the card's parts names of their own, so a screen can address the
    // picture, the letter and the result mark separately. The binding hands the card itself to the
    // frame's bounce.
    const nlohmann::json option = {
        {"prefab", "Option"},
        {"params",
         {{"name", "Option1"}, {"pictureName", "Option1Picture"}, {"label", "Option1Letter"}, {"mark", "Result1"},
          {"picture", "emoji/red-apple"}, {"text", "A"},
          {"bindings", {{{"target", "UIMngr"}, {"operation", "LetterSelectAnimation"}, {"object", "Option1"}}}}}}};
    auto& h = harness({{"Screen", frameScene({{"class", kAlphabetFrame}, {"initiationCover", "IntroCover"}}, nlohmann::json::array({option}), false)}});
    h.start("Screen");
    EXPECT_FALSE(active("Result1")) << "a mark waits for its answer";
    EXPECT_TRUE(active("Option1Picture"));
    // The letter consists of a position and a text and nothing else, so it has no button that
    // could take a tap meant for the card.
    EXPECT_EQ(h.objectState("Option1Letter")["components"], (nlohmann::json{"RectTransform", "Text"}));
    h.tap("Option1Picture");  // the picture lets the tap through to its card
    // The tap was aimed at the picture, but the trace must name the card as the button that took
    // it.
    EXPECT_EQ(h.events("tap").back()["button"], "Option1");
    ASSERT_EQ(h.events("anim").size(), 1u);
    // The bounce runs on the object named in the binding, the whole card, and not on the picture
    // that was touched.
    EXPECT_EQ(h.events("anim")[0]["obj"], "Option1");
}

}  // namespace
}  // namespace pipit::testing
