// SPDX-License-Identifier: GPL-3.0-or-later
// The menu scenes through the harness: first run, the welcome panel, the swiping-finger hint, the
// buttons' bindings, scene loads and the theme song across navigation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>

#include "MenuHarness.h"
#include "platform/ui/Button.h"
#include "shell/MenuTree.h"
#include "shell/MenuUIMngr.h"

using namespace platform;
using pipit::testing::MenuHarness;
using pipit::testing::MenuTest;

namespace {

// Runs the menu scenes in a simulated app and judges them by its trace. A test builds a
// MenuHarness on the fixture's preference file, starts a scene, then taps, calls operations or
// lets time pass, and checks trace events, stored preferences and active objects. The preferences
// given to the harness decide the starting state: without WelcomeParents the welcome panel is up
// and holds back the hint, so most tests set it to 1. Tests that loop over cases delete the file
// before each harness, so no case inherits preferences from the one before.
const std::vector<std::string> kMenus = {"MainMenu",      "Alphabet_SubMenu", "Numbers_SubMenu", "Food_SubMenu",
                                         "House_SubMenu", "Calendar_SubMenu", "Body_SubMenu",    "Animals_SubMenu"};

// Takes the time of each event, in trace order. The results are compared as exact doubles, with no
// tolerance.
std::vector<double> times(const std::vector<nlohmann::json>& events) {
    std::vector<double> out;
    for (const auto& e : events) out.push_back(e["t"].get<double>());
    return out;
}

// Sets TZ for the life of the object, so a date test does not depend on the machine's zone.
class ZoneScope {
public:
    // The old value is copied into a string before setenv, because the pointer from getenv may no
    // longer be valid after the environment changes.
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
    }
    // A variable that was unset is removed again, not set to an empty text, since the two can mean
    // different zones.
    ~ZoneScope() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
    }

private:
    // Empty when TZ was not set at all, which differs from being set to an empty text.
    std::optional<std::string> old_;
};

TEST_F(MenuTest, AFreshInstallShowsTheWelcomePanelAndSeedsTheFirstRunKeys) {
    // 01:00 in Berlin (UTC+1) two days before 2025-01-01: the seeded moment is 2025-01-01 00:00 UTC.
    ZoneScope berlin("Europe/Berlin");
    // Built after the ZoneScope, so the wall time is read in Berlin's zone, and destroyed before
    // it, so the zone holds for the harness's whole life. In another zone the same wall time would
    // be a different moment, and the seeded review time would not match.
    MenuHarness h(prefsFile_, {}, "2024-12-30T01:00:00");
    h->start("MainMenu");
    EXPECT_TRUE(h.isActive("WelcomeParentsPanel"));
    EXPECT_FALSE(h.isActive("SwipingFinger"));
    EXPECT_FALSE(h->engine().findComponent<pipit::MenuUIMngr>()->isInvoking("Swipe"));
    // Long enough to pass 2.5 s and 12.5 s, when a scheduled hint would have swiped, so an empty
    // trace shows that none was.
    h->wait(15);
    EXPECT_TRUE(h.events("anim", "clip", "SwipingFinger").empty());

    auto& prefs = h->prefs();
    // The default of -1 tells a key that is missing from one that was stored.
    EXPECT_EQ(prefs.getInt("UserTier", -1), 2);
    EXPECT_EQ(prefs.getString("lastReviewTime"), "-8584659172854775808");
    EXPECT_EQ(prefs.getInt("SessionCount"), 1);
    EXPECT_EQ(prefs.getInt("MusicPref"), 1);
    EXPECT_EQ(h.themeCalls(), std::vector<std::string>{"play"});
}

TEST_F(MenuTest, TheWelcomeStartButtonDismissesThePanelForGood) {
    MenuHarness h(prefsFile_);
    h->start("MainMenu");
    h->tapOperation("WelcomeParentsStart", {});
    EXPECT_EQ(h->prefs().getInt("WelcomeParents"), 1);
    EXPECT_FALSE(h.isActive("WelcomeParentsPanel"));
    // Another scene brings its own panel and controller, so this shows that the stored preference,
    // not just the hidden object, keeps the panel away. With the panel gone the hint is scheduled.
    h->load("Food_SubMenu");
    EXPECT_FALSE(h.isActive("WelcomeParentsPanel"));
    EXPECT_TRUE(h->engine().findComponent<pipit::MenuUIMngr>()->isInvoking("Swipe"));
}

