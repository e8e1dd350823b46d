// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using pipit::CommandLine;

namespace {

// Feeds argument lists, without a program name in front, straight to CommandLine::parse and checks
// the returned fields or the std::invalid_argument it throws. Nothing is launched: file names such
// as s.txt are compared as text. The tests share no state, and the table-driven ones name the
// running row in their failure messages, since several rows go through one loop.
TEST(CommandLine, ReadsEveryInjectableInput) {
    const auto cl = CommandLine::parse({"--headless", "--script", "s.txt", "--trace", "t.jsonl", "--prefs", "p.json",
                                        "--pref", "MusicPref=0", "--pref", "SessionCount=-3", "--pref-text",
                                        "lastReviewTime=-8584659172854775808", "--seed", "42", "--now",
                                        "2025-01-01T00:00:00", "--screen", "2400x1080", "--safe-area", "80,0,2320,1080",
                                        "--audio-out", "a.wav"});
    EXPECT_EQ(cl.mode, CommandLine::Mode::Headless);
    EXPECT_EQ(cl.script, "s.txt");
    // Repeated --pref flags add up in the order given, and the vector comparison checks that order
    // too. The split at '=' leaves a signed number, so -3 is a value and not an option.
    EXPECT_EQ(cl.harness.prefInts, (std::vector<std::pair<std::string, int32_t>>{{"MusicPref", 0}, {"SessionCount", -3}}));
    // This number is far outside int32_t, the value type of prefInts, so it goes in through
    // --pref-text and must come back digit for digit.
    EXPECT_EQ(cl.harness.prefTexts[0].second, "-8584659172854775808");
    EXPECT_EQ(cl.harness.seed, 42u);
    EXPECT_EQ(cl.harness.screenWidth, 2400);
    // ASSERT rather than EXPECT, because the next check dereferences the optional.
    ASSERT_TRUE(cl.harness.safeArea);
    EXPECT_EQ(*cl.harness.safeArea, (platform::Rect{80, 0, 2320, 1080}));
    EXPECT_EQ(cl.harness.audioOut, "a.wav");
}

TEST(CommandLine, RejectsWhatItCannotUseNamingTheFlag) {
    // The flag to be blamed must stand first in each row, as the loop looks for args[0] in the
    // message: {"--script", "--trace", "t.jsonl"} has to be reported against --script.
    // X=99999999999 is above the int32_t maximum of 2147483647. 8193x100 has fewer pixels than the
    // 2400x1080 accepted above, so its long side alone is enough to refuse it.
    const std::vector<std::vector<std::string>> bad = {
        {"--pref", "MusicPref"},       {"--pref", "MusicPref=on"}, {"--pref", "=1"},
        {"--pref", "X=99999999999"},   {"--screen", "1920"},       {"--screen", "0x10"},
        {"--safe-area", "1,2,3"},      {"--seed", "-1"},           {"--script"},
        {"--seconds", "-2"},           {"--bogus"},
        {"--seconds", "inf"},          {"--seconds", "nan"},       {"--seconds", "1e30"},
        {"--safe-area", "-1,0,10,10"}, {"--safe-area", "nan,0,10,10"}, {"--safe-area", "0,0,-10,10"},
        {"--safe-area", "0,0,inf,10"}, {"--now", ""},              {"--prefs", "--seconds", "5"},
        {"--script", "--trace", "t.jsonl"},
        {"--json"},                    {"--json", "--list-sounds"},
        {"--screen", "30000x30000"},   {"--screen", "8193x100"}};
    for (const auto& args : bad) {
        try {
            CommandLine::parse(args);
            // Reached when parse returned instead of throwing. ADD_FAILURE is not fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << "accepted " << args[0] << " " << (args.size() > 1 ? args[1] : "");
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(args[0]), std::string::npos) << e.what();
        }
    }
}

