// SPDX-License-Identifier: GPL-3.0-or-later
// A child's tour of the number screens, as the harness plays it from the numbers submenu: each of
// the five screens opens from its button with its introduction, answers a tap or two (a whole
// balloon game among them) and goes home, where the theme song plays again. On the way, the
// animal friends on the ground say their sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "NumberScreenHarness.h"

namespace pipit::testing {
namespace {

// Drives the number screens as a player would, by taps on named objects, and compares the trace
// after each tap with what should be heard and seen. The tour test runs a table of visits in one
// session: it opens a screen, waits for its cover to lift, runs the visit's own steps and goes
// home, so later visits start from the state earlier ones left. A separate parameterised test
// starts three of the screens directly and taps their animals. In both, the time is taken just
// before a tap so that earlier sounds stay out of the comparison.
class NumberTourTest : public NumberScreenTest {
protected:
    // The game's balloon that carries `number`, or 0.
    int balloonWith(int number) {
        // One snapshot serves the whole search. The result counts from 1, to match the names
        // Frame1 to Frame10 that are tapped.
        const auto game = h_->inspect("NumbersGame1Mngr");
        for (int k = 1; k <= 10; ++k)
            if (game["baloon" + std::to_string(k) + "NumberInt"] == number) return k;
        return 0;
    }
};

TEST_F(NumberTourTest, FromTheNumbersMenuThroughEveryScreenAWholeBalloonGameAndHomeWithTheThemeBack) {
    Options options;
    options.prefs = {{"WelcomeParents", 1}};
    options.now = "2025-03-10T09:00:00";
    options.seed = 11;
    auto& h = harnessWith(options);
    h.start("Numbers_SubMenu");

    // The steps in `play` capture the test's locals by reference, so the table must not outlive
    // the test body. `cover` is the time in seconds until the screen accepts taps.
    struct Visit {
        const char* scene;
        const char* intro;  // the frame's introduction, if any
        double cover;
        std::function<void()> play;
    };
    const std::vector<Visit> visits = {
        {"Numbers", "NumbersIntro", 7,
         [&] {
             const double t = now();
             h.tap("Key5");
             h.wait(1.1);
             EXPECT_EQ(said(t), std::vector<std::string>{"5"});
             EXPECT_EQ(picture("LetterImage"), "numbers/5");
         }},
        {"Counting", "CountingIntro", 2.5,
         [&] {
             h.wait(3.1);  // the first card says its number and its things
             // Taken after the first card has finished speaking, so said(t) holds only the two
             // sounds of the tapped card.
             const double t = now();
             h.tap("Key13");
             h.wait(4.1);
             EXPECT_EQ(said(t), (std::vector<std::string>{"13", "describer13"}));
         }},
        {"NumberKeys", "NumberKeysIntro", 0,
         [&] {
             const double t = now();
             h.tap("ReadAllButton");
             // Readings fall at 0.1, 2.1 and 4.1 s, so three numbers are said; the second tap
             // stops the reader before 4 at 6.1 s.
             h.wait(4.3);
             h.tap("ReadAllButton");
             h.tap("Key0");
             EXPECT_EQ(said(t), (std::vector<std::string>{"1", "2", "3", "0"}));
         }},
        {"NumbersQuiz", "Quiz1Intro", 5,
         [&] {
             // Has to be read before the tap: by the end of the wait the quiz has moved on, and
             // the last sound is compared with the newly selected number instead.
             const std::string asked = h.inspect("NumbersQuiz1Mngr")["selectedLetter"];
             const int k = h.inspect("NumbersQuiz1Mngr")["letterOrderInOptions"];
             const double t = now();
             h.tap("Frame" + std::to_string(k));
             h.wait(5.1);
             const auto spoken = said(t);
             // A fatal assertion leaves only this lambda; the tour itself carries on with the home
             // button.
             ASSERT_EQ(spoken.size(), 3u);
             EXPECT_EQ(spoken[0], asked);
             EXPECT_EQ(spoken[1], "blink");
             EXPECT_EQ(spoken[2], "FindTheNumber" + h.inspect("NumbersQuiz1Mngr")["selectedLetter"].get<std::string>());
         }},
        {"NumbersGame", "Game1Intro", 3,
         [&] {
             const double t = now();
             for (int n = 1; n <= 10; ++n) {
                 const int k = balloonWith(n);
                 ASSERT_GT(k, 0);
                 h.tap("Frame" + std::to_string(k));
                 // The cover lifts 1.5 s after an ordinary pop, and the new game is dealt 6 s
                 // after the last one; each wait ends just past that.
                 h.wait(n < 10 ? 1.55 : 6.1);
             }
             const auto spoken = said(t);
             ASSERT_EQ(spoken.size(), 21u) << "ten numbers, ten balloons rising away and a praise";
             // Searched for rather than compared by position, because the sounds of the rising
             // balloons come in between.
             for (int n = 1; n <= 10; ++n)
                 EXPECT_NE(std::find(spoken.begin(), spoken.end(), std::to_string(n)), spoken.end()) << n;
             EXPECT_EQ(spoken.back().rfind("RightAnswer_NextQuestion", 0), 0u) << spoken.back();
             EXPECT_EQ(clips("RightBird").size(), 1u) << "the right bird celebrates";
             EXPECT_EQ(h.inspect("NumbersGame1Mngr")["killOrder"], 1) << "and a new game is dealt";
         }},
    };

    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.scene);
        const double tapped = now();
        h.tap(visit.scene);
        h.frames(2);
        ASSERT_EQ(h.engine().activeSceneName(), visit.scene);
        EXPECT_EQ(names("UniversalAudioManager").back(), visit.scene) << "the button says its name";
        EXPECT_EQ(said(tapped), (visit.intro ? std::vector<std::string>{visit.intro} : std::vector<std::string>{}));
        // While the cover is up it takes the taps meant for the things below it, so the visit's
        // steps may start only once it is gone.
        h.wait(visit.cover + 0.1);
        EXPECT_FALSE(active("IntroCover"));
        visit.play();
        h.tap("HomeButton");
        h.frames(2);
        EXPECT_EQ(h.engine().activeSceneName(), "Numbers_SubMenu");
        EXPECT_EQ(names("UniversalMusicManager").back(), "ThemeSong");
        EXPECT_EQ(sounds("UniversalMusicManager", "").back()["op"], "play") << "the theme song is back";
    }
    std::vector<std::string> theme;
    for (const auto& e : sounds("UniversalMusicManager", ""))
        if (e["name"] == "ThemeSong") theme.push_back(e["op"]);
    // One play from the menu, then a stop and a play for each visit: eleven entries for five
    // screens.
    std::vector<std::string> expected{"play"};
    for (size_t i = 0; i < visits.size(); ++i) expected.insert(expected.end(), {"stop", "play"});
    EXPECT_EQ(theme, expected) << "each screen holds the theme, the menu plays it again";
    // The message is built only when the expectation fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(loggedErrors().empty()) << loggedErrors().front();
}