// Schedule and animation are checked apart. In Food and House isInvoking is true while the trace
// has no swipe; in Calendar and Body there is no schedule either.
TEST_F(MenuTest, TheHintSwipesAfterTwoAndAHalfSecondsThenEveryTenInTheHintedMenusOnly) {
    for (const auto& scene : kMenus) {
        SCOPED_TRACE(scene);
        std::filesystem::remove(prefsFile_);
        MenuHarness h(prefsFile_, {{"WelcomeParents", 1}});
        h->start(scene);
        EXPECT_FALSE(h.isActive("WelcomeParentsPanel"));
        // Covers the swipes at 2.5, 12.5 and 22.5 s and ends well before the next, due at 32.5 s.
        h->wait(23);
        // Food and House swipe on schedule too, but their four buttons all fit: the finger is hidden.
        const bool scheduled = scene != "Calendar_SubMenu" && scene != "Body_SubMenu";
        EXPECT_EQ(h->engine().findComponent<pipit::MenuUIMngr>()->isInvoking("Swipe"), scheduled);
        const bool hinted = scheduled && scene != "Food_SubMenu" && scene != "House_SubMenu";
        EXPECT_EQ(times(h.events("anim", "clip", "SwipingFinger")),
                  (hinted ? std::vector<double>{2.5, 12.5, 22.5} : std::vector<double>{}));
    }
}

TEST_F(MenuTest, ATouchHidesTheHintInTheMainMenuOnlyAndTheNextVisitShowsItAgain) {
    struct Case {
        std::string scene;
        bool touchHides;
    };
    for (const Case& c : {Case{"MainMenu", true}, Case{"Animals_SubMenu", false}, Case{"Numbers_SubMenu", false}}) {
        SCOPED_TRACE(c.scene);
        std::filesystem::remove(prefsFile_);
        MenuHarness h(prefsFile_, {{"WelcomeParents", 1}});
        h->start(c.scene);
        // The touch comes before the first swipe at 2.5 s, so a hint that it hides leaves no swipe
        // in the trace at all.
        h->wait(1);
        h->press({960, 40});  // on the grass, below every button
        h->release();
        EXPECT_EQ(h.isActive("SwipingFinger"), !c.touchHides);
        h->wait(12);  // past the swipes due at 2.5 s and 12.5 s
        // About 13 s have passed, so an untouched schedule has swiped twice, at 2.5 s and 12.5 s.
        EXPECT_EQ(h.events("anim", "clip", "SwipingFinger").size(), c.touchHides ? 0u : 2u);
        if (!c.touchHides) continue;
        // Leaving and coming back starts the main menu afresh, and its hint with it. The count
        // below covers the whole trace and is still 1, because the touch prevented the earlier
        // swipes and Food's finger is hidden.
        h->load("Food_SubMenu");
        h->load("MainMenu");
        EXPECT_TRUE(h.isActive("SwipingFinger"));
        h->wait(2.6);
        EXPECT_EQ(h.events("anim", "clip", "SwipingFinger").size(), 1u);
    }
}

TEST_F(MenuTest, StartSwipingFingerShowsTheHintAndSwipesAfterSixAndAHalfSeconds) {
    MenuHarness h(prefsFile_);
    h->start("Body_SubMenu");  // the welcome panel is up: the hint is hidden and nothing is scheduled
    EXPECT_FALSE(h.isActive("SwipingFinger"));
    h->call("MenuUIMngr", "StartSwipingFinger", {});
    EXPECT_TRUE(h.isActive("SwipingFinger"));
    // The operation is called at the start of the scene, so its swipes fall at 6.5 s and 16.5 s;
    // the next would be at 26.5 s, after this wait.
    h->wait(17);
    EXPECT_EQ(times(h.events("anim", "clip", "SwipingFinger")), (std::vector<double>{6.5, 16.5}));
}

