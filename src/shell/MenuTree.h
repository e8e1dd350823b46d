// The tree of menus and activities, as the scene generator writes it from the catalog
// (assets/menu-tree.json): every menu scene and whether it shows the swiping-finger hint, every
// activity with the menu its button sits in, its kind of frame and how its button loads it. The
// menu controller registers one operation per submenu and per activity from it and reads its hinted
// menus; the topic frame takes its home table from it.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace pipit {

class MenuTreeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MenuTree {
public:
    static constexpr const char* kFileName = "menu-tree.json";

    enum class Frame { Topic, Alphabet, Numbers, Tracing };
    struct Menu {
        std::string scene;
        bool hint = false;
    };
    struct Activity {
        std::string scene;
        std::string menu;  // the menu its button sits in: where its frame's home button leads
        Frame frame = Frame::Topic;
        // The button binds LoadScene with the scene's name instead of an operation named after it.
        bool loadSceneBinding = false;
    };

    // An absent file is an empty tree (content without menus); a malformed one throws MenuTreeError
    // naming the file, the entry and the field.
    static MenuTree load(const std::filesystem::path& file);
    static MenuTree parse(const nlohmann::json& data, const std::string& where);

    const std::vector<Menu>& menus() const { return menus_; }
    const std::vector<Activity>& activities() const { return activities_; }
    bool showsHint(const std::string& menu) const;
    // The home table of the topic frame, by exact scene name: every topic, alphabet-frame and
    // numbers-frame activity of a submenu goes home to that submenu. Names not in it (the main
    // menu's own topics, the tracing screens, anything unknown) go home to the main menu.
    const std::map<std::string, std::string>& topicFrameHomes() const { return topicFrameHomes_; }
    const std::string& topicFrameHome(const std::string& scene) const;

private:
    std::vector<Menu> menus_;
    std::vector<Activity> activities_;
    std::map<std::string, std::string> topicFrameHomes_;
};

}  // namespace pipit
