// SPDX-License-Identifier: GPL-3.0-or-later
// The tree of menus and activities the app reads at start-up: what a malformed file says, the
// operations, hinted menus and home table the real tree gives, and how a made-up tree's entries
// become operations.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "app/ClassList.h"
#include "app/MenuTreeFile.h"
#include "platform/core/ClassRegistry.h"
#include "shell/MenuTree.h"
#include "shell/MenuUIMngr.h"

namespace {

using pipit::MenuTree;
using pipit::MenuTreeFile;

// Checks the menu tree from its text to the operations built from it. Made-up trees go through
// parse(), and the tests compare the MenuTreeError text, the introductions, the homes and the
// operations that come out. MenuTreeFile::read is tried on an absent file and on broken JSON in a
// temporary directory. The RealMenuTree tests read the built tree beside the catalog's plain JSON,
// work out the expected homes, operations and hinted menus from the catalog, and compare whole
// sets, so an extra entry fails as a missing one does. They are skipped while the built tree does
// not exist.
const std::filesystem::path kRealTree = std::filesystem::path(PIPIT_ASSETS_DIR) / MenuTree::kFileName;

// The second argument is the name the error messages start with. The text itself must be valid
// JSON: a syntax error is thrown by nlohmann's parser as its own exception type, before MenuTree
// sees anything.
MenuTree parse(const std::string& text) { return MenuTree::parse(nlohmann::json::parse(text), "menu-tree.json"); }

// Each text breaks one rule and the message is compared whole, so rewording a message in the
// parser means changing it here too.
TEST(MenuTree, AMalformedTreeIsRefusedNamingTheEntryAndTheField) {
    struct Case {
        const char* label;
        const char* text;
        const char* message;
    };
    // A valid pair of menus shared by the activity cases, so that the activity alone can be at
    // fault. It has no outer braces because withActivity adds them.
    const char* menus = R"("menus": [{"scene": "MainMenu", "hint": true}, {"scene": "Food_SubMenu", "hint": false}])";
    const std::string withActivity = std::string("{") + menus + R"(, "activities": [%s]})";
    // Puts the activity in place of the two characters "%s" in a copy of withActivity. The
    // argument may hold several entries separated by a comma, as the case of the scene listed
    // twice does. The lambda returns a string by value, although replace() gives a reference to
    // the local one.
    auto tree = [&](const std::string& activity) {
        std::string text = withActivity;
        return text.replace(text.find("%s"), 2, activity);
    };
    // Owns the strings whose c_str() the cases below keep, so it must outlive them. Cases refer to
    // these entries by position: a text inserted in the middle shifts every index after it.
    const std::string texts[] = {
        R"({"activities": []})",
        R"({"menus": [{"scene": "Food_SubMenu", "hint": true}], "activities": []})",
        R"({"menus": [{"scene": "MainMenu", "hint": true}, {"scene": "Food", "hint": true}], "activities": []})",
        R"({"menus": [{"scene": "MainMenu"}], "activities": []})",
        tree(R"({"scene": "Fruits", "menu": "Fruit_SubMenu", "frame": "topic"})"),
        tree(R"({"scene": "Fruits", "menu": "Food_SubMenu", "frame": "flashcards"})"),
        tree(R"({"scene": "Fruits", "menu": "Food_SubMenu"})"),
        tree(R"({"scene": "Fruits", "menu": "Food_SubMenu", "frame": "topic", "binding": "GoHome"})"),
        tree(R"({"scene": "Fruits", "menu": "Food_SubMenu", "frame": "topic"}, {"scene": "Fruits", "menu": "MainMenu", "frame": "topic"})"),
        tree(R"({"scene": "Snack_SubMenu", "menu": "Food_SubMenu", "frame": "topic"})"),
        tree(R"({"scene": "", "menu": "Food_SubMenu", "frame": "topic"})"),
    };
    // Positions in the messages count from 0: "Food" is the second menu, hence menus[1], and the
    // repeated "Fruits" is reported at the second entry, activities[1]. An activity with an empty
    // scene has no name to quote, so its message gives the position alone.
    const Case cases[] = {
        {"no menus", texts[0].c_str(), "menu-tree.json: field 'menus' must be a list"},
        {"no main menu", texts[1].c_str(), "menu-tree.json: no menu \"MainMenu\""},
        {"a menu that is no submenu", texts[2].c_str(),
         "menu-tree.json: menus[1]: menu 'Food' is not \"MainMenu\" and its name does not end with SubMenu"},
        {"a menu without its hint", texts[3].c_str(), "menu-tree.json: menus[0]: field 'hint' must be true or false"},
        {"an activity of an unknown menu", texts[4].c_str(),
         "menu-tree.json: activities[0] 'Fruits': field 'menu' is 'Fruit_SubMenu', which is no menu of the tree"},
        {"an unknown frame", texts[5].c_str(),
         "menu-tree.json: activities[0] 'Fruits': field 'frame' is 'flashcards', not one of topic, alphabet, numbers, tracing"},
        {"no frame", texts[6].c_str(), "menu-tree.json: activities[0] 'Fruits': field 'frame' must be a non-empty text"},
        {"an unknown binding", texts[7].c_str(),
         "menu-tree.json: activities[0] 'Fruits': field 'binding' can only be \"LoadScene\""},
        {"a scene twice", texts[8].c_str(), "menu-tree.json: activities[1] 'Fruits': scene 'Fruits' is listed twice"},
        {"an activity named as a submenu", texts[9].c_str(),
         "menu-tree.json: activities[0] 'Snack_SubMenu': only a menu's name ends with SubMenu"},
        {"an activity without a name", texts[10].c_str(), "menu-tree.json: activities[0]: field 'scene' must be a non-empty text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            parse(c.text);
            // Reached when parse() returns without throwing. ADD_FAILURE records the failure and
            // goes on, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const pipit::MenuTreeError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// Quiz2 stands before Counting in the text, which is not alphabetical order, so a list sorted by
// scene would fail here. One cover is a whole number and one a fraction, as both are valid JSON
// numbers of seconds.
TEST(MenuTree, ReadsEachFramesIntroductionsInOrderAndRefusesABrokenRow) {
    const std::string menus = R"("menus": [{"scene": "MainMenu", "hint": true}], "activities": [])";
    const MenuTree tree = parse("{" + menus + R"(, "introductions": {
        "numbers": [{"scene": "Quiz2", "clip": "Quiz2Intro", "cover": 2}, {"scene": "Counting", "clip": "CountingIntro", "cover": 2.5}],
        "alphabet": [{"scene": "Alphabet", "clip": "AlphabetIntro", "cover": 2}]}})");
    const auto& numbers = tree.introductions(MenuTree::Frame::Numbers);
    // An assertion that ends the test, because the lines below index the first two rows.
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers[0].scene, "Quiz2");
    EXPECT_EQ(numbers[1].clip, "CountingIntro");
    EXPECT_DOUBLE_EQ(numbers[1].coverSeconds, 2.5);
    EXPECT_EQ(tree.introductions(MenuTree::Frame::Alphabet).size(), 1u);
    EXPECT_TRUE(tree.introductions(MenuTree::Frame::Topic).empty());
    // The "introductions" field may be left out altogether; asking for a frame then gives an empty
    // list, not an error.
    EXPECT_TRUE(parse("{" + menus + "}").introductions(MenuTree::Frame::Numbers).empty()) << "a tree without any";

    struct Case {
        const char* label;
        const char* introductions;
        const char* message;
    };
    // The messages here are beginnings, not whole texts: the first one stops at "must map". In the
    // last case both rows are valid by themselves, and the second, numbers[1], is the one refused.
    for (const Case& c : {Case{"not an object", R"([])", "menu-tree.json: field 'introductions' must map"},
                          Case{"no cover", R"({"numbers": [{"scene": "Type", "clip": "TypeIntro"}]})",
                               "menu-tree.json: introductions.numbers[0] 'Type': field 'cover' must be a number of seconds above 0"},
                          Case{"no clip", R"({"alphabet": [{"scene": "Alphabet", "cover": 2}]})",
                               "menu-tree.json: introductions.alphabet[0]: field 'clip' must be a non-empty text"},
                          Case{"a scene twice",
                               R"({"numbers": [{"scene": "Type", "clip": "A", "cover": 1}, {"scene": "Type", "clip": "B", "cover": 1}]})",
                               "menu-tree.json: introductions.numbers[1]: scene 'Type' has two introductions"}}) {
        SCOPED_TRACE(c.label);
        try {
            parse("{" + menus + R"(, "introductions": )" + c.introductions + "}");
            ADD_FAILURE() << "accepted";
        } catch (const pipit::MenuTreeError& e) {
            // rfind with position 0 can match at the very start and nowhere else, so a result of 0
            // means the text begins with the message.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

TEST(MenuTree, AnAbsentFileIsAnEmptyTreeAndBrokenJsonNamesTheFile) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // directory.
    const auto dir = std::filesystem::temp_directory_path() / ("pipit-menu-tree-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(MenuTreeFile::read(dir / "none.json").menus().empty());
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before read() opens it.
    std::ofstream(dir / "broken.json") << R"({"menus": [)";
    try {
        MenuTreeFile::read(dir / "broken.json");
        ADD_FAILURE() << "accepted";
    } catch (const pipit::MenuTreeError& e) {
        // Here the message begins with the full path given to read(), not with a fixed file name.
        // What follows "not valid JSON" is left unchecked.
        EXPECT_EQ(std::string(e.what()).rfind((dir / "broken.json").string() + ": not valid JSON", 0), 0u) << e.what();
    }
    std::filesystem::remove_all(dir);
}

// The tree the content build writes from the real catalog, against the catalog itself
// (content/catalog/menus.json, read here as plain JSON).
class RealMenuTree : public ::testing::Test {
protected:
    // GTEST_SKIP returns from SetUp, so neither field is filled and the test body does not run.
    void SetUp() override {
        if (!std::filesystem::exists(kRealTree)) GTEST_SKIP() << "the content build has not run";
        tree_ = MenuTreeFile::read(kRealTree);
        std::ifstream in(std::filesystem::path(PIPIT_CONTENT_DIR) / "catalog" / "menus.json");
        catalog_ = nlohmann::json::parse(in);
    }
    // Every button of the catalog's menus: (menu, button).
    std::vector<std::pair<std::string, nlohmann::json>> buttons() const {
        // Flattens the catalog to one row per button, keeping the menu's name beside it because
        // the button's own JSON is not asked for it. The button is stored as a copy.
        std::vector<std::pair<std::string, nlohmann::json>> out;
        for (const auto& [menu, entry] : catalog_.items())
            for (const auto& button : entry["buttons"]) out.emplace_back(menu, button);
        return out;
    }
    // The tree under test, as the app reads it; catalog_ holds the source that the expectations
    // are worked out from.
    MenuTree tree_;
    nlohmann::json catalog_;
};

// Every topic, alphabet and numbers activity of a submenu goes home to it; the main menu's own
// topics, the tracing screens and names of no button go to the main menu.
TEST_F(RealMenuTree, TheTopicFrameHomeTableHasARowForEveryFramedActivityOfTheSubmenus) {
    std::map<std::string, std::string> expected;
    // The three starting names belong to no button and stand for the fallback: an unknown scene
    // gets the main menu as its home, not an error.
    std::vector<std::string> toTheMainMenu = {"seasons", "Seasons ", "NoSuchScene"};
    for (const auto& [menu, button] : buttons()) {
        const std::string frame = button.value("frame", "");
        if (frame.empty()) continue;  // a submenu's button
        // Both conditions matter: a topic of Food_SubMenu gets a row, a tracing screen of the same
        // submenu does not, and neither does a topic placed directly on the main menu.
        if (menu != "MainMenu" && frame != "tracing")
            expected[button["scene"]] = menu;
        else
            toTheMainMenu.push_back(button["scene"]);
    }
    // Without this, a catalog that yields no framed activity would let two empty maps compare
    // equal.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(tree_.topicFrameHomes(), expected);
    for (const auto& scene : toTheMainMenu) EXPECT_EQ(tree_.topicFrameHome(scene), "MainMenu") << scene;
}

// The menu controller's own operations, one per submenu and one per activity its button opens
// by an operation of its name, none of them taking an argument; the catalog's hinted menus.
TEST_F(RealMenuTree, GivesTheMenuControllerAnOperationPerSubmenuAndActivityAndTheHintedMenus) {
    platform::ClassRegistry registry;
    pipit::registerClasses(registry, tree_);
    // Operations the controller has whatever the tree holds. A new one must be added here, or the
    // comparison of the whole set below fails.
    const std::set<std::string> fixed = {"LoadScene", "InitiateSceneLoad", "GoHome", "ClickSFX", "ReadCategoryName",
                                         "ButtonAnimation", "WelcomeParentsStart", "WelcomeParentsPrivacyPolicy",
                                         "OpenGrownUps", "StartSwipingFinger", "Swipe", "checkForReview"};
    std::set<std::string> expected = fixed;
    std::set<std::string> hintedInCatalog;
    for (const auto& [menu, entry] : catalog_.items()) {
        if (menu != "MainMenu") expected.insert(menu);
        if (entry["hint"].get<bool>()) hintedInCatalog.insert(menu);
    }
    // Buttons without a frame lead to submenus, which the loop above has added. Those bound by
    // LoadScene share that one operation and pass their scene as its argument, so they add no
    // name.
    for (const auto& [menu, button] : buttons())
        if (button.contains("frame") && button.value("binding", "") != "LoadScene") expected.insert(button["scene"]);
    std::set<std::string> ops;
    for (const auto& [name, op] : registry.of<pipit::MenuUIMngr>().ops()) {
        ops.insert(name);
        // The fixed operations are left out of this check because some take an argument, as
        // LoadScene does.
        if (!fixed.count(name)) {
            EXPECT_EQ(op.arg, platform::ArgKind::None) << name;
        }
    }
    EXPECT_EQ(ops, expected);

    std::set<std::string> hinted;
    for (const auto& menu : tree_.menus())
        if (tree_.showsHint(menu.scene)) hinted.insert(menu.scene);
    EXPECT_EQ(hinted, hintedInCatalog);
}

// Letters shows that the two results are independent: its LoadScene binding leaves it without an
// operation, yet it keeps its row in the home table.
TEST(MenuTree, AnEntryBoundByLoadSceneGetsNoOperationAndAnEntryNamedAsAnOperationIsRefused) {
    const MenuTree tree = parse(R"({"menus": [{"scene": "MainMenu", "hint": true}, {"scene": "Alphabet_SubMenu", "hint": true}],
        "activities": [{"scene": "Letters", "menu": "Alphabet_SubMenu", "frame": "alphabet", "binding": "LoadScene"},
                       {"scene": "AlphabetTracing", "menu": "Alphabet_SubMenu", "frame": "tracing"},
                       {"scene": "Jobs", "menu": "MainMenu", "frame": "topic"}]})");
    platform::ClassRegistry registry;
    pipit::registerClasses(registry, tree);
    const auto& menu = registry.of<pipit::MenuUIMngr>();
    EXPECT_EQ(menu.op("Letters"), nullptr);
    EXPECT_NE(menu.op("AlphabetTracing"), nullptr);
    EXPECT_NE(menu.op("Alphabet_SubMenu"), nullptr);
    EXPECT_EQ(menu.op("MainMenu"), nullptr) << "the main menu is reached by GoHome";
    EXPECT_EQ(tree.topicFrameHomes(), (std::map<std::string, std::string>{{"Letters", "Alphabet_SubMenu"}}))
        << "the tracing screen goes home by its own operation; a main-menu topic goes to the main menu anyway";

    // A fresh registry, so that nothing registered above can account for the exception. The entry
    // is named GoHome, which the controller already has as an operation of its own.
    platform::ClassRegistry clash;
    EXPECT_THROW(pipit::registerClasses(clash, parse(R"({"menus": [{"scene": "MainMenu", "hint": true}],
        "activities": [{"scene": "GoHome", "menu": "MainMenu", "frame": "topic"}]})")),
                 std::logic_error);
}

}  // namespace
