// The main menu's music switch against the persistent player: off pauses the theme, on resumes it
// where it stopped, and the stored choice decides the picture and the start.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "../shell/MenuHarness.h"
#include "backend/common/HeadlessAudioDevice.h"

using namespace platform;
using pipit::testing::MenuHarness;
using pipit::testing::MenuTest;

namespace {

// The theme's stretches of sounding. The music steps back under speech, which splits a stretch
// where its volume moves; those pieces, each going on where the last ended, count as one.
std::vector<PlaySegment> themeSegments(Harness& h) {
    std::vector<PlaySegment> out;
    // A segment that began in the last frame still counts: look a second ahead.
    for (const auto& s : h.audio().segments(h.engine().clock().time() + 1)) {
        if (!s.clip || s.clip->id != "music/ThemeSong") continue;
        if (!out.empty() && std::abs(s.start - out.back().end) < 1e-9 &&
            std::abs(s.offset - (out.back().offset + (out.back().end - out.back().start) * out.back().pitch)) < 1e-6) {
            out.back().end = s.end;
            continue;
        }
        out.push_back(s);
    }
    return out;
}

std::string switchPicture(Harness& h) { return h.inspect("Image", "MusicSwitch")["picture"]; }

TEST_F(MenuTest, TheSwitchPausesTheThemeAndResumesItWhereItStopped) {
    MenuHarness h(prefsFile_, {{"WelcomeParents", 1}});
    h->start("MainMenu");
    EXPECT_EQ(switchPicture(*h), "ui/music-on");
    h->wait(2);
    h->tap("MusicSwitch");
    EXPECT_EQ(h.themeCalls(), (std::vector<std::string>{"play", "pause"}));
    EXPECT_EQ(h->prefs().getInt("MusicPref", -1), 0);
    EXPECT_EQ(h->inspect("UniversalMusicManager")["isPaused"], true);
    EXPECT_EQ(switchPicture(*h), "ui/music-off");
    h->wait(3);
    h->tap("MusicSwitch");
    EXPECT_EQ(h.themeCalls(), (std::vector<std::string>{"play", "pause", "play"}));
    EXPECT_EQ(h->prefs().getInt("MusicPref"), 1);
    EXPECT_EQ(h->inspect("UniversalMusicManager")["isPaused"], false);
    EXPECT_EQ(switchPicture(*h), "ui/music-on");
    EXPECT_EQ(h.events("log", "text", "MusicSwitch").size(), 2u);

    const auto segments = themeSegments(*h);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_GT(segments[1].offset, 1.9) << "resumed, not restarted";
    EXPECT_NEAR(segments[1].offset, segments[0].end - segments[0].start, 1e-6);
}

// What the stored choice means at launch and at the switch's first press.
TEST_F(MenuTest, TheStoredChoiceDecidesThePictureTheStartAndTheFirstPress) {
    struct Case {
        std::optional<int32_t> musicPref;
        const char* picture;
        bool playsAtStart;
        const char* firstPress;  // the theme call the press makes
        int32_t stored;
    };
    for (const Case& c : {Case{std::nullopt, "ui/music-on", true, "pause", 0}, Case{1, "ui/music-on", true, "pause", 0},
                          Case{0, "ui/music-off", false, "play", 1}, Case{2, "ui/music-on", false, "play", 1}}) {
        SCOPED_TRACE(c.musicPref ? std::to_string(*c.musicPref) : "missing");
        std::filesystem::remove(prefsFile_);
        std::vector<std::pair<std::string, int32_t>> prefs = {{"WelcomeParents", 1}};
        if (c.musicPref) prefs.emplace_back("MusicPref", *c.musicPref);
        MenuHarness h(prefsFile_, prefs);
        h->start("MainMenu");
        EXPECT_EQ(switchPicture(*h), c.picture);
        EXPECT_EQ(h.themeCalls().size(), c.playsAtStart ? 1u : 0u);
        h->wait(1);
        h->tap("MusicSwitch");
        ASSERT_FALSE(h.themeCalls().empty());
        EXPECT_EQ(h.themeCalls().back(), c.firstPress);
        EXPECT_EQ(h->prefs().getInt("MusicPref", -1), c.stored);
        if (!c.playsAtStart) {
            const auto segments = themeSegments(*h);
            ASSERT_EQ(segments.size(), 1u);
            EXPECT_EQ(segments[0].offset, 0) << "from the beginning";
        }
    }
}

TEST_F(MenuTest, AfterAnActivityTheSwitchStartsAHeldThemeFromTheBeginning) {
    MenuHarness h(prefsFile_, {{"WelcomeParents", 1}, {"MusicPref", 0}});
    h->start("Food_SubMenu");
    h->call("MenuUIMngr", "LoadScene", "NoSuchActivity");  // holds the theme, and the menu stays
    h->load("MainMenu");
    h->wait(1);
    h->tap("MusicSwitch");
    EXPECT_EQ(h.themeCalls(), (std::vector<std::string>{"stop", "play"}));
    const auto segments = themeSegments(*h);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].offset, 0);
}

}  // namespace