// Every picture button says its own name from the universal bank, bounces, and loads its scene:
// a submenu at once, an activity that does not exist yet leaves the menu where it is. Each menu
// has exactly the buttons the catalog's tree gives it: its activities, and on the main menu the
// submenus.
TEST_F(MenuTest, EveryMenuButtonSpeaksItsNameBouncesAndLoadsItsScene) {
    const auto tree = pipit::MenuTree::load(std::filesystem::path(PIPIT_ASSETS_DIR) / pipit::MenuTree::kFileName);
    // Ties the fixed list to the built tree: a menu added to the catalog fails here until kMenus
    // has it too, instead of going untested.
    ASSERT_EQ(tree.menus().size(), kMenus.size());
    MenuHarness h(prefsFile_, {{"WelcomeParents", 1}});
    h->start("MainMenu");
    for (const auto& menu : kMenus) {
        h->load(menu);
        std::vector<std::string> names;
        // Three bindings mark a picture button: one each for the voice, the bounce and the load.
        // Buttons with another number of bindings are passed over.
        for (auto* o : h->engine().objects())
            if (auto* b = o->get<Button>(); b && b->bindings().size() == 3) names.push_back(o->name());
        std::set<std::string> expected;
        for (const auto& activity : tree.activities())
            if (activity.menu == menu) expected.insert(activity.scene);
        // The tree lists submenus among its menus, not its activities, so the main menu's buttons
        // to them are added separately.
        if (menu == "MainMenu")
            for (const auto& sub : tree.menus())
                if (sub.scene != menu) expected.insert(sub.scene);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected) << menu;
        for (const auto& name : names) {
            SCOPED_TRACE(menu + " / " + name);
            // The tap before may have opened another scene, so the menu is loaded again for each
            // button.
            h->load(menu);
            // Marks the end of the trace so far; the events copied below start here and leave out
            // those of the reload.
            const size_t before = h->events().size();
            h->tap(name);
            std::vector<nlohmann::json> after(h->events().begin() + static_cast<long>(before), h->events().end());
            // Gives the first event of the kind after the tap, or a null value. Indexing that null
            // yields null again, so a missing event fails the comparison below without throwing.
            auto find = [&](const std::string& kind) {
                for (const auto& e : after)
                    if (e["ev"] == kind) return e;
                return nlohmann::json();
            };
            EXPECT_EQ(find("tap")["button"], name);
            EXPECT_EQ(find("anim")["obj"], name);
            EXPECT_EQ(find("anim")["clip"], "LetterSelectAnimation 2");
            EXPECT_EQ(find("sound")["owner"], "UniversalAudioManager");
            EXPECT_EQ(find("sound")["clip"], "voice/universal/" + name);
            EXPECT_EQ(find("load")["name"], name);
            const bool exists = h->scenes().scene(name) != nullptr;
            EXPECT_EQ(h->engine().activeSceneName(), exists ? name : menu);
        }
    }
}

