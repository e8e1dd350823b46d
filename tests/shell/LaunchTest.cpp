// Launching the app: the persistent objects come first whatever scene opens, a session is counted
// once per process start, and the dependency check of the app services reports back.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "MenuHarness.h"
#include "audio/AlphabetAudioManager.h"
#include "audio/NumbersAudioManager.h"
#include "audio/UniversalAudioManager.h"
#include "audio/UniversalMusicManager.h"
#include "shell/ServicesSettings.h"
#include "shell/SessionCounter.h"

using namespace platform;
using pipit::testing::MenuHarness;
using pipit::testing::MenuTest;

namespace {

// Boots the menu harness on a preference file and reads back the stored values, the trace events
// and the live components. Cases that stand for a new install remove the file before they build
// their harness, while the launch-after-launch test lets several harnesses share one file, so what
// one run stored is what the next finds. Checks on the trace back up checks on the values, because
// a key written twice or rewritten unchanged shows only there.
TEST_F(MenuTest, ALaterLaunchCountsOneSessionHoweverManyScenesLoadAndKeepsTheFirstRunKeys) {
    std::string seeded;
    {
        MenuHarness first(prefsFile_);
        first->start("MainMenu");
        seeded = first->prefs().getString("lastReviewTime");
        // A blank seed would let the comparison in the later launches pass although nothing had
        // been kept.
        ASSERT_FALSE(seeded.empty());
    }
    // The first harness counted session 1, so the loop number is also the count expected: 2, then
    // 3.
    for (int launch = 2; launch <= 3; ++launch) {
        SCOPED_TRACE(launch);
        // The clock stands months after the default of the first run, so a review time seeded
        // again would differ from the one kept.
        MenuHarness h(prefsFile_, {}, "2025-06-01T12:00:00");
        h->start("Numbers_SubMenu");
        for (const char* scene : {"MainMenu", "Food_SubMenu", "MainMenu", "Animals_SubMenu"}) h->load(scene);
        EXPECT_EQ(h->prefs().getInt("SessionCount"), launch);
        // One write for five scenes; the right total alone would not show that later loads leave
        // the key untouched.
        EXPECT_EQ(h.events("pref", "key", "SessionCount").size(), 1u);
        EXPECT_EQ(h->prefs().getString("lastReviewTime"), seeded);
        EXPECT_TRUE(h.events("pref", "key", "UserTier").empty());
        EXPECT_TRUE(h.events("pref", "key", "lastReviewTime").empty());
    }
}

// The count wraps at the limit of the stored 32-bit integer, as "LaunchCount" does.
TEST_F(MenuTest, EachLaunchRaisesTheSessionCountByOneWrappingAtTheLimit) {
    struct Case {
        std::optional<int32_t> before;
        int32_t after;
    };
    for (const Case& c : {Case{std::nullopt, 1}, Case{1, 2}, Case{-5, -4}, Case{INT32_MAX - 1, INT32_MAX},
                          Case{INT32_MAX, INT32_MIN}}) {
        SCOPED_TRACE(c.before ? std::to_string(*c.before) : std::string("missing"));
        // Drops the file of the previous case, so the count starts from this case's value alone.
        std::filesystem::remove(prefsFile_);
        std::vector<std::pair<std::string, int32_t>> before;
        // For the missing case the list stays empty, so the key is absent rather than zero.
        if (c.before) before.push_back({"SessionCount", *c.before});
        MenuHarness h(prefsFile_, before);
        h->start("MainMenu");
        EXPECT_EQ(h->prefs().getInt("SessionCount"), c.after);
    }
}

// The banks, the player and the session exist before any menu controller starts, so a first scene
// that is a submenu (or a scene with no menu controller at all) has them too, and they are the same
// objects after every load.
TEST_F(MenuTest, ThePersistentObjectsComeFirstWhateverSceneOpens) {
    for (const char* scene : {"Calendar_SubMenu", "Bare", "MainMenu"}) {
        SCOPED_TRACE(scene);
        std::filesystem::remove(prefsFile_);
        MenuHarness h(prefsFile_);
        h->scenes().addScene("Bare", R"({"objects": [{"name": "Nothing", "components": []}]})");
        h->start(scene);
        std::vector<Component*> registered = {
            pipit::UniversalAudioManager::Instance(), pipit::AlphabetAudioManager::Instance(),
            pipit::NumbersAudioManager::Instance(), pipit::UniversalMusicManager::Instance(),
            pipit::SessionCounter::Instance()};
        for (auto* c : registered) {
            ASSERT_NE(c, nullptr);
            EXPECT_TRUE(c->started()) << c->className();
            EXPECT_TRUE(c->object().surviveLoads()) << c->className();
        }
        h->load("Food_SubMenu");
        h->load("MainMenu");
        EXPECT_EQ(pipit::UniversalAudioManager::Instance(), registered[0]);
        EXPECT_EQ(pipit::UniversalMusicManager::Instance(), registered[3]);
        EXPECT_EQ(h.themeCalls(), std::vector<std::string>{"play"});
    }
}

TEST_F(MenuTest, TheDependencyCheckKeepsTheAppHandleOrLogsOneErrorNamingTheStatus) {
    struct Case {
        const char* name;
        bool removeOneFile;
    };
    for (const Case& c : {Case{"every asset on disk", false}, Case{"a picture missing", true}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(prefsFile_);
        MenuHarness h(prefsFile_);
        // Must come before start, as the check has to find the picture listed with a path that
        // does not exist.
        if (c.removeOneFile) h->assets().addPicture({"test/gone", "/nonexistent/pipit-test/gone.png", 64, 64});
        h->start("MainMenu");
        auto* settings = h->engine().findComponent<pipit::ServicesSettings>();
        ASSERT_NE(settings, nullptr);
        ASSERT_NE(settings->services(), nullptr);
        settings->services()->wait();
        h->frames(1);  // the completion reaches the main thread in the next update
        // A copy taken now, which also serves as the baseline for the last check.
        const auto errors = h.events("log", "level", "error");
        if (c.removeOneFile) {
            ASSERT_EQ(errors.size(), 1u);
            const std::string text = errors[0]["text"];
            EXPECT_NE(text.find("UnavailableMissingFiles"), std::string::npos) << text;
            EXPECT_NE(text.find("/nonexistent/pipit-test/gone.png"), std::string::npos) << text;
            EXPECT_TRUE(h->inspect("ServicesSettings")["app"].is_null());
        } else {
            // The message is evaluated only on failure, so errors[0] is not read while the list is
            // empty.
            EXPECT_TRUE(errors.empty()) << errors[0].dump();
            EXPECT_EQ(h->inspect("ServicesSettings")["app"], "pipit");
        }
        // Another second must leave the count as it was: one error stays one, none stays none.
        h->wait(1);
        EXPECT_EQ(h.events("log", "level", "error").size(), errors.size()) << "reported once";
    }
}

}  // namespace
