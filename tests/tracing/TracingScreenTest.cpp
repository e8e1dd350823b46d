// SPDX-License-Identifier: GPL-3.0-or-later
// The letter and number tracing screens, as shipped: their opening (introduction, first name,
// cover, demo finger), the letter and number buttons, the arrows wrapping within the run shown,
// the case switch keeping the letter, the colour that Black sets, the way home, and strokes being
// cleared at every change.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "../shell/ActivityScreenHarness.h"

namespace pipit::testing {
namespace {

using platform::Vec2;

// Half a millisecond is the most that rounding to the nearest millisecond can move a time.
constexpr double kTraceTime = 0.0005;  // the trace writes times to the millisecond

// What differs between the two screens: the scene, the object whose fields and operations steer
// it, the bank that speaks its names, and the scene its home button leads to.
struct Screen {
    const char* scene;
    const char* manager;
    const char* bank;
    const char* home;
};

const Screen kLetters{"AlphabetTracing", "AlphabetTracingUIMngr", "AlphabetAudioManager", "Alphabet_SubMenu"};
const Screen kNumbers{"NumbersTracing", "NumbersTracingUIMngr", "NumbersAudioManager", "Numbers_SubMenu"};

// Returns the scene's JSON text, for a test that runs it under another name. A file that cannot be
// opened gives an empty string, not an error.
std::string shippedScene(const std::string& name) {
    std::ifstream in(fs::path(PIPIT_ASSETS_DIR) / "scenes" / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A point on the template (the middle of the screen), where strokes are drawn.
constexpr Vec2 kOnTemplate{900, 600};

class TracingScreenTest : public ActivityScreenTest {
protected:
    // Opens the screen and waits until its intro cover has lifted.
    platform::Harness& opened(const Screen& screen) {
        auto& h = harness();
        h.start(screen.scene);
        // The opening cases lift the cover at 4 or 3.5 seconds and hide the demo finger at 5, so
        // both are gone by now.
        h.wait(5.5);
        return h;
    }
    // One press, one move and a release make one line. It touches kOnTemplate directly, so the
    // cover must be down or no line appears.
    void drawAStroke() {
        h_->press(kOnTemplate);
        h_->move({kOnTemplate.x + 60, kOnTemplate.y + 20});
        h_->release();
    }
    // Lines are named by number from Line1, so finding the first is enough to know that the
    // drawing is not empty.
    bool hasStroke() { return h_->engine().find("Line1") != nullptr; }
    nlohmann::json manager(const Screen& screen) { return h_->inspect(screen.manager); }
    // The picture's catalogue path, such as tracing/letters/A, which tells the letters' case
    // apart.
    std::string templatePicture() { return h_->inspect("Image", "TracingTemplate")["picture"].get<std::string>(); }
    // The names a bank played after `since`, Click left out.
    std::vector<std::string> spokenSince(const Screen& screen, double since) {
        // The time limit is lowered by the rounding of the log, since a sound played at `since`
        // may be written just before it.
        std::vector<std::string> out;
        for (const auto& e : sounds(screen.bank))
            if (e["t"].get<double>() >= since - kTraceTime && e["name"] != "Click") out.push_back(e["name"]);
        return out;
    }
};

// ---- Opening -------------------------------------------------------------------------------------

struct OpeningCase {
    Screen screen;
    const char* intro;
    const char* first;
    // Seconds from the start of the scene, as is the next field; the two screens have different
    // timings.
    double firstSpoken;
    double coverLifts;
    const char* finger;
    const char* firstTemplate;
};

void PrintTo(const OpeningCase& c, std::ostream* out) { *out << c.screen.scene; }

class TracingOpening : public TracingScreenTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(TracingOpening, IntroductionAtOnceNameLaterCoverLiftsAndTheDemoFingerTracesThenHides) {
    const OpeningCase& c = GetParam();
    auto& h = harness();
    h.start(c.screen.scene);
    // Read before any time has passed, so these lines check what the start itself sets up.
    EXPECT_TRUE(active("IntroCover"));
    EXPECT_EQ(manager(c.screen)["selectedLetter"], c.first);
    EXPECT_EQ(manager(c.screen)["letterorder"], 0);
    EXPECT_EQ(templatePicture(), c.firstTemplate);
    // Runs past the last event of the opening, the finger hiding at 5 seconds, so the lists below
    // are complete.
    h.wait(6);

    const auto played = sounds(c.screen.bank);
    // Fatal, because both entries are read by index below.
    ASSERT_EQ(played.size(), 2u) << "the introduction is heard once, then the first name";
    EXPECT_EQ(played[0]["name"], c.intro);
    EXPECT_EQ(played[0]["t"], 0.0);
    EXPECT_EQ(played[1]["name"], c.first);
    EXPECT_NEAR(played[1]["t"].get<double>(), c.firstSpoken, kTraceTime);
    EXPECT_EQ(manager(c.screen)["pronouncedLetter"], c.first);

    const auto cover = activeChanges("IntroCover");
    // The cover is up from the start and that is not logged as a change, so its one entry is the
    // lifting.
    ASSERT_EQ(cover.size(), 1u);
    EXPECT_NEAR(cover[0].first, c.coverLifts, kTraceTime);
    EXPECT_FALSE(cover[0].second);
    EXPECT_TRUE(manager(c.screen)["initiationComplete"].get<bool>());

    const auto anims = h.events("anim");
    // Other objects may animate during the opening, so only the finger's clips are kept before the
    // first is read.
    std::vector<nlohmann::json> finger;
    for (const auto& e : anims)
        if (e["obj"] == "DemoFinger") finger.push_back(e);
    ASSERT_FALSE(finger.empty());
    EXPECT_EQ(finger[0]["clip"], c.finger);
    EXPECT_NEAR(finger[0]["t"].get<double>(), 0.5, kTraceTime);
    const auto hidden = activeChanges("DemoFinger");
    // One entry means that the finger was hidden once and did not come back within the six
    // seconds.
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_NEAR(hidden[0].first, 5, kTraceTime);
    EXPECT_FALSE(hidden[0].second);
    EXPECT_TRUE(loggedErrors().empty()) << loggedErrors().front();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TracingOpening,
    ::testing::Values(OpeningCase{kLetters, "AlphabetTracingIntro", "A", 2, 4, "Finger_A", "tracing/letters/A"},
                      OpeningCase{kNumbers, "NumbersTracingIntro", "1", 3, 3.5, "Finger_1", "tracing/numbers/1"}),
    [](const ::testing::TestParamInfo<OpeningCase>& info) { return std::string(info.param.screen.scene); });

class TracingUnlistedScene : public TracingScreenTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(TracingUnlistedScene, KeepsItsCoverUntilTheFirstChangeLiftsItASecondLater) {
    const Screen& screen = GetParam();
    // The scene's content is the shipped one and only its name differs, so the missing
    // introduction and the cover that stays up come from the name.
    auto& h = harness({{"TracingPractice", shippedScene(screen.scene)}});
    h.start("TracingPractice");
    // Well past the 4 seconds at which the shipped letters screen lifts its cover, so a late
    // lifting would be seen.
    h.wait(10);
    EXPECT_TRUE(active("IntroCover"));
    EXPECT_TRUE(activeChanges("IntroCover").empty());
    EXPECT_FALSE(manager(screen)["initiationComplete"].get<bool>());
    const auto spoken = spokenSince(screen, 0);
    // The first name does not depend on the scene's name, unlike the introduction.
    ASSERT_EQ(spoken.size(), 1u) << "no introduction, only the first name";
    const double changed = now();
    // Calls the operation on the manager directly, where a tap would stop at the cover.
    h.call(screen.manager, "SelectNextLetter", std::nullopt);  // the cover keeps fingers off the arrows
    h.wait(1.1);
    const auto cover = activeChanges("IntroCover");
    // The change asks for a cover that is already up, so nothing is logged until it goes down. On
    // an ordinary screen the same change logs two entries, as the choice test expects.
    ASSERT_EQ(cover.size(), 1u) << "up all along, then down";
    EXPECT_NEAR(cover[0].first, changed + 1, kTraceTime);
    EXPECT_FALSE(cover[0].second);
}

INSTANTIATE_TEST_SUITE_P(Screens, TracingUnlistedScene, ::testing::Values(kLetters, kNumbers),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.scene); });

// ---- Choosing a template -------------------------------------------------------------------------

struct ChoiceCase {
    const char* name;
    Screen screen;
    // They bring the screen to the wanted template, for example small letters and then Z.
    std::vector<const char*> before;  // operations of the manager run first
    const char* key;                  // the button pressed
    // A position in one run over both cases: capitals are 0 to 25 and small letters 26 to 51, so b
    // is 26 + 1 = 27. Numbers use 0 to 9, so 7 is at 6.
    int letterorder;
    const char* selected;
    // Small letters share the capitals' spoken names, so this can differ from `selected`.
    const char* spoken;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class TracingChoice : public TracingScreenTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(TracingChoice, ShowsItsTemplateClearsTheStrokesCoversForASecondAndSaysItsName) {
    const ChoiceCase& c = GetParam();
    auto& h = opened(c.screen);
    // Called one after another without a wait; taps could not follow so closely, because the first
    // change raises the cover.
    for (const char* op : c.before) h.call(c.screen.manager, op, std::nullopt);
    // Lets the cover of the last operation go down, and its name be spoken, before the stroke and
    // the tap.
    h.wait(1.5);
    drawAStroke();
    ASSERT_TRUE(hasStroke());
    // The earlier changes have left entries of their own, so the ones from this tap are found by
    // counting on from here.
    const size_t coverBefore = activeChanges("IntroCover").size();
    h.tap(c.key);
    const double pressed = now();
    // Checked before any further wait: the strokes, the position and the picture change with the
    // tap, while the name follows later.
    EXPECT_FALSE(hasStroke()) << "the strokes go with the old template";
    EXPECT_EQ(manager(c.screen)["letterorder"], c.letterorder);
    EXPECT_EQ(manager(c.screen)["selectedLetter"], c.selected);
    // The picture's name is the selected glyph itself, so b and B lead to different pictures
    // though both are spoken as B.
    EXPECT_EQ(templatePicture(), std::string(c.screen.scene == kLetters.scene ? "tracing/letters/" : "tracing/numbers/") +
                                     c.selected);
    EXPECT_TRUE(active("IntroCover"));
    h.wait(1.1);
    const auto cover = activeChanges("IntroCover");
    // One entry for the cover going up and one for it coming down.
    ASSERT_EQ(cover.size(), coverBefore + 2);
    // The entry at coverBefore is the raising and the last is the lowering; their distance is the
    // time the cover was up.
    EXPECT_NEAR(cover.back().first - cover[coverBefore].first, 1, kTraceTime);
    const auto spoken = sounds(c.screen.bank);
    ASSERT_FALSE(spoken.empty());
    EXPECT_EQ(spoken.back()["name"], c.spoken);
    // The name follows half a second after the tap. A frame of slack is allowed because `pressed`
    // is read once the tap is over, plus the rounding of the log.
    EXPECT_NEAR(spoken.back()["t"].get<double>() - pressed, 0.5, 1.0 / 60 + kTraceTime);
}

// The arrows wrap within the case shown: next from Z goes from 25 to 0 and not on to 26, and
// previous from small a goes from 26 to 51. The case switch keeps the letter by moving 26 places,
// so G at 6 becomes g at 32 and comes back to 6.
INSTANTIATE_TEST_SUITE_P(
    Buttons, TracingChoice,
    ::testing::Values(ChoiceCase{"CapitalB", kLetters, {}, "KeyB", 1, "B", "B"},
                      ChoiceCase{"CapitalZ", kLetters, {}, "KeyZ", 25, "Z", "Z"},
                      ChoiceCase{"SmallBIsSpokenAsB", kLetters, {"UpperLowerSwitch"}, "Keyb", 27, "b", "B"},
                      ChoiceCase{"NextFromCapitalZIsA", kLetters, {"switchZ"}, "NextButton", 0, "A", "A"},
                      ChoiceCase{"PreviousFromCapitalAIsZ", kLetters, {}, "PreviousButton", 25, "Z", "Z"},
                      ChoiceCase{"NextFromSmallZIsSmallA", kLetters, {"UpperLowerSwitch", "switchZ"}, "NextButton", 26, "a", "A"},
                      ChoiceCase{"PreviousFromSmallAIsSmallZ", kLetters, {"UpperLowerSwitch"}, "PreviousButton", 51, "z", "Z"},
                      ChoiceCase{"NextWithinTheCapitals", kLetters, {"switchG"}, "NextButton", 7, "H", "H"},
                      ChoiceCase{"CaseSwitchFromGShowsSmallG", kLetters, {"switchG"}, "CaseSwitchButton", 32, "g", "G"},
                      ChoiceCase{"CaseSwitchBackShowsCapitalG", kLetters, {"switchG", "UpperLowerSwitch"}, "CaseSwitchButton", 6, "G", "G"},
                      ChoiceCase{"Seven", kNumbers, {}, "Key7", 6, "7", "7"},
                      ChoiceCase{"Ten", kNumbers, {}, "Key10", 9, "10", "10"},
                      ChoiceCase{"NextFromTenIsOne", kNumbers, {"switch10"}, "NextButton", 0, "1", "1"},
                      ChoiceCase{"PreviousFromOneIsTen", kNumbers, {}, "PreviousButton", 9, "10", "10"},
                      ChoiceCase{"NextFromFiveIsSix", kNumbers, {"switch5"}, "NextButton", 5, "6", "6"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

struct SameCase {
    const char* name;
    Screen screen;
    std::vector<const char*> before;
    const char* key;
};

void PrintTo(const SameCase& c, std::ostream* out) { *out << c.name; }

class TracingSameButton : public TracingScreenTest, public ::testing::WithParamInterface<SameCase> {};

TEST_P(TracingSameButton, TheButtonOfTheTemplateShownDoesNothing) {
    const SameCase& c = GetParam();
    auto& h = opened(c.screen);
    for (const char* op : c.before) h.call(c.screen.manager, op, std::nullopt);
    // The operations run before have raised the cover; it has to be down for the stroke and for
    // the tap to reach the key.
    h.wait(1.5);
    drawAStroke();
    const auto before = manager(c.screen);
    // Read before the tap, so a name spoken because of it could not be missed.
    const double pressed = now();
    const size_t coverBefore = activeChanges("IntroCover").size();
    h.tap(c.key);
    // Longer than the half second before a name and the second of a cover, so either would have
    // shown by now.
    h.wait(1.5);
    // The stroke surviving tells this from choosing a glyph anew, which would clear it.
    EXPECT_TRUE(hasStroke());
    EXPECT_EQ(manager(c.screen)["letterorder"], before["letterorder"]);
    EXPECT_TRUE(spokenSince(c.screen, pressed).empty());
    EXPECT_EQ(activeChanges("IntroCover").size(), coverBefore);
}

INSTANTIATE_TEST_SUITE_P(Buttons, TracingSameButton,
                         ::testing::Values(SameCase{"CapitalA", kLetters, {}, "KeyA"},
                                           SameCase{"SmallAAfterTheCaseSwitch", kLetters, {"UpperLowerSwitch"}, "Keya"},
                                           SameCase{"SmallQ", kLetters, {"UpperLowerSwitch", "switchQ"}, "Keyq"},
                                           SameCase{"One", kNumbers, {}, "Key1"},
                                           SameCase{"Ten", kNumbers, {"switch10"}, "Key10"}),
                         [](const ::testing::TestParamInfo<SameCase>& info) { return std::string(info.param.name); });

TEST_F(TracingScreenTest, TheCaseButtonSwapsTheStripsAndOffersTheOtherCase) {
    auto& h = opened(kLetters);
    // The button shows the case it leads to, so small letters are pictured while the capitals are
    // up.
    EXPECT_EQ(h.inspect("Image", "CaseSwitchButton")["picture"], "ui/case-lower");
    EXPECT_TRUE(active("UpperCaseScroller"));
    EXPECT_FALSE(active("LowerCaseScroller"));
    struct Step {
        bool upperCase;
        const char* picture;
    };
    // The steps build on each other: the first tap leaves the capitals and the second returns to
    // them.
    for (const Step& step : {Step{false, "ui/case-upper"}, Step{true, "ui/case-lower"}}) {
        SCOPED_TRACE(step.upperCase ? "back to capitals" : "to small letters");
        h.tap("CaseSwitchButton");
        // The switch also raises the cover for a second, which would take the second tap.
        h.wait(1.2);
        EXPECT_EQ(manager(kLetters)["upperCase"], step.upperCase);
        EXPECT_EQ(h.inspect("Image", "CaseSwitchButton")["picture"], step.picture);
        EXPECT_EQ(active("UpperCaseScroller"), step.upperCase);
        EXPECT_EQ(active("LowerCaseScroller"), !step.upperCase);
    }
}

// ---- Colour, the way home ------------------------------------------------------------------------

class TracingScreens : public TracingScreenTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(TracingScreens, TheBlackButtonDrawsBlackAndTurnsTheScreensTrailBlueWithinTheColourRange) {
    const Screen& screen = GetParam();
    auto& h = opened(screen);
    h.tap("BlackButton");
    // Two colours are kept apart here: the line drawer's own, which strokes take, and the
    // manager's, which goes to the trail.
    EXPECT_EQ(h.inspect("LineDrawer")["lineColor"], nlohmann::json::parse("[0.0, 0.0, 0.0, 1.0]"));
    const auto m = manager(screen);
    const auto blue = nlohmann::json::parse("[0.0, 0.0, 1.0, 1.0]");
    EXPECT_EQ(m["lineColor"], blue);
    EXPECT_EQ(m["bfloat"], 1.0);
    EXPECT_EQ(m["afloat"], 1.0);
    const auto trail = h.inspect("TrailRenderer", "ColourTrail");
    EXPECT_EQ(trail["startColor"], blue);
    EXPECT_EQ(trail["endColor"], blue);
    // Drawn after the tap, to show that a new stroke takes the drawer's black and not the
    // manager's blue.
    drawAStroke();
    EXPECT_EQ(h.inspect("LineRenderer", "Line1")["startColor"], nlohmann::json::parse("[0.0, 0.0, 0.0, 1.0]"));
}

TEST_P(TracingScreens, HomeClicksAndGoesToItsSubmenu) {
    const Screen& screen = GetParam();
    auto& h = opened(screen);
    h.tap("HomeButton");
    // Read from the bank of the screen being left; the click has to be the last sound it played.
    EXPECT_EQ(names(screen.bank).back(), "Click");
    // The log shows that the scene was asked for, and the next line that it is the one now
    // running.
    EXPECT_EQ(h.events("load").back()["name"], screen.home);
    EXPECT_EQ(h.engine().activeSceneName(), screen.home);
}

TEST_P(TracingScreens, StrokesGoOnTheTemplateButNotFromAKeyAndUndoTakesTheNewest) {
    const Screen& screen = GetParam();
    auto& h = opened(screen);
    drawAStroke();
    // Changes the colour between the strokes, so that the second can be told from the first.
    h.tapOperation("Magenta", std::nullopt);
    drawAStroke();
    // A finger that starts on a key of the strip and slides up onto the template draws nothing.
    const auto key = h.ui().screenRectOf(*h.engine().find(screen.scene == kLetters.scene ? "KeyC" : "Key3")).center();
    // What counts is where the finger went down: it began on a key, so the later moves over the
    // template add no line.
    h.press(key);
    h.move({key.x, key.y + 200});
    h.move(kOnTemplate);
    h.release();
    // Still the two strokes from before, and Line2 is still the magenta one.
    EXPECT_EQ(h.inspect("LineDrawer")["lineCount"], 2);
    EXPECT_EQ(h.inspect("LineRenderer", "Line2")["startColor"], nlohmann::json::parse("[1.0, 0.0, 1.0, 1.0]"));
    // Both the count and the names are checked, so undo must remove the newest line and leave
    // Line1 alone.
    h.tap("UndoButton");
    EXPECT_EQ(h.inspect("LineDrawer")["lineCount"], 1);
    EXPECT_EQ(h.engine().find("Line2"), nullptr);
    EXPECT_NE(h.engine().find("Line1"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, TracingScreens, ::testing::Values(kLetters, kNumbers),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace pipit::testing