TEST(CommandLine, HelpAndVersionAnswerWhateverElseTheLineSays) {
    struct Case {
        std::vector<std::string> args;
        CommandLine::Mode mode;
        bool verbose;
    };
    // Help beats --version in whichever position it comes, and an empty line means the window. The
    // last row pairs with the refusal of a lone --json above: with --help on the line that
    // complaint gives way.
    const Case cases[] = {
        {{}, CommandLine::Mode::Window, false},
        {{"--help"}, CommandLine::Mode::Help, false},
        {{"-h"}, CommandLine::Mode::Help, false},
        {{"--headless", "--help"}, CommandLine::Mode::Help, false},
        {{"--version", "--check-content"}, CommandLine::Mode::Version, false},
        {{"--version", "--help"}, CommandLine::Mode::Help, false},
        {{"--verbose"}, CommandLine::Mode::Window, true},
        {{"--verbose", "--script", "s.txt"}, CommandLine::Mode::Headless, true},
        {{"--json", "--help"}, CommandLine::Mode::Help, false},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const auto cl = CommandLine::parse(c.args);
        EXPECT_EQ(cl.mode, c.mode);
        EXPECT_EQ(cl.verbose, c.verbose);
    }
}

TEST(CommandLine, AScriptPlaysHeadlessUnlessTheWindowIsAskedFor) {
    struct Case {
        std::vector<std::string> args;
        CommandLine::Mode mode;
    };
    // --script alone implies headless and --window overrides that on either side of it, while
    // --window-script sets both the script and the window mode with one flag.
    const Case cases[] = {
        {{"--script", "s.txt"}, CommandLine::Mode::Headless},
        {{"--script", "s.txt", "--window"}, CommandLine::Mode::Window},
        {{"--window", "--script", "s.txt", "--bench-frames", "60"}, CommandLine::Mode::Window},
        {{"--window-script", "s.txt"}, CommandLine::Mode::Window},
    };
    for (const Case& c : cases) {
        // front() and back() need at least one argument in each row.
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        const auto cl = CommandLine::parse(c.args);
        EXPECT_EQ(cl.mode, c.mode);
        EXPECT_EQ(cl.script, "s.txt");
    }
    EXPECT_THROW(CommandLine::parse({"--window-script", "s.txt", "--headless"}), std::invalid_argument);
    EXPECT_THROW(CommandLine::parse({"--window", "--screenshot", "a.png"}), std::invalid_argument);
}

TEST(CommandLine, TheClassListingIsTextOrJsonAndNeedsNoContent) {
    const auto text = CommandLine::parse({"--list-classes"});
    EXPECT_EQ(text.mode, CommandLine::Mode::ListClasses);
    EXPECT_FALSE(text.json);
    // --json comes before the listing it belongs to, so whether it is allowed can be settled only
    // once the whole line is read; alone it is refused.
    const auto json = CommandLine::parse({"--json", "--list-classes"});
    EXPECT_EQ(json.mode, CommandLine::Mode::ListClasses);
    EXPECT_TRUE(json.json);
    EXPECT_TRUE(json.listsClasses());
    EXPECT_TRUE(CommandLine::parse({"--list-sounds"}).listsClasses());
    EXPECT_FALSE(CommandLine::parse({"--check-content"}).listsClasses());
    EXPECT_THROW(CommandLine::parse({"--list-classes", "--window"}), std::invalid_argument);
}

TEST(CommandLine, WithoutASeedEachParseDrawsItsOwn) {
    const auto given = CommandLine::parse({"--seed", "5"});
    EXPECT_TRUE(given.seedGiven);
    EXPECT_EQ(given.harness.seed, 5u);
    // No --seed on either line, so each parse must draw one, and seedGiven tells a drawn seed from
    // a given one.
    const auto a = CommandLine::parse({}), b = CommandLine::parse({});
    EXPECT_FALSE(a.seedGiven);
    EXPECT_NE(a.harness.seed, b.harness.seed) << "two launches would show the same draws";
}

TEST(CommandLine, AcceptsLimitValuesThatCanBeUsed) {
    // The near side of the limits refused above: zero seconds where -2 fails, a one by one safe
    // area where a negative size fails, and a file name with one dash where --seconds after
    // --prefs fails.
    const auto cl = CommandLine::parse({"--seconds", "0", "--safe-area", "0,0,1,1", "--prefs", "-p.json"});
    EXPECT_EQ(cl.headlessSeconds, 0);
    EXPECT_EQ(cl.harness.prefsFile, "-p.json") << "one dash is a file name, not an option";
}

}  // namespace