TEST_F(MenuTest, LoadSceneHoldsTheThemeUnlessTheNameEndsWithSubMenu) {
    struct Case {
        std::string name;
        bool holds;
    };
    // The ending is matched with its case, so "Food_submenu" holds the theme. "SubMen" is shorter
    // than the ending itself, and "NoSuchSubMenu" shows that the name alone decides, whether or
    // not such a scene exists.
    for (const Case& c : {Case{"Food_SubMenu", false}, Case{"Kitchen", true}, Case{"Food_submenu", true},
                          Case{"SubMen", true}, Case{"NoSuchSubMenu", false}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(prefsFile_);
        MenuHarness h(prefsFile_, {{"WelcomeParents", 1}});
        h->start("MainMenu");
        h->call("MenuUIMngr", "LoadScene", c.name);
        h->frames(1);
        EXPECT_EQ(h->events("load").back()["name"], c.name);
        EXPECT_EQ(h.themeCalls(),
                  (c.holds ? std::vector<std::string>{"play", "stop"} : std::vector<std::string>{"play"}));
        EXPECT_EQ(h->inspect("UniversalMusicManager")["isPaused"], c.holds);
    }
}

TEST_F(MenuTest, TheThemePlaysOnIntoASubmenuIsHeldForAnActivityAndComesBackOnlyWithMusicOn) {
    struct Case {
        int32_t musicPref;
        // Each list is the whole trace up to that point, not the calls since the last step: with
        // music on, going home adds one "play" to the "play" and "stop" already there.
        std::vector<std::string> atStart, afterActivity, afterHome;
        bool pausedAtHome;
    };
    // With the music off the theme does not play at the start, yet opening an activity still makes
    // the "stop" call, and the return home leaves the theme paused.
    for (const Case& c : {Case{1, {"play"}, {"play", "stop"}, {"play", "stop", "play"}, false},
                          Case{0, {}, {"stop"}, {"stop"}, true}}) {
        SCOPED_TRACE(c.musicPref);
        std::filesystem::remove(prefsFile_);
        MenuHarness h(prefsFile_, {{"WelcomeParents", 1}, {"MusicPref", c.musicPref}});
        // An empty scene stands in if the content has none by this name; otherwise the tap would
        // leave Food_SubMenu open and the activity would not be entered.
        if (!h->scenes().scene("Vegetables")) h->scenes().addScene("Vegetables", R"({"objects": []})");
        h->start("MainMenu");
        EXPECT_EQ(h.themeCalls(), c.atStart);
        h->tap("Food_SubMenu");
        EXPECT_EQ(h->engine().activeSceneName(), "Food_SubMenu");
        EXPECT_EQ(h.themeCalls(), c.atStart) << "a submenu makes no music call";
        h->tap("Vegetables");
        EXPECT_EQ(h->engine().activeSceneName(), "Vegetables");
        EXPECT_EQ(h.themeCalls(), c.afterActivity);
        EXPECT_EQ(h->inspect("UniversalMusicManager")["isPaused"], true);
        h->load("Food_SubMenu");  // what the topic's home button does
        EXPECT_EQ(h.themeCalls(), c.afterHome);
        EXPECT_EQ(h->inspect("UniversalMusicManager")["isPaused"], c.pausedAtHome);
    }
}

TEST_F(MenuTest, GoHomeClicksAndLoadsTheMainMenu) {
    MenuHarness h(prefsFile_, {{"WelcomeParents", 1}});
    h->start("Animals_SubMenu");
    h->tap("HomeButton");
    EXPECT_EQ(h.events("sound", "clip", "sfx/click").size(), 1u);
    EXPECT_EQ(h->engine().activeSceneName(), "MainMenu");
    // The single "play" dates from the start in the submenu: going home neither stops the theme
    // nor starts it again.
    EXPECT_EQ(h.themeCalls(), std::vector<std::string>{"play"});
}

TEST_F(MenuTest, TheIntroVoicesSpeakInTheMainMenuAfterASecondAndInASubmenuAtOnce) {
    struct Case {
        std::string scene, owner, clip;
        // Seconds from the start of the scene.
        double at;
    };
    for (const Case& c : {Case{"MainMenu", "MainMenuIntroAudio", "voice/menus/MainMenu/intro", 1.0},
                          Case{"House_SubMenu", "SubMenuIntroAudio", "voice/menus/House_SubMenu/intro", 0.0}}) {
        SCOPED_TRACE(c.scene);
        std::filesystem::remove(prefsFile_);
        MenuHarness h(prefsFile_, {{"WelcomeParents", 1}});
        h->start(c.scene);
        h->wait(3);
        const auto voices = h.events("sound", "owner", c.owner);
        // Stops the test unless there is exactly one voice, since the lines below read the first;
        // the wait of 3 s leaves room for a repeat to show.
        ASSERT_EQ(voices.size(), 1u);
        EXPECT_EQ(voices[0]["clip"], c.clip);
        EXPECT_EQ(voices[0]["t"].get<double>(), c.at);
    }
}

}  // namespace