struct AnimalCase {
    const char* scene;
    double cover;
    std::vector<std::string> animals;
};

void PrintTo(const AnimalCase& c, std::ostream* out) { *out << c.scene; }

class AnimalFriends : public NumberScreenTest, public ::testing::WithParamInterface<AnimalCase> {};

TEST_P(AnimalFriends, SayTheirSoundsAndBounceWhenTapped) {
    const auto& c = GetParam();
    auto& h = harness();
    h.start(c.scene);
    h.wait(c.cover + 0.1);
    for (const auto& animal : c.animals) {
        SCOPED_TRACE(animal);
        const double t = now();
        h.tap(animal);
        EXPECT_EQ(said(t), std::vector<std::string>{animal});
        // clipsPlayed looks at every object, so this also shows that the tap set nothing else
        // moving.
        EXPECT_EQ(clipsPlayed(t), std::vector<std::string>{animal + ":LetterSelectAnimation 2"});
        h.wait(0.6);
    }
}

// The scene gives the test its name, so a scene can stand here only once; its animals go together
// in one list.
INSTANTIATE_TEST_SUITE_P(Screens, AnimalFriends,
                         ::testing::Values(AnimalCase{"Numbers", 7, {"Cow", "Duck"}}, AnimalCase{"NumberKeys", 0, {"Dog", "Cat"}},
                                           AnimalCase{"NumbersQuiz", 5, {"Frog", "Lion"}}),
                         [](const ::testing::TestParamInfo<AnimalCase>& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace pipit::testing
