// SPDX-License-Identifier: GPL-3.0-or-later
// Reading scenario scripts: unknown steps, wrong argument counts and numbers that cannot be used
// are refused before anything runs, with the file and line named once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "backend/headless/ScenarioScript.h"

using platform::ScenarioScript;

namespace {

// One refused script line: what names the test case, line is the step's text, and mustSay is a
// part of the message that tells this reason from the others.
struct BadLine {
    const char* what;
    const char* line;
    const char* mustSay;
};

class ScenarioScriptNumbers : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScenarioScriptNumbers, AreRefusedNamingTheLineOnce) {
    const auto& c = GetParam();
    try {
        ScenarioScript::parse(std::string("start\n") + c.line + "\n", "s.txt");
        FAIL() << "accepted '" << c.line << "'";
    } catch (const std::runtime_error& e) {
        const std::string error = e.what();
        // rfind with position 0 can match only at the very start, so this checks a prefix.
        EXPECT_EQ(error.rfind("s.txt:2: ", 0), 0u) << error;
        // Searching from index 1 passes over the file name in the prefix and finds any second
        // mention, as when an error is wrapped twice.
        EXPECT_EQ(error.find("s.txt", 1), std::string::npos) << "the place is named once: " << error;
        EXPECT_NE(error.find(c.mustSay), std::string::npos) << error;
    }
}

// The expected words separate three kinds of refusal: text that is not wholly a number ("2s"), a
// number that is not finite ("inf", "nan"), and a finite one out of range. 1e39 is of the last
// kind: it fits a double but is above the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Table, ScenarioScriptNumbers,
    ::testing::Values(BadLine{"WaitBeyondFrameCount", "wait 4e7", "longer than"},
                      BadLine{"WaitBillion", "wait 1e9", "longer than"},
                      BadLine{"WaitHuge", "wait 1e30", "longer than"},
                      BadLine{"WaitInfinite", "wait inf", "not a finite number"},
                      BadLine{"WaitNan", "wait nan", "not a finite number"},
                      BadLine{"WaitNegative", "wait -1", "negative"},
                      BadLine{"WaitWord", "wait soon", "'soon' is not a number"},
                      BadLine{"WaitTrailingJunk", "wait 2s", "'2s' is not a number"},
                      BadLine{"SwipeHugeTime", "swipe 0 0 10 10 1e30", "longer than"},
                      BadLine{"SwipeNegativeTime", "swipe 0 0 10 10 -5", "negative"},
                      BadLine{"SwipeNanPoint", "swipe nan 0 10 10 1", "not a finite number"},
                      BadLine{"PressNan", "press nan nan", "not a finite number"},
                      BadLine{"WheelNanSteps", "wheel 10 10 nan", "not a finite number"},
                      BadLine{"MoveInfinite", "move inf 0", "not a finite number"},
                      BadLine{"PressBeyondFloats", "press 1e39 0", "too large"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ScenarioScript, TakesEveryUsableNumber) {
    const auto script = ScenarioScript::parse(
        "wait 1e-50\nwait 0.5\nwait 3600\nswipe 100 100 -20 100 0.3\npress -5 1e3\nwheel 10 20 -3\n", "s.txt");
    ASSERT_EQ(script.steps().size(), 6u);
    // Far below the smallest float, yet accepted and kept exactly, because the numbers are stored
    // as doubles.
    EXPECT_EQ(script.steps()[0].numbers, std::vector<double>{1e-50});
    EXPECT_EQ(script.steps()[2].numbers, std::vector<double>{3600});
    // A point may lie off the screen, so -20 is accepted here, while a negative time as the fifth
    // number is refused.
    EXPECT_EQ(script.steps()[3].numbers, (std::vector<double>{100, 100, -20, 100, 0.3}));
    EXPECT_EQ(script.steps()[4].numbers, (std::vector<double>{-5, 1000}));
    // Wheel steps are not a time: towards the user is negative.
    EXPECT_EQ(script.steps()[5].numbers, (std::vector<double>{10, 20, -3}));
}

TEST(ScenarioScriptParse, RejectsUnknownStepsAndWrongArgumentCountsNamingTheLine) {
    // The first text has its mistake after a comment, so comment lines must count towards the line
    // number. The others give press, swipe and wheel one number too few, and release an argument
    // it does not take.
    for (const auto& [text, line] : std::vector<std::pair<std::string, std::string>>{
             {"# fine\nwiat 1\n", "x.txt:2"}, {"press 10\n", "x.txt:1"}, {"swipe 1 2 3 4\n", "x.txt:1"},
             {"wheel 1 2\n", "x.txt:1"},
             {"release now\n", "x.txt:1"}}) {
        try {
            ScenarioScript::parse(text, "x.txt");
            // Unlike FAIL(), this does not leave the test, so the remaining texts are still tried.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(line), std::string::npos) << e.what();
        }
    }
    // rest keeps the space inside the name but drops the comment and the spaces before it.
    EXPECT_EQ(ScenarioScript::parse("tap Home Button  # a name with a space\n", "x.txt").steps()[0].rest, "Home Button");
}

// A long script (a recorded session) is read in time that grows with its length, not faster.
double medianReadSeconds(const std::string& text) {
    std::vector<double> runs;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(ScenarioScript::parse(text, "long.txt").steps().empty());
        runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // The middle of three sorted times is returned, so a single run slowed by the machine does not
    // count.
    std::sort(runs.begin(), runs.end());
    return runs[1];
}

std::string scriptOfBytes(size_t bytes) {
    // Whole blocks of 67 bytes are added until the size is reached, so the text never ends in the
    // middle of a step and is at most 66 bytes longer than asked.
    std::string text = "start MainMenu\n";
    while (text.size() < bytes) text += "press 100 200\nwait 0.25\nrelease\ntapop SelectNextLetter\n# a comment\n";
    return text;
}

TEST(ScenarioScriptParse, AMegabyteIsReadInAboutFourTimesTheTimeOfAQuarterOfOne) {
    const double quarter = medianReadSeconds(scriptOfBytes(256 * 1024));
    const double whole = medianReadSeconds(scriptOfBytes(1024 * 1024));
    // Four times the text takes about 4 times as long if reading is linear and about 16 times if
    // it is quadratic. The limit of 8 lies between, with room for timing noise.
    EXPECT_LT(whole / quarter, 8.0) << "a quarter megabyte in " << quarter << " s, a megabyte in " << whole << " s";
}

}  // namespace
