// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-ups' corner on the shipped scenes: the way in through the grown-up check, what the
// progress book reads from a store a child has played on, each setting and what it does at once
// and at the next launch, and resetting progress only after it is confirmed.
#include <string>
#include <vector>

#include "../shell/MenuHarness.h"
#include "GrownUpsGate.h"
#include "common/PrefKeys.h"
#include "platform/ui/Image.h"

namespace pipit::testing {
namespace {

// Each test runs one or more launches against the same preference file, prefsFile_. Ending one
// MenuHarness and building another on that file stands for closing the app and starting it again.
class GrownUpsCornerTest : public MenuTest {
protected:
    static void answer(MenuHarness& h, bool right) { answerGrownUpCheck(*h, right); }
    static nlohmann::json book(MenuHarness& h) { return h->inspect("ProgressBook"); }
    static platform::Color colorOf(MenuHarness& h, const std::string& object) {
        // Both steps are dereferenced unchecked, so the named object must exist in the scene and
        // carry an Image.
        return h->engine().find(object)->get<platform::Image>()->color();
    }
    // Integer preferences handed to the first harness of a test. Second launches are built from
    // the file alone, so the settings they show must have been stored by the first.
    std::vector<std::pair<std::string, int32_t>> welcomed_{{"WelcomeParents", 1}};
};

TEST_F(GrownUpsCornerTest, TheMainMenusSmallButtonOpensTheCornerOnlyAfterTheCheck) {
    MenuHarness h(prefsFile_, welcomed_);
    h->start("MainMenu");
    h->tap("GrownUpsButton");
    ASSERT_TRUE(h.isActive("GatePanel"));
    answer(h, false);
    EXPECT_EQ(h->engine().activeSceneName(), "MainMenu") << "a wrong answer keeps the child out";
    // The check is opened afresh after the wrong answer, and answerGrownUpCheck reads the number
    // asked for this time.
    h->tap("GrownUpsButton");
    answer(h, true);
    EXPECT_EQ(h->engine().activeSceneName(), "GrownUps");
    EXPECT_TRUE(h.isActive("ProgressPage"));
    h->tap("BackButton");
    h->wait(0.2);
    EXPECT_EQ(h->engine().activeSceneName(), "MainMenu");
    // A single call for the whole trip from menu to corner and back means the theme was neither
    // stopped nor started over.
    EXPECT_EQ(h.themeCalls(), std::vector<std::string>{"play"}) << "the theme plays on through the corner";
}

TEST_F(GrownUpsCornerTest, TheBookShowsWhatTheStoreHoldsEachItemOnce) {
    {
        // The store lives in its own block, so it is gone before the harness opens the same file.
        platform::Log log;
        platform::PreferenceStore store(prefsFile_, log);
        store.setString(prefs::kHeardLetters, "A,C,M");
        store.setString(prefs::kRightLetters, "C");
        store.setString(prefs::kTracedLetters, "A,b,a,C");  // small letters count as their capital
        // Only 3 and 12 survive: 25 and 0 are not numbers the book lists, the second 3 is a repeat
        // and x is no number.
        store.setString(prefs::kHeardNumbers, "3,25,0,3,x,12");
        store.setString(prefs::kRightNumbers, "12");
        store.setString(prefs::kTracedNumbers, "1,4,10");
        store.setString(prefs::kOpenedTopics, "Fruits,Pets");
        store.setString(std::string(prefs::kSeenCardsPrefix) + "Pets", "0,1,2");
        store.setString(prefs::kPlaySecondsByDay, "2025-03-10=754,2025-03-09=1500");
    }
    MenuHarness h(prefsFile_, welcomed_, "2025-03-10T18:00:00");
    h->start("GrownUps");
    const auto b = book(h);
    EXPECT_EQ(b["lettersHeard"], (std::vector<std::string>{"A", "C", "M"}));
    EXPECT_EQ(b["lettersRight"], (std::vector<std::string>{"C"}));
    EXPECT_EQ(b["lettersTraced"], (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(b["numbersHeard"], (std::vector<int>{3, 12}));
    EXPECT_EQ(b["numbersRight"], (std::vector<int>{12}));
    EXPECT_EQ(b["numbersTraced"], (std::vector<int>{1, 4, 10}));
    EXPECT_EQ(b["topicsOpened"], (std::vector<std::string>{"Fruits", "Pets"}));
    // 754 seconds are 12 full minutes and 34 seconds, and the rest is dropped rather than rounded
    // up. The 1500 seconds belong to the day before the harness clock's date and are left out.
    EXPECT_EQ(b["minutesToday"], 12);
    // The cells show it: C has all three marks, B only its star, D none.
    for (const char* mark : {"LetterCHeard", "LetterCRight", "LetterCTraced", "LetterBTraced", "Number12Right"})
        EXPECT_TRUE(h.isActive(mark)) << mark;
    for (const char* mark : {"LetterBHeard", "LetterDHeard", "LetterDTraced", "Number3Right"})
        EXPECT_FALSE(h.isActive(mark)) << mark;
    EXPECT_NE(colorOf(h, "LetterC"), colorOf(h, "LetterB")) << "all three marks look done";
    EXPECT_NE(colorOf(h, "LetterB"), colorOf(h, "LetterD")) << "one mark looks begun";
    // The number of cards is looked up through two lists that share an index, so the test holds
    // when cards are added to the topic.
    int pets = 0;
    for (size_t i = 0; i < b["topicScenes"].size(); ++i)
        if (b["topicScenes"][i] == "Pets") pets = b["topicCards"][i];
    // Fails if Pets was not found, which leaves zero, and makes sure that three seen cards are
    // fewer than all of them.
    ASSERT_GT(pets, 3);
    EXPECT_EQ(h->inspect("Text", "TopicPetsCount")["text"], "3/" + std::to_string(pets));
    EXPECT_EQ(h->inspect("Text", "TodayText")["text"], "Today: 12 minutes.");
}

struct SettingCase {
    const char* name;
    const char* operation;
    const char* key;  // the preference it stores
    int32_t stored;
    // Numbered by the button's place in its row, not by the stored value: a voice setting of 2 is
    // Voice1 and a limit of 30 is Limit3.
    const char* chosen;  // the button shown as chosen after it
};

void PrintTo(const SettingCase& c, std::ostream* out) { *out << c.name; }

class GrownUpsSettings : public GrownUpsCornerTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(GrownUpsSettings, APressStoresTheChoiceShowsItChosenAndTheNextLaunchKeepsIt) {
    const SettingCase& c = GetParam();
    {
        MenuHarness h(prefsFile_, welcomed_);
        h->start("GrownUps");
        h->tap("SettingsTab");
        h->tapOperation(c.operation, {});
        // The default of -1 tells a missing key from a stored 0, which two of the rows expect.
        EXPECT_EQ(h->prefs().getInt(c.key, -1), c.stored);
        // The open tab is drawn in the chosen colour, so it serves as the reference and no colour
        // value is written here.
        EXPECT_EQ(colorOf(h, c.chosen), colorOf(h, "SettingsTab")) << "shown in the chosen colour";
    }
    MenuHarness again(prefsFile_);
    again->start("GrownUps");
    again->tap("SettingsTab");
    EXPECT_EQ(colorOf(again, c.chosen), colorOf(again, "SettingsTab"));
}

// Turning music off is checked under kMusicPref, the key the menu's switch uses, while a music
// level is checked under kMusicVolume.
INSTANTIATE_TEST_SUITE_P(
    Table, GrownUpsSettings,
    ::testing::Values(SettingCase{"MusicQuiet", "SetMusic1", prefs::kMusicVolume, 1, "Music1"},
                      SettingCase{"MusicOffIsTheSwitchsOff", "SetMusic0", prefs::kMusicPref, 0, "Music0"},
                      SettingCase{"VoicesMedium", "SetVoice2", prefs::kVoiceVolume, 2, "Voice1"},
                      SettingCase{"ALimitOf30Minutes", "SetLimit30", prefs::kPlayTimeLimitMinutes, 30, "Limit3"},
                      SettingCase{"NoLimit", "SetLimit0", prefs::kPlayTimeLimitMinutes, 0, "Limit0"},
                      SettingCase{"FullScreen", "FullScreenOn", prefs::kFullScreen, 1, "FullScreen1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GrownUpsCornerTest, SoundSettingsAreHeardAtOnceAndAgreeWithTheMusicSwitch) {
    MenuHarness h(prefsFile_, welcomed_);
    h->start("MainMenu");
    h->tap("MusicSwitch");  // off in the menu
    h->load("GrownUps");
    h->wait(0.1);
    EXPECT_EQ(h->inspect("GrownUpsCorner")["musicStep"], 0) << "the corner shows the switch's off";
    h->tap("SettingsTab");
    // Choosing a level while music is off must also turn the switch back on, which the next check
    // reads from the store.
    h->tapOperation("SetMusic2", {});
    EXPECT_EQ(h->prefs().getInt(prefs::kMusicPref), 1);
    EXPECT_EQ(h.themeCalls().back(), "play") << "the theme comes back at once";
    h->tapOperation("SetVoice1", {});
    // The newest levels event carries both volumes, so setting the voice must leave the music
    // where it was: music step 2 is 0.5 and voice step 1 is 0.25.
    const auto levels = h->events("levels").back();
    EXPECT_FLOAT_EQ(levels["music"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(levels["voice"].get<float>(), 0.25f);
    h->tapOperation("SetMusic0", {});
    EXPECT_EQ(h.themeCalls().back(), "pause");
    h->load("MainMenu");
    h->wait(0.2);
    EXPECT_EQ(h->inspect("Image", "MusicSwitch")["picture"], "ui/music-off") << "the switch shows the corner's off";
    // The levels hold at the next launch, before anything is said.
    h.reset();
    MenuHarness again(prefsFile_);
    again->start("MainMenu");
    // Looks at the first levels event, not the last, so a launch that began at another volume and
    // corrected it later would fail.
    EXPECT_FLOAT_EQ(again->events("levels").front()["voice"].get<float>(), 0.25f);
}

TEST_F(GrownUpsCornerTest, ProgressIsForgottenOnlyAfterTheSecondTapAndPlayTimeIsKept) {
    {
        platform::Log log;
        platform::PreferenceStore store(prefsFile_, log);
        store.setString(prefs::kHeardLetters, "A,B");
        store.setString(prefs::kTracedNumbers, "1");
        store.setString(prefs::kOpenedTopics, "Pets");
        store.setString(std::string(prefs::kSeenCardsPrefix) + "Pets", "0,1");
        store.setString(prefs::kPlaySecondsByDay, "2025-03-10=754");
    }
    MenuHarness h(prefsFile_, welcomed_, "2025-03-10T18:00:00");
    h->start("GrownUps");
    h->tap("SettingsTab");
    h->tap("ResetButton");
    EXPECT_TRUE(h.isActive("ResetConfirm"));
    h->tap("ResetNo");
    EXPECT_FALSE(h.isActive("ResetConfirm"));
    // Refusing must leave the store untouched, not just close the question. The reset is then
    // asked for again from the start.
    EXPECT_EQ(h->prefs().getString(prefs::kHeardLetters), "A,B");
    h->tap("ResetButton");
    h->tap("ResetYes");
    EXPECT_FALSE(h.isActive("ResetConfirm"));
    h->tap("ProgressTab");
    const auto b = book(h);
    EXPECT_TRUE(b["lettersHeard"].empty());
    EXPECT_TRUE(b["numbersTraced"].empty());
    EXPECT_TRUE(b["topicsOpened"].empty());
    // Only the part before the total is compared, because the total depends on how many cards the
    // topic has.
    EXPECT_EQ(h->inspect("Text", "TopicPetsCount")["text"].get<std::string>().substr(0, 2), "0/");
    EXPECT_EQ(b["minutesToday"], 12) << "the day's play time is what the limit counts on";
}

TEST_F(GrownUpsCornerTest, TheQuitButtonEndsTheRunAndTheAboutLineNamesTheVersion) {
    MenuHarness h(prefsFile_, welcomed_);
    h->start("GrownUps");
    h->tap("SettingsTab");
    // The version macro is a string literal that the compiler joins to "Pipit ", so the expected
    // text follows the version being built.
    EXPECT_NE(h->inspect("Text", "AboutText")["text"].get<std::string>().find("Pipit " PIPIT_VERSION_TEXT), std::string::npos);
    h->tap("PrivacyButton");
    EXPECT_TRUE(h.isActive("PrivacyPage")) << "the corner is behind the check already";
    h->tap("PrivacyCloseButton");
    // Checked just before the tap, so that the request seen afterwards can only come from the quit
    // button.
    EXPECT_FALSE(h->engine().quitRequested());
    h->tap("QuitButton");
    EXPECT_TRUE(h->engine().quitRequested());
    // The harness can still be read after the request, and one press must give exactly one quit
    // event.
    EXPECT_EQ(h->events("quit").size(), 1u);
}

}  // namespace
}  // namespace pipit::testing
