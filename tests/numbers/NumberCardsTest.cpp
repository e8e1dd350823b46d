// The number flashcards ("Numbers") and the counting cards ("Counting") on their real scenes: the
// first card and its voices, next and previous round the cards 1 to 10 (and the cards above 10
// stepping on to 20, then 1), auto-play timelines, ChangeLetter while auto-play runs, and a card
// chosen by hand, also the one already on show.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "NumberScreenHarness.h"

namespace pipit::testing {
namespace {

struct CardsScreen {
    // Also the name given to the parameterized cases that run once per screen.
    const char* scene;
    const char* component;
    double intro;         // the frame's introduction cover
    double changeCover;   // the cover after a change by hand
    double autoPeriod;
    // Measured from the start of the scene, not from the end of the cover: the flashcards speak at
    // 3.5 s under a cover of 7 s, the counting cards at 4 s, after theirs has lifted at 2.5 s.
    double firstReading;  // the first number is said this long after the start
    bool describes;       // a second picture and voice per card
};

const CardsScreen kFlashcards{"Numbers", "NumberSelect1", 7, 1, 4, 3.5, false};
const CardsScreen kCounting{"Counting", "NumberSelect2", 2.5, 4, 7.5, 4, true};

constexpr double kReading = 0.5;      // a chosen card's number is said this long after it is shown
// A counting card shown at t thus says its number at t + 0.5 and its things at t + 2. Only the
// screens with `describes` set have this second voice.
constexpr double kDescription = 1.5;  // and its things this long after the number
// The same clip is expected on the number picture, the describer picture and the keys, so the
// tests tell the bounces apart by object.
constexpr const char* kBounce = "LetterSelectAnimation 2";

// The counting picture of card n, as the catalog names it ("composed/count-3-duck").
std::string countingPicture(int n) {
    // Read from the catalog and not from the scene, so the expected picture comes from a source
    // other than the arrays under test.
    std::ifstream in(fs::path(PIPIT_CONTENT_DIR) / "catalog" / "numbers.json");
    const auto catalog = nlohmann::json::parse(in);
    std::string reference = catalog["describers"]["describer" + std::to_string(n)]["picture"];
    // The catalog parts the group from the picture with a colon, while the image events use a
    // slash: "composed:count-3-duck" is compared as "composed/count-3-duck".
    reference[reference.find(':')] = '/';
    return reference;
}

class NumberCardsTest : public NumberScreenTest {
protected:
    // Opens the screen and waits until its introduction cover is down and the first card is said.
    platform::Harness& open(const CardsScreen& s) {
        auto& h = harness();
        h.start(s.scene);
        // Whichever ends later decides. The flashcards wait max(7, 3.5) + 0.1 = 7.1 s for the
        // cover, the counting cards max(2.5, 4 + 1.5) + 0.1 = 5.6 s for the second voice.
        h.wait(std::max(s.intro, s.firstReading + (s.describes ? kDescription : 0)) + 0.1);
        return h;
    }
    // Shows card n by hand and waits until the cover of that change is down.
    void choose(const CardsScreen& s, int n) {
        // Calls the component straight, without a button or key, so this preparation adds no click
        // and no key bounce to the trace.
        h_->call(s.component, "SelectLetter" + std::to_string(n), {});
        // This also outlasts the card's voices: 1.1 s against 0.5 s on the flashcards, 4.1 s
        // against 2 s on the counting cards. No reading is left over to mix with what the test
        // does next.
        h_->wait(s.changeCover + 0.1);
    }
    // Reads the state as it is and lets no time pass, so it can check that a card changed in the
    // same moment as the press. The component's fields and the pictures on screen must agree.
    void expectCardOnShow(const CardsScreen& s, int n) {
        SCOPED_TRACE("card " + std::to_string(n));
        const auto fields = h_->inspect(s.component);
        // The order counts from 0, the card from 1: the card 10 has the order 9.
        EXPECT_EQ(fields["letterOrder"], n - 1);
        EXPECT_EQ(fields["selectedLetter"], std::to_string(n));
        EXPECT_EQ(picture("LetterImage"), "numbers/" + std::to_string(n));
        if (s.describes) {
            EXPECT_EQ(fields["selectedDescription"], "describer" + std::to_string(n));
            EXPECT_EQ(picture("DescriberImage1"), countingPicture(n));
        }
    }
    // (time, picture) of every picture the big number image was given from `since` on.
    std::vector<std::pair<double, std::string>> cardsShown(double since) const {
        std::vector<std::pair<double, std::string>> out;
        // The margin of kTraceTime lets in an event stamped marginally before `since`, which would
        // otherwise be lost when a test passes the very moment of a press.
        for (const auto& e : h_->events("image"))
            if (e["obj"] == "LetterImage" && e["t"].get<double>() >= since - kTraceTime)
                out.emplace_back(e["t"].get<double>(), e["picture"].get<std::string>());
        return out;
    }
    // (time, name) of everything the numbers bank said from `since` on.
    std::vector<std::pair<double, std::string>> voices(double since) const {
        std::vector<std::pair<double, std::string>> out;
        // The same margin as for the cards applies here, so a click at `since` itself is included;
        // a caller that wants only what follows must pass a later time.
        for (const auto& e : sounds(kBank))
            if (e["t"].get<double>() >= since - kTraceTime) out.emplace_back(e["t"].get<double>(), e["name"].get<std::string>());
        return out;
    }
    // One cover appears as two changes, going up and coming down, and the difference of their
    // times is how long it stayed.
    std::vector<std::pair<double, bool>> coverChanges(double since) const {
        std::vector<std::pair<double, bool>> out;
        // The introduction and the changes by hand use the same cover object, so without the time
        // limit the introduction's changes would be counted with those of a press.
        for (const auto& change : activeChanges("IntroCover"))
            if (change.first >= since - kTraceTime) out.push_back(change);
        return out;
    }
};

// ---- The first card ------------------------------------------------------------------------------

class FirstCard : public NumberCardsTest, public ::testing::WithParamInterface<const CardsScreen*> {};

TEST_P(FirstCard, ShowsTheCardOneAtOnceAndSaysItAfterItsDelay) {
    const CardsScreen& s = *GetParam();
    auto& h = harness();
    h.start(s.scene);
    // Checked before any waiting: the card must be there when the start returns, not when its
    // voice comes.
    expectCardOnShow(s, 1);
    h.wait(s.firstReading + kDescription + 0.1);
    // Comparing the whole list also proves that the number was said once.
    EXPECT_EQ(saidAt("1"), std::vector<double>{s.firstReading});
    if (s.describes) {
        EXPECT_EQ(saidAt("describer1"), std::vector<double>{s.firstReading + kDescription});
        EXPECT_EQ(clips("LetterImage"), (std::vector<std::pair<double, std::string>>{{s.firstReading, kBounce}}));
        EXPECT_EQ(clips("DescriberImage1"),
                  (std::vector<std::pair<double, std::string>>{{s.firstReading + kDescription, kBounce}}));
    } else {
        // The wait above runs 1.6 s past the flashcards' first reading, so a bounce at the reading
        // or shortly after it would be in the trace.
        EXPECT_TRUE(clips("LetterImage").empty()) << "the flashcards say their number without a bounce";
    }
    EXPECT_FALSE(active("StopAutoButton"));
    EXPECT_TRUE(active("AutoPlayButton"));
    EXPECT_TRUE(loggedErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstCard, ::testing::Values(&kFlashcards, &kCounting),
                         [](const ::testing::TestParamInfo<const CardsScreen*>& info) {
                             return std::string(info.param->scene);
                         });

// ---- Next and previous ---------------------------------------------------------------------------

struct StepCase {
    const char* name;
    const CardsScreen* screen;
    int from;
    const char* button;  // NextButton or PreviousButton
    int to;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class Step : public NumberCardsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Step, GoesRoundTheCardsOneToTenAndSaysTheNewCard) {
    const auto& c = GetParam();
    const CardsScreen& s = *c.screen;
    open(s);
    choose(s, c.from);
    h_->tap(c.button);
    // The click marks the moment of the press. The last one is taken, and the times below are
    // measured from it.
    const double pressed = saidAt("Click").back();
    expectCardOnShow(s, c.to);
    h_->wait(s.changeCover + 0.1);
    const std::string number = std::to_string(c.to);
    // The list is complete and in order: a repeated reading, or a voice left over from the card
    // shown before, would make it differ.
    EXPECT_EQ(said(pressed), (s.describes ? std::vector<std::string>{"Click", number, "describer" + number}
                                          : std::vector<std::string>{"Click", number}));
    // Takes the last reading of the number, as the card may have been said before: with a step to
    // 1, it was already read as the first card.
    EXPECT_NEAR(saidAt(number).back() - pressed, kReading, 2 * kFrame);
    const auto cover = coverChanges(pressed);
    ASSERT_EQ(cover.size(), 2u);
    EXPECT_NEAR(cover[1].first - cover[0].first, s.changeCover, kTraceTime);
}

// The two ends differ on the counting screen. From 10 the next card is 1, and from 1 the previous
// is 10, so these buttons don't enter 11 to 20 from the round; a card above ten steps on to 20 and
// then 1, or back from 11 to 10.
INSTANTIATE_TEST_SUITE_P(
    Cards, Step,
    ::testing::Values(StepCase{"FlashcardsNextOnTenGivesOne", &kFlashcards, 10, "NextButton", 1},
                      StepCase{"FlashcardsPreviousOnOneGivesTen", &kFlashcards, 1, "PreviousButton", 10},
                      StepCase{"FlashcardsNextOnFiveGivesSix", &kFlashcards, 5, "NextButton", 6},
                      StepCase{"FlashcardsPreviousOnSixGivesFive", &kFlashcards, 6, "PreviousButton", 5},
                      StepCase{"CountingNextOnTenGivesOne", &kCounting, 10, "NextButton", 1},
                      StepCase{"CountingPreviousOnOneGivesTen", &kCounting, 1, "PreviousButton", 10},
                      StepCase{"CountingPreviousOnElevenGivesTen", &kCounting, 11, "PreviousButton", 10},
                      StepCase{"CountingNextOnElevenGivesTwelve", &kCounting, 11, "NextButton", 12},
                      StepCase{"CountingNextOnNineteenGivesTwenty", &kCounting, 19, "NextButton", 20},
                      StepCase{"CountingNextOnTwentyGivesOne", &kCounting, 20, "NextButton", 1},
                      StepCase{"CountingPreviousOnTwentyGivesNineteen", &kCounting, 20, "PreviousButton", 19}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// ---- Auto-play -----------------------------------------------------------------------------------

struct AutoCase {
    const char* name;
    const CardsScreen* screen;
    int from;
    // The first entry is the card after `from`, since auto-play steps on before it shows anything.
    std::vector<int> shown;  // the cards auto-play shows, in order
};

void PrintTo(const AutoCase& c, std::ostream* out) { *out << c.name; }

class AutoPlay : public NumberCardsTest, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(AutoPlay, StepsOnHalfASecondAfterThePressThenEveryPeriodWithoutACoverUntilStopped) {
    const auto& c = GetParam();
    const CardsScreen& s = *c.screen;
    open(s);
    choose(s, c.from);
    h_->tap("AutoPlayButton");
    const double pressed = saidAt("Click").back();
    EXPECT_FALSE(active("AutoPlayButton"));
    EXPECT_TRUE(active("StopAutoButton"));
    EXPECT_TRUE(h_->inspect(s.component)["auto"].get<bool>());
    // The first step comes half a second after the press, so n cards need n - 1 periods more: 14
    // flashcards give 0.5 + 4 * 13 = 52.5 s.
    const double last = pressed + 0.5 + s.autoPeriod * static_cast<double>(c.shown.size() - 1);
    // Leaves time for the last card's voices but none for another step: 2.1 s is less than the
    // shorter period of 4 s. The counts below can therefore be exact.
    waitUntil(last + kReading + kDescription + 0.1);

    const auto shown = cardsShown(pressed);
    // voices() itself reaches back by one kTraceTime, so two are added here to start one past the
    // click.
    const auto spoken = voices(pressed + kTraceTime * 2);  // after the click
    // Both counts are asserted, because the loop indexes the two lists by step.
    ASSERT_EQ(shown.size(), c.shown.size());
    ASSERT_EQ(spoken.size(), c.shown.size() * (s.describes ? 2 : 1));
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const std::string number = std::to_string(c.shown[i]);
        const double at = pressed + 0.5 + s.autoPeriod * static_cast<double>(i);
        EXPECT_NEAR(shown[i].first, at, kTraceTime);
        EXPECT_EQ(shown[i].second, "numbers/" + number);
        // On the counting screen every step has two voices in a row, the number at 2i and its
        // things at 2i + 1; on the flashcards voice i belongs to step i.
        const auto& [numberAt, numberSaid] = spoken[s.describes ? 2 * i : i];
        EXPECT_EQ(numberSaid, number);
        EXPECT_NEAR(numberAt, at + kReading, kTraceTime);
        if (s.describes) {
            const auto& [thingsAt, thingsSaid] = spoken[2 * i + 1];
            EXPECT_EQ(thingsSaid, "describer" + number);
            EXPECT_NEAR(thingsAt, at + kReading + kDescription, kTraceTime);
        }
    }
    EXPECT_TRUE(coverChanges(pressed).empty()) << "auto-play shows no cover";

    h_->tap("StopAutoButton");
    const double stopped = now();
    EXPECT_TRUE(active("AutoPlayButton"));
    EXPECT_FALSE(active("StopAutoButton"));
    EXPECT_FALSE(h_->inspect(s.component)["auto"].get<bool>());
    // Two periods are enough for a step that was still scheduled to show itself.
    h_->wait(2 * s.autoPeriod);
    EXPECT_TRUE(cardsShown(stopped).empty());
}

// The first two rows run long enough to pass from 10 to 1 twice, so the wrap is seen to repeat.
// The third starts above ten, where the cards run on to 20 before they join the round at 1.
INSTANTIATE_TEST_SUITE_P(
    Cards, AutoPlay,
    ::testing::Values(AutoCase{"FlashcardsCycleOneToTen", &kFlashcards, 7, {8, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}},
                      AutoCase{"CountingCyclesOneToTen", &kCounting, 8, {9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}},
                      AutoCase{"CountingAboveTenRunsToTwentyAndJoinsTheRound", &kCounting, 17, {18, 19, 20, 1, 2, 3}}),
    [](const ::testing::TestParamInfo<AutoCase>& info) { return std::string(info.param.name); });

TEST_F(NumberCardsTest, ButtonsBoundStraightToTheSelectionsDoNotLeaveAutoPlay) {
    for (const CardsScreen* screen : {&kFlashcards, &kCounting}) {
        const CardsScreen& s = *screen;
        SCOPED_TRACE(s.scene);
        open(s);
        h_->call(s.component, "AutoPlay", {});
        // The call makes no click, so the clock stands in for the time of the press.
        const double pressed = now();
        waitUntil(pressed + 0.7);  // the card 2 is on show
        h_->call(s.component, "SelectLetter8", {});
        h_->call(s.component, "SelectNextLetter", {});
        // The step goes on from the 8 chosen just before, not from the card 2 that auto-play had
        // shown.
        expectCardOnShow(s, 9);
        EXPECT_TRUE(coverChanges(pressed).empty());
        waitUntil(pressed + 0.5 + s.autoPeriod + 0.1);
        // Auto-play's second step still comes at its own time, 4.5 s or 8 s after the press, and
        // moves on from the card now on show: 9 gives 10.
        expectCardOnShow(s, 10);
        EXPECT_TRUE(h_->inspect(s.component)["auto"].get<bool>());
    }
}

// ---- ChangeLetter while auto-play runs -----------------------------------------------------------

struct ChangeCase {
    const char* name;
    const CardsScreen* screen;
    const char* text;
    int shown;      // the card on show after the change (auto-play had just shown 5)
    // The case of the counting card already on show has this set too. Its picture is not given
    // anew, so the branch for a change checks the voices and the cover and doesn't count pictures.
    bool changes;   // whether the change shows a card and says it, under the cover
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class ChangeDuringAutoPlay : public NumberCardsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeDuringAutoPlay, StopsAutoPlayAndTheReadingItHadPendingThenChanges) {
    const auto& c = GetParam();
    const CardsScreen& s = *c.screen;
    open(s);
    // Starts from 4 so that auto-play's first step brings 5, the card the table takes as its
    // starting point.
    choose(s, 4);
    h_->call(s.component, "AutoPlay", {});
    const double pressed = now();
    waitUntil(pressed + 0.7);  // auto-play showed 5 at 0.5; its number is due at 1.0
    expectCardOnShow(s, 5);
    const double changed = now();
    h_->call(s.component, "ChangeLetter", std::string(c.text));
    // Two periods let through a step or reading that was not cancelled, so the checks below would
    // see it.
    h_->wait(2 * s.autoPeriod);

    EXPECT_FALSE(h_->inspect(s.component)["auto"].get<bool>());
    EXPECT_TRUE(active("AutoPlayButton"));
    EXPECT_FALSE(active("StopAutoButton"));
    expectCardOnShow(s, c.shown);
    const std::string number = std::to_string(c.shown);
    const auto spoken = said(changed);
    if (c.changes) {
        EXPECT_EQ(spoken, (s.describes ? std::vector<std::string>{number, "describer" + number}
                                       : std::vector<std::string>{number}));
        EXPECT_NEAR(saidAt(number).back() - changed, kReading, kTraceTime) << "said once, after the change";
        const auto cover = coverChanges(changed);
        ASSERT_EQ(cover.size(), 2u);
        EXPECT_NEAR(cover[0].first, changed, kTraceTime);
        EXPECT_NEAR(cover[1].first - changed, s.changeCover, kTraceTime);
    } else {
        // The 5 was due 0.3 s after the change, so even a text that matches no card must stop
        // auto-play and drop this reading.
        EXPECT_TRUE(spoken.empty()) << "the pending reading of 5 is cancelled";
        EXPECT_TRUE(coverChanges(changed).empty());
        EXPECT_TRUE(cardsShown(changed).empty());
    }
}

// The text must match exactly: lower case, a leading space and an empty text change nothing. The
// range is the screen's own, so the flashcards refuse "11" while the counting cards accept "20".
INSTANTIATE_TEST_SUITE_P(
    Cards, ChangeDuringAutoPlay,
    ::testing::Values(ChangeCase{"FlashcardsNext", &kFlashcards, "Next", 6, true},
                      ChangeCase{"FlashcardsPrevious", &kFlashcards, "Previous", 4, true},
                      ChangeCase{"FlashcardsANumber", &kFlashcards, "9", 9, true},
                      ChangeCase{"FlashcardsUnknownText", &kFlashcards, "Banana", 5, false},
                      ChangeCase{"FlashcardsNumberOutOfTheirRange", &kFlashcards, "11", 5, false},
                      ChangeCase{"FlashcardsLowerCaseNext", &kFlashcards, "next", 5, false},
                      ChangeCase{"CountingNext", &kCounting, "Next", 6, true},
                      ChangeCase{"CountingANumberAboveTen", &kCounting, "20", 20, true},
                      ChangeCase{"CountingTheCardOnShow", &kCounting, "5", 5, true},
                      ChangeCase{"CountingEmptyText", &kCounting, "", 5, false},
                      ChangeCase{"CountingNumberWithASpace", &kCounting, " 7", 5, false}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(NumberCardsTest, AnUnknownTextWithAutoPlayOffDoesNothing) {
    for (const CardsScreen* screen : {&kFlashcards, &kCounting}) {
        SCOPED_TRACE(screen->scene);
        open(*screen);
        const double changed = now();
        h_->call(screen->component, "ChangeLetter", std::string("Banana"));
        // Longer than the longest cover, 4 s, and than both voices of a card, so a change would
        // have left its marks by then.
        h_->wait(5);
        EXPECT_TRUE(said(changed).empty());
        EXPECT_TRUE(coverChanges(changed).empty());
        expectCardOnShow(*screen, 1);
    }
}

// ---- A card chosen by hand -----------------------------------------------------------------------

struct PressCase {
    const char* name;
    const CardsScreen* screen;
    int onShow;
    int pressed;
    // Concerns the picture only. The cover goes up and the number is said in both cases.
    bool shows;  // whether the card is shown anew (the counting cards keep the card on show)
};

void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class PressANumber : public NumberCardsTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressANumber, ShowsItUnderTheCoverAndSaysItThenItsThings) {
    const auto& c = GetParam();
    const CardsScreen& s = *c.screen;
    open(s);
    choose(s, c.onShow);
    const std::string key = "Key" + std::to_string(c.pressed);
    h_->tap(key);
    // A key press gives no click here, as the list of voices for the flashcards shows, so the
    // key's bounce gives the time of the press.
    const double pressed = clips(key).back().first;
    h_->wait(s.changeCover + 0.1);

    expectCardOnShow(s, c.pressed);
    EXPECT_EQ(cardsShown(pressed).size(), c.shows ? 1u : 0u);
    const std::string number = std::to_string(c.pressed);
    // The last reading counts: when the card is already on show, its number was said once before,
    // while the test was choosing it.
    EXPECT_EQ(saidAt(number).back() - pressed, kReading);
    const auto cover = coverChanges(pressed);
    ASSERT_EQ(cover.size(), 2u);
    EXPECT_NEAR(cover[0].first, pressed, kTraceTime);
    EXPECT_NEAR(cover[1].first - pressed, s.changeCover, kTraceTime);
    if (s.describes) {
        EXPECT_NEAR(saidAt("describer" + number).back() - pressed, kReading + kDescription, kTraceTime);
        // The order follows the times: the key bounces at the press, the number picture with its
        // voice at 0.5 s and the describer picture with its own at 2 s.
        EXPECT_EQ(clipsPlayed(pressed), (std::vector<std::string>{key + ":" + kBounce, std::string("LetterImage:") + kBounce,
                                                                  std::string("DescriberImage1:") + kBounce}));
    } else {
        EXPECT_EQ(said(pressed), std::vector<std::string>{number});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cards, PressANumber,
    ::testing::Values(PressCase{"FlashcardsAnotherCard", &kFlashcards, 2, 7, true},
                      PressCase{"FlashcardsTheCardOnShowIsShownAgain", &kFlashcards, 3, 3, true},
                      PressCase{"CountingAnotherCard", &kCounting, 2, 7, true},
                      PressCase{"CountingACardAboveTen", &kCounting, 1, 16, true},
                      PressCase{"CountingTheCardOnShowIsKeptAndSaidAgain", &kCounting, 3, 3, false}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(NumberCardsTest, TheCountingCardOnShowRepeatsUnderTheCoverEvenDuringAutoPlay) {
    open(kCounting);
    h_->call(kCounting.component, "AutoPlay", {});
    const double pressed = now();
    // Auto-play shows 2 at 0.5 s and says it at 1 and 2.5 s, so at 3 s nothing is pending and the
    // voices that follow belong to the repeat.
    waitUntil(pressed + 3);  // the card 2 has said both its voices
    const double repeated = now();
    h_->call(kCounting.component, "SelectLetter2", {});
    // Ends 7.1 s after the start of auto-play, before its next step at 0.5 + 7.5 = 8 s, so no new
    // card can get into the lists below.
    h_->wait(kCounting.changeCover + 0.1);
    EXPECT_TRUE(h_->inspect(kCounting.component)["auto"].get<bool>()) << "a button bound straight to it keeps auto-play";
    EXPECT_TRUE(cardsShown(repeated).empty());
    EXPECT_EQ(said(repeated), (std::vector<std::string>{"2", "describer2"}));
    const auto cover = coverChanges(repeated);
    ASSERT_EQ(cover.size(), 2u);
    EXPECT_NEAR(cover[1].first - cover[0].first, kCounting.changeCover, kTraceTime);
}

// A card chosen while the card shown is still to be read is read once: the readings pending for
// the card shown (its first reading after the cover, or auto-play's) are dropped.
TEST_F(NumberCardsTest, ACardChosenBeforeTheShownCardIsReadIsReadOnce) {
    struct Case {
        const char* name;
        const CardsScreen* screen;
        bool autoPlay;       // choose during auto-play (0.2 s after it showed the card 2) or at the start
        const char* key;     // a key to tap, or during auto-play the selection called as a button bound
                             // straight to it would (the keys' ChangeLetter stops auto-play first)
        std::vector<Timed> spoken;  // from the tap on
    };
    const CardsScreen& counting = kCounting;
    const CardsScreen& flashcards = kFlashcards;
    for (const Case& c : {
             // The cover lifts at 2.5 s, before the first card is read at 4 and 5.5 s.
             Case{"another card before the first is read", &counting, false, "Key5", {{0.5, "5"}, {2, "describer5"}}},
             Case{"the card on show before it is read", &counting, false, "Key1", {{0.5, "1"}, {2, "describer1"}}},
             Case{"another card during auto-play", &counting, true, "SelectLetter7", {{0.5, "7"}, {2, "describer7"}}},
             Case{"a number during auto-play", &flashcards, true, "SelectLetter4", {{0.5, "4"}}}}) {
        SCOPED_TRACE(c.name);
        auto& h = harness();
        h.start(c.screen->scene);
        if (c.autoPlay) {
            h.wait(std::max(c.screen->intro, c.screen->firstReading + (c.screen->describes ? kDescription : 0)) + 0.1);
            h.tap("AutoPlayButton");
            // The card 2 is shown at 0.5 s and would be read at 1 s, so the choice falls between
            // the two.
            h.wait(0.5 + 0.2);
        } else {
            // At 2.6 s the cover is down and the first reading is still 1.4 s away, which is the
            // gap these cases need.
            h.wait(c.screen->intro + 0.1);
        }
        double at = now();
        if (c.autoPlay) {
            h.call(c.screen->component, c.key, {});
        } else {
            h.tap(c.key);
            // Replaces the clock read before the tap with the time recorded for the tap itself,
            // which the voices are measured from.
            at = h.events("tap").back()["t"].get<double>();
        }
        // Covers the times of the dropped readings. At the start it lasts until about 8.6 s, past
        // 4 and 5.5 s. In auto-play it ends 3.7 s after the press, past 1 and 2.5 s but before the
        // next step at 4.5 or 8 s.
        h.wait(c.autoPlay ? 3 : 6);
        std::vector<Timed> spoken;
        for (const auto& [t, name] : voices(at)) spoken.push_back({t, name});
        EXPECT_TRUE(timeline(spoken, c.spoken, at));
    }
}

}  // namespace
}  // namespace pipit::testing
